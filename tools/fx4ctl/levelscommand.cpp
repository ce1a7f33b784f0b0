// fx4ctl unit levels: the unit's nine level meters as bar positions and the dB range each stands
// for, once or every 300 ms until interrupted.
#include "ctlcommand.h"
#include "online.h"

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

constexpr int kOnceTimeoutMs = 5000;
constexpr int kSignalPollMs = 50;

QString DbText(int db) { return db > 0 ? QStringLiteral("+%1").arg(db) : QString::number(db); }

// "below -25 dB", "-25 to -20 dB", "above +8 dB".
QString RangeText(int position)
{
    const fx4::level::Range r = fx4::level::PositionRange(position);
    if (!r.hasLow)
        return QStringLiteral("below %1 dB").arg(DbText(r.highDb));
    if (!r.hasHigh)
        return QStringLiteral("above %1 dB").arg(DbText(r.lowDb));
    return QStringLiteral("%1 to %2 dB").arg(DbText(r.lowDb), DbText(r.highDb));
}

QJsonObject LevelsJson(const QVector<quint32> &levels)
{
    QJsonArray meters;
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
        text += QStringLiteral("%1 [%2%3] %4/8  %5  (%6)\n")
                    .arg(QString::fromLatin1(fx4::level::kMeterNames[std::size_t(i)]), -6)
                    .arg(QString(p, QLatin1Char('#')), QString(8 - p, QLatin1Char('.')))
                    .arg(p)
                    .arg(RangeText(p), -14)
                    .arg(levels[i]);
    }
    return text;
}

int Levels(OnlineUnit &unit, bool asJson, bool watchLevels);

}  // namespace

int UnitLevels(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print JSON (with --watch one object per line) instead of text."));
    const QCommandLineOption watch(QStringLiteral("watch"),
                                   QStringLiteral("Read the levels every 300 ms until interrupted (Ctrl+C)."));
    parser.addOption(json);
    parser.addOption(watch);
    AddOnlineOptions(parser);
    int code = kExitOk;
    if (!ParseCommand(parser, CommandNamed("unit", "levels"), args, {}, &code))
        return code;
    OnlineOptions options;
    QString error;
    if (!ReadOnlineOptions(parser, &options, &error) || !OpenTrace(&options, &error))
        return Fail(error);
    return RunOnline(options, [&](OnlineUnit &unit) { return Levels(unit, parser.isSet(json), parser.isSet(watch)); });
}

namespace {

int Levels(OnlineUnit &unit, bool asJson, bool watchLevels)
{
    int code = kExitOk;

    LUnitSession &s = unit.Session();
    QObject scope;  // the connections below end with this function
    int replies = 0;
    QVector<quint32> last;
    QObject::connect(&s, &LUnitSession::levelsReceived, &scope, [&](const QVector<quint32> &levels) {
        last = levels;
        ++replies;
    });

    if (!watchLevels) {
        s.SendCmd(CM_MCS_CMD(s.UnitAddress(), fx4::code::Levels), true);
        if ((code = unit.WaitUntil([&] { return replies > 0; }, kOnceTimeoutMs, QStringLiteral("reading the levels"))) != 0)
            return code;
        Print(asJson ? QString::fromUtf8(QJsonDocument(LevelsJson(last)).toJson(QJsonDocument::Indented))
                     : LevelsTable(last));
        return kExitOk;
    }

    // Watching: the editor's poller, so the same rules hold (no request while the link is busy,
    // a stop after three unanswered requests).
    LLevelPoller poller;
    bool gaveUp = false;
    poller.SetCanPoll([&s] { return s.IsOnline(); });
    poller.SetAddress([&s] { return s.UnitAddress(); });
    poller.SetLinkBusy([&s] { return s.Link() && s.Link()->FramesWaiting() > 0; });
    poller.SetSendRequest([&s] { s.SendCmdBestEffort(CM_MCS_CMD(s.UnitAddress(), fx4::code::Levels)); });
    QObject::connect(&poller, &LLevelPoller::gaveUp, &scope, [&gaveUp] { gaveUp = true; });
    QObject::connect(&s, &LUnitSession::levelsReceived, &scope, [&](const QVector<quint32> &levels) {
        poller.OnLevelsReceived();
        if (asJson) {
            Print(QString::fromUtf8(QJsonDocument(LevelsJson(levels)).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
        } else {
            Print(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('\n')
                  + LevelsTable(levels) + QLatin1Char('\n'));
        }
    });
    poller.Start();
    poller.Tick();  // the first request at once

    // Until a signal (the normal end of watching), a stop of the poller or the end of the session.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (InterruptSignal() || gaveUp || unit.Dropped())
            loop.quit();
    });
    check.start(kSignalPollMs);
    loop.exec();
    poller.Stop();
    if (gaveUp) {
        Fail(QStringLiteral("the unit does not answer level requests"));
        return kExitNoUnit;
    }
    if (unit.Dropped() && !InterruptSignal()) {
        Fail(QStringLiteral("the unit stopped answering while watching the levels"));
        return kExitNoUnit;
    }
    // A signal is the normal end of watching; the exit code says which, as for every command.
    return InterruptSignal() ? SignalExitCode() : kExitOk;
}

}  // namespace

}  // namespace fx4ctl
