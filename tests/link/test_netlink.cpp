// The TCP link against a loopback peer: the shared queue over TCP, connection failures with
// their texts, a peer that talks nonsense, and best-effort frames that go unanswered.
#include "codes.h"
#include "lnet.h"
#include "lnetproc.h"
#include "ptypeer.h"
#include "tcppeer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

std::vector<int> Codes(const QSignalSpy &spy)
{
    std::vector<int> codes;
    for (const auto &args : spy)
        codes.push_back(args.at(0).toInt());
    return codes;
}

TEST(NetHostPort, ParsesHostAndOptionalPort)
{
    struct Case {
        const char *text;
        bool ok;
        const char *host;
        quint16 port;
    };
    const Case cases[] = {
        {"192.168.1.3", true, "192.168.1.3", fx4::net::kDefaultPort},
        {"unit.local:5000", true, "unit.local", 5000},
        {" 127.0.0.1:1 ", true, "127.0.0.1", 1},
        {"[::1]:4002", true, "::1", 4002},
        {"[::1]", true, "::1", fx4::net::kDefaultPort},
        {"::1", true, "::1", fx4::net::kDefaultPort},  // several colons: an address without a port
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:abc", false, "", 0},
        {":4001", false, "", 0},
        {"", false, "", 0},
        {"[::1", false, "", 0},
    };
    for (const Case &c : cases) {
        QString host;
        quint16 port = 0;
        ASSERT_EQ(fx4::net::ParseHostPort(QString::fromLatin1(c.text), &host, &port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

// The frame sent while still connecting leaves once connected; replies are handed over; the
// merge rule of the serial link holds over TCP because it is the same code.
TEST(NetLink, ConnectsSendsQueuesAndMergesOverTcp)
{
    TcpPeer peer;
    LNetProc link;
    QSignalSpy connected(&link, &LLink::connected);
    QSignalSpy frames(&link, &LLink::frameReceived);
    QSignalSpy statuses(&link, &LLink::statusReported);
    ASSERT_TRUE(link.Open(QStringLiteral("127.0.0.1"), peer.Port()));
    EXPECT_TRUE(link.IsOpen());
    link.SetReplyTimeout(10000);
    const Bytes first = CmdFrame(fx4::code::Probe);
    link.Send(ToQ(first), true);  // before the connection is made
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.Frames().size() == 1; }, 3000));
    EXPECT_EQ(FromQ(peer.Frames().at(0)), first);
    ASSERT_EQ(connected.size(), 1);
    EXPECT_EQ(connected.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));

    // Busy: two gain changes for one channel merge, a mute is appended.
    link.Send(ToQ(CmdFrame(fx4::code::Gain, {0, 0, 1})), false);
    link.Send(ToQ(CmdFrame(fx4::code::Gain, {0, 0, 2})), false);
    link.Send(ToQ(CmdFrame(fx4::code::Mute, {0, 0, 1})), false);
    EXPECT_EQ(link.QueueLength(), 2);
    peer.onFrame = [&](const QByteArray &) { peer.Write(ToQ(ReplyFrame(fx4::code::Ack))); };
    peer.Write(ToQ(ReplyFrame(fx4::code::Probe)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.size() == 3 && !link.IsBusy(); }, 3000));
    ASSERT_EQ(peer.Frames().size(), 3);
    EXPECT_EQ(FromQ(peer.Frames().at(1)), CmdFrame(fx4::code::Gain, {0, 0, 2}));
    EXPECT_EQ(FromQ(peer.Frames().at(2)), CmdFrame(fx4::code::Mute, {0, 0, 1}));
    EXPECT_EQ(FromQ(frames.at(0).at(0).toByteArray()), ReplyFrame(fx4::code::Probe));
    EXPECT_TRUE(statuses.isEmpty());
}

// A listening socket whose accept queue is full: the kernel drops further connection attempts,
// so a connect neither succeeds nor fails until the link's own time limit.
class FullBacklog {
public:
    FullBacklog()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof sa;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&sa), len) != 0 || ::listen(m_listen, 0) != 0)
            return;
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&sa), &len);
        port = ntohs(sa.sin_port);
        for (int i = 0; i < 3; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr *>(&sa), len);
            m_fillers.push_back(fd);
        }
        QTest::qWait(50);
    }
    ~FullBacklog()
    {
        for (int fd : m_fillers)
            ::close(fd);
        ::close(m_listen);
    }
    quint16 port = 0;

private:
    int m_listen = -1;
    std::vector<int> m_fillers;
};

// Every way a connection fails ends the I/O thread with one status 1 and a text that says what
// happened; nothing hangs.
TEST(NetLink, FailuresEndWithStatusOneAndAClearText)
{
    struct Case {
        const char *what;
        std::function<quint16(TcpPeer &)> prepare;  // returns the port to connect to
        std::function<void(TcpPeer &, LNetProc &)> during;
        const char *text;
    };
    const Case cases[] = {
        {"refused",
         [](TcpPeer &p) {
             const quint16 port = p.Port();
             p.StopListening();
             return port;
         },
         nullptr, "refused the connection"},
        {"dropped by the peer mid-session", [](TcpPeer &p) { return p.Port(); },
         [](TcpPeer &p, LNetProc &l) {
             l.Send(ToQ(CmdFrame(fx4::code::Probe)), true);
             EXPECT_TRUE(QTest::qWaitFor([&] { return p.Frames().size() == 1; }, 3000));
             p.Write(ToQ(ReplyFrame(fx4::code::Probe)));
             QTest::qWait(50);
             p.Drop();
         },
         "closed by the other end"},
        {"peer sends nonsense", [](TcpPeer &p) { return p.Port(); },
         [](TcpPeer &p, LNetProc &) {
             EXPECT_TRUE(QTest::qWaitFor([&] { return p.Connected(); }, 3000));
             p.Write(QByteArray(3000, '\x55'));
         },
         "not in its protocol"},
    };
    for (const Case &c : cases) {
        TcpPeer peer;
        const quint16 port = c.prepare(peer);
        LNetProc link;
        QSignalSpy statuses(&link, &LLink::statusReported);
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(link.Open(QStringLiteral("127.0.0.1"), port)) << c.what;
        if (c.during)
            c.during(peer, link);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.isEmpty(); }, 5000)) << c.what;
        QTest::qWait(50);
        EXPECT_EQ(Codes(statuses), std::vector<int>{fx4::linkstatus::PortFailed}) << c.what;
        EXPECT_TRUE(link.ErrorText().contains(QLatin1String(c.text))) << c.what << ": " << link.ErrorText().toStdString();
        EXPECT_FALSE(link.IsOpen()) << c.what;
        link.Close();  // collects the ended thread at once
    }

    // A host that never answers the connection attempt: the link's own limit ends it.
    FullBacklog backlog;
    ASSERT_NE(backlog.port, 0);
    LNetProc link;
    QSignalSpy statuses(&link, &LLink::statusReported);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(link.Open(QStringLiteral("127.0.0.1"), backlog.port, 400));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.isEmpty(); }, 5000));
    EXPECT_GE(t.elapsed(), 350);
    EXPECT_EQ(Codes(statuses), std::vector<int>{fx4::linkstatus::PortFailed});
    EXPECT_TRUE(link.ErrorText().contains(QLatin1String("cannot be reached"))) << link.ErrorText().toStdString();
}

TEST(NetLink, RefusesEmptyHostPortZeroAndASecondOpen)
{
    TcpPeer peer;
    LNetProc link;
    EXPECT_FALSE(link.Open(QString(), peer.Port()));
    EXPECT_FALSE(link.Open(QStringLiteral("127.0.0.1"), 0));
    ASSERT_TRUE(link.Open(QStringLiteral("127.0.0.1"), peer.Port()));
    EXPECT_FALSE(link.Open(QStringLiteral("127.0.0.1"), peer.Port()));
}

// A best-effort frame nobody answers is given up after its resends: no status report, and the
// frame queued behind it goes out.
TEST(NetLink, BestEffortFrameGivenUpQuietlyAndTheQueueMovesOn)
{
    TcpPeer peer;
    LNetProc link;
    QSignalSpy statuses(&link, &LLink::statusReported);
    QSignalSpy overdue(&link, &LLink::answerOverdue);
    QSignalSpy givenUp(&link, &LLink::bestEffortUnanswered);
    ASSERT_TRUE(link.Open(QStringLiteral("127.0.0.1"), peer.Port()));
    link.SetReplyTimeout(2000);
    link.SetRetries(2);
    // The peer answers everything but level requests.
    peer.onFrame = [&](const QByteArray &f) {
        if (uint8_t(f.at(5)) != fx4::code::Levels)
            peer.Write(ToQ(ReplyFrame(fx4::code::Ack)));
    };
    const Bytes levels = CmdFrame(fx4::code::Levels);
    const Bytes gain = CmdFrame(fx4::code::Gain, {0, 0, 7});
    QElapsedTimer t;
    t.start();
    link.SendBestEffort(ToQ(levels));
    link.Send(ToQ(gain), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return givenUp.size() == 1; }, 5000));
    EXPECT_EQ(givenUp.at(0).at(0).toUInt(), fx4::code::Levels);
    // Three writes (the first and two resends), each waiting the short best-effort time.
    EXPECT_LT(t.elapsed(), 3 * 2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.Frames().size() == 4 && !link.IsBusy(); }, 3000));
    EXPECT_EQ(FromQ(peer.Frames().at(0)), levels);
    EXPECT_EQ(FromQ(peer.Frames().at(2)), levels);
    EXPECT_EQ(FromQ(peer.Frames().at(3)), gain);
    QTest::qWait(100);
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_TRUE(overdue.isEmpty());  // the unit is not late: it may ignore such a request
    EXPECT_TRUE(link.IsOpen());
}

// Bytes handed in by the owner (a socket it holds itself) are assembled like received bytes.
TEST(NetLink, DeliveredChunksAssembleIntoFrames)
{
    TcpPeer peer;
    LNetProc link;
    QSignalSpy frames(&link, &LLink::frameReceived);
    ASSERT_TRUE(link.Open(QStringLiteral("127.0.0.1"), peer.Port()));
    const Bytes reply = ReplyFrame(fx4::code::CurrentSlot, {3});
    link.DeliverChunk(reply.data(), 4);
    link.DeliverChunk(reply.data() + 4, int(reply.size()) - 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.size() == 1; }, 2000));
    EXPECT_EQ(FromQ(frames.at(0).at(0).toByteArray()), reply);
}

}  // namespace
