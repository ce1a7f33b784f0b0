// fx4-sim over a real pseudo-terminal: device line, round trips, reopen, hang-up, signals, options.
#include "simframeassembler.h"
#include "simtesthelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <csignal>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace simtest;

namespace {

// Upper limit for process start, frame waits and hang-up detection; a passing test returns well
// before it.
constexpr int kWaitMs = 5000;
constexpr int kSilenceMs = 500;  // how long a request that gets no answer is watched
// The probe frame, and the reply the simulator gives it when started without --address; tests
// compare raw bytes against these.
const char *const kProbe = "10 02 00 01 01 10 10 03 11";
const char *const kProbeReply = "10 02 01 00 01 10 10 03 11";

// A running fx4-sim; the first line of its output is the device to open.
class SimProcess {
public:
    // Starts the simulator with separate channels so that standard output holds only what the
    // program prints; m_device stays empty when the start or the first line times out.
    explicit SimProcess(const QStringList &args)
    {
        m_process.setProgram(QStringLiteral(FX4_SIM_PATH));
        m_process.setArguments(args);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(kWaitMs))
            return;
        // The empty body is intended: waitForReadyRead blocks until more output arrives, and the
        // loop ends once a whole line is buffered or nothing comes within kWaitMs.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(kWaitMs)) {
        }
        m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    // A simulator still running, for instance after a failed assertion, is killed so it does not
    // outlive the test.
    ~SimProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }
    const QString &Device() const { return m_device; }
    // The process id lets tests signal the simulator directly, as the TCP test does with SIGSTOP
    // and SIGCONT.
    pid_t Pid() const { return pid_t(m_process.processId()); }
    // SIGTERM, then the exit code (-1 unless it ended normally).
    int Terminate() { return Signal(SIGTERM); }
    int Signal(int signal)
    {
        // POSIX kill, not QProcess::kill, so any signal can be sent; Finished then reports whether
        // the simulator exited cleanly.
        kill(pid_t(m_process.processId()), signal);
        return Finished();
    }
    int Finished()
    {
        // Returns -1 both on time-out and on a crash, so a test expecting 0 cannot confuse either
        // with a normal exit.
        if (!m_process.waitForFinished(kWaitMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

private:
    QProcess m_process;
    QString m_device;
};

// The editor's end of the line, in raw mode.
class PtyPeer {
public:
    // makeRaw false leaves the line as the simulator set it up.
    bool Open(const QString &device, bool makeRaw = true)
    {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, and
        // O_NONBLOCK means a read after poll never blocks.
        m_fd = open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0)
            return false;
        // Skipping the raw set-up checks that the simulator itself already left the line raw.
        if (!makeRaw)
            return true;
        termios t{};
        tcgetattr(m_fd, &t);
        // cfmakeraw turns off echo, line buffering, character translation and XON/XOFF, so every
        // frame byte passes unchanged.
        cfmakeraw(&t);
        tcsetattr(m_fd, TCSANOW, &t);
        return true;
    }
    ~PtyPeer() { Close(); }
    void Close()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
        // Partial bytes from the previous use are dropped so a reopened line starts with an empty
        // assembler.
        m_assembler.Clear();
    }
    void Send(const Bytes &bytes) { ASSERT_EQ(write(m_fd, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    // The next frame, or nothing when none comes within the wait.
    std::optional<Bytes> Frame(int waitMs = kWaitMs)
    {
        // One deadline for the whole frame: bytes arriving in several pieces do not extend the
        // wait past waitMs.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        for (;;) {
            // A frame already assembled is returned before reading more, so two frames that came
            // in one read are both delivered.
            if (auto f = m_assembler.Next())
                return f;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(int(left.count())))
                return std::nullopt;
        }
    }
    std::optional<Bytes> Ask(const Bytes &frame, int waitMs = kWaitMs)
    {
        Send(frame);
        return Frame(waitMs);
    }
    // Raw bytes as they arrive, count of them within the wait.
    Bytes Raw(std::size_t count)
    {
        // Bypasses the assembler so stray bytes stay visible, and reads no more than count bytes
        // so nothing of a later reply is taken.
        Bytes out;
        uint8_t b[512];
        while (out.size() < count) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, kWaitMs) <= 0)
                break;
            const ssize_t n = read(m_fd, b, std::min(sizeof b, count - out.size()));
            if (n <= 0)
                break;
            out.insert(out.end(), b, b + n);
        }
        return out;
    }
    // True once the other side has hung up.
    bool HungUp()
    {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, kWaitMs) <= 0)
            return false;
        // POLLHUP or POLLERR means the simulator closed its side; otherwise a read that returns 0
        // or fails counts as hung up too.
        if (p.revents & (POLLHUP | POLLERR))
            return true;
        uint8_t b;
        return read(m_fd, &b, 1) <= 0;
    }

private:
    bool ReadSome(int waitMs)
    {
        pollfd p{m_fd, POLLIN, 0};
        // Returns false on time-out and on events without data, such as a hang-up, which ends
        // Frame with no frame.
        if (poll(&p, 1, waitMs) <= 0 || !(p.revents & POLLIN))
            return false;
        uint8_t b[512];
        const ssize_t n = read(m_fd, b, sizeof b);
        if (n <= 0)
            return false;
        m_assembler.Feed(std::span<const uint8_t>(b, std::size_t(n)));
        return true;
    }
    int m_fd = -1;
    SimFrameAssembler m_assembler;
};

// An empty string when there is no reply or it has another code, so the comparison fails showing
// what was expected.
std::string IdentityOf(const std::optional<Bytes> &reply)
{
    const auto cmd = reply ? LCmd::Parse(*reply) : std::nullopt;
    return cmd && cmd->code == fx4::code::Identity ? std::string(cmd->data.begin(), cmd->data.end()) : std::string();
}

// Three rounds on one simulator, each opening, using and closing the line, show that it keeps
// serving after the peer closes and opens the line again.
TEST(Fx4Sim, RoundTripsAndSurvivesTheLineBeingReopened)
{
    SimProcess sim({"--address", "5", "--identity", "4CH DEDADOVU V870 TEST"});
    ASSERT_TRUE(sim.Device().startsWith("/dev/")) << sim.Device().toStdString();
    for (int round = 0; round < 3; ++round) {
        // The first time the line is used as the simulator left it: already raw, so nothing is
        // echoed, translated, buffered by lines or taken as flow control (the identity reply's
        // code is 0x13, XOFF).
        PtyPeer line;
        ASSERT_TRUE(line.Open(sim.Device(), round > 0)) << round;
        // The expected reply differs from kProbeReply because this simulator was started with
        // --address 5.
        EXPECT_EQ(line.Ask(Hex(kProbe)), Hex("10 02 05 00 01 10 10 03 15")) << round;
        EXPECT_EQ(IdentityOf(line.Ask(BuildFrame(CM_MCS_CMD(5, fx4::code::Identity)))), "4CH DEDADOVU V870 TEST");
        // Every byte value passes: a read-out packet of the default record contains 10 and 03.
        const auto packet = line.Ask(BuildFrame(CM_MCS_CMD(5, fx4::code::CurrentPacket, 0)));
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->size(), 50u);
    }
    EXPECT_EQ(sim.Terminate(), 0);
}

TEST(Fx4Sim, SignalsExitCleanlyAndRemoveTheLink)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        QTemporaryDir dir;
        const QString link = dir.filePath("ttyFX4");
        SimProcess sim({"--link", link});
        ASSERT_FALSE(sim.Device().isEmpty());
        // The link must resolve to exactly the device path the simulator printed.
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.Device());
        PtyPeer line;
        ASSERT_TRUE(line.Open(link));
        EXPECT_EQ(line.Ask(Hex(kProbe)), Hex(kProbeReply));
        EXPECT_EQ(sim.Signal(signal), 0) << signal;
        // Both checks are needed: exists follows the link and is false for a dangling one, which
        // isSymLink still finds.
        EXPECT_FALSE(QFileInfo::exists(link) || QFileInfo(link).isSymLink()) << signal;
        // The simulator's exit closes its side of the pseudo-terminal, which the peer sees as a
        // hang-up.
        EXPECT_TRUE(line.HungUp()) << signal;
    }
}

TEST(Fx4Sim, HangupAfterClosesTheLine)
{
    // Exactly two frames are answered, then the simulator closes the line and exits with 0.
    SimProcess sim({"--hangup-after", "2"});
    PtyPeer line;
    ASSERT_TRUE(line.Open(sim.Device()));
    EXPECT_EQ(line.Ask(Hex(kProbe)), Hex(kProbeReply));
    EXPECT_EQ(line.Ask(Hex(kProbe)), Hex(kProbeReply));
    EXPECT_TRUE(line.HungUp());
    EXPECT_EQ(sim.Finished(), 0);
}

TEST(Fx4Sim, MuteAfterStopsAnsweringAndTheLogCountsFrames)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.log");
    // The log writes each received frame with "<" and each sent one with ">", so unanswered frames
    // show as received lines with no reply after them.
    SimProcess sim({"--mute-after", "2", "--log", log});
    PtyPeer line;
    ASSERT_TRUE(line.Open(sim.Device()));
    EXPECT_TRUE(line.Ask(Hex(kProbe)));
    EXPECT_EQ(line.Ask(BuildFrame(CM_MCS_CMD(1, fx4::code::Release)), kSilenceMs), std::nullopt);
    EXPECT_EQ(line.Ask(Hex(kProbe), kSilenceMs), std::nullopt) << "answered after --mute-after";
    EXPECT_EQ(sim.Terminate(), 0);

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "< 10 02 00 01 01 10 10 03 11");
    EXPECT_EQ(lines[1], "> 10 02 01 00 01 10 10 03 11");
    EXPECT_EQ(lines[2], "< 10 02 00 01 01 11 10 03 10");
    EXPECT_EQ(lines[3], "< 10 02 00 01 01 10 10 03 11");
    EXPECT_EQ(lines.size(), 5);  // and the final empty piece after the last newline
}

TEST(Fx4Sim, StateSurvivesARestart)
{
    QTemporaryDir dir;
    const QString state = dir.filePath("unit.state");
    {
        SimProcess sim({"--state", state});
        PtyPeer line;
        ASSERT_TRUE(line.Open(sim.Device()));
        const uint8_t name[14] = {'S', 'a', 'v', 'e', 'd', ' ', ' '};
        EXPECT_TRUE(line.Ask(BuildFrame(CM_MCS_PRESETNAME(1, name))));
        EXPECT_TRUE(line.Ask(BuildFrame(CM_MCS_CMD(1, fx4::code::Store, 10))));
        // The state file exists before the simulator is stopped, which is what the message checks.
        EXPECT_TRUE(QFile::exists(state)) << "saved on the change, not only at exit";
        EXPECT_EQ(sim.Terminate(), 0);
    }
    {
        // The second run loads the state saved by the first; --locked is added so the lock status
        // differs from the first run.
        SimProcess sim({"--state", state, "--locked", "2468"});
        PtyPeer line;
        ASSERT_TRUE(line.Open(sim.Device()));
        const auto name = line.Ask(BuildFrame(CM_MCS_CMD(1, fx4::code::Name, 6)));
        ASSERT_TRUE(name);
        EXPECT_EQ(LCmd::Parse(*name)->data, Bytes({6, 'S', 'a', 'v', 'e', 'd', ' ', ' '}));
        const auto current = line.Ask(BuildFrame(CM_MCS_CMD(1, fx4::code::CurrentSlot)));
        ASSERT_TRUE(current);
        EXPECT_EQ(LCmd::Parse(*current)->data, Bytes{10});
        const auto lock = line.Ask(BuildFrame(CM_MCS_CMD(1, fx4::code::LockStatus)));
        ASSERT_TRUE(lock);
        EXPECT_EQ(LCmd::Parse(*lock)->data.at(5), 1);
        EXPECT_EQ(sim.Terminate(), 0);
    }
}

TEST(Fx4Sim, NoisePutsOneStrayByteBeforeEveryReply)
{
    SimProcess sim({"--noise", "1", "--seed", "7"});
    PtyPeer line;
    ASSERT_TRUE(line.Open(sim.Device()));
    SimFrameAssembler assembler;
    for (int i = 0; i < 20; ++i) {
        line.Send(Hex(kProbe));
        // The probe reply is nine bytes, so ten raw bytes are the reply plus exactly one stray
        // byte in front of it.
        const Bytes raw = line.Raw(10);
        ASSERT_EQ(raw.size(), 10u);
        EXPECT_EQ(Bytes(raw.begin() + 1, raw.end()), Hex(kProbeReply)) << i;
        // The assembler must skip the stray byte and still find the whole reply.
        assembler.Feed(raw);
        EXPECT_EQ(assembler.Next(), Hex(kProbeReply)) << i;
    }
    EXPECT_EQ(sim.Terminate(), 0);
}

TEST(Fx4Sim, BaudPacesTheOutput)
{
    // 45 bytes at 2400 baud take 188 ms on a real line; unpaced they take microseconds.
    SimProcess sim({"--baud", "2400"});
    PtyPeer line;
    ASSERT_TRUE(line.Open(sim.Device()));
    const auto start = std::chrono::steady_clock::now();
    const auto levels = line.Ask(BuildFrame(CM_MCS_CMD(1, fx4::code::Levels)));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->size(), 45u);
    // 45 bytes at ten bits each take 187.5 ms at 2400 baud; the 150 ms limit leaves room for
    // scheduling slack.
    EXPECT_GE(took, std::chrono::milliseconds(150));
    EXPECT_EQ(sim.Terminate(), 0);
}

TEST(Fx4Sim, ControllerResetSilencesTheUnitForTheResetTime)
{
    SimProcess sim({"--reset-time", "400"});
    PtyPeer line;
    ASSERT_TRUE(line.Open(sim.Device()));
    const auto ack = line.Ask(BuildFrame(CM_MCS_CMD(1, fx4::code::McuReset)));
    ASSERT_TRUE(ack) << "the reset is acknowledged before the restart";
    EXPECT_EQ(LCmd::Parse(*ack)->code, fx4::code::Ack);
    const auto reset = std::chrono::steady_clock::now();
    // Probes every 100 ms until the unit answers again.
    std::optional<Bytes> answer;
    // Each Ask waits 100 ms for an answer; the three-second bound ends the loop if the unit never
    // comes back.
    while (!answer && std::chrono::steady_clock::now() - reset < std::chrono::seconds(3))
        answer = line.Ask(Hex(kProbe), 100);
    const auto silent = std::chrono::steady_clock::now() - reset;
    ASSERT_TRUE(answer) << "answers again after the restart";
    EXPECT_EQ(*answer, Hex(kProbeReply));
    // The silence lasts at least the 400 ms reset time, and the upper bound allows for scheduling
    // and the 100 ms probe period.
    EXPECT_GE(silent, std::chrono::milliseconds(400));
    EXPECT_LT(silent, std::chrono::milliseconds(1500));
    EXPECT_EQ(sim.Terminate(), 0);
}

TEST(Fx4Sim, CorruptDownloadOptionAltersTheStoredPacket)
{
    SimProcess sim({"--corrupt-download", "2"});
    PtyPeer line;
    ASSERT_TRUE(line.Open(sim.Device()));
    Bytes data(40, 0x11);
    data[0] = 0xFF;
    for (uint8_t p : {uint8_t(0), uint8_t(1)}) {
        const auto r = line.Ask(BuildFrame(CM_MCS_DOWNLOAD(1, p, 0, data.data(), data.size())));
        ASSERT_TRUE(r);
        // Each receipt echoes the packet number, so the unit reports both packets as taken even
        // though one is stored altered.
        EXPECT_EQ(LCmd::Parse(*r)->data, Bytes{p});
    }
    ASSERT_TRUE(line.Ask(BuildFrame(CM_MCS_CMD(1, fx4::code::SelectSlot, 4))));
    for (uint8_t p : {uint8_t(0), uint8_t(1)}) {
        const auto r = line.Ask(BuildFrame(CM_MCS_CMD(1, fx4::code::SlotPacket, p)));
        ASSERT_TRUE(r);
        const Bytes reply = LCmd::Parse(*r)->data;
        // The first reply byte is the packet number, as in ReadRecord; the rest is compared with
        // what was sent.
        const Bytes got(reply.begin() + 1, reply.end());
        if (p == 0)
            EXPECT_EQ(got, data) << "the first packet is stored as sent";
        else
            EXPECT_NE(got, data) << "the second packet is stored altered";
    }
    EXPECT_EQ(sim.Terminate(), 0);
}

TEST(Fx4Sim, PaceReceivedCountsTheLineTimeOfTheRequestToo)
{
    // A 51-byte download packet and its 10-byte receipt: 254 ms at 2400 baud when both
    // directions are paced, 42 ms when only the reply is.
    Bytes data(40, 0x22);
    const Bytes packet = BuildFrame(CM_MCS_DOWNLOAD(1, 0, 3, data.data(), data.size()));
    // The timing figures rest on this 51-byte frame length.
    ASSERT_EQ(packet.size(), 51u);
    for (const bool paced : {false, true}) {
        QStringList args{"--baud", "2400"};
        if (paced)
            args << "--pace-received";
        SimProcess sim(args);
        PtyPeer line;
        ASSERT_TRUE(line.Open(sim.Device()));
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(line.Ask(packet));
        const auto took = std::chrono::steady_clock::now() - start;
        // 61 bytes paced both ways take 254 ms and the 10-byte receipt alone about 42 ms; the
        // limits 240 and 200 lie between them with slack.
        if (paced)
            EXPECT_GE(took, std::chrono::milliseconds(240));
        else
            EXPECT_LT(took, std::chrono::milliseconds(200));
        EXPECT_EQ(sim.Terminate(), 0);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // The Qt application object is created before InitGoogleTest, which removes its own flags from
    // argv, and before any test runs.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

// A blocking loopback TCP client with a receive time limit.
int TcpConnect(quint16 port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Returns -1 when nothing listens on the port, closing the unused socket first.
    if (connect(fd, reinterpret_cast<sockaddr *>(&sa), sizeof sa) != 0) {
        close(fd);
        return -1;
    }
    timeval tv{2, 0};
    // The two-second receive limit makes recv in TcpAsk fail instead of blocking forever when no
    // reply comes.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return fd;
}

// Sends a frame and reads the reply frame (by its length byte); empty on close or time-out.
Bytes TcpAsk(int fd, const Bytes &frame)
{
    if (send(fd, frame.data(), frame.size(), 0) != ssize_t(frame.size()))
        return {};
    SimFrameAssembler assembler;
    uint8_t b[300];
    for (;;) {
        if (auto f = assembler.Next())
            return *f;
        const ssize_t n = recv(fd, b, sizeof b, 0);
        // recv gives 0 when the simulator closed the connection and -1 when the time limit passed;
        // both yield an empty result.
        if (n <= 0)
            return {};
        assembler.Feed(std::span<const uint8_t>(b, std::size_t(n)));
    }
}

TEST(Fx4SimTcp, ServesOneClientAtATimeAndAnnouncesItself)
{
    // A UDP socket bound to loopback port 0 gets a free port from the kernel; getsockname reads it
    // back for --announce.
    const int udp = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    ASSERT_EQ(bind(udp, reinterpret_cast<sockaddr *>(&sa), len), 0);
    getsockname(udp, reinterpret_cast<sockaddr *>(&sa), &len);
    const int udpPort = ntohs(sa.sin_port);

    // --tcp 0 lets the simulator choose its port, and the first line it prints is then host:port
    // instead of a device path.
    SimProcess sim({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--announce"),
                    QStringLiteral("127.0.0.1:%1").arg(udpPort)});
    ASSERT_TRUE(sim.Device().startsWith(QLatin1String("127.0.0.1:"))) << sim.Device().toStdString();
    const quint16 port = quint16(sim.Device().section(QLatin1Char(':'), 1).toUInt());
    ASSERT_NE(port, 0);

    const int first = TcpConnect(port);
    ASSERT_GE(first, 0);
    EXPECT_EQ(TcpAsk(first, Hex(kProbe)), Hex(kProbeReply));
    // A second client while the first is served is closed at once.
    const int second = TcpConnect(port);
    ASSERT_GE(second, 0);
    uint8_t b[16];
    // recv returning 0 is an orderly close without any data: the second client is turned away at
    // once.
    EXPECT_EQ(recv(second, b, sizeof b, 0), 0);
    close(second);
    // Once the first leaves, the next one is served.
    close(first);
    // Gives the simulator time to notice that the first client left before the third one connects.
    QThread::msleep(100);
    int third = TcpConnect(port);
    ASSERT_GE(third, 0);
    EXPECT_EQ(TcpAsk(third, Hex(kProbe)), Hex(kProbeReply));
    // A client that leaves just before the next connects (the simulator sees both at once, here
    // because it was stopped meanwhile): the next one is served, not refused.
    for (int round = 0; round < 5; ++round) {
        // SIGSTOP freezes the simulator, so the old client's probe and close and the new connect
        // are all pending together when SIGCONT resumes it.
        ASSERT_EQ(kill(sim.Pid(), SIGSTOP), 0);
        const Bytes probe = Hex(kProbe);
        ASSERT_EQ(send(third, probe.data(), probe.size(), 0), ssize_t(probe.size()));
        close(third);
        third = TcpConnect(port);
        ASSERT_GE(third, 0);
        ASSERT_EQ(kill(sim.Pid(), SIGCONT), 0);
        // The new client must get its probe answered each round, not be refused as if the old
        // client were still there.
        EXPECT_EQ(TcpAsk(third, Hex(kProbe)), Hex(kProbeReply)) << "round " << round;
    }
    close(third);

    // Waits up to three seconds for the announcement, which names the unit and the TCP address the
    // simulator printed.
    timeval tv{3, 0};
    setsockopt(udp, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char datagram[128] = {};
    const ssize_t n = recv(udp, datagram, sizeof datagram - 1, 0);
    close(udp);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(datagram, std::size_t(n)), "FX4 unit 1 tcp " + sim.Device().toStdString());
    EXPECT_EQ(sim.Terminate(), 0);
}

}  // namespace
