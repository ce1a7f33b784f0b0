// fx4ctl driving fx4-sim over a pseudo-terminal: backup and verified restore, presets, lock,
// factory reset, working status, faults (corrupt packet, silent or vanished unit) and the
// release on every way out.
#include "simfixture.h"
#include "testfiles.h"

#include "presetfiles.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct CtlRun {
    int code = -1;
    bool crashed = true;
    QByteArray out, err;
};

CtlRun Ctl(const QStringList &args, int timeoutMs = 60000)
{
    QProcess p;
    p.start(QStringLiteral(FX4CTL_PATH), args);
    CtlRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// fx4ctl with --port and the arguments.
CtlRun OnUnit(const SimProcess &sim, QStringList args)
{
    args << QStringLiteral("--port") << sim.Device();
    return Ctl(args);
}

const QByteArray kRelease = QByteArray::fromHex("100200FF01111003EE");

// The unit heard the release after everything else it was sent.
bool EndsWithRelease(const SimProcess &sim)
{
    const QList<QByteArray> in = sim.Frames('<');
    return !in.isEmpty() && in.last() == kRelease;
}

std::string Text(const CtlRun &r)
{
    return ("exit " + QByteArray::number(r.code) + "\nstdout: " + r.out + "\nstderr: " + r.err).toStdString();
}

QJsonObject Info(const SimProcess &sim)
{
    const CtlRun r = OnUnit(sim, {"unit", "info", "--json"});
    EXPECT_EQ(r.code, 0) << Text(r);
    return QJsonDocument::fromJson(r.out).object();
}

QJsonObject UserSlot(const QJsonObject &info, int userIndex)
{
    return info.value("userSlots").toArray().at(userIndex).toObject();
}

TEST(Fx4ctlOnline, BackupThenVerifiedRestoreIntoAnotherUnit)
{
    QTemporaryDir dir;
    const QString unt = dir.filePath("unit.unt");
    SimProcess first;
    ASSERT_TRUE(first.Ok());
    CtlRun r = OnUnit(first, {"preset", "store", "U10", "Live"});
    ASSERT_EQ(r.code, 0) << Text(r);
    EXPECT_EQ(r.out, "stored U10 \"Live   \"\n");
    r = OnUnit(first, {"unit", "backup", unt, "--quiet"});
    ASSERT_EQ(r.code, 0) << Text(r);
    EXPECT_TRUE(r.err.isEmpty()) << "--quiet: " << r.err.toStdString();
    EXPECT_TRUE(EndsWithRelease(first));

    const QByteArray bytes = ReadAll(unt);
    ASSERT_EQ(bytes.size(), qsizetype(fx4::kUnitFileSize));
    EXPECT_TRUE(bytes.startsWith(fx4::kUnitMagic));
    // Block 9 (U10) holds slot 13, the marker and the name; U03 is empty filler.
    EXPECT_EQ(bytes.mid(qsizetype(fx4::UnitBlockOffset(9)), 9), QByteArray("\x0D\xFFLive   ", 9));
    EXPECT_EQ(bytes.mid(qsizetype(fx4::UnitBlockOffset(2)), 261), QByteArray(261, 'd'));

    // Not over an existing file without --force; the unit is not even contacted.
    const int framesBefore = int(first.Frames('<').size());
    r = OnUnit(first, {"unit", "backup", unt});
    EXPECT_EQ(r.code, 2) << Text(r);
    EXPECT_TRUE(r.err.contains("--force"));
    EXPECT_EQ(first.Frames('<').size(), framesBefore);
    r = OnUnit(first, {"unit", "backup", unt, "--force"});
    EXPECT_EQ(r.code, 0) << Text(r);
    EXPECT_EQ(ReadAll(unt), bytes);

    SimProcess second({"--reset-time", "300"});
    ASSERT_TRUE(second.Ok());
    r = OnUnit(second, {"unit", "restore", unt, "--verify"});
    ASSERT_EQ(r.code, 0) << Text(r);
    EXPECT_TRUE(r.err.contains("verified")) << Text(r);
    EXPECT_TRUE(r.err.contains("restore 16/16")) << "progress lines when not on a terminal: " << Text(r);
    EXPECT_TRUE(EndsWithRelease(second));
    const QJsonObject info = Info(second);
    EXPECT_EQ(UserSlot(info, 9).value("name").toString(), "Live   ");
    EXPECT_TRUE(UserSlot(info, 9).value("stored").toBool());

    // The restore wrote the header and then the four stored blocks in 40-byte packets with a
    // 20-byte last one, and reset the controller.
    int packets = 0, lastPackets = 0, resets = 0;
    for (const QByteArray &f : second.Frames('<')) {
        if (f.size() > 5 && uint8_t(f[5]) == 37) {
            ++packets;
            lastPackets += uint8_t(f[6]) == 6 ? 1 : 0;
            EXPECT_EQ(f.size(), uint8_t(f[6]) == 6 ? 9 + 22 : 9 + 42);
        }
        resets += f.size() > 5 && uint8_t(f[5]) == 4 ? 1 : 0;
    }
    EXPECT_EQ(packets, 4 * 7);
    EXPECT_EQ(lastPackets, 4);
    EXPECT_EQ(resets, 1);
}

TEST(Fx4ctlOnline, VerifyNamesTheSlotAUnitStoredWrongly)
{
    QTemporaryDir dir;
    const QString unt = dir.filePath("unit.unt");
    SimProcess source;
    ASSERT_TRUE(source.Ok());
    ASSERT_EQ(OnUnit(source, {"unit", "backup", unt}).code, 0);
    // Out of the box U01, U02 and U05 are stored: the 9th packet written is packet 1 of U02.
    SimProcess faulty({"--corrupt-download", "9", "--reset-time", "200"});
    ASSERT_TRUE(faulty.Ok());
    const CtlRun r = OnUnit(faulty, {"unit", "restore", unt, "--verify"});
    EXPECT_EQ(r.code, 1) << Text(r);
    EXPECT_EQ(r.out, "differs: U02 (1 byte(s) differ)\n") << Text(r);
    EXPECT_TRUE(EndsWithRelease(faulty));
}

TEST(Fx4ctlOnline, LockedUnitNeedsItsPassword)
{
    SimProcess sim({"--locked", "7593"});
    ASSERT_TRUE(sim.Ok());
    CtlRun r = OnUnit(sim, {"unit", "info"});
    EXPECT_EQ(r.code, 4) << Text(r);
    EXPECT_TRUE(r.err.contains("--password")) << Text(r);
    EXPECT_TRUE(EndsWithRelease(sim));

    r = OnUnit(sim, {"unit", "info", "--password", "1234"});
    EXPECT_EQ(r.code, 4) << Text(r);
    EXPECT_TRUE(EndsWithRelease(sim));

    r = OnUnit(sim, {"unit", "info", "--json", "--password", "7593"});
    ASSERT_EQ(r.code, 0) << Text(r);
    const QJsonObject info = QJsonDocument::fromJson(r.out).object();
    EXPECT_TRUE(info.value("locked").toBool());
    EXPECT_TRUE(info.value("identity").toString().startsWith("4CH DEDADOVU V870"));
    EXPECT_EQ(info.value("address").toInt(), 1);
    EXPECT_TRUE(EndsWithRelease(sim));
    // The unit stays unlocked once the password was accepted; lock it again with a new one.
    EXPECT_FALSE(Info(sim).value("locked").toBool());
    r = OnUnit(sim, {"unit", "lock", "--password", "ab12"});
    ASSERT_EQ(r.code, 0) << Text(r);
    EXPECT_EQ(OnUnit(sim, {"unit", "info"}).code, 4);
    r = OnUnit(sim, {"unit", "unlock", "--password", "AB12"});
    EXPECT_EQ(r.code, 0) << Text(r);
    EXPECT_EQ(r.out, "unlocked the unit's panel\n");
    EXPECT_EQ(OnUnit(sim, {"unit", "lock"}).code, 2) << "lock without a password is a usage error";
}

TEST(Fx4ctlOnline, PresetsFactoryResetAndWorkingStatus)
{
    QTemporaryDir dir;
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    CtlRun r = OnUnit(sim, {"preset", "recall", "f02"});
    ASSERT_EQ(r.code, 0) << Text(r);
    EXPECT_EQ(r.out, "recalled F02 \"VOX2   \"\n");
    EXPECT_EQ(Info(sim).value("currentSlot").toString(), "F02");

    // Usage errors before any contact with the unit.
    for (const QStringList &bad : {QStringList{"preset", "store", "F01", "X"}, QStringList{"preset", "store", "U17", "X"},
                                   QStringList{"preset", "store", "U01", "TooLongName"},
                                   QStringList{"preset", "recall", "U00"}, QStringList{"unit", "factory-reset"},
                                   QStringList{"unit", "working-status", "always"}}) {
        r = OnUnit(sim, bad);
        EXPECT_EQ(r.code, 2) << bad.join(' ').toStdString() << "\n" << Text(r);
    }

    ASSERT_EQ(OnUnit(sim, {"preset", "store", "U03", "Live"}).code, 0);
    QJsonObject info = Info(sim);
    EXPECT_EQ(UserSlot(info, 2).value("name").toString(), "Live   ");
    EXPECT_EQ(info.value("currentSlot").toString(), "U03");

    // Pull the settings, recall something else, push them back: the unit holds them again.
    const QString prs = dir.filePath("live.prs");
    ASSERT_EQ(OnUnit(sim, {"preset", "pull", prs}).code, 0);
    EXPECT_EQ(ReadAll(prs).size(), 256);
    ASSERT_EQ(OnUnit(sim, {"preset", "recall", "F04"}).code, 0);
    const QString other = dir.filePath("other.prs");
    ASSERT_EQ(OnUnit(sim, {"preset", "pull", other}).code, 0);
    EXPECT_NE(ReadAll(other), ReadAll(prs));
    const int before = int(sim.Frames('<').size());
    r = OnUnit(sim, {"preset", "push", prs});
    ASSERT_EQ(r.code, 0) << Text(r);
    EXPECT_GE(sim.Frames('<').size() - before, 88);
    ASSERT_EQ(OnUnit(sim, {"preset", "pull", other, "--force"}).code, 0);
    EXPECT_EQ(ReadAll(other).left(7), QByteArray("Live   "));
    EXPECT_EQ(ReadAll(other), ReadAll(prs));

    r = OnUnit(sim, {"unit", "working-status", "forget"});
    EXPECT_EQ(r.out, "working status set to forget\n") << Text(r);
    r = OnUnit(sim, {"unit", "working-status", "forget"});
    EXPECT_EQ(r.out, "the working status is already forget\n") << Text(r);
    EXPECT_EQ(Info(sim).value("workingStatus").toString(), "forget");

    r = OnUnit(sim, {"unit", "factory-reset", "--yes"});
    ASSERT_EQ(r.code, 0) << Text(r);
    info = Info(sim);
    EXPECT_FALSE(UserSlot(info, 2).value("stored").toBool());
    EXPECT_EQ(info.value("workingStatus").toString(), "memorize");
    EXPECT_TRUE(EndsWithRelease(sim));
}

TEST(Fx4ctlOnline, SilentOrVanishingUnitGivesExit3AndNoFile)
{
    QTemporaryDir dir;
    {
        BarePty nobody;
        ASSERT_TRUE(nobody.Ok());
        const CtlRun r = Ctl({"unit", "info", "--port", nobody.Device()});
        EXPECT_EQ(r.code, 3) << Text(r);
        EXPECT_TRUE(r.err.contains("no unit found")) << Text(r);
    }
    {
        // The read-out takes 26 frames; the unit falls silent part-way through the upload.
        SimProcess sim({"--mute-after", "40"});
        const QString unt = dir.filePath("muted.unt");
        const CtlRun r = OnUnit(sim, {"unit", "backup", unt});
        EXPECT_EQ(r.code, 3) << Text(r);
        EXPECT_FALSE(QFile::exists(unt));
    }
    {
        SimProcess good;
        const QString unt = dir.filePath("good.unt");
        ASSERT_EQ(OnUnit(good, {"unit", "backup", unt}).code, 0);
        SimProcess sim({"--hangup-after", "40"});
        const CtlRun r = OnUnit(sim, {"unit", "restore", unt});
        EXPECT_EQ(r.code, 3) << Text(r);
        EXPECT_TRUE(r.err.contains("U0")) << "names the slot not written: " << Text(r);
    }
}

TEST(Fx4ctlOnline, TerminationReleasesTheUnit)
{
    QTemporaryDir dir;
    const QString unt = dir.filePath("unit.unt");
    {
        SimProcess fast;
        ASSERT_EQ(OnUnit(fast, {"unit", "backup", unt}).code, 0);
    }
    // At 9600 baud a restore of three presets takes a few seconds: stop it part-way.
    SimProcess sim({"--baud", "9600"});
    ASSERT_TRUE(sim.Ok());
    QProcess p;
    p.start(QStringLiteral(FX4CTL_PATH), {"unit", "restore", unt, "--port", sim.Device()});
    ASSERT_TRUE(p.waitForStarted());
    const auto downloading = [&] {
        for (const QByteArray &f : sim.Frames('<'))
            if (f.size() > 5 && uint8_t(f[5]) == 37)
                return true;
        return false;
    };
    ASSERT_TRUE(WaitFor(downloading, 10000));
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 128 + SIGTERM);
    EXPECT_TRUE(WaitFor([&] { return EndsWithRelease(sim); }, 2000));
}

TEST(Fx4ctlOnline, TraceOfAnOnlineCommandShowsTheFramesOnTheWire)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    QTemporaryDir dir;
    const QString trace = dir.filePath("recall.trace");
    const CtlRun r = OnUnit(sim, {"preset", "recall", "U02", "--trace", trace});
    ASSERT_EQ(r.code, 0) << Text(r);
    ASSERT_TRUE(EndsWithRelease(sim));

    // Every frame that went out is in the trace, in order, and nothing else.
    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value("dir").toString() == "out")
            out.append(QByteArray::fromHex(o.value("bytes").toString().toLatin1()));
    }
    QList<QByteArray> onWire;
    for (const QByteArray &frame : sim.Frames('<')) {
        if (frame.size() > 5 && frame.at(5) != 18)  // keep-alives come from the link itself
            onWire.append(frame);
    }
    EXPECT_EQ(out, onWire);

    const CtlRun shown = Ctl({"trace", "show", trace});
    ASSERT_EQ(shown.code, 0) << Text(shown);
    const QString table = QString::fromUtf8(shown.out);
    EXPECT_TRUE(table.contains(QRegularExpression("->\\s+recall\\s+to 1 slot=5"))) << shown.out.toStdString();
    EXPECT_TRUE(table.contains(QRegularExpression("->\\s+release\\s+to 255"))) << shown.out.toStdString();

    // A trace file that cannot be written is a usage error before anything is sent.
    SimProcess quiet;
    ASSERT_TRUE(quiet.Ok());
    const CtlRun bad = OnUnit(quiet, {"unit", "info", "--trace", dir.filePath("no/such/dir/x.trace")});
    EXPECT_EQ(bad.code, 2) << Text(bad);
    EXPECT_TRUE(quiet.Frames('<').isEmpty());
}

TEST(Fx4ctlOnline, HelpDocumentsTheExitCodes)
{
    const CtlRun r = Ctl({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char *line : {"0 ", "1 ", "2 ", "3 ", "4 "})
        EXPECT_TRUE(r.out.contains(QByteArray("\n  ") + line)) << line << "\n" << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("unit backup"));
    EXPECT_TRUE(r.out.contains("preset push"));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
