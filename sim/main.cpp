// fx4-sim: the simulated unit on a pseudo-terminal, with line pacing, faults and a frame log.
#include "simframeassembler.h"
#include "unitsimulator.h"

#include "fx4version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <optional>
#include <random>
#include <string>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = write(g_signalPipe[1], &c, 1);
}

struct Options {
    uint8_t address = 1;
    std::string identity = fx4::sim::kIdentity;
    bool locked = false;
    std::string password;
    QString stateFile;
    int baud = 0;
    long muteAfter = -1;
    long hangupAfter = -1;
    double noise = 0.0;
    QString logFile;
    QString link;
    bool seeded = false;
    unsigned seed = 0;
    // TCP service (instead of a pseudo-terminal) and discovery datagrams.
    int tcpPort = -1;
    std::string bindAddress = "127.0.0.1";
    std::string announceAddress;  // empty: no datagrams
    uint16_t announcePort = 30303;
    int resetTimeMs = 1000;
    long corruptDownload = 0;
    bool paceReceived = false;
};

// "--announce" may stand without its address: give it the default so the parser accepts it.
QStringList WithAnnounceDefault(QStringList args)
{
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--announce"))
            continue;
        if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1Char('-')))
            args[i] = QStringLiteral("--announce=127.0.0.1");
    }
    return args;
}

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "fx4-sim: %s\n", what);
    std::exit(2);
}

Options ParseOptions(const QCoreApplication &app)
{
    QCommandLineParser p;
    p.setApplicationDescription("Simulated FX4 unit on a pseudo-terminal. The first line printed is the "
                                "device to open.");
    p.addHelpOption();
    p.addVersionOption();
    const QCommandLineOption address("address", "Unit address (1-254, default 1).", "N", "1");
    const QCommandLineOption identity("identity", "Identity text the unit reports.", "TEXT",
                                      QString::fromLatin1(fx4::sim::kIdentity));
    const QCommandLineOption locked("locked", "Start with the panel locked by this password.", "PASSWORD");
    const QCommandLineOption state("state", "Load the unit's memory from FILE and save it there on every change.",
                                   "FILE");
    const QCommandLineOption baud("baud", "Pace output at this line rate (10 bits a byte); default unpaced.", "N");
    const QCommandLineOption muteAfter("mute-after", "Stop answering after N received frames.", "N");
    const QCommandLineOption hangupAfter("hangup-after", "Close the line and exit after N received frames.", "N");
    const QCommandLineOption noise("noise", "Probability (0-1) of a garbage byte before a reply.", "P");
    const QCommandLineOption log("log", "Write one line per frame: '< ' received, '> ' sent, in hex.", "FILE");
    const QCommandLineOption link("link", "Make PATH a symbolic link to the device while running.", "PATH");
    const QCommandLineOption seed("seed", "Seed of the noise generator.", "N");
    const QCommandLineOption tcp("tcp", "Serve the unit on this TCP port (0: any free port), one client at a time, "
                                        "instead of a pseudo-terminal. The first line printed is ADDR:PORT.", "PORT");
    const QCommandLineOption bind("bind", "Address the TCP service listens on (default 127.0.0.1).", "ADDR",
                                  "127.0.0.1");
    const QCommandLineOption announce("announce", "Send a datagram to ADDR, UDP port 30303, every second "
                                                  "(ADDR defaults to 127.0.0.1; ADDR:PORT sends to another port).",
                                      "ADDR");
    const QCommandLineOption resetTime("reset-time", "After a controller reset stay silent for MS milliseconds "
                                       "(default 1000), as a restarting unit does.", "MS", "1000");
    const QCommandLineOption corruptDownload("corrupt-download", "Store the N-th download packet received with one "
                                             "byte changed, acknowledging it as usual.", "N");
    const QCommandLineOption paceReceived("pace-received", "With --baud, answer a frame only once its own bytes "
                                          "would have crossed the line at that rate, as on a real line.");
    p.addOptions({address, identity, locked, state, baud, muteAfter, hangupAfter, noise, log, link, seed, resetTime,
                  corruptDownload, paceReceived});
    p.addOptions({tcp, bind, announce});
    p.process(WithAnnounceDefault(app.arguments()));

    Options o;
    bool ok = true;
    const auto number = [&](const QCommandLineOption &opt, long lo, long hi) {
        const long v = p.value(opt).toLong(&ok);
        if (!ok || v < lo || v > hi)
            Fail(qPrintable(QStringLiteral("bad value for --%1").arg(opt.names().first())));
        return v;
    };
    o.address = uint8_t(number(address, 1, 254));
    o.identity = p.value(identity).toStdString();
    if (p.isSet(locked)) {
        o.locked = true;
        o.password = p.value(locked).toStdString();
    }
    o.stateFile = p.value(state);
    if (p.isSet(baud))
        o.baud = int(number(baud, 1, 10'000'000));
    if (p.isSet(muteAfter))
        o.muteAfter = number(muteAfter, 0, LONG_MAX);
    if (p.isSet(hangupAfter))
        o.hangupAfter = number(hangupAfter, 0, LONG_MAX);
    if (p.isSet(noise)) {
        o.noise = p.value(noise).toDouble(&ok);
        if (!ok || o.noise < 0.0 || o.noise > 1.0)
            Fail("bad value for --noise");
    }
    if (p.isSet(seed)) {
        o.seeded = true;
        o.seed = unsigned(number(seed, 0, 0xFFFFFFFFL));
    }
    o.resetTimeMs = int(number(resetTime, 0, 600'000));
    o.paceReceived = p.isSet(paceReceived);
    if (p.isSet(corruptDownload))
        o.corruptDownload = number(corruptDownload, 1, LONG_MAX);
    o.logFile = p.value(log);
    o.link = p.value(link);
    if (p.isSet(tcp))
        o.tcpPort = int(number(tcp, 0, 65535));
    o.bindAddress = p.value(bind).toStdString();
    if (p.isSet(announce)) {
        // ADDR, or ADDR:PORT to send elsewhere than 30303 (tests pick a free port).
        const QString value = p.value(announce);
        const auto colon = value.indexOf(QLatin1Char(':'));
        o.announceAddress = value.left(colon).toStdString();
        if (colon >= 0) {
            const uint v = value.mid(colon + 1).toUInt(&ok);
            if (!ok || v == 0 || v > 65535)
                Fail("bad port for --announce");
            o.announcePort = uint16_t(v);
        }
    }
    if (o.tcpPort >= 0 && !o.link.isEmpty())
        Fail("--link needs the pseudo-terminal; it does not go with --tcp");
    return o;
}

QByteArray Hex(const Bytes &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size())).toHex(' ').toUpper();
}

class PtyUnit {
public:
    explicit PtyUnit(Options o) : m_opt(std::move(o)), m_sim(m_opt.address, m_opt.identity)
    {
        m_random.seed(m_opt.seeded ? m_opt.seed : std::random_device{}());
        if (!m_opt.stateFile.isEmpty())
            LoadState();
        if (m_opt.locked)
            m_sim.Lock(m_opt.password);
        m_sim.SetCorruptDownload(m_opt.corruptDownload);
        m_savedRevision = m_sim.Revision();
        if (m_opt.locked)
            SaveState();
        if (!m_opt.logFile.isEmpty()) {
            m_log.setFileName(m_opt.logFile);
            if (!m_log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                Fail("cannot open the log file");
        }
        m_byteTime = m_opt.baud > 0 ? std::chrono::nanoseconds(10'000'000'000LL / m_opt.baud)
                                    : std::chrono::nanoseconds(0);
    }

    ~PtyUnit()
    {
        if (m_slave >= 0)
            close(m_slave);
        if (m_master >= 0)
            close(m_master);
        if (m_listen >= 0)
            close(m_listen);
        if (m_udp >= 0)
            close(m_udp);
    }

    // TCP instead of the pseudo-terminal: listens on the bind address; m_master is the one
    // client connected at the time (-1 while none is).
    void OpenServer()
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(uint16_t(m_opt.tcpPort));
        if (inet_pton(AF_INET, m_opt.bindAddress.c_str(), &sa.sin_addr) != 1)
            Fail("--bind needs an IPv4 address");
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int on = 1;
        if (m_listen < 0 || setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
            || ::bind(m_listen, reinterpret_cast<sockaddr *>(&sa), sizeof sa) != 0 || listen(m_listen, 4) != 0)
            Fail("cannot listen on the TCP port");
        socklen_t len = sizeof sa;
        getsockname(m_listen, reinterpret_cast<sockaddr *>(&sa), &len);
        m_device = m_opt.bindAddress + ":" + std::to_string(ntohs(sa.sin_port));
        std::printf("%s\n", m_device.c_str());
        std::fflush(stdout);
    }

    void OpenAnnouncer()
    {
        if (m_opt.announceAddress.empty())
            return;
        m_announceTo.sin_family = AF_INET;
        m_announceTo.sin_port = htons(m_opt.announcePort);
        if (inet_pton(AF_INET, m_opt.announceAddress.c_str(), &m_announceTo.sin_addr) != 1)
            Fail("--announce needs an IPv4 address");
        m_udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_udp < 0)
            Fail("cannot open the UDP socket");
    }

    // Creates the pseudo-terminal, raw on both sides before anyone else can open it, and keeps
    // a slave descriptor of its own so that the other side may close and reopen at will.
    void OpenLine()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            Fail("cannot create a pseudo-terminal");
        const char *name = ptsname(m_master);
        if (!name)
            Fail("cannot name the pseudo-terminal");
        m_device = name;
        MakeRaw(m_master);
        m_slave = open(m_device.c_str(), O_RDWR | O_NOCTTY);
        if (m_slave < 0)
            Fail("cannot open the pseudo-terminal's own side");
        MakeRaw(m_slave);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        fcntl(m_master, F_SETFD, FD_CLOEXEC);
        fcntl(m_slave, F_SETFD, FD_CLOEXEC);

        if (!m_opt.link.isEmpty()) {
            const QByteArray link = QFile::encodeName(m_opt.link);
            struct stat st {};
            if (lstat(link.constData(), &st) == 0) {
                if (!S_ISLNK(st.st_mode))
                    Fail("the --link path exists and is not a symbolic link");
                unlink(link.constData());
            }
            if (symlink(m_device.c_str(), link.constData()) != 0)
                Fail("cannot create the --link symbolic link");
            m_linked = true;
        }
        std::printf("%s\n", m_device.c_str());
        std::fflush(stdout);
    }

    // Runs until a signal or a hang-up; returns the exit code.
    int Run()
    {
        m_start = Clock::now();
        m_hangupPending = m_opt.hangupAfter == 0 && !Tcp();
        m_nextAnnounce = m_start;
        uint8_t buffer[4096];
        for (;;) {
            if (m_udp >= 0 && Clock::now() >= m_nextAnnounce)
                Announce();
            pollfd fds[3] = {{g_signalPipe[0], POLLIN, 0}, {m_master, POLLIN, 0}, {m_listen, POLLIN, 0}};
            Clock::time_point wakeAt = Clock::time_point::max();
            if (m_udp >= 0)
                wakeAt = m_nextAnnounce;
            if (!m_out.empty() && m_master >= 0) {
                // A byte is on the other side once its ten bit times have passed.
                if (m_nextByteAt + m_byteTime <= Clock::now())
                    fds[1].events |= POLLOUT;
                else
                    wakeAt = std::min(wakeAt, m_nextByteAt + m_byteTime);
            } else if (m_hangupPending) {
                WaitUntilRead();
                break;
            }
            timespec wait{};
            timespec *timeout = nullptr;
            if (wakeAt != Clock::time_point::max()) {
                const auto ns = std::max<int64_t>(
                    0, std::chrono::duration_cast<std::chrono::nanoseconds>(wakeAt - Clock::now()).count());
                wait.tv_sec = ns / 1'000'000'000;
                wait.tv_nsec = ns % 1'000'000'000;
                timeout = &wait;
            }
            if (ppoll(fds, 3, timeout, nullptr) < 0) {
                if (errno == EINTR)
                    continue;
                Fail("poll failed");
            }
            if (fds[0].revents & POLLIN)
                break;
            if (fds[2].revents & POLLIN)
                Accept();
            if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = read(m_master, buffer, sizeof buffer);
                if (n > 0) {
                    Received(std::span<const uint8_t>(buffer, std::size_t(n)));
                } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                    if (!Tcp())
                        break;  // the line is gone
                    DropClient();  // the client left: wait for the next one
                    continue;
                }
            }
            if (m_master >= 0 && (fds[1].revents & POLLOUT))
                WriteDue();
        }
        Shutdown();
        return 0;
    }

private:
    bool Tcp() const { return m_listen >= 0; }

    // One client at a time: a connection while another is served is closed at once.
    void Accept()
    {
        const int fd = accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        if (m_master >= 0) {
            close(fd);
            return;
        }
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        m_master = fd;
        m_assembler.Clear();
        m_out.clear();
        m_hangupPending = m_opt.hangupAfter == 0;
    }

    void DropClient()
    {
        close(m_master);
        m_master = -1;
        m_assembler.Clear();
        m_out.clear();
    }

    void Announce()
    {
        const std::string text = "FX4 unit " + std::to_string(m_opt.address) + (Tcp() ? " tcp " + m_device : "");
        sendto(m_udp, text.data(), text.size(), 0, reinterpret_cast<const sockaddr *>(&m_announceTo),
               sizeof m_announceTo);
        m_nextAnnounce = Clock::now() + std::chrono::seconds(1);
    }

    static void MakeRaw(int fd)
    {
        termios t{};
        if (tcgetattr(fd, &t) != 0)
            Fail("cannot read the terminal settings");
        cfmakeraw(&t);
        cfsetispeed(&t, B9600);
        cfsetospeed(&t, B9600);
        if (tcsetattr(fd, TCSANOW, &t) != 0)
            Fail("cannot set the terminal to raw mode");
    }

    void Received(std::span<const uint8_t> bytes)
    {
        if (m_hangupPending)
            return;
        if (m_restartingUntil) {
            // A restarting controller does not listen; what arrives meanwhile is lost.
            if (Clock::now() < *m_restartingUntil)
                return;
            m_restartingUntil.reset();
            m_assembler.Clear();
        }
        if (m_opt.paceReceived && m_byteTime.count() > 0) {
            // Bytes that came faster than the line carries them are taken to arrive back to back.
            m_receivedUntil = std::max(m_receivedUntil, Clock::now()) + m_byteTime * long(bytes.size());
        }
        m_assembler.Feed(bytes);
        while (auto frame = m_assembler.Next()) {
            ++m_frames;
            Log('<', *frame);
            const bool mute = m_opt.muteAfter >= 0 && m_frames > m_opt.muteAfter;
            if (!mute) {
                m_sim.SetTimeMs(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count());
                const Bytes reply = m_sim.HandleFrame(*frame);
                if (!reply.empty()) {
                    if (m_opt.paceReceived)
                        NotBefore(m_receivedUntil);
                    MaybeNoise();
                    Log('>', reply);
                    Queue(reply);
                }
                if (m_sim.Revision() != m_savedRevision)
                    SaveState();
                if (m_sim.TakeRestartRequest()) {
                    // Silent from the moment the acknowledgement has left the line.
                    const auto sent = std::max(Clock::now(), m_nextByteAt) + m_byteTime * long(m_out.size());
                    m_restartingUntil = sent + std::chrono::milliseconds(m_opt.resetTimeMs);
                    m_assembler.Clear();
                    return;
                }
            }
            if (m_opt.hangupAfter >= 0 && m_frames >= m_opt.hangupAfter) {
                m_hangupPending = true;
                m_assembler.Clear();
                return;
            }
        }
    }

    // A garbage byte that cannot start a frame, now and then a lone 10.
    void MaybeNoise()
    {
        if (m_opt.noise <= 0.0 || std::uniform_real_distribution<double>(0.0, 1.0)(m_random) >= m_opt.noise)
            return;
        uint8_t b;
        if (std::uniform_int_distribution<int>(0, 7)(m_random) == 0) {
            b = fx4::kDle;
        } else {
            do
                b = uint8_t(std::uniform_int_distribution<int>(0, 255)(m_random));
            while (b == fx4::kDle);
        }
        Queue(Bytes{b});
    }

    // Nothing more goes out before t.
    void NotBefore(Clock::time_point t)
    {
        if (m_out.empty() && m_nextByteAt < t)
            m_nextByteAt = t;
    }

    void Queue(const Bytes &bytes)
    {
        const auto now = Clock::now();
        if (m_out.empty() && m_nextByteAt < now)
            m_nextByteAt = now;
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
    }

    // Writes what the line would have carried by now: everything when unpaced, otherwise one
    // byte per 10 bit times, each once all its bits are through.
    void WriteDue()
    {
        std::size_t n = m_out.size();
        if (m_byteTime.count() > 0) {
            const auto late = Clock::now() - m_nextByteAt;
            n = std::min<std::size_t>(n, std::size_t(std::max<long>(1, long(late / m_byteTime))));
        }
        Bytes chunk(m_out.begin(), m_out.begin() + std::ptrdiff_t(n));
        const ssize_t written = write(m_master, chunk.data(), chunk.size());
        if (written <= 0)
            return;  // the line's buffer is full: try again when it drains
        m_out.erase(m_out.begin(), m_out.begin() + written);
        m_nextByteAt += m_byteTime * written;
    }

    // Closing the master throws away whatever the other side has not read yet, so before a
    // hang-up give it up to a second to take the last reply.
    void WaitUntilRead()
    {
        if (Tcp()) {
            // Whatever was written still reaches the client after an orderly shutdown.
            if (m_master >= 0)
                shutdown(m_master, SHUT_WR);
            usleep(50000);
            return;
        }
        // The pseudo-terminal hands written bytes to the reading side a moment later, so an
        // empty queue counts only after a short settling time.
        const auto settled = Clock::now() + std::chrono::milliseconds(50);
        const auto end = Clock::now() + std::chrono::seconds(1);
        int queued = 0;
        while (Clock::now() < end
               && (Clock::now() < settled || (ioctl(m_slave, FIONREAD, &queued) == 0 && queued > 0)))
            usleep(2000);
    }

    void Log(char direction, const Bytes &frame)
    {
        if (!m_log.isOpen())
            return;
        m_log.write(QByteArray(1, direction) + ' ' + Hex(frame) + '\n');
        m_log.flush();
    }

    void LoadState()
    {
        QFile f(m_opt.stateFile);
        if (!f.exists())
            return;
        if (!f.open(QIODevice::ReadOnly))
            Fail("cannot read the state file");
        const QByteArray bytes = f.readAll();
        if (!m_sim.LoadState(std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                      std::size_t(bytes.size()))))
            Fail("the state file is not one this simulator wrote");
    }

    // Written to a temporary file and renamed over the old one, so a crash never leaves half a state.
    void SaveState()
    {
        m_savedRevision = m_sim.Revision();
        if (m_opt.stateFile.isEmpty())
            return;
        const Bytes s = m_sim.SaveState();
        QSaveFile f(m_opt.stateFile);
        if (!f.open(QIODevice::WriteOnly)
            || f.write(reinterpret_cast<const char *>(s.data()), qint64(s.size())) != qint64(s.size())
            || !f.commit())
            std::fprintf(stderr, "fx4-sim: cannot save the state file\n");
    }

    void Shutdown()
    {
        SaveState();
        if (m_linked) {
            const QByteArray link = QFile::encodeName(m_opt.link);
            char target[4096];
            const ssize_t n = readlink(link.constData(), target, sizeof target - 1);
            if (n > 0 && std::string(target, std::size_t(n)) == m_device)
                unlink(link.constData());
        }
        // Closing the master hangs up whoever holds the other side.
        if (m_slave >= 0)
            close(m_slave);
        m_slave = -1;
        if (m_master >= 0)
            close(m_master);
        m_master = -1;
    }

    Options m_opt;
    UnitSimulator m_sim;
    SimFrameAssembler m_assembler;
    std::mt19937 m_random;
    QFile m_log;
    int m_master = -1;  // the pseudo-terminal's master side, or the TCP client
    int m_slave = -1;
    int m_listen = -1;
    int m_udp = -1;
    sockaddr_in m_announceTo{};
    Clock::time_point m_nextAnnounce{};
    std::string m_device;
    bool m_linked = false;
    long m_frames = 0;
    bool m_hangupPending = false;
    uint64_t m_savedRevision = 0;
    std::deque<uint8_t> m_out;
    std::chrono::nanoseconds m_byteTime{0};
    Clock::time_point m_nextByteAt{};
    Clock::time_point m_start{};
    std::optional<Clock::time_point> m_restartingUntil;
    Clock::time_point m_receivedUntil{};  // when the last received byte would have arrived
};

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("fx4-sim");
    QCoreApplication::setApplicationVersion(FX4_VERSION);
    const Options options = ParseOptions(app);

    if (pipe(g_signalPipe) != 0)
        Fail("cannot create the signal pipe");
    fcntl(g_signalPipe[0], F_SETFD, FD_CLOEXEC);
    fcntl(g_signalPipe[1], F_SETFD, FD_CLOEXEC);
    fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);

    PtyUnit unit(options);
    if (options.tcpPort >= 0)
        unit.OpenServer();
    else
        unit.OpenLine();
    unit.OpenAnnouncer();
    return unit.Run();
}
