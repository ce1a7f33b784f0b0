// Link benchmarks: reply-to-next-frame turnaround over a pseudo-terminal and over loopback TCP, and
// frame assembly throughput.
#include "codes.h"
#include "lcommproc.h"
#include "lframeassembler.h"
#include "lnetproc.h"
#include "ptypeer.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Works on a copy, so sorting leaves the caller's samples in their order. It takes the nearest
// rank by rounding p·(n−1); with 5000 samples, p = 0.99 gives 0.99·4999 + 0.5 = 4949.51, so index
// 4949. Empty input gives 0.
double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// The peer writes a reply and times until the first byte of the link's next frame arrives.
// The link lives on its own owner thread, whose frame handler queues the next request the way
// the session does; that frame leaves once the handler has returned.
void BM_ReplyToNextFrame(benchmark::State &state)
{
    PtyPeer peer;
    if (!peer.IsOk()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    // The link is moved to the owner thread before that thread starts, so its slots and timers run
    // there and not in the benchmark thread.
    QThread owner;
    auto *link = new LCommProc;
    link->moveToThread(&owner);
    owner.start();
    bool opened = false;
    // The blocking queued call runs the lambda on the owner thread and waits for it to finish.
    // That is why capturing `opened` by reference is sound, and why the value is set before it is
    // read below.
    QMetaObject::invokeMethod(link, [&] {
        opened = link->Open(peer.SlavePath());
        link->SetReplyTimeout(5000);
        link->SetKeepAlivePaused(true);
        // With the link as context object, this handler runs on the owner thread. Every frame
        // received queues one Gain command, so each reply the peer writes brings exactly one more
        // frame.
        QObject::connect(link, &LLink::frameReceived, link, [link] {
            link->Send(ToQ(CmdFrame(fx4::code::Gain, {0, 0, 60})), true);
        });
        link->Send(ToQ(CmdFrame(fx4::code::Probe)), true);
    }, Qt::BlockingQueuedConnection);
    // The first ReadFrame takes the probe off the line, so every iteration starts with the link
    // waiting for a reply.
    if (!opened || !peer.ReadFrame(2000, false)) {
        state.SkipWithError("link did not open");
    } else {
        const Bytes reply = ReplyFrame(fx4::code::Ack);
        std::vector<double> samples;
        for (auto _ : state) {
            peer.Write(reply);
            // t0 is taken once Write has returned. The figure therefore spans the link's reading,
            // its handler and its sending, up to the next frame's first byte.
            const auto t0 = std::chrono::steady_clock::now();
            const auto next = peer.ReadFrame(2000, false);
            const auto t1 = std::chrono::steady_clock::now();
            if (!next) {
                state.SkipWithError("no next frame");
                break;
            }
            const double s = std::chrono::duration<double>(t1 - t0).count();
            // Samples are kept in microseconds for the counters, while SetIterationTime takes
            // seconds.
            samples.push_back(s * 1e6);
            state.SetIterationTime(s);
        }
        state.counters["p50_us"] = Percentile(samples, 0.50);
        state.counters["p99_us"] = Percentile(samples, 0.99);
        state.counters["max_us"] = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
    }
    // The link is deleted on its own thread, and only then is the thread stopped. The QThread must
    // have finished before it goes out of scope at the end of this function.
    QMetaObject::invokeMethod(link, [link] { delete link; }, Qt::BlockingQueuedConnection);
    owner.quit();
    owner.wait();
}
// Manual time reports only the measured turnaround, not the peer's writing. A fixed 5000
// iterations gives each run the same sample count for the percentiles.
BENCHMARK(BM_ReplyToNextFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

// The unit's end of a loopback TCP connection, read and written by the benchmark thread.
class TcpBenchPeer {
public:
    TcpBenchPeer()
    {
        // Binding with a zero port lets the system choose one, and getsockname reads it back. If
        // bind or listen fails, port stays 0, which the benchmark takes as no listener.
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof sa;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&sa), len) == 0 && ::listen(m_listen, 1) == 0) {
            ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&sa), &len);
            port = ntohs(sa.sin_port);
        }
    }
    ~TcpBenchPeer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        ::close(m_listen);
    }
    bool Accept(int ms)
    {
        // Returns false on timeout or a poll error. A failed accept leaves m_fd at −1 and also
        // returns false.
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return false;
        m_fd = ::accept(m_listen, nullptr, nullptr);
        const int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // Nagle off, as the link does
        return m_fd >= 0;
    }
    void Write(const Bytes &b) { [[maybe_unused]] const auto n = ::send(m_fd, b.data(), b.size(), 0); }
    // The next complete frame (by its length byte), or false within ms.
    bool ReadFrame(int ms)
    {
        for (;;) {
            // A frame is its length byte (index 4) plus 8 bytes, so a length of 3 means 11 bytes.
            // Only the first frame is dropped; bytes past it stay buffered for the next call.
            if (m_buf.size() >= 5 && m_buf.size() >= std::size_t(m_buf[4]) + 8) {
                m_buf.erase(m_buf.begin(), m_buf.begin() + std::ptrdiff_t(m_buf[4] + 8));
                return true;
            }
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, ms) <= 0)
                return false;
            uint8_t b[512];
            const ssize_t n = ::recv(m_fd, b, sizeof b, 0);
            // A zero return (peer closed) and an error both end the wait as no frame.
            if (n <= 0)
                return false;
            m_buf.insert(m_buf.end(), b, b + n);
        }
    }
    quint16 port = 0;

private:
    int m_listen = -1;
    int m_fd = -1;
    Bytes m_buf;
};

// The same turnaround over TCP: the peer writes a reply and times until the link's next frame
// has fully arrived.
void BM_ReplyToNextFrameTcp(benchmark::State &state)
{
    TcpBenchPeer peer;
    if (peer.port == 0) {
        state.SkipWithError("no loopback listener");
        return;
    }
    QThread owner;
    auto *link = new LNetProc;
    link->moveToThread(&owner);
    owner.start();
    bool opened = false;
    QMetaObject::invokeMethod(link, [&] {
        opened = link->Open(QStringLiteral("127.0.0.1"), peer.port);
        link->SetReplyTimeout(5000);
        link->SetKeepAlivePaused(true);
        QObject::connect(link, &LLink::frameReceived, link, [link] {
            link->Send(ToQ(CmdFrame(fx4::code::Gain, {0, 0, 60})), true);
        });
        link->Send(ToQ(CmdFrame(fx4::code::Probe)), true);
    }, Qt::BlockingQueuedConnection);
    // The link connects during Open, so Accept finds the pending connection. ReadFrame then
    // consumes the probe, as in the serial case.
    if (!opened || !peer.Accept(2000) || !peer.ReadFrame(2000)) {
        state.SkipWithError("link did not connect");
    } else {
        const Bytes reply = ReplyFrame(fx4::code::Ack);
        std::vector<double> samples;
        for (auto _ : state) {
            peer.Write(reply);
            const auto t0 = std::chrono::steady_clock::now();
            const bool next = peer.ReadFrame(2000);
            const auto t1 = std::chrono::steady_clock::now();
            if (!next) {
                state.SkipWithError("no next frame");
                break;
            }
            const double s = std::chrono::duration<double>(t1 - t0).count();
            samples.push_back(s * 1e6);
            state.SetIterationTime(s);
        }
        state.counters["p50_us"] = Percentile(samples, 0.50);
        state.counters["p99_us"] = Percentile(samples, 0.99);
        state.counters["max_us"] = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
    }
    QMetaObject::invokeMethod(link, [link] { delete link; }, Qt::BlockingQueuedConnection);
    owner.quit();
    owner.wait();
}
BENCHMARK(BM_ReplyToNextFrameTcp)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

// The stream holds 64 Param replies of 32 data bytes, each with a different first byte, and each
// followed by one stray byte. This makes the assembler both finish frames and skip noise.
void BM_AssembleFrames(benchmark::State &state)
{
    Bytes stream;
    Bytes data(32);
    for (int i = 0; i < 64; ++i) {
        data[0] = uint8_t(i);
        const Bytes f = ReplyFrame(fx4::code::Param, data);
        stream.insert(stream.end(), f.begin(), f.end());
        stream.push_back(0x55);  // a noise byte between frames
    }
    LFrameAssembler a;
    std::size_t frames = 0;
    for (auto _ : state) {
        for (uint8_t b : stream)
            frames += a.Feed(b);
        benchmark::DoNotOptimize(frames);
    }
    // Bytes processed per iteration turns the timing into a throughput figure.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_AssembleFrames);

}  // namespace

int main(int argc, char **argv)
{
    // The QCoreApplication exists before any benchmark runs, so the link threads and their event
    // loops have an application instance.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Arguments left over after the library has taken its own make the program stop with 1 before
    // any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
