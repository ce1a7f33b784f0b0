// Benchmarks: whole-unit backup (upload) and restore (download) of 16 stored presets against
// fx4-sim at 9600 baud with both directions paced, measured against the line time of the bytes
// the session exchanged.
#include "commands.h"
#include "lunitsession.h"
#include "presetfiles.h"
#include "simfixture.h"
#include "unitsimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Ten line bits per byte (start, eight data, stop). For example, 96 bytes take 96 × 10 / 9600 =
// 0.1 s of line time.
constexpr double kBitsPerByte = 10.0;  // 8N1
constexpr double kBaud = 9600.0;
// This value is passed to the simulator as its reset time. The restore benchmark also waits this
// long plus 200 ms (300 ms in all) before it reconnects.
constexpr int kResetMs = 100;

// A simulator memory with all sixteen user slots stored, each under its own name.
QByteArray SixteenPresetState()
{
    UnitSimulator unit;
    // Pass u sets gain 20+u and the name "Bench" plus 'A'+u and a space, with the rest of the 14
    // bytes zero-filled. It then stores with argument 4+u, so the arguments run from 4 to 19.
    for (uint8_t u = 0; u < 16; ++u) {
        unit.Handle(CM_MCS_GAIN(1, 0, 0, uint8_t(20 + u)));
        uint8_t name[14] = {'B', 'e', 'n', 'c', 'h', uint8_t('A' + u), ' '};
        unit.Handle(CM_MCS_PRESETNAME(1, name));
        unit.Handle(CM_MCS_CMD(1, fx4::code::Store, uint8_t(4 + u)));
    }
    const Bytes s = unit.SaveState();
    return QByteArray(reinterpret_cast<const char *>(s.data()), qsizetype(s.size()));
}

// Runs the event loop until done() or ms pass.
bool Await(const std::function<bool()> &done, int ms)
{
    QEventLoop loop;
    QTimer poll;
    // The 1 ms poll quits the loop once done() holds, and the single shot quits it after ms either
    // way. The result is re-read afterwards, so a timeout returns false unless done() became true.
    // With a done() that never holds, this is an event-processing sleep.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    poll.start(1);
    // If done() already holds, the loop is never entered.
    if (!done())
        loop.exec();
    return done();
}

// The paced simulator and one session on it; reconnects after each restore.
struct Bench {
    QTemporaryDir dir;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<LUnitSession> session;
    // These are byte totals of frames sent and handled while counting. They are reset by
    // StartCounting.
    qint64 sent = 0, received = 0;
    bool counting = false;
    // Per exchange while counting: bytes of the request, of the reply, and when the reply was handled.
    QElapsedTimer clock;
    std::vector<qint64> requestBytes, replyBytes, handledNs;

    void StartCounting()
    {
        sent = received = 0;
        requestBytes.clear();
        replyBytes.clear();
        handledNs.clear();
        clock.start();
        counting = true;
    }

    // Time of each exchange (from the previous reply, or the start, to its own reply) minus the
    // line time of its request and reply: what the editor, the machine and the simulator add.
    std::vector<double> ExcessMs() const
    {
        std::vector<double> out;
        // Only complete pairs count. A request whose reply has not been handled is dropped.
        const std::size_t n = std::min(requestBytes.size(), std::min(replyBytes.size(), handledNs.size()));
        for (std::size_t i = 0; i < n; ++i) {
            // The first exchange is timed from clock.start() in StartCounting. For example,
            // replies handled at 50 ms and 80 ms give 30 ms. An 8-byte request and a 20-byte reply
            // take 28 × 10 / 9600 s, about 29.17 ms, so the excess is about 0.83 ms.
            const double took = double(handledNs[i] - (i ? handledNs[i - 1] : 0)) / 1e6;
            const double line = double(requestBytes[i] + replyBytes[i]) * kBitsPerByte / kBaud * 1e3;
            out.push_back(took - line);
        }
        return out;
    }

    bool Start()
    {
        const QString state = dir.filePath(QStringLiteral("unit.state"));
        QFile f(state);
        // The state file must exist before the simulator starts, since it is read through --state.
        if (!f.open(QIODevice::WriteOnly) || f.write(SixteenPresetState()) < 0)
            return false;
        f.close();
        sim = std::make_unique<SimProcess>(QStringList{"--baud", "9600", "--pace-received", "--reset-time",
                                                       QString::number(kResetMs), "--state", state});
        return sim->Ok() && Connect();
    }

    bool Connect()
    {
        // The old session is destroyed before the new one is built. That also drops its
        // connections, whose lambdas capture this.
        session.reset();
        session = std::make_unique<LUnitSession>();
        LUnitSession &s = *session;
        s.SetEnterProgramFolder(false);
        s.SetPreferredPorts({sim->Device()});
        // The system port source yields no ports. The simulator's device is the only port given
        // through the preferred list.
        s.SetSystemPortSource([] { return QStringList(); });
        // Bytes are recorded only between StartCounting and the benchmark clearing counting, so
        // read-out traffic is excluded.
        QObject::connect(&s, &LUnitSession::frameSent, [this](const QByteArray &f) {
            if (!counting)
                return;
            sent += f.size();
            requestBytes.push_back(f.size());
        });
        QObject::connect(&s, &LUnitSession::frameHandled, [this](const QByteArray &f) {
            if (!counting)
                return;
            received += f.size();
            replyBytes.push_back(f.size());
            handledNs.push_back(clock.nsecsElapsed());
        });
        bool readOut = false;
        QObject::connect(&s, &LUnitSession::modelChanged, [&] { readOut = true; });
        s.ConnectClicked();
        const bool ok = Await([&] { return readOut; }, 20000);
        // This connection captures the local readOut by reference. It must be cut before
        // returning, or a later modelChanged would write to a dead stack slot.
        QObject::disconnect(&s, &LUnitSession::modelChanged, nullptr, nullptr);
        return ok;
    }
};

Bench &Shared()
{
    // Both benchmarks share this function-local static, so the simulator and its session persist
    // from one benchmark to the next. The static outlives main's QCoreApplication, which is why
    // main resets the members first.
    static Bench b;
    return b;
}

// Median and 90th percentile of the per-exchange excess, and the number of exchanges.
void ReportExcess(benchmark::State &state, std::vector<double> excess)
{
    if (excess.empty())
        return;
    std::sort(excess.begin(), excess.end());
    state.counters["exchanges"] = double(excess.size());
    // The median is at index size/2 and the 90th percentile at size*9/10. For example, 30
    // exchanges give indices 15 and 27.
    state.counters["excess_median_ms"] = excess[excess.size() / 2];
    state.counters["excess_p90_ms"] = excess[excess.size() * 9 / 10];
}

void Report(benchmark::State &state, double seconds, double sent, double received)
{
    const double n = double(state.iterations());
    // The totals cover all iterations, and the per-iteration counters divide by n. For example, 3
    // iterations with 3000 bytes sent and 30000 received give lineBoth = 34.375 s and line_s of
    // about 11.46 s. The ratios compare total measured seconds with line time, counting either
    // both directions or only the bytes received.
    const double lineBoth = (sent + received) * kBitsPerByte / kBaud;
    const double lineUnit = received * kBitsPerByte / kBaud;
    state.counters["bytes_sent"] = sent / n;
    state.counters["bytes_received"] = received / n;
    state.counters["line_s"] = lineBoth / n;
    state.counters["ratio"] = seconds / lineBoth;
    state.counters["ratio_unit_bytes"] = seconds / lineUnit;
}

void BM_Backup16(benchmark::State &state)
{
    Bench &b = Shared();
    // The simulator is started only on first use. A benchmark that runs later reuses it.
    if (!b.sim && !b.Start()) {
        state.SkipWithError("no simulator or no read-out");
        return;
    }
    double seconds = 0, sent = 0, received = 0;
    std::vector<double> excess;
    for (auto _ : state) {
        LUnitSession &s = *b.session;
        bool finished = false;
        // A new connection is made each iteration and removed through its handle c. Only a
        // completed upload chain sets finished.
        const auto c = QObject::connect(&s, &LUnitSession::chainFinished, [&](const fx4::ChainOutcome &o) {
            finished = o.chain == fx4::ChainKind::Upload && o.Done();
        });
        b.StartCounting();
        QElapsedTimer clock;
        clock.start();
        const bool started = s.StartUpload();
        const bool done = started && Await([&] { return finished; }, 60000);
        const double t = double(clock.nsecsElapsed()) / 1e9;
        // Counting stops before any early return, so the replies of a failed chain are not
        // recorded.
        b.counting = false;
        QObject::disconnect(c);
        if (!done) {
            state.SkipWithError("the upload did not finish");
            return;
        }
        int stored = 0;
        // Any non-zero entry counts as stored. The seeded state should give exactly 16.
        for (uint8_t f : s.UploadedSlots())
            stored += f ? 1 : 0;
        if (stored != 16) {
            state.SkipWithError("the unit does not hold 16 presets");
            return;
        }
        // Manual time reports only the upload span, without the counting setup.
        state.SetIterationTime(t);
        seconds += t;
        sent += double(b.sent);
        received += double(b.received);
        const auto e = b.ExcessMs();
        excess.insert(excess.end(), e.begin(), e.end());
    }
    Report(state, seconds, sent, received);
    ReportExcess(state, excess);
}
BENCHMARK(BM_Backup16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Restore16(benchmark::State &state)
{
    Bench &b = Shared();
    if (!b.sim && !b.Start()) {
        state.SkipWithError("no simulator or no read-out");
        return;
    }
    double seconds = 0, sent = 0, received = 0;
    std::vector<double> excess;
    for (auto _ : state) {
        // The file to restore: what the unit holds now.
        LUnitSession *s = b.session.get();
        bool uploaded = false;
        auto c = QObject::connect(s, &LUnitSession::chainFinished, [&](const fx4::ChainOutcome &o) {
            uploaded = o.chain == fx4::ChainKind::Upload && o.Done();
        });
        // This upload runs before StartCounting, so neither its bytes nor its time enter the
        // results.
        if (!s->StartUpload() || !Await([&] { return uploaded; }, 60000)) {
            state.SkipWithError("the upload for the file did not finish");
            return;
        }
        QObject::disconnect(c);
        const fx4::LUnitFile file = s->UploadedUnit();

        bool finished = false;
        c = QObject::connect(s, &LUnitSession::chainFinished, [&](const fx4::ChainOutcome &o) {
            finished = o.chain == fx4::ChainKind::Download && o.Done();
        });
        b.StartCounting();
        QElapsedTimer clock;
        clock.start();
        const bool started = s->StartDownload(file);
        const bool done = started && Await([&] { return finished; }, 60000);
        const double t = double(clock.nsecsElapsed()) / 1e9;
        b.counting = false;
        QObject::disconnect(c);
        if (!done) {
            state.SkipWithError("the download did not finish");
            return;
        }
        state.SetIterationTime(t);
        seconds += t;
        sent += double(b.sent);
        received += double(b.received);
        const auto e = b.ExcessMs();
        excess.insert(excess.end(), e.begin(), e.end());

        // Not timed: the unit restarts, then a new session reads it out.
        state.PauseTiming();
        // The restore ends with the unit restarting. The code waits up to 5 s for the session to
        // go offline, then for the unit's reset time plus a margin.
        Await([&] { return !s->IsOnline(); }, 5000);
        Await([] { return false; }, kResetMs + 200);
        // Connect replaces the session, which leaves s dangling. The next iteration fetches it
        // again from b.session.
        const bool again = b.Connect();
        state.ResumeTiming();
        if (!again) {
            state.SkipWithError("no read-out after the restart");
            return;
        }
    }
    Report(state, seconds, sent, received);
    ReportExcess(state, excess);
}
BENCHMARK(BM_Restore16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The session and the simulator are released while the QCoreApplication still exists, and the
    // session goes before the simulator it is attached to.
    Shared().session.reset();
    Shared().sim.reset();
    return 0;
}
