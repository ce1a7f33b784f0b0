// fx4ctl unit levels against fx4-sim: one reading as JSON and as a table, and watching until interrupted.
#include "ctlrunner.h"
#include "simfixture.h"

#include "llevelpoller.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Each run must end with exactly these bytes as the simulator's last recorded frame.
const QByteArray kRelease = QByteArray::fromHex("100200FF01111003EE");

// Every meter in order, its position the scale's for its value and its range the position's.
void ExpectConsistent(const QJsonObject &reading)
{
    // An ASSERT inside a void helper returns from it on failure, so a short array stops the checks
    // instead of being indexed.
    const QJsonArray meters = reading.value("levels").toArray();
    ASSERT_EQ(meters.size(), fx4::level::kMeters);
    for (int i = 0; i < meters.size(); ++i) {
        const QJsonObject m = meters[i].toObject();
        EXPECT_EQ(m.value("meter").toString(), QString::fromLatin1(fx4::level::kMeterNames[std::size_t(i)]));
        // toInteger(-1) turns a missing or non-integer value into -1, which the next check
        // rejects.
        const qint64 value = m.value("value").toInteger(-1);
        ASSERT_GE(value, 0);
        const int p = m.value("position").toInt(-1);
        // The position must be the one the level scale gives for the raw value.
        EXPECT_EQ(p, fx4::level::Position(uint32_t(value))) << i;
        const fx4::level::Range r = fx4::level::PositionRange(p);
        // A bound is JSON null exactly when that position's range has no such bound; a bound that
        // is present must match in dB.
        EXPECT_EQ(m.value("lowDb").isNull(), !r.hasLow) << i;
        EXPECT_EQ(m.value("highDb").isNull(), !r.hasHigh) << i;
        if (r.hasLow) {
            EXPECT_EQ(m.value("lowDb").toInt(), r.lowDb) << i;
        }
        if (r.hasHigh) {
            EXPECT_EQ(m.value("highDb").toInt(), r.highDb) << i;
        }
    }
}

TEST(Fx4ctlLevels, OneReadingAsJsonAndAsTable)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    const CtlRun json = Ctl({"unit", "levels", "--json", "--port", sim.Device()});
    ASSERT_EQ(json.code, 0) << json.err.toStdString();
    const QJsonObject reading = QJsonDocument::fromJson(json.out).object();
    ExpectConsistent(reading);
    // The simulated unit carries signal: some meter shows more than its lowest position.
    int lit = 0;
    for (const QJsonValue &m : reading.value("levels").toArray())
        lit += m.toObject().value("position").toInt() > 0;
    EXPECT_GT(lit, 0);
    int requests = 0;
    // Counts frames longer than five bytes with 64 at index 5 among those the simulator logged
    // under '<'; one reading must send exactly one.
    for (const QByteArray &f : sim.Frames('<'))
        requests += f.size() > 5 && uint8_t(f[5]) == 64;
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(sim.Frames('<').last(), kRelease);

    const CtlRun table = Ctl({"unit", "levels", "--port", sim.Device()});
    ASSERT_EQ(table.code, 0) << table.err.toStdString();
    // trimmed() drops the final newline, so each meter gives one line.
    const QList<QByteArray> lines = table.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), fx4::level::kMeters) << table.out.toStdString();
    // Meter names are padded to a fixed width before the bar.
    EXPECT_TRUE(lines[0].startsWith("MIC    [")) << lines[0].toStdString();
    EXPECT_TRUE(lines[8].startsWith("AUX R  [")) << lines[8].toStdString();
    EXPECT_TRUE(table.out.contains(" dB")) << table.out.toStdString();
}

// Watching ends with a signal: the exit code says which, as for every other command.
TEST(Fx4ctlLevels, WatchUntilInterrupted)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    QProcess p;
    // Started as a process of its own because it runs until signalled, not until done.
    p.start(CtlPath(), {"unit", "levels", "--watch", "--json", "--port", sim.Device()});
    ASSERT_TRUE(p.waitForStarted());
    QByteArray out;
    ASSERT_TRUE(WaitFor([&] {
        out += p.readAllStandardOutput();
        // Four complete readings arrive before the interrupt is sent.
        return out.count('\n') >= 4;
    }, 10000)) << out.toStdString();
    ::kill(pid_t(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(10000));
    out += p.readAllStandardOutput();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    // The exit code is 128 plus the signal number, 130 for SIGINT.
    EXPECT_EQ(p.exitCode(), 128 + SIGINT) << p.readAllStandardError().toStdString();
    const QList<QByteArray> lines = out.trimmed().split('\n');
    ASSERT_GE(lines.size(), 4);
    for (const QByteArray &line : lines) {
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(line, &e);
        ASSERT_EQ(e.error, QJsonParseError::NoError) << line.toStdString();
        ExpectConsistent(d.object());
    }
    // After the interrupt the tool still ends with kRelease, within two seconds.
    EXPECT_TRUE(WaitFor([&] { return !sim.Frames('<').isEmpty() && sim.Frames('<').last() == kRelease; }, 2000));
}

}  // namespace

int main(int argc, char **argv)
{
    // The Qt application object exists for the whole run, before any test starts.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
