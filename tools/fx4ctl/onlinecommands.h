// What fx4ctl's online commands share: reading their command line, picking their units, putting
// a chain's outcome in words, reading every stored preset of a unit.
#pragma once

#include "online.h"
#include "venueunits.h"

#include <QCommandLineParser>
#include <QStringList>

namespace fx4ctl {

// Parses the command line of an online command; on success *options holds the connection options.
bool ParseOnline(QCommandLineParser &parser, const char *group, const char *name, const QStringList &args,
                 const QStringList &positional, OnlineOptions *options, int *exitCode);
// Picks the command's units (SelectUnits); false with the reason said and *exitCode set.
bool SelectOrFail(const OnlineOptions &options, UnitSelection *selection, int *exitCode);
// A chain that did not finish: its words for the unit and its exit code (128+N when a signal
// stopped it); 0 when it is done.
int Report(OnlineUnit &unit, const fx4::ChainOutcome &outcome);
// Reads the unit header and every stored user preset (the upload chain); progress under `what`.
Task<int> RunUpload(OnlineUnit &unit, QString what);

}  // namespace fx4ctl
