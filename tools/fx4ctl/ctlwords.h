// fx4ctl's plain words: how a chain ended, what is wrong with a file, a port or a unit, and what
// to do about it, each with its exit code. The editor's own message texts are not used here.
#pragma once

#include "lchain.h"
#include "lportlist.h"
#include "lunitsession.h"
#include "presetfiles.h"

#include <QString>

#include <optional>

namespace fx4ctl {

// The exit code a chain outcome stands for (0 when done). A signal is the caller's business.
int ExitCodeFor(const fx4::ChainOutcome &outcome);
// What happened and what to do, in sentences; empty when the chain is done.
QString OutcomeWords(const fx4::ChainOutcome &outcome);
// Why a chain was cut short: "the unit stopped answering".
QString InterruptionWords(fx4::Interruption why);
// What a download left in the unit: "U01-U09 hold the presets of the file; U10 is incomplete;
// U11-U16 still hold their old presets".
QString UnitStateWords(const fx4::ChainOutcome &outcome);
// The 18 header bytes in hex.
QString HeaderHex(const LUnitControl::Header &header);

// What kind of file a command expected.
enum class FileKind { Preset, Unit };
// Why a file could not be read or written, naming it; for a file of the other kind, which
// command takes it.
QString FileWords(const QString &path, const fx4::LFileResult &result, FileKind expected);

// Why a serial port could not be opened, and what to do.
QString PortWords(const QString &port, fx4::PortProblem problem);
// Why a unit was refused: what it reported and what was expected.
QString IdentityWords(fx4::IdentityProblem problem, const QString &identity, const QString &where);

// Whether an output file may be written here, checked before the unit is contacted: nothing
// when it may; otherwise why not (no name, a folder, a missing folder, a folder that cannot be
// written, an existing file without --force).
std::optional<QString> OutputPathProblem(const QString &path, bool force);

}  // namespace fx4ctl
