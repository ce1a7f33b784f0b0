// The units an online command works on (the rooms of a venue file, every --host, or the one unit
// of --port or a scan), and running the command on all of them at once: a session and a link per
// unit on one event loop, progress for every unit, a table of the results, the worst exit code.
#pragma once

#include "online.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace fx4ctl {

// One unit of a command: a room of a venue file, a --host, or the unit of --port or a scan.
struct UnitTarget {
    QString room;           // empty without a venue file
    OnlineOptions options;  // aimed at this unit: its host and port, its password, its trace tag

    // Where the unit is reached as the table shows it: "192.168.1.21:4001", "/dev/ttyUSB0".
    QString Address() const;
    // The room, else the address: how progress names the unit.
    QString Label() const;
    // The name of the unit's files in an output folder, without extension: the room's name, else
    // the host (and the port unless it is the default one).
    QString FileStem() const;
};

struct UnitSelection {
    QVector<UnitTarget> units;
    bool venue = false;  // the units are rooms of a venue file
    QString venueName;   // as the file names it; may be empty
    // Several units, or rooms of a venue: every unit's result goes into one table.
    bool many = false;
};

// Picks the units from the options: the rooms of --venue (those of --room, or all), every --host,
// or the one unit of --port or a scan. A room's own password wins over --password. False with a
// message for a venue file that cannot be used (its message says how to fix it: a file with
// passwords that others may read is refused as ssh refuses such a key) or a room it does not have.
bool SelectUnits(const OnlineOptions &options, UnitSelection *selection, QString *error);

// What a command did on one unit, beyond its exit code. With one unit on its own the command
// prints as it always has; with several, what it would print becomes the unit's row.
class UnitReport {
public:
    explicit UnitReport(bool many) : m_many(many) {}
    bool Many() const { return m_many; }
    // What one unit on its own prints on standard output.
    void Say(const QString &text);
    // What one unit on its own says on standard error as a note (unless --quiet).
    void Note(OnlineUnit &unit, const QString &text);
    // The result word of the row when the exit code alone does not say it ("same").
    void SetResult(const QString &word) { m_result = word; }
    // Fields of the command's own in the unit's JSON object ("file", "presets", "info").
    QJsonObject &Json() { return m_json; }
    const QJsonObject &JsonFields() const { return m_json; }
    // Lines printed under the table for this unit (the differences a check found).
    void AddLines(const QStringList &lines) { m_lines += lines; }

    const QString &Detail() const { return m_detail; }
    const QString &Result() const { return m_result; }
    const QStringList &Lines() const { return m_lines; }

private:
    bool m_many;
    QString m_detail;
    QString m_result;
    QJsonObject m_json;
    QStringList m_lines;
};

// The work of a command on one unit that is on line.
using TargetWork = std::function<Task<int>(OnlineUnit &unit, UnitReport &report, const UnitTarget &target)>;

struct VenueRun {
    const char *group = "";
    const char *name = "";
    UnitSelection selection;
    TargetWork work;
    // Checked for every unit before any unit is contacted (an output file that may not be
    // written): a unit refused here is not started and its row says why.
    std::function<std::optional<QString>(const UnitTarget &)> refuse;
    // The command prints JSON of its own for one unit (unit info, unit levels): --json does not
    // turn one unit's output into a table.
    bool ownJson = false;
    // The command prints lines while it runs (unit levels --watch): with --json the closing table
    // is one line too, so that standard output stays one JSON object a line.
    bool streams = false;
};

// Runs the command: on one unit as it always has (standard output and error), on several at once
// with their progress on standard error and one table (or JSON) of the results on standard
// output. Returns the worst exit code of the units, made worse by a trace that could not be
// written.
int RunOnUnits(const OnlineOptions &options, const VenueRun &run);

// The word of an exit code in the table: "ok", "differs", "error", "failed", "refused",
// "interrupted".
QString ResultWord(int code);

}  // namespace fx4ctl
