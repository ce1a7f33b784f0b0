// fx4ctl driving fx4-sim over a pseudo-terminal: backup and verified restore, presets, lock,
// factory reset, working status; and the faults an installer meets (a silent unit, a unit that
// does not confirm, Ctrl-C, a hang-up, a full disk, a file of another unit), each of which must
// leave a true report, nothing lost on disk, and the unit released.
#include "ctlrunner.h"
#include "fulldisk.h"
#include "simfixture.h"
#include "testfiles.h"

#include "commands.h"
#include "factorypresets.h"
#include "presetfiles.h"
#include "unitsimulator.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QByteArray kRelease = QByteArray::fromHex("100200FF01111003EE");
// Frames the unit receives in a full read-out: probe, identity, lock status, list, current
// slot, 16 names, 7 packets.
constexpr int kReadOutFrames = 28;
// Out of the box the simulator stores U01, U02 and U05: a restore writes 3 x 7 packets.
constexpr int kDefaultPackets = 21;

uint8_t CodeOf(const QByteArray &frame)
{
    return frame.size() > 5 ? uint8_t(frame.at(5)) : 0;
}

int Count(const SimProcess &sim, uint8_t code)
{
    int n = 0;
    for (const QByteArray &f : sim.Frames('<'))
        n += CodeOf(f) == code ? 1 : 0;
    return n;
}

// The unit heard the release after everything else it was sent.
bool EndsWithRelease(const SimProcess &sim)
{
    const QList<QByteArray> in = sim.Frames('<');
    return !in.isEmpty() && in.last() == kRelease;
}

QJsonObject Info(const SimProcess &sim, const QStringList &more = {})
{
    const CtlRun r = OnUnit(sim, QStringList{"unit", "info", "--json"} + more);
    EXPECT_EQ(r.code, 0) << Text(r);
    return QJsonDocument::fromJson(r.out).object();
}

QJsonObject UserSlot(const QJsonObject &info, int userIndex)
{
    return info.value("userSlots").toArray().at(userIndex).toObject();
}

// A backup of a simulator straight out of the box.
QString DefaultBackup(const QTemporaryDir &dir)
{
    const QString unt = dir.filePath("default.unt");
    SimProcess sim;
    const CtlRun r = OnUnit(sim, {"unit", "backup", unt, "--quiet"});
    EXPECT_EQ(r.code, 0) << Text(r);
    return unt;
}

// A simulator state file of a unit without any stored user preset.
QString EmptyUnitState(const QTemporaryDir &dir)
{
    UnitSimulator unit;
    fx4::sim::Image image = fx4::sim::FactoryImage(0);
    const fx4::sim::Record empty = fx4::sim::MakeRecord(image, 0x00);
    for (uint8_t u = 0; u < 16; ++u) {
        for (int p = 0; p < fx4::sim::kPackets; ++p) {
            const auto bytes = fx4::sim::PacketOf(empty, p);
            unit.Handle(CM_MCS_DOWNLOAD(1, uint8_t(p), u, bytes.data(), bytes.size()));
        }
    }
    const Bytes state = unit.SaveState();
    const QString path = dir.filePath("empty.state");
    WriteBytes(path, QByteArray(reinterpret_cast<const char *>(state.data()), qsizetype(state.size())));
    return path;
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

    // The restore read the unit's header, wrote it and then the four stored blocks in 40-byte
    // packets with a 20-byte last one, and reset the controller.
    int packets = 0, lastPackets = 0;
    for (const QByteArray &f : second.Frames('<')) {
        if (CodeOf(f) == 37) {
            ++packets;
            lastPackets += uint8_t(f[6]) == 6 ? 1 : 0;
            EXPECT_EQ(f.size(), uint8_t(f[6]) == 6 ? 9 + 22 : 9 + 42);
        }
    }
    EXPECT_EQ(packets, 4 * 7);
    EXPECT_EQ(lastPackets, 4);
    EXPECT_EQ(Count(second, 4), 1);
    EXPECT_EQ(Count(second, 26), 1);
}

TEST(Fx4ctlOnline, VerifyNamesTheSlotAUnitStoredWrongly)
{
    QTemporaryDir dir;
    const QString unt = DefaultBackup(dir);
    // Out of the box U01, U02 and U05 are stored: the 9th packet written is packet 1 of U02.
    SimProcess faulty({"--corrupt-download", "9", "--reset-time", "200"});
    ASSERT_TRUE(faulty.Ok());
    const CtlRun r = OnUnit(faulty, {"unit", "restore", unt, "--verify"});
    EXPECT_EQ(r.code, 1) << Text(r);
    EXPECT_EQ(r.out, "differs: U02 (1 byte(s) differ)\n") << Text(r);
    EXPECT_TRUE(EndsWithRelease(faulty));
}

// --password opens a locked panel for the command only: at its end the panel is locked again
// with the same password, unless --keep-unlocked. unit lock and unit unlock change it for good.
TEST(Fx4ctlOnline, PanelIsLockedAgainAfterTheCommand)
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

    r = OnUnit(sim, {"unit", "info", "--password", "7593"});
    ASSERT_EQ(r.code, 0) << Text(r);
    EXPECT_TRUE(r.out.contains("panel lock:     locked (opened with --password for this command, locked again at its "
                               "end)"))
        << Text(r);
    EXPECT_TRUE(EndsWithRelease(sim));
    EXPECT_EQ(Count(sim, 47), 1) << "the lock password went out once";
    r = OnUnit(sim, {"unit", "info"});
    EXPECT_EQ(r.code, 4) << "locked again: " << Text(r);

    const QJsonObject kept = Info(sim, {"--password", "7593", "--keep-unlocked"});
    EXPECT_TRUE(kept.value("locked").toBool());
    EXPECT_TRUE(kept.value("leftUnlocked").toBool());
    EXPECT_FALSE(Info(sim).value("locked").toBool());

    r = OnUnit(sim, {"unit", "lock", "--password", "ab12"});
    ASSERT_EQ(r.code, 0) << Text(r);
    EXPECT_EQ(r.out, "locked the unit's panel\n");
    EXPECT_EQ(OnUnit(sim, {"unit", "info"}).code, 4);
    r = OnUnit(sim, {"unit", "unlock", "--password", "AB12"});
    EXPECT_EQ(r.code, 0) << Text(r);
    EXPECT_EQ(r.out, "unlocked the unit's panel\n");
    EXPECT_FALSE(Info(sim).value("locked").toBool()) << "unit unlock leaves it unlocked";
    EXPECT_EQ(OnUnit(sim, {"unit", "lock"}).code, 2) << "lock without a password is a usage error";
}

// The unit takes the lock password but never acknowledges it: not reported as locked.
TEST(Fx4ctlOnline, LockTheUnitDidNotConfirmIsNotDone)
{
    SimProcess sim({"--mute-after", QString::number(kReadOutFrames)});
    ASSERT_TRUE(sim.Ok());
    const CtlRun r = OnUnit(sim, {"unit", "lock", "--password", "WXYZ"});
    EXPECT_EQ(r.code, 3) << Text(r);
    EXPECT_TRUE(r.out.isEmpty()) << Text(r);
    EXPECT_TRUE(r.err.contains("did not confirm")) << Text(r);
    EXPECT_TRUE(WaitFor([&] { return EndsWithRelease(sim); }, 2000));
}

// Done only once the restarted unit answers again; a reset nobody answers is not a success.
TEST(Fx4ctlOnline, RestoreIsDoneWhenTheRestartedUnitAnswers)
{
    QTemporaryDir dir;
    const QString unt = DefaultBackup(dir);
    {
        SimProcess sim({"--reset-time", "300"});
        const CtlRun r = OnUnit(sim, {"unit", "restore", unt});
        ASSERT_EQ(r.code, 0) << Text(r);
        EXPECT_TRUE(r.out.contains("it restarted and answers again")) << Text(r);
        EXPECT_TRUE(EndsWithRelease(sim));
    }
    // Silent from the controller reset on: header read and written, 21 packets, then nothing.
    SimProcess sim({"--mute-after", QString::number(kReadOutFrames + 2 + kDefaultPackets)});
    const CtlRun r = OnUnit(sim, {"unit", "restore", unt, "--wait", "2"});
    EXPECT_EQ(r.code, 3) << Text(r);
    EXPECT_TRUE(r.out.isEmpty()) << Text(r);
    EXPECT_TRUE(r.err.contains("not confirmed")) << Text(r);
    // The unanswered reset was given up for the release.
    const QList<QByteArray> in = sim.Frames('<');
    qsizetype reset = -1;
    for (qsizetype i = 0; i < in.size(); ++i)
        if (CodeOf(in[i]) == 4)
            reset = i;
    ASSERT_GE(reset, 0);
    EXPECT_EQ(in.mid(reset + 1).value(0), kRelease);
}

// A signal in the middle of a transfer: the chain stops, the unit is released, the exit code is
// 128+N, and a restore says what the unit now holds and that running it again completes it.
TEST(Fx4ctlOnline, SignalMidTransferReleasesTheUnitAndSaysWhatHappened)
{
    QTemporaryDir dir;
    const QString unt = DefaultBackup(dir);
    const struct {
        const char *what;
        QStringList args;
        int signal;
        uint8_t startedCode;  // signalled once the unit has received a frame with this code
        const char *says;
    } cases[] = {
        {"restore, SIGTERM", {"unit", "restore", unt}, SIGTERM, 37, "Run the same restore again to complete it."},
        {"preset push, SIGINT", {"preset", "push", dir.filePath("push.prs")}, SIGINT, 52,
         "Sending the preset stopped because it was interrupted"},
        {"backup, SIGHUP (a dropped SSH session)", {"unit", "backup", dir.filePath("b.unt")}, SIGHUP, 40,
         "Nothing was saved."},
    };
    ASSERT_TRUE(fx4::SavePresetImage(dir.filePath("push.prs"), fx4::kDefaultImage).ok);
    for (const auto &c : cases) {
        SimProcess sim({"--baud", "9600"});
        ASSERT_TRUE(sim.Ok());
        CtlProcess p(QStringList(c.args) << "--port" << sim.Device());
        ASSERT_TRUE(p.Started()) << c.what;
        ASSERT_TRUE(WaitFor([&] { return Count(sim, c.startedCode) > 0; }, 15000)) << c.what;
        p.Signal(c.signal);
        const CtlRun r = p.Finish(10000);
        EXPECT_EQ(r.code, 128 + c.signal) << c.what << "\n" << Text(r);
        EXPECT_TRUE(r.err.contains(c.says)) << c.what << "\n" << Text(r);
        EXPECT_TRUE(WaitFor([&] { return EndsWithRelease(sim); }, 2000)) << c.what;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("b.unt")));
}

// A unit that falls silent is said to be so while the link still tries, long before it gives up;
// stopped there, the unit is released all the same.
TEST(Fx4ctlOnline, SilentUnitIsToldWhileRetrying)
{
    QTemporaryDir dir;
    SimProcess sim({"--mute-after", QString::number(kReadOutFrames + 5)});
    CtlProcess p({"unit", "backup", dir.filePath("x.unt"), "--port", sim.Device()});
    ASSERT_TRUE(WaitFor([&] { return p.Err().contains("the unit is not answering; retrying"); }, 10000)) << p.Err().toStdString();
    EXPECT_TRUE(p.Running()) << "told before the link gives up";
    p.Signal(SIGTERM);
    const CtlRun r = p.Finish(10000);
    EXPECT_EQ(r.code, 128 + SIGTERM) << Text(r);
    EXPECT_TRUE(WaitFor([&] { return EndsWithRelease(sim); }, 2000));
}

TEST(Fx4ctlOnline, SilentOrVanishingUnitGivesExit3AndNoFile)
{
    QTemporaryDir dir;
    {
        BarePty nobody;
        ASSERT_TRUE(nobody.Ok());
        const CtlRun r = Ctl({"unit", "info", "--port", nobody.Device()});
        EXPECT_EQ(r.code, 3) << Text(r);
        EXPECT_TRUE(r.err.contains("No unit answered on " + nobody.Device().toUtf8())) << Text(r);
    }
    {
        // The read-out takes 28 frames; the unit falls silent part-way through the upload. When the
        // link gives up, the release goes out in place of the unanswered request.
        SimProcess sim({"--mute-after", "40"});
        const QString unt = dir.filePath("muted.unt");
        const CtlRun r = OnUnit(sim, {"unit", "backup", unt});
        EXPECT_EQ(r.code, 3) << Text(r);
        EXPECT_FALSE(QFile::exists(unt));
        EXPECT_TRUE(r.err.trimmed().endsWith("because the unit stopped answering. Nothing was saved.")) << Text(r);
        EXPECT_TRUE(EndsWithRelease(sim));
    }
    {
        const QString unt = DefaultBackup(dir);
        // Hangs up after the read-out, the header read and write and 10 packets: U02 part-written.
        SimProcess sim({"--hangup-after", QString::number(kReadOutFrames + 2 + 10)});
        const CtlRun r = OnUnit(sim, {"unit", "restore", unt});
        EXPECT_EQ(r.code, 3) << Text(r);
        EXPECT_TRUE(r.err.contains("U01 holds the presets of the file; U02 is incomplete")) << Text(r);
        EXPECT_TRUE(r.err.contains("U05 still holds the old presets")) << Text(r);
        EXPECT_TRUE(r.err.contains("Run the same restore again")) << Text(r);
    }
}

// A write that fails leaves what was there and says which file and why; a trace that cannot be
// written is an error too.
TEST(Fx4ctlOnline, FullDiskFailsTheCommandAndKeepsTheFile)
{
    FullDisk disk;
    if (!disk.Ok())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString good = disk.Path("good.unt");
    const QByteArray before(4242, 'g');
    WriteBytes(good, before);
    ASSERT_TRUE(disk.Fill());
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    const struct {
        const char *what;
        QStringList args;
        QString file;
    } cases[] = {
        {"preset new", {"preset", "new", disk.Path("x.prs")}, disk.Path("x.prs")},
        {"backup over a good backup", {"unit", "backup", good, "--force", "--port", sim.Device()}, good},
        {"preset pull", {"preset", "pull", disk.Path("p.prs"), "--port", sim.Device()}, disk.Path("p.prs")},
        {"trace", {"unit", "info", "--trace", disk.Path("t.trace"), "--port", sim.Device()}, disk.Path("t.trace")},
    };
    for (const auto &c : cases) {
        const CtlRun r = Ctl(c.args);
        EXPECT_EQ(r.code, 2) << c.what << "\n" << Text(r);
        EXPECT_TRUE(r.err.contains(c.file.toUtf8())) << c.what << "\n" << Text(r);
        EXPECT_TRUE(r.err.contains("No space left on device")) << c.what << "\n" << Text(r);
    }
    EXPECT_EQ(ReadAll(good), before);
    EXPECT_FALSE(QFile::exists(disk.Path("x.prs")));
    EXPECT_FALSE(QFile::exists(disk.Path("p.prs")));
    EXPECT_TRUE(EndsWithRelease(sim));
}

// Output files are checked before the unit is read (a transfer takes seconds), and neither a
// backup nor a trace replaces a file without --force.
TEST(Fx4ctlOnline, OutputFilesAreCheckedFirstAndKeptWithoutForce)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    QTemporaryDir dir;
    const QString precious = dir.filePath("precious.unt");
    WriteBytes(precious, QByteArray(4242, 'p'));
    const struct {
        const char *what;
        QStringList args;
        const char *says;
    } cases[] = {
        {"no name", {"unit", "backup", ""}, "No output file"},
        {"a missing folder", {"unit", "backup", dir.filePath("no/such/x.unt")}, "does not exist"},
        {"a folder", {"unit", "backup", dir.path()}, "is a folder"},
        {"an existing file", {"unit", "backup", precious}, "add --force"},
        {"pull into a folder", {"preset", "pull", dir.path()}, "is a folder"},
        {"a trace over a backup", {"unit", "info", "--trace", precious}, "add --force"},
        {"a failing command with a trace", {"preset", "push", dir.filePath("missing.prs"), "--trace", precious, "--force"},
         "missing.prs"},
    };
    for (const auto &c : cases) {
        const CtlRun r = OnUnit(sim, c.args);
        EXPECT_EQ(r.code, 2) << c.what << "\n" << Text(r);
        EXPECT_TRUE(r.err.contains(c.says)) << c.what << "\n" << Text(r);
        EXPECT_FALSE(r.err.contains("--force would")) << c.what;
    }
    EXPECT_TRUE(sim.Frames('<').isEmpty()) << "the unit was never contacted";
    EXPECT_EQ(ReadAll(precious), QByteArray(4242, 'p'));
    // With --force the trace replaces the file.
    const CtlRun r = OnUnit(sim, {"unit", "info", "--trace", precious, "--force"});
    ASSERT_EQ(r.code, 0) << Text(r);
    EXPECT_TRUE(ReadAll(precious).startsWith("{\"")) << "JSON lines";
}

// The trace lists what was written to the line: every frame the unit received, keep-alives
// included, and nothing else.
TEST(Fx4ctlOnline, TraceOfAnOnlineCommandShowsTheFramesOnTheWire)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    QTemporaryDir dir;
    const QString trace = dir.filePath("recall.trace");
    const CtlRun r = OnUnit(sim, {"preset", "recall", "U02", "--trace", trace});
    ASSERT_EQ(r.code, 0) << Text(r);
    ASSERT_TRUE(EndsWithRelease(sim));

    QList<QByteArray> out;
    for (const QByteArray &line : ReadAll(trace).split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value("dir").toString() == "out")
            out.append(QByteArray::fromHex(o.value("bytes").toString().toLatin1()));
    }
    EXPECT_EQ(out, sim.Frames('<'));

    const CtlRun shown = Ctl({"trace", "show", trace});
    ASSERT_EQ(shown.code, 0) << Text(shown);
    const QString table = QString::fromUtf8(shown.out);
    EXPECT_TRUE(table.contains(QRegularExpression("->\\s+recall\\s+to 1 slot=5"))) << shown.out.toStdString();
    EXPECT_TRUE(table.contains(QRegularExpression("->\\s+release\\s+to 255"))) << shown.out.toStdString();
}

// A whole-unit file whose header is not the unit's own is not written unless --force; both
// headers are shown.
TEST(Fx4ctlOnline, RestoreOfAnotherUnitsHeaderNeedsForce)
{
    QTemporaryDir dir;
    const QString unt = DefaultBackup(dir);
    QByteArray bytes = ReadAll(unt);
    bytes.replace(16, 18, QByteArray(18, char(0xFF)));
    const QString foreign = dir.filePath("foreign.unt");
    WriteBytes(foreign, bytes);
    SimProcess sim({"--reset-time", "200"});
    CtlRun r = OnUnit(sim, {"unit", "restore", foreign});
    EXPECT_EQ(r.code, 2) << Text(r);
    EXPECT_TRUE(r.err.contains("the file: ff ff ff ff")) << Text(r);
    EXPECT_TRUE(r.err.contains("this unit:")) << Text(r);
    EXPECT_TRUE(r.err.contains("--force")) << Text(r);
    EXPECT_EQ(Count(sim, 26), 0) << "no header written";
    EXPECT_EQ(Count(sim, 37), 0) << "no preset written";
    EXPECT_TRUE(EndsWithRelease(sim));
    r = OnUnit(sim, {"unit", "restore", foreign, "--force"});
    EXPECT_EQ(r.code, 0) << Text(r);
    EXPECT_EQ(Count(sim, 37), kDefaultPackets);
}

// Inputs refused before anything runs, or refusals put in words that say what to do.
TEST(Fx4ctlOnline, InputsRefusedInPlainWords)
{
    QTemporaryDir dir;
    const QString unt = DefaultBackup(dir);
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    const QString file = dir.filePath("file");
    WriteBytes(file, "not a device");
    const struct {
        const char *what;
        QStringList args;
        int code;
        const char *says;
    } cases[] = {
        {"a backup pushed as a preset", {"preset", "push", unt, "--port", sim.Device()}, 2,
         "is a whole-unit backup, not a preset file; 'fx4ctl unit restore"},
        {"a name the unit cannot store", {"preset", "store", "U07", "包廂7", "--port", sim.Device()}, 2,
         "cannot be stored as a preset name"},
        {"--wait nan", {"unit", "restore", unt, "--wait", "nan", "--port", sim.Device()}, 2, "--wait takes"},
        {"--wait inf", {"unit", "restore", unt, "--wait", "inf", "--port", sim.Device()}, 2, "--wait takes"},
        {"--wait 0", {"unit", "restore", unt, "--wait", "0", "--port", sim.Device()}, 2, "--wait takes"},
        {"a missing device", {"unit", "info", "--port", dir.filePath("ttyUSB9")}, 3, "There is no device"},
        {"not a serial device", {"unit", "info", "--port", file}, 3, "is not a serial port"},
        {"a character device that is no port", {"unit", "info", "--port", "/dev/null"}, 3, "is not a serial port"},
    };
    for (const auto &c : cases) {
        const CtlRun r = Ctl(c.args);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << Text(r);
        EXPECT_TRUE(r.err.contains(c.says)) << c.what << "\n" << Text(r);
    }
    EXPECT_TRUE(sim.Frames('<').isEmpty());

    // A stored slot is replaced only with --force.
    CtlRun r = OnUnit(sim, {"preset", "store", "U01", "Live"});
    EXPECT_EQ(r.code, 2) << Text(r);
    EXPECT_TRUE(r.err.contains("U01 holds the preset")) << Text(r);
    EXPECT_EQ(Count(sim, 33), 0);
    r = OnUnit(sim, {"preset", "store", "U01", "Live", "--force"});
    EXPECT_EQ(r.code, 0) << Text(r);
    EXPECT_EQ(Count(sim, 33), 1);

    // Another unit: what was found and what is expected.
    SimProcess other({"--identity", "2CH MIXER"});
    r = OnUnit(other, {"unit", "info"});
    EXPECT_EQ(r.code, 4) << Text(r);
    EXPECT_TRUE(r.err.contains("reports \"2CH MIXER\"")) << Text(r);
    EXPECT_TRUE(r.err.contains("4CH DEDADOVU V870")) << Text(r);

    // Nothing stored: nothing to back up (exit 2), and no file.
    SimProcess empty({"--state", EmptyUnitState(dir)});
    r = OnUnit(empty, {"unit", "backup", dir.filePath("none.unt")});
    EXPECT_EQ(r.code, 2) << Text(r);
    EXPECT_TRUE(r.err.contains("there is nothing to back up")) << Text(r);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.unt")));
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
    const int frames = int(sim.Frames('<').size());
    for (const QStringList &bad : {QStringList{"preset", "store", "F01", "X"}, QStringList{"preset", "store", "U17", "X"},
                                   QStringList{"preset", "store", "U01", "TooLongName"},
                                   QStringList{"preset", "recall", "U00"}, QStringList{"unit", "factory-reset"},
                                   QStringList{"unit", "working-status", "always"}}) {
        r = OnUnit(sim, bad);
        EXPECT_EQ(r.code, 2) << bad.join(' ').toStdString() << "\n" << Text(r);
    }
    EXPECT_EQ(sim.Frames('<').size(), frames);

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
    EXPECT_TRUE(r.err.contains("it confirmed all 88 settings")) << Text(r);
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

TEST(Fx4ctlOnline, HelpDocumentsTheExitCodes)
{
    const CtlRun r = Ctl({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char *line : {"0 ", "1 ", "2 ", "3 ", "4 "})
        EXPECT_TRUE(r.out.contains(QByteArray("\n  ") + line)) << line << "\n" << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("unit backup"));
    EXPECT_TRUE(r.out.contains("preset push"));
    const CtlRun restore = Ctl({"unit", "restore", "--help"});
    EXPECT_TRUE(restore.out.contains("--keep-unlocked")) << restore.out.toStdString();
    EXPECT_TRUE(restore.out.contains("--force")) << restore.out.toStdString();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
