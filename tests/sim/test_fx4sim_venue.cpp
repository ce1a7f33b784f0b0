// fx4-sim serving a venue (several units in one process) and holding replies as a USB adapter does:
// independent units with their own options and memory, ports, announcements, hang-ups, refusals.
#include "lannouncement.h"
#include "simframeassembler.h"
#include "simtesthelpers.h"
#include "simvenue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <map>
#include <set>

using namespace simtest;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kAnswerMs = 3000;
constexpr int kSilenceMs = 500;  // how long a request that gets no answer is watched
constexpr int kLingerMs = 300;   // well past the time a unit that hangs up gives its client

// One client of one unit's TCP port.
class Client {
public:
    explicit Client(quint16 port)
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr *>(&sa), sizeof sa) != 0) {
            close(m_fd);
            m_fd = -1;
            return;
        }
        const int on = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~Client()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool Ok() const { return m_fd >= 0; }
    void Send(const Bytes &bytes) { ASSERT_EQ(send(m_fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size())); }
    // What one read brings within ms: empty on silence, nullopt when the unit closed the line.
    std::optional<Bytes> Read(int ms)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return Bytes{};
        uint8_t b[512];
        const ssize_t n = recv(m_fd, b, sizeof b, 0);
        if (n <= 0)
            return std::nullopt;
        return Bytes(b, b + n);
    }
    // The next complete frame within ms; nothing on silence or close.
    std::optional<Bytes> Next(int ms)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            if (auto f = m_assembler.Next())
                return f;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            const auto got = Read(int(std::max<long long>(0, left)));
            if (!got || (got->empty() && Clock::now() >= end))
                return std::nullopt;
            m_assembler.Feed(*got);
        }
    }
    std::optional<LCmd> Ask(const LCmd &cmd, int ms = kAnswerMs)
    {
        Send(BuildFrame(cmd));
        const auto reply = Next(ms);
        if (!reply)
            return std::nullopt;
        return LCmd::Parse(*reply);
    }
    // True when the unit closes the line within ms.
    bool ClosedWithin(int ms)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            if (!Read(50))
                return true;
        }
        return false;
    }

private:
    int m_fd = -1;
    SimFrameAssembler m_assembler;
};

bool Refused(quint16 port)
{
    Client c(port);
    return !c.Ok();
}

std::string IdentityOf(const std::optional<LCmd> &reply)
{
    if (!reply)
        return "(no answer)";
    return std::string(reply->data.begin(), reply->data.end());
}

// The working settings as the unit sends them in seven packets.
Bytes WorkingRecord(Client &c)
{
    Bytes record;
    for (uint8_t p = 0; p < fx4::sim::kPackets; ++p) {
        const auto r = c.Ask(CM_MCS_CMD(1, fx4::code::CurrentPacket, p));
        if (!r || r->data.empty())
            return {};
        record.insert(record.end(), r->data.begin() + 1, r->data.end());
    }
    return record;
}

// fx4-sim run to its end: exit code and what it wrote to standard error.
std::pair<int, QString> RunSim(const QStringList &args, int ms = 5000)
{
    QProcess p;
    p.start(QStringLiteral(FX4_SIM_PATH), args);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("(still running)")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(Fx4SimVenue, UnitsAnswerIndependentlyWithTheirOwnOptionsAndMemory)
{
    QTemporaryDir dir;
    const QString states = dir.filePath(QStringLiteral("venue"));
    const QStringList options{"--state", states,
                              "--unit", "2", "--mute-after", "0",
                              "--unit", "3", "--locked", "1234",
                              "--unit", "4", "--identity", "4CH DEDADOVU V870 ROOM4", "--baud", "300"};
    Bytes changed;
    {
        SimVenue venue(4, options);
        ASSERT_TRUE(venue.Ok());
        std::set<quint16> ports;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(venue.Host(k), QStringLiteral("127.0.0.1")) << venue.Line(k).toStdString();
            ports.insert(venue.Port(k));
        }
        EXPECT_EQ(ports.size(), 4u) << "every unit on its own port";

        // Every unit served at once, each with its own client.
        Client c1(venue.Port(1)), c2(venue.Port(2)), c3(venue.Port(3)), c4(venue.Port(4));
        ASSERT_TRUE(c1.Ok() && c2.Ok() && c3.Ok() && c4.Ok());

        // Unit 4 paces its line at 300 baud: its 30-byte identity takes a second, during which
        // the unpaced units answer at once.
        c4.Send(BuildFrame(CM_MCS_CMD(1, fx4::code::Identity)));
        EXPECT_EQ(IdentityOf(c1.Ask(CM_MCS_CMD(1, fx4::code::Identity))), fx4::sim::kIdentity);
        EXPECT_TRUE(c1.Ask(CM_MCS_CMD(1, fx4::code::Probe)));
        EXPECT_TRUE(c3.Ask(CM_MCS_CMD(1, fx4::code::Probe)));
        const auto early = c4.Next(0);
        EXPECT_FALSE(early) << "unit 4's paced reply came as fast as the unpaced units' answers";
        const auto identity4 = c4.Next(kAnswerMs);
        ASSERT_TRUE(identity4);
        EXPECT_EQ(IdentityOf(LCmd::Parse(*identity4)), "4CH DEDADOVU V870 ROOM4");

        // Unit 2 is muted, the others are not.
        EXPECT_FALSE(c2.Ask(CM_MCS_CMD(1, fx4::code::Probe), kSilenceMs)) << "unit 2 answered though muted";
        EXPECT_EQ(venue.Frames(2, '<').size(), 1);
        EXPECT_TRUE(venue.Frames(2, '>').isEmpty());

        // Unit 3 is locked, unit 1 is not.
        const auto lock1 = c1.Ask(CM_MCS_CMD(1, fx4::code::LockStatus));
        const auto lock3 = c3.Ask(CM_MCS_CMD(1, fx4::code::LockStatus));
        ASSERT_TRUE(lock1 && lock3);
        EXPECT_EQ(lock1->data.at(5), 0);
        EXPECT_EQ(lock3->data.at(5), 1);

        // A change on unit 1 stays in unit 1's memory.
        const Bytes before1 = WorkingRecord(c1);
        const Bytes before3 = WorkingRecord(c3);
        ASSERT_EQ(before1.size(), fx4::sim::kRecordSize);
        EXPECT_EQ(before1, before3) << "both units start from the same factory memory";
        const auto ack = c1.Ask(CM_MCS_GAIN(1, 0, 0, 30));
        ASSERT_TRUE(ack);
        EXPECT_EQ(ack->code, fx4::code::Ack);
        changed = WorkingRecord(c1);
        EXPECT_NE(changed, before1);
        EXPECT_EQ(WorkingRecord(c3), before3) << "unit 3 saw unit 1's change";
        EXPECT_EQ(venue.Stop(), 0);
    }
    // One state file per unit, and each unit reads its own back.
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(QFile::exists(QDir(states).filePath(QStringLiteral("unit%1.state").arg(k)))) << k;
    SimVenue again(4, options);
    ASSERT_TRUE(again.Ok());
    Client c1(again.Port(1)), c3(again.Port(3));
    EXPECT_EQ(WorkingRecord(c1), changed);
    const Bytes other = WorkingRecord(c3);
    EXPECT_EQ(other.size(), fx4::sim::kRecordSize);
    EXPECT_NE(other, changed);
    const auto lock3 = c3.Ask(CM_MCS_CMD(1, fx4::code::LockStatus));
    ASSERT_TRUE(lock3);
    EXPECT_EQ(lock3->data.at(5), 1) << "unit 3's lock is in its own state";
}

TEST(Fx4SimVenue, AGivenPortStartsTheRunAndATakenPortInItIsRefused)
{
    // A run of three free ports, found by a venue on port 0 and free again once it has ended.
    // Other programs may take one of them meanwhile: then the simulator refuses and another run
    // is tried.
    quint16 first = 0;
    QStringList lines;
    for (int attempt = 0; attempt < 5 && lines.size() < 3; ++attempt) {
        {
            SimVenue probe(3);
            ASSERT_TRUE(probe.Ok());
            first = probe.Port(1);
        }
        QProcess sim;
        sim.start(QStringLiteral(FX4_SIM_PATH), {"--tcp", QString::number(first), "--units", "3"});
        ASSERT_TRUE(sim.waitForStarted());
        QByteArray out;
        while (out.count('\n') < 3 && sim.waitForReadyRead(5000))
            out += sim.readAllStandardOutput();
        lines = QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts);
        sim.terminate();
        ASSERT_TRUE(sim.waitForFinished());
        if (lines.size() == 3)
            EXPECT_EQ(sim.exitCode(), 0);
        else
            EXPECT_TRUE(sim.readAllStandardError().contains("cannot listen on TCP port"));
    }
    EXPECT_EQ(lines, QStringList({QStringLiteral("127.0.0.1:%1").arg(first), QStringLiteral("127.0.0.1:%1").arg(first + 1),
                                  QStringLiteral("127.0.0.1:%1").arg(first + 2)}));

    // Someone else listens in the middle of the run: the simulator says so and does not start.
    const int taken = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(quint16(first + 1));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr *>(&sa), sizeof sa), 0);
    ASSERT_EQ(listen(taken, 1), 0);
    const auto [code, error] = RunSim({"--tcp", QString::number(first), "--units", "3"});
    close(taken);
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(error.contains(QStringLiteral("cannot listen on TCP port %1").arg(first + 1))) << error.toStdString();
}

TEST(Fx4SimVenue, CommandLinesThatCannotWorkAreRefused)
{
    struct Case {
        QStringList args;
        const char *says;
    };
    const Case cases[] = {
        {{"--tcp", "0", "--units", "3", "--unit", "4", "--mute-after", "1"}, "--unit 4 is out of range"},
        {{"--tcp", "0", "--units", "3", "--unit", "0", "--locked", "1234"}, "--unit 0 is out of range"},
        {{"--tcp", "0", "--unit", "2", "--locked", "1234"}, "--unit 2 is out of range"},
        {{"--tcp", "0", "--units", "2", "--unit", "two", "--locked", "1234"}, "--unit two is out of range"},
        {{"--tcp", "0", "--units", "2", "--unit"}, "--unit needs a unit number"},
        {{"--units", "2", "--unit", "2", "--tcp", "0"}, "--tcp applies to every unit"},
        {{"--tcp", "0", "--units", "2", "--unit", "1", "--units", "3"}, "--units applies to every unit"},
        {{"--tcp", "0", "--units", "2", "--unit", "1", "--baud", "fast"}, "bad value for --baud of unit 1"},
        {{"--tcp", "0", "--units", "2", "--unit", "1", "--no-such"}, "after --unit 1"},
        {{"--tcp", "0", "--units", "2", "--unit", "2", "stray"}, "unexpected argument \"stray\" after --unit 2"},
        {{"--tcp", "0", "--units", "0"}, "bad value for --units"},
        {{"--tcp", "0", "--units", "1001"}, "bad value for --units"},
        {{"--tcp", "65535", "--units", "2"}, "go past port 65535"},
        {{"--units", "2", "--link", "/nonexistent/fx4"}, "--link goes with one unit only"},
        {{"--tcp", "0", "--adapter-hold", "5000"}, "bad value for --adapter-hold"},
    };
    for (const Case &c : cases) {
        const auto [code, error] = RunSim(c.args);
        EXPECT_EQ(code, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << c.args.join(' ').toStdString() << ": " << error.toStdString();
    }
}

TEST(Fx4SimVenue, EveryUnitAnnouncesItsOwnPort)
{
    const int udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    ASSERT_EQ(bind(udp, reinterpret_cast<sockaddr *>(&sa), len), 0);
    getsockname(udp, reinterpret_cast<sockaddr *>(&sa), &len);

    SimVenue venue(3, {"--announce", QStringLiteral("127.0.0.1:%1").arg(ntohs(sa.sin_port)), "--unit", "2", "--address", "7"});
    ASSERT_TRUE(venue.Ok());
    std::map<quint16, fx4::net::Announcement> heard;
    const auto end = Clock::now() + std::chrono::seconds(4);
    while (heard.size() < 3 && Clock::now() < end) {
        pollfd p{udp, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        char datagram[256];
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = recvfrom(udp, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr *>(&from), &fromLen);
        ASSERT_GT(n, 0);
        const auto a = fx4::net::ReadAnnouncement(QByteArray(datagram, int(n)), QHostAddress(ntohl(from.sin_addr.s_addr)),
                                                  4001);
        heard[a.port] = a;
    }
    close(udp);
    ASSERT_EQ(heard.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(heard.count(venue.Port(k))) << "unit " << k << " did not announce its port";
        const auto &a = heard[venue.Port(k)];
        EXPECT_TRUE(a.portAnnounced);
        EXPECT_EQ(a.host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(a.unitAddress, k == 2 ? 7 : 1);
    }
}

// A unit that hangs up closes its line for good; the others go on; the simulator ends with the
// last one.
TEST(Fx4SimVenue, AUnitThatHangsUpLeavesTheOthersServing)
{
    SimVenue venue(3, {"--hangup-after", "1", "--unit", "3", "--hangup-after", "1000"});
    ASSERT_TRUE(venue.Ok());
    {
        Client c1(venue.Port(1));
        ASSERT_TRUE(c1.Ok());
        EXPECT_TRUE(c1.Ask(CM_MCS_CMD(1, fx4::code::Probe))) << "the last reply still goes out";
        EXPECT_TRUE(c1.ClosedWithin(kAnswerMs));
    }
    usleep(kLingerMs * 1000);  // the unit has done with its line
    EXPECT_TRUE(venue.Running());
    EXPECT_TRUE(Refused(venue.Port(1))) << "a unit that hung up still accepts connections";
    {
        Client c2(venue.Port(2));
        ASSERT_TRUE(c2.Ok());
        EXPECT_TRUE(c2.Ask(CM_MCS_CMD(1, fx4::code::Probe)));
        EXPECT_TRUE(c2.ClosedWithin(kAnswerMs));
    }
    usleep(kLingerMs * 1000);
    Client c3(venue.Port(3));
    ASSERT_TRUE(c3.Ok());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(c3.Ask(CM_MCS_CMD(1, fx4::code::Probe))) << i;
    EXPECT_TRUE(venue.Running());
    EXPECT_EQ(venue.Stop(), 0);

    // When every unit has hung up, the simulator ends by itself.
    SimVenue pair(2, {"--hangup-after", "1"});
    ASSERT_TRUE(pair.Ok());
    for (int k = 1; k <= 2; ++k) {
        Client c(pair.Port(k));
        EXPECT_TRUE(c.Ask(CM_MCS_CMD(1, fx4::code::Probe))) << k;
        EXPECT_TRUE(c.ClosedWithin(kAnswerMs)) << k;
    }
    const auto end = Clock::now() + std::chrono::seconds(3);
    while (pair.Running() && Clock::now() < end)
        usleep(10000);
    EXPECT_FALSE(pair.Running());
    EXPECT_EQ(pair.Stop(), 0);
}

// Without low latency, a USB adapter passes bytes on only when its latency timer runs out or its
// buffer is full.
TEST(Fx4SimAdapterHold, ShortRepliesWaitForTheTimerAndAFullBufferGoesAtOnce)
{
    constexpr int kHoldMs = 1000;
    SimVenue venue(1, {"--adapter-hold", QString::number(kHoldMs)});
    ASSERT_TRUE(venue.Ok());
    Client c(venue.Port(1));
    ASSERT_TRUE(c.Ok());

    // A short reply arrives whole, once the timer has run out.
    auto start = Clock::now();
    c.Send(BuildFrame(CM_MCS_CMD(1, fx4::code::Probe)));
    const auto probe = c.Read(kHoldMs + kAnswerMs);
    ASSERT_TRUE(probe);
    EXPECT_EQ(*probe, Hex("10 02 01 00 01 10 10 03 11"));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(kHoldMs));

    // Two packet replies at once (50 bytes each): the first 62 bytes fill the adapter's buffer
    // and go at once, the other 38 wait for the timer.
    const Bytes both = [] {
        Bytes b = BuildFrame(CM_MCS_CMD(1, fx4::code::CurrentPacket, 0));
        const Bytes second = BuildFrame(CM_MCS_CMD(1, fx4::code::CurrentPacket, 1));
        b.insert(b.end(), second.begin(), second.end());
        return b;
    }();
    start = Clock::now();
    c.Send(both);
    const auto full = c.Read(kHoldMs + kAnswerMs);
    const auto fullAt = Clock::now() - start;
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), 62u);
    EXPECT_LT(fullAt, std::chrono::milliseconds(kHoldMs)) << "a full buffer waited for the timer";
    const auto rest = c.Read(kHoldMs + kAnswerMs);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->size(), 38u);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(kHoldMs));
    SimFrameAssembler assembler;
    assembler.Feed(*full);
    assembler.Feed(*rest);
    for (uint8_t p = 0; p < 2; ++p) {
        const auto f = assembler.Next();
        ASSERT_TRUE(f) << int(p);
        const auto reply = LCmd::Parse(*f);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->data.at(0), p);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);  // QProcess
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
