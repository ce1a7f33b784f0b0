// The session over TCP: fx4-sim --tcp gives the read-out of the serial case byte for byte;
// refused, silent, talking-nonsense and vanishing peers leave it off line with a clear text;
// best-effort requests a unit ignores do not end it.
#include "codes.h"
#include "commands.h"
#include "fakelink.h"
#include "lnet.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "simfixture.h"
#include "tcppeer.h"
#include "unitsimulator.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Host and port from the simulator's first output line, "ADDR:PORT".
bool SimAddress(const SimProcess &sim, QString *host, quint16 *port)
{
    return fx4::net::ParseHostPort(sim.Device(), host, port);
}

QStringList Texts(const QSignalSpy &spy)
{
    QStringList out;
    for (const auto &args : spy)
        out << args.at(0).toString();
    return out;
}

TEST(SessionNet, ReadOutOverTcpIsTheSerialReadOutByteForByte)
{
    // Serial first: the reference.
    SimProcess serialSim;
    ASSERT_TRUE(serialSim.Ok());
    QByteArray serialRecord;
    {
        LUnitSession session;
        session.SetPreferredPorts({serialSim.Device()});
        session.SetSystemPortSource([] { return QStringList(); });
        QSignalSpy shown(&session, &LUnitSession::modelChanged);
        session.ConnectClicked();
        ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));
        serialRecord = session.CurrentRecord();
        session.Shutdown();
    }

    SimProcess tcpSim({QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(tcpSim.Ok());
    QString host;
    quint16 port = 0;
    ASSERT_TRUE(SimAddress(tcpSim, &host, &port)) << tcpSim.Device().toStdString();
    EXPECT_EQ(host, QStringLiteral("127.0.0.1"));
    LUnitSession session;
    QSignalSpy shown(&session, &LUnitSession::modelChanged);
    QSignalSpy finished(&session, &LUnitSession::scanFinished);
    QSignalSpy progress(&session, &LUnitSession::networkProgress);
    QSignalSpy errors(&session, &LUnitSession::networkError);
    session.ConnectNetwork(host, port);
    EXPECT_TRUE(session.IsNetwork());
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));
    EXPECT_TRUE(session.IsOnline());
    ASSERT_TRUE(WaitFor([&] { return finished.size() == 1; }, 1000));
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_EQ(Texts(progress), (QStringList{QStringLiteral("Network Connecting"),
                                            QStringLiteral("Connecting IP:127.0.0.1")}));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(session.CurrentRecord(), serialRecord);
    session.Shutdown();

    // Both units saw the same requests and gave the same answers, release included.
    const QList<QByteArray> serialIn = serialSim.Frames('<'), tcpIn = tcpSim.Frames('<');
    const QList<QByteArray> serialOut = serialSim.Frames('>'), tcpOut = tcpSim.Frames('>');
    ASSERT_GE(serialIn.size(), 28);
    EXPECT_EQ(tcpIn, serialIn);
    EXPECT_EQ(tcpOut, serialOut);
    EXPECT_EQ(tcpIn.last(), Frame(0xFF, fx4::code::Release));
}

// Each fault ends off line, with one networkError whose text names it, and no hang; a unit
// that is there afterwards is reached by the same session.
TEST(SessionNet, FaultsLeaveTheSessionOffLineWithAClearTextAndReconnectWorks)
{
    struct Case {
        const char *what;
        std::function<void(TcpPeer &)> setUp;
        const char *text;
    };
    const Case cases[] = {
        {"refused", [](TcpPeer &p) { p.StopListening(); }, "refused the connection"},
        {"accepts but nothing answers", [](TcpPeer &) {}, "no unit answered"},
        {"answers with nonsense",
         [](TcpPeer &p) { p.onFrame = [&p](const QByteArray &) { p.Write(QByteArray(1500, '\x7e')); }; },
         "not in its protocol"},
    };
    LUnitSession session;
    for (const Case &c : cases) {
        TcpPeer peer;
        const quint16 port = peer.Port();
        c.setUp(peer);
        QSignalSpy finished(&session, &LUnitSession::scanFinished);
        QSignalSpy errors(&session, &LUnitSession::networkError);
        QElapsedTimer t;
        t.start();
        session.ConnectNetwork(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(WaitFor([&] { return finished.size() == 1; }, 5000)) << c.what;
        EXPECT_FALSE(finished[0][0].toBool()) << c.what;
        EXPECT_LT(t.elapsed(), 3000) << c.what;
        ASSERT_EQ(errors.size(), 1) << c.what;
        EXPECT_TRUE(errors[0][0].toString().contains(QLatin1String(c.text)))
            << c.what << ": " << errors[0][0].toString().toStdString();
        EXPECT_FALSE(session.IsOnline()) << c.what;
        EXPECT_FALSE(session.HasLink()) << c.what;
    }

    // The connection drops in the middle of the session: the unit hangs up after 30 frames.
    SimProcess vanishing({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--hangup-after"),
                          QStringLiteral("30")});
    ASSERT_TRUE(vanishing.Ok());
    QString host;
    quint16 port = 0;
    ASSERT_TRUE(SimAddress(vanishing, &host, &port));
    QSignalSpy shown(&session, &LUnitSession::modelChanged);
    QSignalSpy online(&session, &LUnitSession::onlineChanged);
    QSignalSpy lost(&session, &LUnitSession::connectionLost);
    QSignalSpy errors(&session, &LUnitSession::networkError);
    session.ConnectNetwork(host, port);
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));
    for (uint8_t v = 0; v < 5; ++v)
        session.SendCmd(CM_MCS_CMD(session.UnitAddress(), fx4::code::WorkingStatus, v), true);
    ASSERT_TRUE(WaitFor([&] { return !session.IsOnline(); }, 10000));
    ASSERT_EQ(lost.size(), 1);
    EXPECT_EQ(lost[0][0].toInt(), fx4::linkstatus::PortFailed);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0][0].toString().contains(QLatin1String("closed by the other end")))
        << errors[0][0].toString().toStdString();

    // Reconnect: another unit, the same session.
    SimProcess next({QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(next.Ok());
    ASSERT_TRUE(SimAddress(next, &host, &port));
    WaitFor([&] { return !session.HasLink(); }, 2000);
    session.ConnectNetwork(host, port);
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 2; }, 10000));
    EXPECT_TRUE(session.IsOnline());
    session.Shutdown();
}

// A unit that ignores level requests: each one is given up, the session stays on line, and
// commands queued behind it still go out and are answered.
TEST(SessionNet, UnansweredBestEffortRequestsDoNotEndTheSession)
{
    TcpPeer peer;
    UnitSimulator unit;
    peer.onFrame = [&](const QByteArray &f) {
        if (uint8_t(f.at(5)) == fx4::code::Levels)
            return;
        const Bytes reply = unit.HandleFrame(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(f.constData()), std::size_t(f.size())));
        peer.Write(QByteArray(reinterpret_cast<const char *>(reply.data()), qsizetype(reply.size())));
    };
    LUnitSession session;
    QSignalSpy shown(&session, &LUnitSession::modelChanged);
    QSignalSpy givenUp(&session, &LUnitSession::bestEffortUnanswered);
    QSignalSpy lost(&session, &LUnitSession::connectionLost);
    QSignalSpy handled(&session, &LUnitSession::frameHandled);
    session.ConnectNetwork(QStringLiteral("127.0.0.1"), peer.Port());
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));

    for (int i = 0; i < 3; ++i)
        session.SendCmdBestEffort(CM_MCS_CMD(session.UnitAddress(), fx4::code::Levels));
    const int before = int(handled.size());
    session.SendCmd(CM_MCS_CMD(session.UnitAddress(), fx4::code::CurrentSlot), true);
    // The first request goes out; the two sent while it waits merge into one queued request.
    // The command queued behind them is answered (other replies, keep-alives, may come too).
    const auto slotAnswered = [&] {
        for (qsizetype i = before; i < handled.size(); ++i) {
            const QByteArray f = handled[i][0].toByteArray();
            const auto cmd = LCmd::Parse(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(f.constData()), std::size_t(f.size())));
            if (cmd && cmd->code == fx4::code::CurrentSlot)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(WaitFor([&] { return givenUp.size() == 2 && slotAnswered(); }, 10000));
    for (const auto &args : givenUp)
        EXPECT_EQ(args.at(0).toUInt(), fx4::code::Levels);
    EXPECT_TRUE(session.IsOnline());
    EXPECT_TRUE(lost.isEmpty());
    session.Shutdown();
}

}  // namespace
