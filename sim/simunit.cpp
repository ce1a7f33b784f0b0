// One simulated unit on its line: receiving, answering, pacing, the adapter's hold, faults, state.
#include "simunit.h"

#include <QByteArray>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

QByteArray Hex(const Bytes &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size())).toHex(' ').toUpper();
}

bool MakeRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

// After a hang-up, how long the other side is given to take the last reply.
constexpr auto kTcpLinger = std::chrono::milliseconds(50);
constexpr auto kPtySettle = std::chrono::milliseconds(50);
constexpr auto kPtyGiveUp = std::chrono::seconds(1);
constexpr auto kPtyDrainCheck = std::chrono::milliseconds(2);

}  // namespace

SimUnit::SimUnit(int number, UnitOptions options, SimLoop &loop)
    : m_number(number), m_opt(std::move(options)), m_loop(loop), m_sim(m_opt.address, m_opt.identity)
{
    m_random.seed(m_opt.seeded ? m_opt.seed : std::random_device{}());
    m_byteTime = m_opt.baud > 0 ? std::chrono::nanoseconds(10'000'000'000LL / m_opt.baud) : std::chrono::nanoseconds(0);
    m_hold = std::chrono::milliseconds(m_opt.adapterHoldMs);
}

SimUnit::~SimUnit()
{
    if (m_slave >= 0)
        close(m_slave);
    if (m_master >= 0) {
        m_loop.Unwatch(m_master);
        close(m_master);
    }
    if (m_listen >= 0) {
        m_loop.Unwatch(m_listen);
        close(m_listen);
    }
}

bool SimUnit::Prepare(std::string *error)
{
    if (!m_opt.stateFile.isEmpty() && !LoadState(error))
        return false;
    if (m_opt.locked)
        m_sim.Lock(m_opt.password);
    m_sim.SetCorruptDownload(m_opt.corruptDownload);
    m_savedRevision = m_sim.Revision();
    if (m_opt.locked)
        SaveState();
    if (!m_opt.logFile.isEmpty()) {
        m_log.setFileName(m_opt.logFile);
        if (!m_log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            *error = "cannot open the log file " + m_opt.logFile.toStdString();
            return false;
        }
    }
    return true;
}

bool SimUnit::Listen(const std::string &bindAddress, uint16_t port, std::string *error)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    if (inet_pton(AF_INET, bindAddress.c_str(), &sa.sin_addr) != 1) {
        *error = "--bind needs an IPv4 address";
        return false;
    }
    m_listen = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    if (m_listen < 0 || setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || ::bind(m_listen, reinterpret_cast<sockaddr *>(&sa), sizeof sa) != 0 || listen(m_listen, 4) != 0) {
        *error = "cannot listen on TCP port " + std::to_string(port) + ": " + std::strerror(errno);
        StopListening();
        return false;
    }
    socklen_t len = sizeof sa;
    getsockname(m_listen, reinterpret_cast<sockaddr *>(&sa), &len);
    m_tcpPort = ntohs(sa.sin_port);
    m_isTcp = true;
    m_device = bindAddress + ":" + std::to_string(m_tcpPort);
    return true;
}

void SimUnit::StopListening()
{
    if (m_listen >= 0) {
        m_loop.Unwatch(m_listen);
        close(m_listen);
    }
    m_listen = -1;
}

// Creates the pseudo-terminal, raw on both sides before anyone else can open it, and keeps a
// slave descriptor of its own so that the other side may close and reopen at will.
bool SimUnit::OpenPty(const QString &link, std::string *error)
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        *error = "cannot create a pseudo-terminal";
        return false;
    }
    const char *name = ptsname(m_master);
    if (!name) {
        *error = "cannot name the pseudo-terminal";
        return false;
    }
    m_device = name;
    if (!MakeRaw(m_master)) {
        *error = "cannot set the terminal to raw mode";
        return false;
    }
    m_slave = open(m_device.c_str(), O_RDWR | O_NOCTTY);
    if (m_slave < 0 || !MakeRaw(m_slave)) {
        *error = "cannot open the pseudo-terminal's own side";
        return false;
    }
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);

    if (!link.isEmpty()) {
        const QByteArray path = QFile::encodeName(link);
        struct stat st {};
        if (lstat(path.constData(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                *error = "the --link path exists and is not a symbolic link";
                return false;
            }
            unlink(path.constData());
        }
        if (symlink(m_device.c_str(), path.constData()) != 0) {
            *error = "cannot create the --link symbolic link";
            return false;
        }
        m_link = link;
        m_linked = true;
    }
    return true;
}

std::string SimUnit::Announcement() const
{
    return "FX4 unit " + std::to_string(m_opt.address) + (m_isTcp ? " tcp " + m_device : "");
}

void SimUnit::Start(Clock::time_point now)
{
    m_start = now;
    m_hangupPending = m_opt.hangupAfter == 0 && !m_isTcp;
    if (m_listen >= 0)
        m_loop.Watch(m_listen, EPOLLIN, [this](uint32_t) { Accept(); });
    if (m_master >= 0)
        m_loop.Watch(m_master, EPOLLIN, [this](uint32_t events) { OnLineEvent(events); });
}

// One client at a time: a connection while another is served is closed at once. A client that
// closed its end just before the next one connected is seen off first: both events may arrive in
// one wait, and the new connection must not be refused for a client that has already gone.
void SimUnit::Accept()
{
    const int fd = accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    for (int i = 0; m_isTcp && m_master >= 0 && i < 64; ++i) {
        pollfd p{m_master, POLLIN | POLLRDHUP, 0};
        if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)))
            break;
        OnLineEvent(EPOLLIN);  // reads what it left, and drops it at its end
    }
    if (m_master >= 0 || m_closing) {
        close(fd);
        return;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_master = fd;
    m_assembler.Clear();
    m_out.clear();
    m_adapter.clear();
    m_wire.clear();
    m_wireBlocked = false;
    m_hangupPending = m_opt.hangupAfter == 0;
    m_loop.Watch(m_master, EPOLLIN, [this](uint32_t events) { OnLineEvent(events); });
}

void SimUnit::DropClient()
{
    m_loop.Unwatch(m_master);
    close(m_master);
    m_master = -1;
    m_assembler.Clear();
    m_out.clear();
    m_adapter.clear();
    m_wire.clear();
    m_wireBlocked = false;
}

void SimUnit::OnLineEvent(uint32_t events)
{
    if ((events & EPOLLOUT) && m_wireBlocked) {
        m_wireBlocked = false;
        m_loop.Modify(m_master, EPOLLIN);
        WriteWire();
    }
    if (m_master < 0 || !(events & (EPOLLIN | EPOLLHUP | EPOLLERR)))
        return;
    uint8_t buffer[4096];
    const ssize_t n = read(m_master, buffer, sizeof buffer);
    if (n > 0) {
        Received(std::span<const uint8_t>(buffer, std::size_t(n)));
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        if (m_isTcp)
            DropClient();  // the client left: wait for the next one
        else
            FinishLine();  // the line is gone
    }
}

void SimUnit::Received(std::span<const uint8_t> bytes)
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
void SimUnit::MaybeNoise()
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
void SimUnit::NotBefore(Clock::time_point t)
{
    if (m_out.empty() && m_nextByteAt < t)
        m_nextByteAt = t;
}

void SimUnit::Queue(const Bytes &bytes)
{
    const auto now = Clock::now();
    if (m_out.empty() && m_nextByteAt < now)
        m_nextByteAt = now;
    m_out.insert(m_out.end(), bytes.begin(), bytes.end());
}

// Moves every byte whose ten bit times have passed off the line: into the adapter when it holds
// replies (passed on when its buffer is full or its timer has run out), otherwise onto the wire.
void SimUnit::Pump(Clock::time_point now)
{
    while (!m_out.empty() && m_nextByteAt + m_byteTime <= now) {
        const auto arrived = m_nextByteAt + m_byteTime;
        m_nextByteAt = arrived;
        const uint8_t b = m_out.front();
        m_out.pop_front();
        if (m_hold.count() == 0) {
            m_wire.push_back(b);
            continue;
        }
        // Taken in order of arrival even when this wake-up came late: a byte that arrives
        // after the timer ran out goes in the next batch, as it would have on time.
        if (!m_adapter.empty() && arrived > m_holdUntil) {
            m_wire.insert(m_wire.end(), m_adapter.begin(), m_adapter.end());
            m_adapter.clear();
        }
        if (m_adapter.empty())
            m_holdUntil = arrived + m_hold;
        m_adapter.push_back(b);
        if (m_adapter.size() >= std::size_t(fx4::sim::kAdapterBufferBytes)) {
            m_wire.insert(m_wire.end(), m_adapter.begin(), m_adapter.end());
            m_adapter.clear();
        }
    }
    if (!m_adapter.empty() && m_holdUntil <= now) {
        m_wire.insert(m_wire.end(), m_adapter.begin(), m_adapter.end());
        m_adapter.clear();
    }
    if (!m_wireBlocked)
        WriteWire();
}

void SimUnit::WriteWire()
{
    while (!m_wire.empty() && m_master >= 0) {
        uint8_t chunk[4096];
        const std::size_t n = std::min(m_wire.size(), sizeof chunk);
        std::copy_n(m_wire.begin(), n, chunk);
        const ssize_t written = write(m_master, chunk, n);
        if (written > 0) {
            m_wire.erase(m_wire.begin(), m_wire.begin() + written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN) {
            // The line's buffer is full: go on once it drains.
            m_wireBlocked = true;
            m_loop.Modify(m_master, EPOLLIN | EPOLLOUT);
            return;
        }
        m_wire.clear();  // the other side is gone; reading will tell
    }
}

void SimUnit::Tick(Clock::time_point now)
{
    if (m_finished)
        return;
    if (m_master >= 0)
        Pump(now);
    const bool drained = m_out.empty() && m_adapter.empty() && m_wire.empty();
    if (m_hangupPending && !m_closing && (drained || m_master < 0))
        BeginHangup(now);
    if (!m_closing)
        return;
    if (m_isTcp) {
        if (now >= m_closeGiveUp)
            FinishLine();
        return;
    }
    // The pseudo-terminal hands written bytes to the reading side a moment later, so an empty
    // queue counts only after a short settling time.
    int queued = 0;
    if (now >= m_closeGiveUp || (now >= m_closeSettled && ioctl(m_slave, FIONREAD, &queued) == 0 && queued == 0))
        FinishLine();
    else if (now >= m_closeSettled)
        m_closeSettled = now + kPtyDrainCheck;
}

// Closing throws away whatever the other side has not read yet, so first give it time to take
// the last reply.
void SimUnit::BeginHangup(Clock::time_point now)
{
    m_closing = true;
    if (m_isTcp) {
        // No one else gets through from now on; whatever was written still reaches the client
        // after an orderly shutdown.
        StopListening();
        if (m_master >= 0)
            shutdown(m_master, SHUT_WR);
        m_closeGiveUp = now + kTcpLinger;
        return;
    }
    m_closeSettled = now + kPtySettle;
    m_closeGiveUp = now + kPtyGiveUp;
}

SimUnit::Clock::time_point SimUnit::NextDeadline() const
{
    Clock::time_point t = Clock::time_point::max();
    if (m_finished)
        return t;
    if (m_closing)
        return m_isTcp ? m_closeGiveUp : std::min(m_closeGiveUp, m_closeSettled);
    if (m_master >= 0 && !m_wireBlocked) {
        if (!m_out.empty())
            t = std::min(t, m_nextByteAt + m_byteTime);
        if (!m_adapter.empty())
            t = std::min(t, m_holdUntil);
    }
    return t;
}

// The unit closes its line for good: the other side sees the hang-up; a TCP unit no longer
// accepts connections.
void SimUnit::FinishLine()
{
    if (m_linked) {
        const QByteArray path = QFile::encodeName(m_link);
        char target[4096];
        const ssize_t n = readlink(path.constData(), target, sizeof target - 1);
        if (n > 0 && std::string(target, std::size_t(n)) == m_device)
            unlink(path.constData());
        m_linked = false;
    }
    // Closing the master hangs up whoever holds the other side.
    if (m_slave >= 0)
        close(m_slave);
    m_slave = -1;
    if (m_master >= 0) {
        m_loop.Unwatch(m_master);
        close(m_master);
    }
    m_master = -1;
    StopListening();
    m_closing = false;
    m_finished = true;
}

void SimUnit::Shutdown()
{
    SaveState();
    FinishLine();
}

void SimUnit::Log(char direction, const Bytes &frame)
{
    if (!m_log.isOpen())
        return;
    m_log.write(QByteArray(1, direction) + ' ' + Hex(frame) + '\n');
    m_log.flush();
}

bool SimUnit::LoadState(std::string *error)
{
    QFile f(m_opt.stateFile);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "cannot read the state file " + m_opt.stateFile.toStdString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (!m_sim.LoadState(std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                  std::size_t(bytes.size())))) {
        *error = "the state file " + m_opt.stateFile.toStdString() + " is not one this simulator wrote";
        return false;
    }
    return true;
}

// Written to a temporary file and renamed over the old one, so a crash never leaves half a state.
void SimUnit::SaveState()
{
    m_savedRevision = m_sim.Revision();
    if (m_opt.stateFile.isEmpty())
        return;
    const Bytes s = m_sim.SaveState();
    QSaveFile f(m_opt.stateFile);
    if (!f.open(QIODevice::WriteOnly)
        || f.write(reinterpret_cast<const char *>(s.data()), qint64(s.size())) != qint64(s.size()) || !f.commit())
        std::fprintf(stderr, "fx4-sim: unit %d: cannot save the state file %s\n", m_number, qPrintable(m_opt.stateFile));
}
