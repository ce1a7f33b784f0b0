// The units of a command and running it on all of them at once, with a table of the results.
#include "venueunits.h"

#include "lnet.h"
#include "venuedisplay.h"
#include "venuefile.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <memory>
#include <vector>

namespace fx4ctl {

namespace {

// The options aimed at one room of a venue.
OnlineOptions ForRoom(const OnlineOptions &options, const fx4::VenueRoom &room)
{
    // Starts from the command's options, then points host, port, hosts and trace tag at the room.
    // A room without a password keeps the command's password.
    OnlineOptions o = options;
    o.host = room.host;
    o.tcpPort = room.EffectivePort();
    o.hosts = QStringList{room.Address()};
    if (!room.password.isEmpty())
        o.password = room.password;
    o.traceTag = room.name;
    return o;
}

// codes, results and details are indexed like selection.units, one table row per unit in that
// order.
QString TableText(const UnitSelection &selection, const std::vector<int> &codes,
                  const std::vector<QString> &results, const std::vector<QString> &details)
{
    QStringList head;
    if (selection.venue)
        head << QStringLiteral("ROOM");
    head << QStringLiteral("ADDRESS") << QStringLiteral("RESULT") << QStringLiteral("EXIT") << QStringLiteral("DETAIL");
    std::vector<QStringList> rows;
    for (int i = 0; i < selection.units.size(); ++i) {
        const UnitTarget &t = selection.units[i];
        QStringList row;
        if (selection.venue)
            row << t.room;
        row << t.Address() << results[std::size_t(i)] << QString::number(codes[std::size_t(i)])
            << details[std::size_t(i)];
        rows.push_back(row);
    }
    // Each column is as wide as its widest cell or heading, in terminal columns.
    std::vector<int> widths(std::size_t(head.size()), 0);
    for (int c = 0; c < head.size(); ++c) {
        widths[std::size_t(c)] = VenueDisplay::TextWidth(head[c]);
        for (const QStringList &row : rows)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], VenueDisplay::TextWidth(row[c]));
    }
    // EXIT, the second-to-last column, is right-aligned; DETAIL, the last, is unpadded. The others
    // are left-aligned with two spaces after.
    const int exitColumn = int(head.size()) - 2;
    const auto line = [&](const QStringList &cells) {
        QString text;
        for (int c = 0; c < cells.size(); ++c) {
            const int pad = widths[std::size_t(c)] - VenueDisplay::TextWidth(cells[c]);
            if (c + 1 == cells.size()) {
                text += cells[c];
            } else if (c == exitColumn) {
                text += QString(pad, QLatin1Char(' ')) + cells[c] + QStringLiteral("  ");
            } else {
                text += cells[c] + QString(pad + 2, QLatin1Char(' '));
            }
        }
        return text + QLatin1Char('\n');
    };
    QString text = line(head);
    for (const QStringList &row : rows)
        text += line(row);
    return text;
}

}  // namespace

// A host comes first, then a serial port, and otherwise the unit is found by a serial scan.
QString UnitTarget::Address() const
{
    if (!options.host.isEmpty())
        return HostText(options);
    if (!options.port.isEmpty())
        return options.port;
    return QStringLiteral("(serial scan)");
}

QString UnitTarget::Label() const
{
    return room.isEmpty() ? Address() : room;
}

// Without a room name, this is the host plus "_port" when the port is not the default, with ':'
// and '/' turned into '_' so the result can serve as a file name.
QString UnitTarget::FileStem() const
{
    if (!room.isEmpty())
        return room;
    QString name = options.host;
    if (options.tcpPort != fx4::net::kDefaultPort)
        name += QStringLiteral("_%1").arg(options.tcpPort);
    name.replace(QLatin1Char(':'), QLatin1Char('_'));  // an IPv6 address
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

// selection is reset first. The sources are tried in this order: a venue file, then several hosts,
// then the options as one unit. Only the last leaves many false. On failure, error is set and
// false is returned.
bool SelectUnits(const OnlineOptions &options, UnitSelection *selection, QString *error)
{
    *selection = UnitSelection();
    if (!options.venuePath.isEmpty()) {
        fx4::Venue venue;
        const fx4::VenueResult read = fx4::ReadVenueFile(options.venuePath, &venue);
        if (!read.ok) {
            *error = read.message;
            return false;
        }
        QVector<fx4::VenueRoom> rooms;
        const fx4::VenueResult picked = fx4::PickRooms(venue, options.rooms, &rooms);
        if (!picked.ok) {
            *error = QStringLiteral("%1: %2").arg(options.venuePath, picked.message);
            return false;
        }
        // A venue whose picked room list comes out empty is an error, not a run on no units.
        if (rooms.isEmpty()) {
            *error = QStringLiteral("%1 lists no rooms").arg(options.venuePath);
            return false;
        }
        for (const fx4::VenueRoom &room : rooms)
            selection->units.append(UnitTarget{room.name, ForRoom(options, room)});
        selection->venue = true;
        selection->venueName = venue.name;
        selection->many = true;
        return true;
    }
    if (options.hosts.size() > 1) {
        for (int i = 0; i < options.hosts.size(); ++i) {
            OnlineOptions o = ForHost(options, i);
            o.traceTag = HostText(o);
            selection->units.append(UnitTarget{QString(), o});
        }
        selection->many = true;
        return true;
    }
    selection->units.append(UnitTarget{QString(), options});
    return true;
}

// With one unit, the text is printed at once. With many, it becomes the detail cell, its lines
// joined with "; " to fit one row, and a later Say replaces it.
void UnitReport::Say(const QString &text)
{
    if (!m_many) {
        Print(text);
        return;
    }
    m_detail = text.trimmed().split(QLatin1Char('\n')).join(QStringLiteral("; "));
}

void UnitReport::Note(OnlineUnit &unit, const QString &text)
{
    if (!m_many) {
        unit.Bar().Note(text);
        return;
    }
    m_detail = text.simplified();
}

// Codes not listed here read "interrupted" when above 128 and "failed" otherwise.
QString ResultWord(int code)
{
    switch (code) {
    case kExitOk: return QStringLiteral("ok");
    case kExitDiffers: return QStringLiteral("differs");
    case kExitError: return QStringLiteral("error");
    case kExitNoUnit: return QStringLiteral("failed");
    case kExitRefused: return QStringLiteral("refused");
    default: break;
    }
    return code > 128 ? QStringLiteral("interrupted") : QStringLiteral("failed");
}

int RunOnUnits(const OnlineOptions &given, const VenueRun &run)
{
    UnitSelection selection = run.selection;
    OnlineOptions options = given;
    // A JSON result is requested and the work writes none of its own, so JSON always comes from
    // the shared table path.
    const bool many = selection.many || (options.json && !run.ownJson);
    // The trace is opened once nothing else can be refused; every session writes to it.
    const auto startTrace = [&]() -> bool {
        QString error;
        if (!OpenTrace(&options, &error)) {
            Fail(QStringLiteral("--trace: %1").arg(error));
            return false;
        }
        for (UnitTarget &t : selection.units)
            t.options.trace = options.trace;
        return true;
    };
    if (!many) {
        const UnitTarget &target = selection.units.first();
        // A refused single unit fails before the trace is opened or the unit is contacted.
        if (run.refuse) {
            if (const auto problem = run.refuse(target))
                return Fail(*problem);
        }
        if (!startTrace())
            return kExitError;
        UnitReport report(false);
        const TargetWork &work = run.work;
        return RunOnline(target.options, [&](OnlineUnit &unit) { return work(unit, report, target); });
    }

    // The vectors are indexed by unit position. tasks is never resized after this, so the Task
    // that each Start callback reads stays in place.
    const int n = int(selection.units.size());
    const std::size_t count = selection.units.size();
    QStringList labels;
    for (const UnitTarget &t : selection.units)
        labels << t.Label();
    VenueDisplay display(labels, options.quiet);
    std::vector<std::unique_ptr<OnlineUnit>> units(count);
    std::vector<std::unique_ptr<UnitReport>> reports;
    std::vector<Task<int>> tasks(count);
    std::vector<int> codes(count, kExitOk);
    std::vector<QString> refused(count);
    for (int i = 0; i < n; ++i)
        reports.push_back(std::make_unique<UnitReport>(true));

    // Everything that can be refused without the units is refused before any unit is contacted.
    for (int i = 0; i < n; ++i) {
        // Without a refuse function no unit is refused, and the loop stops at once.
        if (!run.refuse)
            break;
        if (const auto problem = run.refuse(selection.units[i])) {
            refused[std::size_t(i)] = problem->simplified();
            codes[std::size_t(i)] = kExitError;
        }
    }

    if (!startTrace())
        return kExitError;

    // Every unit at once: each runs on as far as it can, then waits for its unit.
    int running = 0;
    QEventLoop loop;
    // Every task is created before any is started, so running counts them all. A task that ends
    // during its Start cannot bring running to zero early, and if all end that way, exec is
    // skipped.
    for (int i = 0; i < n; ++i) {
        if (!refused[std::size_t(i)].isEmpty()) {
            display.Ended(i, ResultWord(kExitError));
            continue;
        }
        units[std::size_t(i)] = std::make_unique<OnlineUnit>(selection.units[i].options, &display.Row(i));
        UnitReport &report = *reports[std::size_t(i)];
        const TargetWork &work = run.work;
        const UnitTarget &target = selection.units[i];
        // work, report and target are captured by reference; they live in run, reports and
        // selection until this function returns.
        tasks[std::size_t(i)] = OpenWorkClose(*units[std::size_t(i)], [&work, &report, &target](OnlineUnit &unit) {
            return work(unit, report, target);
        });
        ++running;
    }
    for (int i = 0; i < n; ++i) {
        if (!units[std::size_t(i)])
            continue;
        tasks[std::size_t(i)].Start([&, i] {
            codes[std::size_t(i)] = tasks[std::size_t(i)].Result();
            display.Ended(i, ResultWord(codes[std::size_t(i)]));
            if (--running == 0)
                loop.quit();
        });
    }
    if (running > 0)
        loop.exec();
    display.End();

    std::vector<QString> results(count), details(count);
    int worst = kExitOk;
    QJsonArray rows;
    QStringList below;
    // The detail is chosen in order: the refusal reason, else the report's detail when the result
    // is ok or differs, then the display's errors appended, then the report's detail, and finally
    // "done" or "exit N".
    for (int i = 0; i < n; ++i) {
        const UnitTarget &t = selection.units[i];
        const UnitReport &report = *reports[std::size_t(i)];
        const int code = codes[std::size_t(i)];
        worst = std::max(worst, code);
        QString detail;
        if (!refused[std::size_t(i)].isEmpty())
            detail = refused[std::size_t(i)];
        else if (code == kExitOk || code == kExitDiffers)
            detail = report.Detail();
        if (units[std::size_t(i)]) {
            // What went wrong (a relock that failed after the work was done, too).
            const QStringList errors = display.Errors(i);
            if (!errors.isEmpty())
                detail = detail.isEmpty() ? errors.join(QLatin1Char(' ')) : detail + QLatin1Char(' ') + errors.join(QLatin1Char(' '));
        }
        if (detail.isEmpty())
            detail = report.Detail();
        if (detail.isEmpty())
            detail = code == kExitOk ? QStringLiteral("done") : QStringLiteral("exit %1").arg(code);
        // The report's own word is used only when it is set and the code is ok or differs; other
        // codes always show the word for the code.
        results[std::size_t(i)] = report.Result().isEmpty() || code > kExitDiffers ? ResultWord(code) : report.Result();
        details[std::size_t(i)] = detail;

        QJsonObject row = report.JsonFields();
        if (selection.venue)
            row.insert(QStringLiteral("room"), t.room);
        row.insert(QStringLiteral("address"), t.Address());
        row.insert(QStringLiteral("result"), results[std::size_t(i)]);
        row.insert(QStringLiteral("exit"), code);
        row.insert(QStringLiteral("detail"), detail);
        // Lines a report collected are printed under the table, headed by the unit's label and
        // address.
        if (!report.Lines().isEmpty()) {
            below << QStringLiteral("%1 (%2):").arg(t.Label(), t.Address());
            for (const QString &l : report.Lines())
                below << QStringLiteral("  ") + l;
        }
        rows.append(row);
    }
    if (options.json) {
        QJsonObject root;
        root.insert(QStringLiteral("command"), QStringLiteral("%1 %2").arg(QLatin1String(run.group), QLatin1String(run.name)));
        if (selection.venue)
            root.insert(QStringLiteral("venue"), selection.venueName);
        root.insert(QStringLiteral("exit"), worst);
        root.insert(QStringLiteral("units"), rows);
        // With streams set, the JSON goes on one compact line ending in a newline; otherwise it is
        // indented.
        Print(QString::fromUtf8(QJsonDocument(root).toJson(run.streams ? QJsonDocument::Compact
                                                                       : QJsonDocument::Indented))
              + (run.streams ? QStringLiteral("\n") : QString()));
    } else {
        QString text = TableText(selection, codes, results, details);
        if (!below.isEmpty())
            text += QLatin1Char('\n') + below.join(QLatin1Char('\n')) + QLatin1Char('\n');
        Print(text);
    }
    // The sessions end here, after their release went out.
    units.clear();
    // The trace check gets the worst, that is the largest, exit code of all the units.
    return CheckTrace(options, worst);
}

}  // namespace fx4ctl
