// Benchmarks of the simulator: the editor's read-out over a serial line with and without a USB
// adapter's hold, and a venue of units in one fx4-sim process keeping each its own line time.
#include "lcmd.h"
#include "commands.h"
#include "codes.h"
#include "lunitsession.h"
#include "simfixture.h"
#include "simframeassembler.h"
#include "simvenue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr double kBitsPerByte = 10.0;  // 8N1
constexpr double kBaud = 9600.0;

// The session's read-out over a pseudo-terminal, from the probe leaving to the model read, with
// the simulated unit at 9600 baud in both directions. Argument: the adapter's hold in ms (0: none;
// 1: what a driver in low-latency mode leaves; 16: the common default latency timer).
void BM_ReadOutAdapterHold(benchmark::State &state)
{
    const int holdMs = int(state.range(0));
    double seconds = 0, exchanges = 0, unitBytes = 0, editorBytes = 0;
    for (auto _ : state) {
        QStringList options{QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--pace-received")};
        if (holdMs > 0)
            options << QStringLiteral("--adapter-hold") << QString::number(holdMs);
        SimProcess sim(options);
        if (!sim.Ok()) {
            state.SkipWithError("fx4-sim did not start");
            return;
        }
        LUnitSession s;
        s.SetEnterProgramFolder(false);
        s.SetPreferredPorts({sim.Device()});
        s.SetSystemPortSource([] { return QStringList(); });
        QElapsedTimer clock;
        qint64 readNs = -1;
        qint64 sent = 0, received = 0, frames = 0;
        QObject::connect(&s, &LUnitSession::frameSent, [&](const QByteArray &f) {
            if (!clock.isValid())
                clock.start();
            if (readNs < 0) {
                sent += f.size();
                ++frames;
            }
        });
        QObject::connect(&s, &LUnitSession::frameHandled, [&](const QByteArray &f) {
            if (readNs < 0)
                received += f.size();
        });
        QEventLoop loop;
        QObject::connect(&s, &LUnitSession::modelChanged, [&] {
            readNs = clock.nsecsElapsed();
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        s.ConnectClicked();
        loop.exec();
        if (readNs < 0) {
            state.SkipWithError("no read-out");
            return;
        }
        state.SetIterationTime(double(readNs) / 1e9);
        seconds += double(readNs) / 1e9;
        exchanges += double(frames);
        unitBytes += double(received);
        editorBytes += double(sent);
        s.Shutdown();
    }
    const double n = double(state.iterations());
    const double line = (unitBytes + editorBytes) / n * kBitsPerByte / kBaud;
    state.counters["exchanges"] = exchanges / n;
    state.counters["line_s_both_ways"] = line;
    state.counters["ratio_to_line"] = seconds / n / line;
    state.counters["ms_over_line_per_exchange"] = (seconds / n - line) * 1000.0 / (exchanges / n);
}
BENCHMARK(BM_ReadOutAdapterHold)->Arg(0)->Arg(1)->Arg(16)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

// A stop-and-wait client of one unit, driven by the benchmark's poll loop: the requests of a
// read-out, each sent once the answer to the one before is complete.
class VenueClient {
public:
    VenueClient(quint16 port, const std::vector<Bytes> &requests) : m_requests(requests)
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr *>(&sa), sizeof sa) != 0) {
            close(m_fd);
            m_fd = -1;
        }
        const int on = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~VenueClient()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    int Fd() const { return m_fd; }
    bool Done() const { return m_next >= m_requests.size() && !m_waiting; }
    double Seconds() const { return std::chrono::duration<double>(m_end - m_start).count(); }
    double LineSeconds() const { return double(m_bytes) * kBitsPerByte / kBaud; }

    void Start()
    {
        m_start = std::chrono::steady_clock::now();
        SendNext();
    }
    // Reads what arrived; false when the unit closed the line.
    bool OnReadable()
    {
        uint8_t b[512];
        const ssize_t n = recv(m_fd, b, sizeof b, 0);
        if (n <= 0)
            return false;
        m_assembler.Feed(std::span<const uint8_t>(b, std::size_t(n)));
        while (auto f = m_assembler.Next()) {
            m_bytes += f->size();
            m_waiting = false;
            SendNext();
        }
        return true;
    }

private:
    void SendNext()
    {
        if (m_next >= m_requests.size()) {
            m_end = std::chrono::steady_clock::now();
            return;
        }
        const Bytes &r = m_requests[m_next++];
        m_bytes += r.size();
        m_waiting = true;
        [[maybe_unused]] const auto n = send(m_fd, r.data(), r.size(), 0);
    }

    int m_fd = -1;
    const std::vector<Bytes> &m_requests;
    std::size_t m_next = 0;
    bool m_waiting = false;
    std::size_t m_bytes = 0;
    SimFrameAssembler m_assembler;
    std::chrono::steady_clock::time_point m_start, m_end;
};

// The requests of the editor's read-out: probe, identity, lock status, preset list, current slot,
// sixteen names and seven packets of the current settings.
std::vector<Bytes> ReadOutRequests()
{
    std::vector<Bytes> r;
    r.push_back(BuildFrame(CM_MCS_CMD(1, fx4::code::Probe)));
    r.push_back(BuildFrame(CM_MCS_CMD(1, fx4::code::Identity)));
    r.push_back(BuildFrame(CM_MCS_CMD(1, fx4::code::LockStatus)));
    r.push_back(BuildFrame(CM_MCS_CMD(1, fx4::code::PresetList)));
    r.push_back(BuildFrame(CM_MCS_CMD(1, fx4::code::CurrentSlot)));
    for (uint8_t i = 0; i < 16; ++i)
        r.push_back(BuildFrame(CM_MCS_CMD(1, fx4::code::Name, i)));
    for (uint8_t p = 0; p < 7; ++p)
        r.push_back(BuildFrame(CM_MCS_CMD(1, fx4::code::CurrentPacket, p)));
    return r;
}

// Jiffies of user and system time of a process, and its thread count.
std::pair<double, int> CpuSecondsAndThreads(pid_t pid)
{
    double cpu = 0;
    int threads = 0;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // Fields from the state on: utime is the 12th, stime the 13th, num_threads the 18th.
        if (f.size() > 17) {
            cpu = (f[11].toDouble() + f[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
            threads = f[17].toInt();
        }
    }
    return {cpu, threads};
}

// Peak resident memory of a process, in kB.
double PeakResidentKb(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Every unit of a venue read out at once over loopback TCP, each unit's line at 9600 baud both
// ways; the clients run in this thread. Figures: the slowest and the mean unit against its own
// line time, and the simulator's CPU time, threads and peak memory. Argument: the number of units.
void BM_VenueReadOut(benchmark::State &state)
{
    const int units = int(state.range(0));
    const std::vector<Bytes> requests = ReadOutRequests();
    double worst = 0, meanRatio = 0, cpu = 0, wall = 0, peakKb = 0;
    int threads = 0;
    for (auto _ : state) {
        SimVenue venue(units, {QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--pace-received")});
        if (!venue.Ok()) {
            state.SkipWithError("fx4-sim did not start");
            return;
        }
        std::vector<std::unique_ptr<VenueClient>> clients;
        for (int k = 1; k <= units; ++k) {
            clients.push_back(std::make_unique<VenueClient>(venue.Port(k), requests));
            if (clients.back()->Fd() < 0) {
                state.SkipWithError("cannot connect");
                return;
            }
        }
        const auto cpuBefore = CpuSecondsAndThreads(venue.Pid());
        const auto start = std::chrono::steady_clock::now();
        for (auto &c : clients)
            c->Start();
        std::vector<pollfd> fds;
        for (;;) {
            fds.clear();
            for (auto &c : clients)
                if (!c->Done())
                    fds.push_back({c->Fd(), POLLIN, 0});
            if (fds.empty())
                break;
            if (poll(fds.data(), fds.size(), 10000) <= 0) {
                state.SkipWithError("a unit stopped answering");
                return;
            }
            for (const pollfd &p : fds) {
                if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                for (auto &c : clients)
                    if (c->Fd() == p.fd && !c->OnReadable()) {
                        state.SkipWithError("a unit closed its line");
                        return;
                    }
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto cpuAfter = CpuSecondsAndThreads(venue.Pid());
        peakKb = std::max(peakKb, PeakResidentKb(venue.Pid()));
        state.SetIterationTime(seconds);
        wall += seconds;
        double w = 0, sum = 0;
        for (auto &c : clients) {
            const double ratio = c->Seconds() / c->LineSeconds();
            w = std::max(w, ratio);
            sum += ratio;
        }
        worst = std::max(worst, w);
        meanRatio += sum / units;
        cpu += cpuAfter.first - cpuBefore.first;
        threads = std::max(threads, cpuAfter.second);
    }
    const double n = double(state.iterations());
    state.counters["worst_unit_ratio"] = worst;
    state.counters["mean_unit_ratio"] = meanRatio / n;
    state.counters["sim_cpu_s"] = cpu / n;
    state.counters["sim_cpu_share"] = cpu / wall;
    state.counters["sim_threads"] = threads;
    state.counters["sim_peak_rss_kb"] = peakKb;
}
BENCHMARK(BM_VenueReadOut)->Arg(1)->Arg(10)->Arg(50)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
