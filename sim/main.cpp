// fx4-sim: simulated units on pseudo-terminals or TCP ports, with line pacing, faults and frame logs,
// all served by one thread.
#include "simloop.h"
#include "simoptions.h"
#include "simunit.h"

#include "fx4version.h"

#include <QCoreApplication>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Units = std::vector<std::unique_ptr<SimUnit>>;

// Self-pipe for signals: the handler writes one byte to the write end, and the loop watches the
// read end, so SIGINT or SIGTERM ends serving between events instead of inside whatever the
// handler interrupted.
int g_signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char c = 1;
    // Only write(2) runs here, as a signal handler allows; its result is ignored because a full
    // pipe already holds a byte that wakes the loop.
    [[maybe_unused]] const auto n = write(g_signalPipe[1], &c, 1);
}

// Every startup error ends the process with exit status 2.
[[noreturn]] void Fail(const std::string &what)
{
    std::fprintf(stderr, "fx4-sim: %s\n", what.c_str());
    std::exit(2);
}

// Every unit keeps a few descriptors open (its line, its listener, its log).
void AllowDescriptors(std::size_t units)
{
    // Three descriptors per unit plus 32 for the rest of the process: 1000 units need 3032.
    // Nothing changes if the limit cannot be read or the soft limit already suffices.
    const rlim_t needed = rlim_t(units) * 3 + 32;
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur >= needed)
        return;
    // Only the soft limit is raised, and never past the hard limit.
    r.rlim_cur = std::min(needed, r.rlim_max);
    setrlimit(RLIMIT_NOFILE, &r);
}

// A given port: the units take PORT, PORT+1, ... or the simulator does not start. Port 0: a run
// of consecutive free ports from one the system picks, tried a few times; failing that, any free
// port for each unit (the lines printed say which).
void ListenAll(const Units &units, const SimOptions &o)
{
    std::string error;
    const auto stopAll = [&] {
        for (const auto &u : units)
            u->StopListening();
    };
    // A fixed port: unit i takes tcpPort + i, and any bind failure ends the program;
    // ParseSimOptions has already rejected runs past 65535.
    if (o.tcpPort > 0) {
        for (std::size_t i = 0; i < units.size(); ++i)
            if (!units[i]->Listen(o.bindAddress, uint16_t(o.tcpPort + int(i)), &error))
                Fail(error);
        return;
    }
    // Up to 40 tries: unit 0 takes a port the system picks, the others the ports after it; with
    // 40000 picked and 3 units, units 1 and 2 try 40001 and 40002.
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (!units[0]->Listen(o.bindAddress, 0, &error))
            Fail(error);
        const int first = units[0]->TcpPort();
        // A run that would pass 65535 counts as failed without any listen being tried.
        bool ok = first + int(units.size()) - 1 <= 65535;
        for (std::size_t i = 1; ok && i < units.size(); ++i)
            ok = units[i]->Listen(o.bindAddress, uint16_t(first + int(i)), &error);
        if (ok)
            return;
        // All listeners, unit 0's too, are released so the next try starts from a fresh
        // system-picked port.
        stopAll();
    }
    // After 40 failed runs each unit takes its own free port, not necessarily consecutive.
    for (const auto &u : units)
        if (!u->Listen(o.bindAddress, 0, &error))
            Fail(error);
}

// Without an announce address it stays off: no socket, Next returns max so it never shortens the
// loop's wait, and Tick does nothing.
class Announcer {
public:
    Announcer(const SimOptions &o)
    {
        if (o.announceAddress.empty())
            return;
        m_to.sin_family = AF_INET;
        m_to.sin_port = htons(o.announcePort);
        if (inet_pton(AF_INET, o.announceAddress.c_str(), &m_to.sin_addr) != 1)
            Fail("--announce needs an IPv4 address");
        m_udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_udp < 0)
            Fail("cannot open the UDP socket");
    }
    ~Announcer()
    {
        if (m_udp >= 0)
            close(m_udp);
    }
    bool On() const { return m_udp >= 0; }
    // m_next starts at the clock's epoch, so the first Tick sends at once.
    Clock::time_point Next() const { return m_udp >= 0 ? m_next : Clock::time_point::max(); }

    // One datagram per unit still serving, once a second.
    void Tick(const Units &units, Clock::time_point now)
    {
        if (m_udp < 0 || now < m_next)
            return;
        for (const auto &u : units) {
            if (u->Finished())
                continue;
            const std::string text = u->Announcement();
            // The result of sendto is ignored; a lost datagram is simply followed by the next one
            // a second later.
            sendto(m_udp, text.data(), text.size(), 0, reinterpret_cast<const sockaddr *>(&m_to), sizeof m_to);
        }
        // The next send is timed from this tick, so a late tick pushes all later ones back.
        m_next = now + std::chrono::seconds(1);
    }

private:
    int m_udp = -1;
    sockaddr_in m_to{};
    Clock::time_point m_next{};
};

}  // namespace

int main(int argc, char *argv[])
{
    // Qt serves only argument parsing here; all serving runs in SimLoop.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("fx4-sim");
    QCoreApplication::setApplicationVersion(FX4_VERSION);
    const SimOptions options = ParseSimOptions(app.arguments());

    if (pipe(g_signalPipe) != 0)
        Fail("cannot create the signal pipe");
    fcntl(g_signalPipe[0], F_SETFD, FD_CLOEXEC);
    fcntl(g_signalPipe[1], F_SETFD, FD_CLOEXEC);
    // A nonblocking write end keeps the signal handler from ever blocking on a full pipe.
    fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // With SIGPIPE ignored, writing to a peer that has gone returns an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);
    // Raised before any unit opens its descriptors.
    AllowDescriptors(options.units.size());

    SimLoop loop;
    if (!loop.Ok())
        Fail("cannot create the event loop");
    Units units;
    const bool several = options.units.size() > 1;
    // Units are numbered from 1 and prepared in order; the unit number prefixes an error only when
    // there are several.
    for (std::size_t i = 0; i < options.units.size(); ++i) {
        units.push_back(std::make_unique<SimUnit>(int(i + 1), options.units[i], loop));
        std::string error;
        if (!units.back()->Prepare(&error))
            Fail(several ? "unit " + std::to_string(i + 1) + ": " + error : error);
    }
    // Without --tcp the port is negative and each unit gets a pseudo-terminal.
    if (options.tcpPort >= 0) {
        ListenAll(units, options);
    } else {
        for (std::size_t i = 0; i < units.size(); ++i) {
            std::string error;
            if (!units[i]->OpenPty(options.link, &error))
                Fail(several ? "unit " + std::to_string(i + 1) + ": " + error : error);
        }
    }
    Announcer announcer(options);
    // One line per unit, flushed so a parent reading through a pipe gets them before serving
    // starts.
    for (const auto &u : units)
        std::printf("%s\n", u->Device().c_str());
    std::fflush(stdout);

    bool stop = false;
    // The signal byte is never read: setting stop is enough, as the loop then ends.
    loop.Watch(g_signalPipe[0], EPOLLIN, [&stop](uint32_t) { stop = true; });
    const auto start = Clock::now();
    for (const auto &u : units)
        u->Start(start);
    // Each turn announces, ticks every unit, and waits until the earliest deadline of an
    // announcement or a unit still serving.
    while (!stop) {
        const auto now = Clock::now();
        announcer.Tick(units, now);
        bool serving = false;
        Clock::time_point wakeAt = announcer.Next();
        for (const auto &u : units) {
            u->Tick(now);
            if (u->Finished())
                continue;
            serving = true;
            wakeAt = std::min(wakeAt, u->NextDeadline());
        }
        // Once every unit has finished (for example all hung up after --hangup-after), the program
        // exits.
        if (!serving)
            break;
        if (!loop.RunOnce(wakeAt))
            Fail("poll failed");
    }
    for (const auto &u : units)
        u->Shutdown();
    return 0;
}
