// fx4ctl over TCP: --host in place of --port, and a backup of several units at once where one
// unit is silent (the others are still backed up, the table says which failed, exit = worst).
#include "ctlrunner.h"
#include "simfixture.h"
#include "testfiles.h"

#include "presetfiles.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QByteArray kRelease = QByteArray::fromHex("100200FF01111003EE");

TEST(Fx4ctlNet, InfoOverTcpAndOptionErrors)
{
    SimProcess sim({QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(sim.Ok());
    const CtlRun r = Ctl({"unit", "info", "--json", "--host", sim.Device()});
    ASSERT_EQ(r.code, 0) << Text(r);
    const QJsonObject info = QJsonDocument::fromJson(r.out).object();
    EXPECT_TRUE(info.value("identity").toString().startsWith("4CH DEDADOVU V870")) << r.out.toStdString();
    ASSERT_FALSE(sim.Frames('<').isEmpty());
    EXPECT_EQ(sim.Frames('<').last(), kRelease);

    struct Case {
        QStringList args;
        int code;
        const char *text;
    };
    const Case cases[] = {
        {{"unit", "info", "--host", "127.0.0.1:0"}, 2, "--host takes HOST, HOST:PORT or [IPV6]:PORT"},
        {{"unit", "info", "--host", "http://127.0.0.1:4001"}, 2, "not a URL"},
        {{"unit", "info", "--host", "h:1:2"}, 2, "--host takes HOST, HOST:PORT or [IPV6]:PORT"},
        {{"unit", "info", "--host", "[127.0.0.1]:4001"}, 2, "--host takes"},
        {{"unit", "info", "--host", "127.0.0.1", "--port", "/dev/null"}, 2, "either --port or --host"},
        {{"unit", "info", "--host", "127.0.0.1", "--venue", "venue.json"}, 2, "either --venue or --host"},
        {{"unit", "info", "--room", "VIP 1"}, 2, "give the file with --venue"},
        {{"unit", "backup", "--host", "127.0.0.1", "--host", "127.0.0.1:4001", "x"}, 2, "given twice"},
    };
    for (const Case &c : cases) {
        const CtlRun e = Ctl(c.args);
        EXPECT_EQ(e.code, c.code) << Text(e);
        EXPECT_TRUE(e.err.contains(c.text)) << Text(e);
    }
}

TEST(Fx4ctlNet, RefusedConnectionIsNoUnitWithTheReason)
{
    quint16 port = 0;
    {
        SimProcess gone({QStringLiteral("--tcp"), QStringLiteral("0")});
        ASSERT_TRUE(gone.Ok());
        port = quint16(gone.Device().section(':', 1).toUInt());
    }  // stopped: nothing listens there now
    const CtlRun r = Ctl({"unit", "info", "--host", QStringLiteral("127.0.0.1:%1").arg(port)});
    EXPECT_EQ(r.code, 3) << Text(r);
    EXPECT_TRUE(r.err.contains("refused the connection")) << Text(r);
    // An IPv6 address is taken, with or without brackets, and written back in brackets.
    for (const QString &host : {QStringLiteral("[::1]:%1").arg(port), QStringLiteral("::1")}) {
        const CtlRun v6 = Ctl({"unit", "info", "--host", host});
        EXPECT_EQ(v6.code, 3) << Text(v6);
        EXPECT_TRUE(v6.err.contains("[::1]:")) << Text(v6);
    }
}

// The connection drops in the middle of a backup: no file, exit 3, and the reason; in the
// middle of a restore: the slot left incomplete is named.
TEST(Fx4ctlNet, ConnectionDroppedMidTransfer)
{
    SimProcess sim({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--hangup-after"), QStringLiteral("34")});
    ASSERT_TRUE(sim.Ok());
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("unit.unt"));
    const CtlRun r = Ctl({"unit", "backup", "--quiet", "--host", sim.Device(), out});
    EXPECT_EQ(r.code, 3) << Text(r);
    EXPECT_TRUE(r.err.contains("the connection to the unit was lost")) << Text(r);
    EXPECT_FALSE(QFile::exists(out));

    SimProcess source({QStringLiteral("--tcp"), QStringLiteral("0")});
    const QString unt = dir.filePath(QStringLiteral("source.unt"));
    ASSERT_EQ(Ctl({"unit", "backup", "--quiet", "--host", source.Device(), unt}).code, 0);
    // Read-out, header read and write, then 3 packets of U01.
    SimProcess dropping({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--hangup-after"),
                         QString::number(28 + 2 + 3)});
    const CtlRun restore = Ctl({"unit", "restore", "--quiet", "--host", dropping.Device(), unt});
    EXPECT_EQ(restore.code, 3) << Text(restore);
    EXPECT_TRUE(restore.err.contains("U01 is incomplete")) << Text(restore);
    EXPECT_TRUE(restore.err.contains("U02, U05 still hold the old presets")) << Text(restore);
}

TEST(Fx4ctlNet, BackupOfThreeUnitsWithOneSilent)
{
    SimProcess a({QStringLiteral("--tcp"), QStringLiteral("0")});
    SimProcess silent({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--mute-after"), QStringLiteral("0")});
    SimProcess c({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--address"), QStringLiteral("3")});
    ASSERT_TRUE(a.Ok() && silent.Ok() && c.Ok());
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("venue"));
    const CtlRun r = Ctl({"unit", "backup", "--quiet", "--host", a.Device(), "--host", silent.Device(), "--host",
                          c.Device(), out});
    EXPECT_EQ(r.code, 3) << "the worst of 0, 3, 0\n" << Text(r);

    const auto fileOf = [&](const SimProcess &sim) {
        return QDir(out).filePath(QString(sim.Device()).replace(':', '_') + QStringLiteral(".unt"));
    };
    for (const SimProcess *sim : {&a, &c}) {
        const fx4::LUnitRead read = fx4::ReadUnitFile(fileOf(*sim));
        EXPECT_TRUE(read.result.ok) << fileOf(*sim).toStdString() << ": " << read.result.message.toStdString();
        EXPECT_EQ(sim->Frames('<').last(), kRelease);
    }
    EXPECT_FALSE(QFile::exists(fileOf(silent)));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);

    // The table: a header and one line per unit, in the order given.
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4) << Text(r);
    EXPECT_TRUE(lines[0].startsWith("ADDRESS")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(a.Device().toUtf8()) && lines[1].contains(" ok ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(silent.Device().toUtf8()) && lines[2].contains("no unit answered"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(c.Device().toUtf8()) && lines[3].contains(" ok ")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains(fileOf(c).toUtf8())) << lines[3].toStdString();

    // Running it again refuses to overwrite the two files but still tries every unit.
    const CtlRun again = Ctl({"unit", "backup", "--quiet", "--host", a.Device(), "--host", c.Device(), out});
    EXPECT_EQ(again.code, 2) << Text(again);
    EXPECT_EQ(again.out.count("exists; add --force"), 2) << Text(again);

    // One --host and an existing folder: the same, one file named after the unit.
    const QString one = dir.filePath(QStringLiteral("one"));
    ASSERT_TRUE(QDir().mkpath(one));
    const CtlRun single = Ctl({"unit", "backup", "--quiet", "--host", a.Device(), one});
    EXPECT_EQ(single.code, 0) << Text(single);
    EXPECT_TRUE(fx4::ReadUnitFile(QDir(one).filePath(QString(a.Device()).replace(':', '_') + ".unt")).result.ok);
}

// Ctrl-C part-way through a backup of several units: the units all started at once, so the fast
// one is done and keeps its file, the slow one is interrupted and released; the table lists both
// and the exit code is the signal's.
TEST(Fx4ctlNet, InterruptedBackupOfSeveralListsEveryUnit)
{
    SimProcess a({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--baud"), QStringLiteral("9600")});
    SimProcess b({QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(a.Ok() && b.Ok());
    QTemporaryDir dir;
    CtlProcess p({"unit", "backup", "--quiet", "--host", a.Device(), "--host", b.Device(), dir.filePath("venue")});
    ASSERT_TRUE(WaitFor([&] {
        for (const QByteArray &f : a.Frames('<'))
            if (f.size() > 5 && uint8_t(f.at(5)) == 40)
                return true;
        return false;
    }, 15000));
    p.Signal(SIGINT);
    const CtlRun r = p.Finish(15000);
    EXPECT_EQ(r.code, 130) << Text(r);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << Text(r);
    EXPECT_TRUE(lines[1].startsWith(a.Device().toUtf8()) && lines[1].contains("interrupted")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(b.Device().toUtf8()) && lines[2].contains(" ok ")) << lines[2].toStdString();
    EXPECT_FALSE(r.out.contains("no unit answered"));
    EXPECT_EQ(QDir(dir.filePath("venue")).entryList(QDir::Files),
              QStringList{QString(b.Device()).replace(':', '_') + QStringLiteral(".unt")});
    EXPECT_EQ(b.Frames('<').last(), kRelease);
    EXPECT_TRUE(WaitFor([&] { return !a.Frames('<').isEmpty() && a.Frames('<').last() == kRelease; }, 2000));
}

}  // namespace
