// Cost of one drag step on a composed equaliser page: pointer event, editor, curve and total, model, command, repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <vector>

#include "leqediting.h"
#include "lmyfftdraw.h"
#include "lunitcontrol.h"

// The mic page as the main window builds it, with the model's commands framed as the link would
// send them. Each mouse move during a band drag is timed with the synchronous repaint of the plot;
// reports the median and 99th percentile per event.
static void BM_EqPageDragEvent(benchmark::State &state)
{
    bool updating = false;
    LUnitControl model;
    model.SetUpdatingFlag(&updating);
    std::size_t frameBytes = 0;
    model.SetSender([&](const LCmd &cmd, bool) { frameBytes += BuildFrame(cmd).size(); });
    QWidget page;
    page.resize(760, 520);
    LEqEditing eq(model, updating);
    eq.BuildChannel(0, &page);
    page.show();
    QApplication::processEvents();
    auto *plot = page.findChild<LMyFFTDraw *>(QStringLiteral("fftInADraw"));

    const QPoint marker = QPoint(plot->PlotLeft(), plot->PlotTop()) + plot->GetBlockPos(4);
    QMouseEvent press(QEvent::MouseButtonPress, marker, plot->mapToGlobal(marker), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(plot, &press);
    if (eq.SelectedSlot(0) != 4) {
        state.SkipWithError("marker not selected");
        return;
    }
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        const QPoint pos(plot->PlotLeft() + 40 + (step * 7) % 400, plot->PlotTop() + 20 + (step * 3) % 150);
        ++step;
        QMouseEvent move(QEvent::MouseMove, pos, plot->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        const auto t0 = std::chrono::steady_clock::now();
        QApplication::sendEvent(plot, &move);
        plot->repaint();
        const auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    benchmark::DoNotOptimize(frameBytes);
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["p50_us"] = times[times.size() / 2];
        state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }
}
BENCHMARK(BM_EqPageDragEvent)->Unit(benchmark::kMicrosecond);
