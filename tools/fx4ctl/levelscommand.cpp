// fx4ctl unit levels: the unit's nine level meters as bar positions and the dB range each stands
// for, once or every 300 ms until interrupted.
#include "ctlcommand.h"
#include "online.h"
#include "onlinecommands.h"

#include "codes.h"
#include "commands.h"
#include "llevelpoller.h"
#include "llink.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace fx4ctl {

namespace {

// Limit for the single reading without --watch; past it, WaitUntil reports no answer from the
// unit.
constexpr int kOnceTimeoutMs = 5000;

// Only positive values get an explicit plus sign: 8 reads "+8", 0 reads "0", -25 reads "-25".
QString DbText(int db) { return db > 0 ? QStringLiteral("+%1").arg(db) : QString::number(db); }

// "below -25 dB", "-25 to -20 dB", "above +8 dB".
QString RangeText(int position)
{
    // A range without a low end belongs to the bottom position and one without a high end to the
    // top position; all others print both ends.
    const fx4::level::Range r = fx4::level::PositionRange(position);
    if (!r.hasLow)
        return QStringLiteral("below %1 dB").arg(DbText(r.highDb));
    if (!r.hasHigh)
        return QStringLiteral("above %1 dB").arg(DbText(r.lowDb));
    return QStringLiteral("%1 to %2 dB").arg(DbText(r.lowDb), DbText(r.highDb));
}

// Writes one object per meter, stopping at kMeters even if the reply has more values. A missing
// range end becomes JSON null, so the bottom position has a null lowDb. The reading is stamped
// with the local time in ISO form with milliseconds.
QJsonObject LevelsJson(const QVector<quint32> &levels)
{
    QJsonArray meters;
    // Bounded by both kMeters and the reply's length, so a short reply yields fewer meters rather
    // than reading past its end.
    for (int i = 0; i < fx4::level::kMeters && i < levels.size(); ++i) {
        const int p = fx4::level::Position(levels[i]);
        const fx4::level::Range r = fx4::level::PositionRange(p);
        QJsonObject m;
        m.insert(QStringLiteral("meter"), QString::fromLatin1(fx4::level::kMeterNames[std::size_t(i)]));
        m.insert(QStringLiteral("value"), qint64(levels[i]));
        m.insert(QStringLiteral("position"), p);
        m.insert(QStringLiteral("lowDb"), r.hasLow ? QJsonValue(r.lowDb) : QJsonValue());
        m.insert(QStringLiteral("highDb"), r.hasHigh ? QJsonValue(r.highDb) : QJsonValue());
        meters.append(m);
    }
    QJsonObject root;
    root.insert(QStringLiteral("time"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    root.insert(QStringLiteral("levels"), meters);
    return root;
}

// One line per meter: name, bar, position of 8, the range it stands for, the raw value.
QString LevelsTable(const QVector<quint32> &levels)
{
    QString text;
    for (int i = 0; i < fx4::level::kMeters && i < levels.size(); ++i) {
        const int p = fx4::level::Position(levels[i]);
        // Negative field widths left-align the name in 6 columns and the range in 14. The bar is p
        // '#' signs followed by 8-p dots, so position 3 prints "[###.....] 3/8".
        text += QStringLiteral("%1 [%2%3] %4/8  %5  (%6)\n")
                    .arg(QString::fromLatin1(fx4::level::kMeterNames[std::size_t(i)]), -6)
                    .arg(QString(p, QLatin1Char('#')), QString(8 - p, QLatin1Char('.')))
                    .arg(p)
                    .arg(RangeText(p), -14)
                    .arg(levels[i]);
    }
    return text;
}


// One line for one unit among several: the meters' positions.
QString LevelsLine(const QVector<quint32> &levels)
{
    QStringList parts;
    // Names are trimmed here because this line separates meters with ", " instead of padded
    // columns.
    for (int i = 0; i < fx4::level::kMeters && i < levels.size(); ++i)
        parts << QStringLiteral("%1 %2/8")
                     .arg(QString::fromLatin1(fx4::level::kMeterNames[std::size_t(i)]).trimmed())
                     .arg(fx4::level::Position(levels[i]));
    return parts.join(QStringLiteral(", "));
}

// Without --watch, sends one request and waits for the first reply. With --watch, hands the timing
// to an LLevelPoller and prints every reply until a signal, the poller giving up or the session
// dropping. The connections write into this coroutine's locals and are tied to scope, so they end
// when the coroutine does.
Task<int> Levels(OnlineUnit &unit, UnitReport &report, const UnitTarget &target, bool asJson, bool watchLevels)
{
    LUnitSession &s = unit.Session();
    QObject scope;  // the connections below end with this function
    int replies = 0;
    QVector<quint32> last;
    QObject::connect(&s, &LUnitSession::levelsReceived, &scope, [&](const QVector<quint32> &levels) {
        last = levels;
        ++replies;
    });

    if (!watchLevels) {
        // Sends a single level request; the reply arrives through levelsReceived and raises
        // replies above zero, which ends the wait.
        s.SendCmd(CM_MCS_CMD(s.UnitAddress(), fx4::code::Levels), true);
        const int code =
            co_await unit.WaitUntil([&] { return replies > 0; }, kOnceTimeoutMs, QStringLiteral("reading the levels"));
        if (code != 0)
            co_return code;
        // With several units, the reading goes into this unit's part of the shared report plus a
        // one-line summary. With one unit, it is printed directly as indented JSON or as the
        // table.
        if (report.Many()) {
            report.Json().insert(QStringLiteral("levels"), LevelsJson(last).value(QStringLiteral("levels")));
            report.Say(LevelsLine(last));
        } else {
            Print(asJson ? QString::fromUtf8(QJsonDocument(LevelsJson(last)).toJson(QJsonDocument::Indented))
                         : LevelsTable(last));
        }
        co_return kExitOk;
    }

    // Watching: the editor's poller, so the same rules hold (no request while the link is busy,
    // a stop after three unanswered requests).
    LLevelPoller poller;
    bool gaveUp = false;
    // Each hook reads the session anew when the poller calls it, so it follows the unit going off
    // line or frames queueing on the link.
    poller.SetCanPoll([&s] { return s.IsOnline(); });
    poller.SetAddress([&s] { return s.UnitAddress(); });
    poller.SetLinkBusy([&s] { return s.Link() && s.Link()->FramesWaiting() > 0; });
    poller.SetSendRequest([&s] { s.SendCmdBestEffort(CM_MCS_CMD(s.UnitAddress(), fx4::code::Levels)); });
    QObject::connect(&poller, &LLevelPoller::gaveUp, &scope, [&gaveUp] { gaveUp = true; });
    // This handler runs alongside the first connection, which keeps counting replies; that count
    // is used in the summary at the end.
    QObject::connect(&s, &LUnitSession::levelsReceived, &scope, [&](const QVector<quint32> &levels) {
        poller.OnLevelsReceived();
        const QString time = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"));
        if (asJson) {
            QJsonObject reading = LevelsJson(levels);
            // With several units, each JSON line carries the address, and the room when one is
            // named, so interleaved lines from different units can be told apart.
            if (report.Many()) {
                if (!target.room.isEmpty())
                    reading.insert(QStringLiteral("room"), target.room);
                reading.insert(QStringLiteral("address"), target.Address());
            }
            Print(QString::fromUtf8(QJsonDocument(reading).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
        } else if (report.Many()) {
            // Text mode with several units prints one timestamped line per reading, labelled with
            // the unit, instead of a full table.
            Print(QStringLiteral("%1  %2  %3\n").arg(time, target.Label(), LevelsLine(levels)));
        } else {
            Print(time + QLatin1Char('\n') + LevelsTable(levels) + QLatin1Char('\n'));
        }
    });
    poller.Start();
    poller.Tick();  // the first request at once
    unit.Bar().Stage(QStringLiteral("watching the levels"));

    // Until a signal (the normal end of watching), a stop of the poller or the end of the session.
    co_await unit.Until([&] { return InterruptSignal() || gaveUp || unit.Dropped(); });
    // The poller is stopped before the reason is examined, so no further requests are sent while
    // the result is reported and the unit is closed.
    poller.Stop();
    if (gaveUp) {
        unit.Error(QStringLiteral("the unit does not answer level requests"));
        co_return kExitNoUnit;
    }
    // A drop that comes with a signal is part of the normal end of watching and is not reported as
    // an error.
    if (unit.Dropped() && !InterruptSignal()) {
        unit.Error(QStringLiteral("the unit stopped answering while watching the levels"));
        co_return kExitNoUnit;
    }
    // A signal is the normal end of watching; the exit code says which, as for every command.
    if (report.Many())
        report.Say(QStringLiteral("%1 reading(s) until interrupted").arg(replies));
    // With a signal this gives the shell-style code, for example 130 after Ctrl+C; a watch that
    // ends without a signal or error returns kExitOk.
    co_return InterruptSignal() ? SignalExitCode() : kExitOk;
}

}  // namespace

// Parses the --watch option with the shared online options, selects the units, then lets
// RunOnUnits call Levels for each one. ownJson and streams are set because this command prints its
// own JSON and, when watching, keeps printing until interrupted.
int UnitLevels(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption watch(QStringLiteral("watch"),
                                   QStringLiteral("Read the levels every 300 ms until interrupted (Ctrl+C); with --json "
                                                  "one object per line."));
    parser.addOption(watch);
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    // ParseOnline and SelectOrFail set code when they fail, and it is returned unchanged; a
    // successful parse leaves it at kExitOk.
    if (!ParseOnline(parser, "unit", "levels", args, {}, &options, &code) || !SelectOrFail(options, &selection, &code))
        return code;
    const bool watchLevels = parser.isSet(watch);
    VenueRun run;
    run.group = "unit";
    run.name = "levels";
    run.selection = selection;
    run.ownJson = true;
    run.streams = watchLevels;
    // The lambda captures options and watchLevels by reference. Both stay alive because RunOnUnits
    // returns before this function does.
    run.work = [&](OnlineUnit &unit, UnitReport &report, const UnitTarget &target) {
        return Levels(unit, report, target, options.json, watchLevels);
    };
    return RunOnUnits(options, run);
}

}  // namespace fx4ctl
