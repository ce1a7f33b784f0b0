// Cost of one 4096-point section (each evaluation variant), a full channel refresh, a drag step, and a
// general-purpose evaluation for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "channelresponse.h"
#include "responsekernel.h"

using namespace fx4;

namespace {
// Names the variant EvaluateBiquad picked in the benchmark's header.
const int kReportKernel = [] {
    benchmark::AddCustomContext("response_kernel", ResponseKernelName(ActiveResponseKernel()));
    return 0;
}();

// With --benchmark_repetitions, the fastest repetition too: on a shared machine the minimum is the
// figure least disturbed by other work.
void Common(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", [](const std::vector<double> &v) {
        return *std::min_element(v.begin(), v.end());
    });
}
}  // namespace

static void BM_SectionPeak(benchmark::State &state)
{
    ResponseCurve curve;
    double gain = 6.0;
    for (auto _ : state) {
        curve.Set({kSectionPeak, 1000.0, gain, 1.26});
        gain = -gain;
        benchmark::DoNotOptimize(curve.Magnitude().data());
    }
}
BENCHMARK(BM_SectionPeak)->Apply(Common);

// The same section with each single-precision variant by name, and in double precision throughout.
static void BM_SectionPeakVariant(benchmark::State &state)
{
    std::array<double, kGridPoints> out{};
    const Biquad up = SectionCoefficients({kSectionPeak, 1000.0, 6.0, 1.26});
    const Biquad down = SectionCoefficients({kSectionPeak, 1000.0, -6.0, 1.26});
    const int variant = int(state.range(0));
    if (variant < 2 && !ResponseKernelAvailable(ResponseKernel(variant))) {
        state.SkipWithError("variant not available on this processor");
        return;
    }
    state.SetLabel(variant == 2 ? "double" : ResponseKernelName(ResponseKernel(variant)));
    bool flip = false;
    for (auto _ : state) {
        const Biquad &c = flip ? down : up;
        flip = !flip;
        if (variant == 2)
            EvaluateBiquadPrecise(c, out.data());
        else
            EvaluateBiquadWith(ResponseKernel(variant), c, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SectionPeakVariant)->Arg(int(ResponseKernel::Generic))->Arg(int(ResponseKernel::Avx2))->Arg(2)->Apply(Common);

// The same section evaluated the general way: std::complex, e^(-jw) per point, log10 of the ratio.
static void BM_SectionGeneralPurpose(benchmark::State &state)
{
    const Biquad c = SectionCoefficients({kSectionPeak, 1000.0, 6.0, 1.26});
    std::array<double, kGridPoints> out{};
    std::array<double, kGridPoints> w{};
    for (int i = 0; i < kGridPoints; ++i)
        w[std::size_t(i)] = GridPointHz(i) * M_PI / 24000.0;
    for (auto _ : state) {
        for (int i = 0; i < kGridPoints; ++i) {
            const std::complex<double> z = std::polar(1.0, -w[std::size_t(i)]);
            const auto n = c.b0 + c.b1 * z + c.b2 * z * z;
            const auto d = 1.0 + c.a1 * z + c.a2 * z * z;
            out[std::size_t(i)] = 20.0 * std::log10(std::abs(n) / std::abs(d));
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SectionGeneralPurpose)->Apply(Common);

// Microphone channel: nine bands, the high-pass filter as "Bessel -24dB" and a low-pass for the
// worst case of two four-section filters, then the total.
static void BM_ChannelRefresh(benchmark::State &state)
{
    ChannelEq eq;
    for (int b = 0; b < 9; ++b)
        eq.bands.push_back({24 + 2 * b - 8, 40 + 28 * b, 10 + 8 * b, b % 5, false});
    eq.highPass = RawCutFilter{9, 60};
    eq.lowPass = RawCutFilter{9, 280};
    ResponseSet set;
    for (auto _ : state) {
        RefreshChannel(set, eq);
        benchmark::DoNotOptimize(set.Total().data());
    }
}
BENCHMARK(BM_ChannelRefresh)->Apply(Common);

// One drag step on a band: place the section and total.
static void BM_BandDragStep(benchmark::State &state)
{
    ResponseSet set;
    int i = 0;
    for (auto _ : state) {
        set.PlaceBand(3, {FreqIndexToHz(100 + (i++ % 100)), 6.0, 1.26, 0, false}, BypassPlacement::ZeroGainOwnType);
        set.TotalAndDraw();
        benchmark::DoNotOptimize(set.Total().data());
    }
}
BENCHMARK(BM_BandDragStep)->Apply(Common);
