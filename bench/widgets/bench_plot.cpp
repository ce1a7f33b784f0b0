// Cost of redrawing the response plot and of one complete drag step (event, recompute, off-screen repaint).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <vector>

#include "channelresponse.h"
#include "eqdragcontroller.h"
#include "lmyfftdraw.h"
#include "mypeqhplp.h"

namespace {

fx4::ChannelEq MicChannel()
{
    fx4::ChannelEq eq;
    for (int b = 0; b < 9; ++b)
        eq.bands.push_back({24 + 2 * b - 8, 40 + 28 * b, 10 + 8 * b, b % 3, false});
    eq.highPass = fx4::RawCutFilter{8, 40};
    return eq;
}

}  // namespace

// Series replaced and plots redrawn into the off-screen image, then composed with the markers.
static void BM_PlotRedrawAndCompose(benchmark::State &state)
{
    FFTPlotRenderer r;
    r.SetSize({500, 250});
    SetupResponsePlot(r);
    fx4::ResponseSet set(&r);
    fx4::RefreshChannel(set, MicChannel());
    QImage screen(500, 250, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        r.FFTDraw(set.Total().data(), fx4::kGridPoints, 22, Qt::cyan);
        QPainter p(&screen);
        r.Compose(p);
    }
}
BENCHMARK(BM_PlotRedrawAndCompose)->Unit(benchmark::kMicrosecond);

// One mouse-move event during a band drag, handled the way the main window does it: the editor
// takes the new frequency and gain, the band's curve and the total are recomputed, and the plot
// repaints synchronously. Reports the median and 99th percentile per event.
static void BM_DragEvent(benchmark::State &state)
{
    LMyFFTDraw plot;
    plot.resize(500, 250);
    SetupResponsePlot(plot);
    TMyPEQHpLp editor;
    editor.SetChannelNumber(9);
    fx4::ResponseSet set(&plot);
    const fx4::ChannelEq eq = MicChannel();
    for (int b = 0; b < 9; ++b) {
        editor.SetFreqValue(b, fx4::FreqIndexToHz(eq.bands[std::size_t(b)].freqIndex));
        editor.SetGainValue(b, (eq.bands[std::size_t(b)].gainCode - 24) / 2.0);
    }
    fx4::RefreshChannel(set, eq);
    EqDragController ctl(&plot, &editor, true, false);
    QObject::connect(&ctl, &EqDragController::BandDragged, [&](int band, double hz, double db) {
        editor.SetFreqValue(band, hz);
        editor.SetGainValue(band, db);
        set.PlaceBand(band, {editor.GetFreqValue(band), editor.GetGainValue(band), editor.GetQValue(band),
                             editor.GetTypeValue(band), editor.GetBypassValue(band)},
                      fx4::BypassPlacement::ZeroGainOwnType);
        set.TotalAndDraw();
        plot.repaint();
    });
    plot.show();
    QApplication::processEvents();

    const QPoint marker = QPoint(plot.PlotLeft(), plot.PlotTop()) + plot.GetBlockPos(4);
    QMouseEvent press(QEvent::MouseButtonPress, marker, plot.mapToGlobal(marker), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&plot, &press);
    if (ctl.Selected() != 4) {
        state.SkipWithError("marker not selected");
        return;
    }
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        const QPoint pos(plot.PlotLeft() + 40 + (step * 7) % 400, plot.PlotTop() + 20 + (step * 3) % 150);
        ++step;
        QMouseEvent move(QEvent::MouseMove, pos, plot.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        const auto t0 = std::chrono::steady_clock::now();
        QApplication::sendEvent(&plot, &move);
        const auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["p50_us"] = times[times.size() / 2];
        state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }
}
BENCHMARK(BM_DragEvent)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
