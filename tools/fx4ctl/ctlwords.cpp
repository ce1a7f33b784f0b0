// fx4ctl's plain words for outcomes, files, ports and units.
#include "ctlwords.h"

#include "ctlcommand.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace fx4ctl {

namespace {

// Upper-cases only the first character and leaves the rest as given; an empty string comes back
// empty. OutcomeWords uses it on its last line, so "the session ended" becomes "The session
// ended".
QString Sentence(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

}  // namespace

// Done gives kExitOk. Refusals that the user can fix by changing the input give kExitError. A
// wrong password gives kExitRefused. Everything about the unit itself (not connected, busy,
// silent, interrupted) gives kExitNoUnit.
int ExitCodeFor(const fx4::ChainOutcome &o)
{
    switch (o.end) {
    case fx4::ChainEnd::Done: return kExitOk;
    case fx4::ChainEnd::Refused:
        switch (o.refusal) {
        case fx4::Refusal::NotConnected:
        // NotConnected and Busy describe the unit's state rather than anything the user typed, so
        // they share the no-unit code.
        case fx4::Refusal::Busy: return kExitNoUnit;
        default: return kExitError;  // a file, a name or an overwrite the user can change
        }
    // Only a wrong password counts as a refusal. Any other failure, such as no answer or an answer
    // of unknown meaning, is reported as the unit being unavailable.
    case fx4::ChainEnd::Failed: return o.failure == fx4::Failure::WrongPassword ? kExitRefused : kExitNoUnit;
    // Leaves the switch, so an interruption reaches the final return and gets kExitNoUnit, the
    // same as an end value the switch does not list.
    case fx4::ChainEnd::Interrupted: break;
    }
    return kExitNoUnit;
}

// Returns a lower-case clause that callers place after "because". SessionEnded, None and any
// unlisted value all fall through to "the session ended".
QString InterruptionWords(fx4::Interruption why)
{
    switch (why) {
    case fx4::Interruption::UnitSilent: return QStringLiteral("the unit stopped answering");
    case fx4::Interruption::LineLost: return QStringLiteral("the connection to the unit was lost");
    case fx4::Interruption::Cancelled: return QStringLiteral("it was interrupted");
    case fx4::Interruption::SessionEnded:
    case fx4::Interruption::None: break;
    }
    return QStringLiteral("the session ended");
}

// Collects up to three clauses and joins them with "; ": the slots that now hold the file's
// presets, the one slot cut off mid-write, and the slots not reached. Each list says "holds" for
// one slot and "hold" for several; with two written slots and none incomplete or untouched, the
// result is a single "hold" clause.
QString UnitStateWords(const fx4::ChainOutcome &o)
{
    QStringList parts;
    if (!o.written.isEmpty())
        parts << QStringLiteral("%1 %2 the presets of the file")
                     .arg(fx4::UserSlotList(o.written), o.written.size() == 1 ? QStringLiteral("holds")
                                                                              : QStringLiteral("hold"));
    // A negative value means no slot was left half-written. Slot 0 is a real slot here, since the
    // test is >= 0.
    if (o.incomplete >= 0)
        parts << QStringLiteral("%1 is incomplete (only part of it was written)").arg(fx4::UserSlotList({o.incomplete}));
    if (!o.untouched.isEmpty())
        parts << QStringLiteral("%1 still %2 the old presets")
                     .arg(fx4::UserSlotList(o.untouched), o.untouched.size() == 1 ? QStringLiteral("holds")
                                                                                  : QStringLiteral("hold"));
    // When no slot was written, cut off or left untouched, the result says the unit's presets are
    // unchanged instead of returning an empty string.
    if (parts.isEmpty())
        return QStringLiteral("the unit's presets are unchanged");
    return parts.join(QStringLiteral("; "));
}

// Copies the header's bytes into a QByteArray and hex-encodes them with a space between bytes. Two
// headers of the same size then line up character for character when printed one above the other.
QString HeaderHex(const LUnitControl::Header &header)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(header.data()), qsizetype(header.size())).toHex(' '));
}

// Empty for Done. Refused is worded by its refusal reason, and Failed by the password problem.
// Every other end is treated as an interruption and worded according to the kind of chain that was
// running.
QString OutcomeWords(const fx4::ChainOutcome &o)
{
    using fx4::ChainEnd;
    using fx4::ChainKind;
    if (o.end == ChainEnd::Done)
        return {};
    if (o.end == ChainEnd::Refused) {
        switch (o.refusal) {
        case fx4::Refusal::NotConnected: return QStringLiteral("The unit is not on line.");
        case fx4::Refusal::Busy: return QStringLiteral("Another transfer is still running on this unit.");
        case fx4::Refusal::NothingStored:
            return QStringLiteral("The unit holds no stored user preset: there is nothing to back up.");
        case fx4::Refusal::BadImage:
            // BadImage and BadFile share DescribeImageProblem; only the opening differs ("sent"
            // for an image going to the unit, "written" for a file).
            return QStringLiteral("Nothing was sent: %1.").arg(fx4::DescribeImageProblem(o.problem));
        case fx4::Refusal::BadFile:
            return QStringLiteral("Nothing was written: %1.").arg(fx4::DescribeImageProblem(o.problem));
        case fx4::Refusal::HeaderDiffers:
            // Shows both headers in hex on aligned lines so the user can compare them before
            // deciding whether --force is right.
            return QStringLiteral("The unit header in the file is not this unit's own, so the file may come from "
                                  "another unit.\n  this unit: %1\n  the file:  %2\n"
                                  "Nothing was written. If the file is meant for this unit, run the restore again "
                                  "with --force.")
                .arg(HeaderHex(o.unitHeader), HeaderHex(o.fileHeader));
        case fx4::Refusal::BadName:
            return QStringLiteral("A preset name holds up to 7 characters the unit can store: letters A-Z and a-z, "
                                  "digits, space and ASCII punctuation.");
        case fx4::Refusal::BadPassword:
            return QStringLiteral("A panel-lock password is exactly four printable ASCII characters.");
        case fx4::Refusal::BadSlot: return QStringLiteral("There is no such slot.");
        // Refusal::None falls out of the switch, as does any unlisted reason, and leaves
        // OutcomeWords with an empty text even though the chain did not finish.
        case fx4::Refusal::None: break;
        }
        return {};
    }
    if (o.end == ChainEnd::Failed) {
        // A failed Lock chain is tested first, so its wording wins whatever the failure reason is.
        if (o.chain == ChainKind::Lock)
            return QStringLiteral("The unit did not confirm the new password: its panel may not be locked. "
                                  "Check with 'fx4ctl unit info'.");
        if (o.failure == fx4::Failure::WrongPassword)
            return QStringLiteral("The unit refused the password; give its panel-lock password with --password.");
        if (o.failure == fx4::Failure::Unexpected)
            return QStringLiteral("The unit gave an answer of no known meaning to the password; its panel stays "
                                  "locked.");
        return QStringLiteral("The unit did not answer the password; its panel stays locked.");
    }
    // Only interruptions reach this point. The clause reads after "because" in each sentence
    // below.
    const QString why = InterruptionWords(o.interruption);
    switch (o.chain) {
    case ChainKind::Upload:
        return QStringLiteral("The backup stopped while reading %1 because %2. Nothing was saved.")
            .arg(fx4::SlotLabel(o.slot), why);
    case ChainKind::Download:
        // The unit is said to keep its presets only when neither the header, nor any slot, nor
        // part of a slot was written. Otherwise UnitStateWords lists what changed.
        if (!o.headerWritten && o.written.isEmpty() && o.incomplete < 0)
            return QStringLiteral("The restore stopped before anything was written because %1; the unit keeps its "
                                  "presets.")
                .arg(why);
        return QStringLiteral("The restore stopped because %1. Now %2. Run the same restore again to complete it.")
            .arg(why, UnitStateWords(o));
    case ChainKind::PresetLoad:
        // The separate arg calls fill the lowest remaining placeholder in turn: why, then
        // acknowledged, then total. Confirming 12 of 40 settings reads "after the unit confirmed
        // 12 of 40 settings".
        return QStringLiteral("Sending the preset stopped because %1, after the unit confirmed %2 of %3 settings; "
                              "it holds a mix of old and new settings. Run the same push again to complete it.")
            .arg(why)
            .arg(o.acknowledged)
            .arg(o.total);
    case ChainKind::Recall:
        return QStringLiteral("Recalling %1 stopped because %2.").arg(fx4::SlotLabel(o.slot), why);
    case ChainKind::Store:
        return QStringLiteral("Storing into %1 stopped because %2; the slot may hold the old preset or the new one. "
                              "Store it again.")
            .arg(fx4::SlotLabel(o.slot), why);
    case ChainKind::FactoryDefault:
        return QStringLiteral("The factory reset stopped because %1; check the unit with 'fx4ctl unit info'.").arg(why);
    case ChainKind::Lock:
        return QStringLiteral("Locking the panel stopped because %1; its panel may not be locked.").arg(why);
    case ChainKind::Unlock:
        return QStringLiteral("Unlocking the panel stopped because %1.").arg(why);
    }
    // Reached only for a chain kind the switch does not list.
    return Sentence(why) + QLatin1Char('.');
}

// Opens the file again on its own to see whether it starts with the whole-unit magic. That lets a
// preset command given a backup, or a unit command given a preset file, name the command that
// takes it.
QString FileWords(const QString &path, const fx4::LFileResult &r, FileKind expected)
{
    using fx4::LFileError;
    QFile f(path);
    // Evaluated before the switch. If the file cannot be opened or is shorter than the magic,
    // unitMagic is false.
    const bool unitMagic = f.open(QIODevice::ReadOnly) && f.read(qint64(fx4::kUnitMagicSize)) == QByteArray(fx4::kUnitMagic);
    switch (r.error) {
    case LFileError::Open:
        // Opening a folder fails as an open error; the folder case gets plain wording instead of
        // the system's reason.
        if (QFileInfo(path).isDir())
            return QStringLiteral("%1 is a folder, not a file.").arg(path);
        return QStringLiteral("Cannot open %1: %2.").arg(path, r.reason);
    case LFileError::Read: return QStringLiteral("Cannot read %1: %2.").arg(path, r.reason);
    case LFileError::Write:
        return QStringLiteral("Cannot write %1: %2. Nothing was replaced.").arg(path, r.reason);
    case LFileError::PresetSize:
        // A file of the wrong size that starts with the whole-unit magic is taken to be a backup
        // given to a preset command.
        if (unitMagic)
            return QStringLiteral("%1 is a whole-unit backup, not a preset file; 'fx4ctl unit restore %1' writes it "
                                  "into the unit, 'fx4ctl unit extract' takes one preset out of it.")
                .arg(path);
        return QStringLiteral("%1 is not a preset file: it has %2 bytes, a preset file has exactly %3.")
            .arg(path)
            .arg(r.size)
            .arg(fx4::kPresetFileSize);
    case LFileError::UnitTooShort:
    case LFileError::UnitMagic:
        // Both the too-short and the bad-magic errors check this first: a file of exactly the
        // preset size without the unit magic is named as a preset file given to a unit command.
        if (r.size == qint64(fx4::kPresetFileSize) && !unitMagic)
            return QStringLiteral("%1 is a preset file (%2 bytes), not a whole-unit file; 'fx4ctl preset push %1' "
                                  "sends it to the unit.")
                .arg(path)
                .arg(fx4::kPresetFileSize);
        if (r.error == LFileError::UnitTooShort)
            return QStringLiteral("%1 is cut short: it has %2 bytes, a whole-unit file has %3.")
                .arg(path)
                .arg(r.size)
                .arg(fx4::kUnitFileSize);
        return QStringLiteral("%1 is not a whole-unit file: it does not start with \"%2\".")
            .arg(path, QLatin1String(fx4::kUnitMagic));
    case LFileError::UnitTrailing:
        return QStringLiteral("%1 has %2 bytes after its 16th preset; a whole-unit file has exactly %3 bytes. It may "
                              "have been joined with other data.")
            .arg(path)
            .arg(r.size - qint64(fx4::kUnitFileSize))
            .arg(fx4::kUnitFileSize);
    case LFileError::UnitLineEnd:
        // r.block counts from zero, so +1 gives the preset number, and the second form pads it to
        // two digits. Block 4 reads "preset 5 (U05)". An empty r.found means the file ended where
        // the line end belonged.
        return QStringLiteral("%1 is damaged: after preset %2 (U%3) the file has %4 where the line end 0d 0a belongs, "
                              "so the presets after it cannot be read. Was it copied as text?")
            .arg(path)
            .arg(r.block + 1)
            .arg(r.block + 1, 2, 10, QLatin1Char('0'))
            .arg(r.found.isEmpty() ? QStringLiteral("nothing") : QString::fromLatin1(r.found.toHex(' ')));
    case LFileError::None: break;
    }
    Q_UNUSED(expected);
    // For LFileError::None or any unlisted error, the result's own message is trimmed and prefixed
    // with the path.
    return QStringLiteral("%1: %2").arg(path, r.message.trimmed());
}

// Busy and any value outside the switch share the final "busy" text.
QString PortWords(const QString &port, fx4::PortProblem problem)
{
    switch (problem) {
    case fx4::PortProblem::Missing:
        return QStringLiteral("There is no device %1. Check the cable and the name (USB adapters are usually "
                              "/dev/ttyUSB0 or /dev/ttyACM0).")
            .arg(port);
    case fx4::PortProblem::Permission:
        return QStringLiteral("Permission denied on %1. Add yourself to the dialout group (sudo usermod -aG dialout "
                              "\"$USER\") and log in again.")
            .arg(port);
    case fx4::PortProblem::NotSerial: return QStringLiteral("%1 is not a serial port.").arg(port);
    case fx4::PortProblem::Busy: break;
    }
    return QStringLiteral("%1 is busy: another program is using it. Close that program and try again.").arg(port);
}

// Only WrongType gets the "not an FX4 unit" wording; every other problem is worded as a firmware
// mismatch. Both trim the identity the unit reported.
QString IdentityWords(fx4::IdentityProblem problem, const QString &identity, const QString &where)
{
    if (problem == fx4::IdentityProblem::WrongType)
        return QStringLiteral("The device on %1 is not an FX4 unit: it reports \"%2\", an FX4 reports \"%3...\".")
            .arg(where, identity.trimmed(), QLatin1String(fx4::kUnitTypeVersion));
    return QStringLiteral("The unit on %1 runs another firmware: it reports \"%2\", this tool works with \"%3\".")
        .arg(where, identity.trimmed(), QLatin1String(fx4::kUnitTypeVersion));
}

// Runs its checks in order and stops at the first problem: an empty name, a folder given as the
// file, a missing parent folder, a parent that is not a folder, a parent that cannot be written,
// then an existing entry. std::nullopt means the path may be written.
std::optional<QString> OutputPathProblem(const QString &path, bool force)
{
    if (path.trimmed().isEmpty())
        return QStringLiteral("No output file was given.");
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("%1 is a folder; give the name of a file in it.").arg(path);
    // absolutePath resolves a relative name against the current folder, so "out.bin" checks the
    // folder the command was started in.
    const QString folder = info.absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return QStringLiteral("The folder %1 does not exist.").arg(folder);
    if (!folderInfo.isDir())
        return QStringLiteral("%1 is not a folder.").arg(folder);
    // Creating an entry needs both write and search permission on the folder. On failure, errno
    // from access supplies the reason text.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("Cannot write in the folder %1: %2.").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    // isSymLink also catches a dangling link, for which exists() is false. With --force, the entry
    // must still be a regular file, or a link to one, to be replaced.
    if (info.exists() || info.isSymLink()) {
        if (!force)
            return QStringLiteral("%1 exists; add --force to replace it.").arg(path);
        if (!info.isFile())
            return QStringLiteral("%1 is not a regular file.").arg(path);
    }
    return std::nullopt;
}

}  // namespace fx4ctl
