// fx4ctl over TCP: --host in place of --port, and a backup of several units at once where one
// unit is silent (the others are still backed up, the summary says which failed, exit = worst).
#include "simfixture.h"

#include "presetfiles.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CtlRun {
    int code = -1;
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
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

std::string Text(const CtlRun &r)
{
    return ("exit " + QByteArray::number(r.code) + "\nstdout: " + r.out + "\nstderr: " + r.err).toStdString();
}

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
        {{"unit", "info", "--host", "127.0.0.1:0"}, 2, "--host needs HOST or HOST:PORT"},
        {{"unit", "info", "--host", "127.0.0.1", "--port", "/dev/null"}, 2, "either --port or --host"},
        {{"unit", "info", "--host", "127.0.0.1", "--host", "127.0.0.2"}, 2, "one --host"},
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
}

// The connection drops in the middle of the backup: no file, exit 3, and the reason.
TEST(Fx4ctlNet, ConnectionDroppedMidTransfer)
{
    SimProcess sim({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--hangup-after"), QStringLiteral("34")});
    ASSERT_TRUE(sim.Ok());
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("unit.unt"));
    const CtlRun r = Ctl({"unit", "backup", "--quiet", "--host", sim.Device(), out});
    EXPECT_EQ(r.code, 3) << Text(r);
    EXPECT_TRUE(r.err.contains("closed by the other end")) << Text(r);
    EXPECT_FALSE(QFile::exists(out));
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

    // The summary: a header and one line per unit, in the order given.
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4) << Text(r);
    EXPECT_TRUE(lines[0].startsWith("UNIT"));
    EXPECT_TRUE(lines[1].startsWith(a.Device().toUtf8()) && lines[1].endsWith("ok")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(silent.Device().toUtf8()) && lines[2].contains("no unit answered"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(c.Device().toUtf8()) && lines[3].endsWith("ok")) << lines[3].toStdString();

    // Running it again refuses to overwrite the two files but still tries every unit.
    const CtlRun again = Ctl({"unit", "backup", "--quiet", "--host", a.Device(), "--host", c.Device(), out});
    EXPECT_EQ(again.code, 2) << Text(again);
    EXPECT_EQ(again.out.count("file exists"), 2) << Text(again);
}

}  // namespace
