// Benchmarks: probe to all controls shown against fx4-sim at 9600 baud (with the line time of the
// bytes exchanged), main window start-up, and resident memory once on line.
#include "fmain.h"
#include "limagediff.h"
#include "lunitcontrol.h"
#include "parametertable.h"
#include "lunitsession.h"
#include "simfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr double kBitsPerByte = 10.0;  // 8N1
constexpr double kBaud = 9600.0;

double ResidentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// One connection: from the probe leaving to the model shown in the window's controls.
void BM_ProbeToControlsShown(benchmark::State &state)
{
    double sentBytes = 0, receivedBytes = 0, seconds = 0;
    for (auto _ : state) {
        SimProcess sim({QStringLiteral("--baud"), QStringLiteral("9600")});
        if (!sim.Ok()) {
            state.SkipWithError("fx4-sim did not start");
            return;
        }
        TfmMain window;
        window.StartConnectTimer().stop();
        window.SetMessageSink([](const QString &) {});
        window.CreateSecondaryWindows();
        LUnitSession &s = window.Session();
        s.SetPreferredPorts({sim.Device()});
        s.SetSystemPortSource([] { return QStringList(); });
        QElapsedTimer clock;
        qint64 shownNs = -1;
        qint64 sent = 0, received = 0;
        QObject::connect(&s, &LUnitSession::frameSent, [&](const QByteArray &f) {
            if (!clock.isValid())
                clock.start();
            if (shownNs < 0)
                sent += f.size();
        });
        QObject::connect(&s, &LUnitSession::frameHandled, [&](const QByteArray &f) {
            if (shownNs < 0)
                received += f.size();
        });
        // Connected after the window's own handler, so this runs once ShowUnitModel has finished.
        // The main thread runs a real event loop meanwhile, as the editor does: a polling wait
        // would add its own sleep to every hand-over of a frame.
        QEventLoop loop;
        QObject::connect(&s, &LUnitSession::modelChanged, [&] {
            shownNs = clock.nsecsElapsed();
            loop.quit();
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        s.ConnectClicked();
        loop.exec();
        if (shownNs < 0) {
            state.SkipWithError("no read-out");
            return;
        }
        state.SetIterationTime(double(shownNs) / 1e9);
        seconds += double(shownNs) / 1e9;
        sentBytes += double(sent);
        receivedBytes += double(received);
        window.close();
    }
    const double n = double(state.iterations());
    const double lineAll = (sentBytes + receivedBytes) / n * kBitsPerByte / kBaud;
    const double lineUnit = receivedBytes / n * kBitsPerByte / kBaud;
    state.counters["bytes_sent"] = sentBytes / n;
    state.counters["bytes_received"] = receivedBytes / n;
    state.counters["line_s_both_ways"] = lineAll;
    state.counters["line_s_unit_bytes"] = lineUnit;
    state.counters["ratio_both_ways"] = seconds / n / lineAll;
    state.counters["ratio_unit_bytes"] = seconds / n / lineUnit;
    state.counters["rss_kb_online"] = ResidentKb();
}
BENCHMARK(BM_ProbeToControlsShown)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// The last step of a read-out on its own: copying the model into every control of the pages and
// recomputing the six response plots.
void BM_ShowUnitModel(benchmark::State &state)
{
    TfmMain window;
    window.StartConnectTimer().stop();
    for (auto _ : state)
        window.ShowUnitModel();
}
BENCHMARK(BM_ShowUnitModel)->Unit(benchmark::kMillisecond);

// Creating the main window and the secondary windows and showing the main window.
void BM_WindowStartUp(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TfmMain window;
        window.StartConnectTimer().stop();
        window.CreateSecondaryWindows();
        window.show();
        QApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        window.close();
    }
    state.counters["rss_kb"] = ResidentKb();
}
BENCHMARK(BM_WindowStartUp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Cold start of the editor process: from exec to its first probe reaching the simulated unit.
// The probe leaves 300 ms after the main window has been created (the start-up connect timer), so
// the time to the window is this figure less 300 ms.
void BM_ColdStartToFirstProbe(benchmark::State &state)
{
    const QByteArray probe = QByteArray::fromHex("100200010110100311");
    for (auto _ : state) {
        SimProcess sim;
        if (!sim.Ok()) {
            state.SkipWithError("fx4-sim did not start");
            return;
        }
        QProcess editor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        editor.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        editor.start(QStringLiteral(FX4_EDITOR_PATH), {QStringLiteral("--port"), sim.Device()});
        if (!WaitFor([&] { return sim.Frames('<').contains(probe); }, 10000)) {
            state.SkipWithError("no probe");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        editor.terminate();
        editor.waitForFinished(5000);
    }
}
BENCHMARK(BM_ColdStartToFirstProbe)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);


// A/B switch on line at 9600 baud: from the switch to the unit's last acknowledgement, with the
// given number of differing parameters (each its own command). Iterations alternate A to B and back.
void BM_AbSwitch(benchmark::State &state)
{
    const int wanted = int(state.range(0));
    // The simulated unit answers each command only after the command's own line time, as on a
    // real line: the switch is timed against the line time of both directions.
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--pace-received")});
    if (!sim.Ok()) {
        state.SkipWithError("fx4-sim did not start");
        return;
    }
    TfmMain window;
    window.StartConnectTimer().stop();
    window.SetMessageSink([](const QString &) {});
    LUnitSession &s = window.Session();
    s.SetPreferredPorts({sim.Device()});
    s.SetSystemPortSource([] { return QStringList(); });
    {
        QEventLoop loop;
        QObject::connect(&s, &LUnitSession::modelChanged, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        s.ConnectClicked();
        loop.exec();
    }
    if (!s.IsOnline()) {
        state.SkipWithError("no read-out");
        return;
    }
    // B: the unit's settings with parameters changed until exactly `wanted` commands differ.
    LUnitControl &model = s.Model();
    const LUnitControl::Image a = fx4::FullImage(model);
    LUnitControl::Image b = a;
    std::mt19937 rng(7);
    const auto &table = fx4::PresetParameters();
    std::uniform_int_distribution<std::size_t> pick(1, table.size() - 1);
    while (int(fx4::LoadDifferences(a, b, model.Address()).size()) < wanted) {
        const fx4::LParam &p = table[pick(rng)];
        if (p.max == p.min || p.offset == fx4::image::kMute || p.kind == fx4::LParamKind::Name)
            continue;
        LUnitControl::Image next = b;
        fx4::WriteRaw(p, next, p.min + (fx4::ReadRaw(p, next) - p.min + 1) % (p.max - p.min + 1));
        if (int(fx4::LoadDifferences(a, next, model.Address()).size()) <= wanted)
            b = next;
    }
    window.SelectCompareSlot(1);  // B starts as a copy of A: nothing sent
    fx4::ApplyImageDifferences(model, b, [&s](const LCmd &cmd, bool noMerge) { s.SendCmd(cmd, noMerge); });
    {
        QEventLoop settle;  // B reaches the unit before the first switch
        QTimer::singleShot(3000, &settle, &QEventLoop::quit);
        settle.exec();
    }

    qint64 sent = 0, received = 0, frames = 0;
    int acks = 0;
    QEventLoop *running = nullptr;
    std::vector<int> sentSizes;  // per command of the switch, in order
    QObject::connect(&s, &LUnitSession::frameSent, [&](const QByteArray &f) {
        sent += f.size();
        ++frames;
        sentSizes.push_back(int(f.size()));
    });
    QElapsedTimer sinceSwitch;
    std::vector<double> ackAt;  // seconds after the switch, per acknowledgement
    std::vector<double> excess;  // per exchange: gap between acknowledgements less their line time
    QObject::connect(&s, &LUnitSession::frameHandled, [&](const QByteArray &f) {
        received += f.size();
        if (sinceSwitch.isValid())
            ackAt.push_back(double(sinceSwitch.nsecsElapsed()) / 1e9);
        if (++acks >= wanted && running)
            running->quit();
    });
    double seconds = 0;
    std::vector<double> times;
    int slot = 0;
    for (auto _ : state) {
        sent = received = frames = 0;
        acks = 0;
        QEventLoop loop;
        running = &loop;
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        ackAt.clear();
        sentSizes.clear();
        sinceSwitch.start();
        const int n = window.SelectCompareSlot(slot);
        if (n != wanted) {
            state.SkipWithError("a switch sent another number of commands");
            return;
        }
        loop.exec();
        running = nullptr;
        const double t = double(clock.nsecsElapsed()) / 1e9;
        if (acks < wanted) {
            state.SkipWithError("acknowledgements missing");
            return;
        }
        state.SetIterationTime(t);
        seconds += t;
        times.push_back(t);
        // Between two acknowledgements the line carries the next command and its answer.
        for (std::size_t i = 1; i < ackAt.size() && i < sentSizes.size(); ++i) {
            const double line = double(sentSizes[i] + (received / acks)) * kBitsPerByte / kBaud;
            excess.push_back(ackAt[i] - ackAt[i - 1] - line);
        }
        slot = 1 - slot;
    }
    const double n = double(state.iterations());
    const double lineUnit = double(received) * kBitsPerByte / kBaud;  // the last iteration's bytes
    const double lineAll = double(sent + received) * kBitsPerByte / kBaud;
    state.counters["commands"] = double(frames);
    state.counters["bytes_sent"] = double(sent);
    state.counters["bytes_received"] = double(received);
    state.counters["line_s_both_ways"] = lineAll;
    state.counters["line_s_unit_bytes"] = lineUnit;
    state.counters["ratio_both_ways"] = seconds / n / lineAll;
    state.counters["ratio_unit_bytes"] = seconds / n / lineUnit;
    // The median and the fastest switch: the mean of a few switches on a shared machine carries
    // its scheduling stalls.
    std::sort(times.begin(), times.end());
    const double median = times.empty() ? 0 : times[times.size() / 2];
    state.counters["median_ms"] = median * 1e3;
    state.counters["min_ms"] = times.empty() ? 0 : times.front() * 1e3;
    state.counters["ratio_unit_bytes_median"] = median / lineUnit;
    std::sort(excess.begin(), excess.end());
    if (!excess.empty()) {
        state.counters["exchange_excess_median_ms"] = excess[excess.size() / 2] * 1e3;
        state.counters["exchange_excess_max_ms"] = excess.back() * 1e3;
    }
    // The first answer against the first command's and its answer's line time: the switch's own
    // work (differences, ShowUnitModel) shows here when it outlasts that exchange.
    state.counters["first_ack_ms_last"] = ackAt.empty() ? 0 : ackAt.front() * 1e3;
    window.close();
}
BENCHMARK(BM_AbSwitch)->Arg(5)->Arg(40)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
