// The single-precision grid evaluation against an extended-precision evaluation of the same sections,
// over the whole grid, for every section type across the unit's frequency, gain and Q grids; both
// instruction-set variants where the processor has them.
#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "responsekernel.h"
#include "responseset.h"
#include "valuegrids.h"

using namespace fx4;

namespace {

// 20 log10 |H| straight from the coefficients, in long double, at the same grid frequencies.
void ReferenceDb(const Biquad &c, std::vector<long double> &out)
{
    struct Terms {
        std::vector<long double> c1, s1, c2, s2;
        Terms()
        {
            for (int i = 0; i < kGridPoints; ++i) {
                const long double w = (long double)GridPointHz(i) * 3.14159265358979323846264338327950288L / 24000;
                c1.push_back(std::cos(w));
                s1.push_back(std::sin(w));
                c2.push_back(std::cos(2 * w));
                s2.push_back(std::sin(2 * w));
            }
        }
    };
    static const Terms t;
    out.resize(kGridPoints);
    for (std::size_t i = 0; i < std::size_t(kGridPoints); ++i) {
        const long double nr = c.b0 + c.b1 * t.c1[i] + c.b2 * t.c2[i], ni = c.b1 * t.s1[i] + c.b2 * t.s2[i];
        const long double dr = 1 + c.a1 * t.c1[i] + c.a2 * t.c2[i], di = c.a1 * t.s1[i] + c.a2 * t.s2[i];
        out[i] = 10 * std::log10((nr * nr + ni * ni) / (dr * dr + di * di));
    }
}

struct NamedSection {
    std::string name;
    SectionParams params;
};

// Every section type on the unit's grids: peaks over frequency, gain and Q; shelves over frequency
// and gain; the fixed cuts and every high/low-pass prototype over frequency. Frequencies just off
// the grid's ends (5 Hz, 23 kHz) are included too.
std::vector<NamedSection> SweepSections()
{
    std::vector<double> freqs;
    for (int n = 0; n <= 300; n += 15)
        freqs.push_back(FreqIndexToHz(n));
    freqs.push_back(FreqIndexToHz(1));
    freqs.push_back(FreqIndexToHz(299));
    freqs.push_back(5.0);
    freqs.push_back(23000.0);
    const double gains[] = {-12, -11.5, -6, -0.5, 0, 0.5, 3, 9, 12};
    const int qIndices[] = {0, 10, 20, 35, 50, 65, 80, 90, 100};

    std::vector<NamedSection> out;
    char name[96];
    for (double f : freqs) {
        for (double g : gains) {
            for (int qi : qIndices) {
                std::snprintf(name, sizeof name, "Peak %.1f Hz %+.1f dB Q%.2f", f, g, double(QIndexToQ(qi)));
                out.push_back({name, {kSectionPeak, f, g, QIndexToQ(qi)}});
            }
            for (int type : {kSectionLowShelf, kSectionHighShelf}) {
                std::snprintf(name, sizeof name, "Shelf %d %.1f Hz %+.1f dB", type, f, g);
                out.push_back({name, {type, f, g, 1.0}});
            }
        }
        for (int type : {kSectionLowCut, kSectionHighCut}) {
            std::snprintf(name, sizeof name, "Cut %d %.1f Hz", type, f);
            out.push_back({name, {type, f}});
        }
        for (int position = 1; position < kCutFilterTypes; ++position) {
            for (const CutSection &s : CutFilterSections(position)) {
                if (s.order == 0)
                    continue;
                for (bool high : {true, false}) {
                    const int type = s.order == 1 ? (high ? kSectionHighPass1 : kSectionLowPass1)
                                     : s.unitB    ? (high ? kSectionHighPass2 : kSectionLowPass2)
                                                  : (high ? kSectionHighPassGeneral : kSectionLowPassGeneral);
                    std::snprintf(name, sizeof name, "%s %s %.1f Hz a %.4f b %.4f",
                                  std::string(kCutFilterTypeNames[std::size_t(position)]).c_str(),
                                  high ? "HP" : "LP", f, double(s.a), double(s.b));
                    out.push_back({name, {type, f, 0.0, 1.0, s.a, s.order == 2 ? s.b : 0.0f}});
                }
            }
        }
    }
    return out;
}

// AVX2 and FMA as the processor reports them (CPUID, and the operating system saving the YMM
// registers), read here independently of the compiler's run-time library.
bool ProcessorHasAvx2AndFma()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    const bool fma = c & (1u << 12), osxsave = c & (1u << 27), avx = c & (1u << 28);
    if (!fma || !osxsave || !avx)
        return false;
    unsigned xcr0 = 0, xcr0High = 0;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
    if ((xcr0 & 6u) != 6u)
        return false;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
        return false;
    return b & (1u << 5);
#else
    return false;
#endif
}

std::vector<ResponseKernel> AvailableKernels()
{
    std::vector<ResponseKernel> out;
    for (ResponseKernel k : {ResponseKernel::Generic, ResponseKernel::Avx2})
        if (ResponseKernelAvailable(k))
            out.push_back(k);
    return out;
}

}  // namespace

TEST(ResponseKernel, WholeGridAgainstExtendedPrecision)
{
    const std::vector<NamedSection> sections = SweepSections();
    const std::vector<ResponseKernel> kernels = AvailableKernels();
    std::vector<long double> ref;
    std::vector<double> precise(kGridPoints);
    std::vector<std::vector<double>> fast(kernels.size(), std::vector<double>(kGridPoints));

    double worstPrecise = 0, deepest = 0;
    std::vector<double> worstFast(kernels.size()), worstVsPrecise(kernels.size());
    std::vector<std::string> worstWhere(kernels.size());
    for (const NamedSection &ns : sections) {
        const Biquad c = SectionCoefficients(ns.params);
        ReferenceDb(c, ref);
        EvaluateBiquadPrecise(c, precise.data());
        for (std::size_t k = 0; k < kernels.size(); ++k)
            EvaluateBiquadWith(kernels[k], c, fast[k].data());
        for (int i = 0; i < kGridPoints; ++i) {
            const long double r = ref[std::size_t(i)];
            ASSERT_TRUE(std::isfinite(r)) << ns.name << " point " << i;
            deepest = std::min(deepest, double(r));
            worstPrecise = std::max(worstPrecise, double(std::fabs(precise[std::size_t(i)] - r)));
            for (std::size_t k = 0; k < kernels.size(); ++k) {
                const double v = fast[k][std::size_t(i)];
                const double e = double(std::fabs(v - r));
                if (!(e <= worstFast[k])) {  // also catches NaN
                    worstFast[k] = std::isnan(e) ? std::numeric_limits<double>::infinity() : e;
                    worstWhere[k] = ns.name + " point " + std::to_string(i);
                }
                worstVsPrecise[k] = std::max(worstVsPrecise[k], std::fabs(v - precise[std::size_t(i)]));
            }
        }
    }
    std::printf("%zu sections x %d points, deepest %.1f dB; max deviation from extended precision: double %.3g dB\n",
                sections.size(), kGridPoints, deepest, worstPrecise);
    EXPECT_LT(worstPrecise, 1e-6);
    for (std::size_t k = 0; k < kernels.size(); ++k) {
        std::printf("  %s: %.3g dB (%s); from double %.3g dB\n", ResponseKernelName(kernels[k]), worstFast[k],
                    worstWhere[k].c_str(), worstVsPrecise[k]);
        EXPECT_LT(worstFast[k], 1e-5) << ResponseKernelName(kernels[k]) << ": " << worstWhere[k];
        EXPECT_LT(worstVsPrecise[k], 1e-5) << ResponseKernelName(kernels[k]);
    }
    EXPECT_LT(deepest, -200.0);  // the sweep reaches deep stop bands
}

TEST(ResponseKernel, DispatchFollowsTheProcessor)
{
    const bool avx2 = ProcessorHasAvx2AndFma();
    std::printf("processor: AVX2 and FMA %s; variant in use: %s\n", avx2 ? "present" : "absent",
                ResponseKernelName(ActiveResponseKernel()));
    EXPECT_EQ(ActiveResponseKernel(), avx2 ? ResponseKernel::Avx2 : ResponseKernel::Generic);
    EXPECT_EQ(ResponseKernelAvailable(ResponseKernel::Avx2), avx2);
    EXPECT_TRUE(ResponseKernelAvailable(ResponseKernel::Generic));

    // EvaluateBiquad is the variant in use; asking for AVX2 on a processor without it runs the generic one.
    const Biquad c = SectionCoefficients({kSectionPeak, 700, -4.5, 3.0});
    std::vector<double> viaDefault(kGridPoints), viaActive(kGridPoints), viaAvx2(kGridPoints), viaGeneric(kGridPoints);
    EvaluateBiquad(c, viaDefault.data());
    EvaluateBiquadWith(ActiveResponseKernel(), c, viaActive.data());
    EvaluateBiquadWith(ResponseKernel::Avx2, c, viaAvx2.data());
    EvaluateBiquadWith(ResponseKernel::Generic, c, viaGeneric.data());
    EXPECT_EQ(viaDefault, viaActive);
    if (!avx2) {
        EXPECT_EQ(viaAvx2, viaGeneric);
    }
    EXPECT_NEAR(viaGeneric[std::size_t(std::lround(HzToGridPosition(700)))], -4.5, 0.01);  // centre of the cut
}

TEST(ResponseKernel, CoefficientsOutsideTheDesigns)
{
    // Arbitrary biquads: tiny or vanishing leading and trailing coefficients, a pole next to z = 1,
    // a pure gain, real and complex root pairs mixed. Where single precision cannot hold the factored form the section is evaluated in
    // double precision; either way the result must match.
    const Biquad cases[] = {
        {1, 1, 1e-30, 0.5, 0},
        {1e-30, 1, 1, -0.5, 0},
        {1e-20, -2e-20, 1e-20, -1.999, 0.999001},
        {0.25, 0.5, 0.25, -1.9999999, 0.99999995},
        {3, 0, 0, 0, 0},
        {1, -1.8, 0.81, 0.3, 0.02},
        {1, -1.8, 0.9, -0.5, 0.06},  // complex zeros over real poles, and the other way round
        {1, -0.5, 0.06, -1.8, 0.9},
        {1, 2, 1, 0, 0},  // zeros at z = -1, next to the top of the grid
    };
    std::vector<long double> ref;
    std::vector<double> out(kGridPoints);
    for (const Biquad &c : cases) {
        ReferenceDb(c, ref);
        for (ResponseKernel k : AvailableKernels()) {
            EvaluateBiquadWith(k, c, out.data());
            double worst = 0;
            for (int i = 0; i < kGridPoints; ++i)
                worst = std::max(worst, double(std::fabs(out[std::size_t(i)] - ref[std::size_t(i)])));
            EXPECT_LT(worst, 1e-5) << ResponseKernelName(k) << " b " << c.b0 << " " << c.b1 << " " << c.b2
                                   << " a " << c.a1 << " " << c.a2;
        }
    }
    // No response at all, and non-numbers, come out as the double-precision evaluation gives them.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Biquad &c : {Biquad{0, 0, 0, 0.5, 0}, Biquad{nan, 1, 1, 0, 0}, Biquad{1, 1, 1, nan, 0}}) {
        std::vector<double> precise(kGridPoints);
        EvaluateBiquadPrecise(c, precise.data());
        for (ResponseKernel k : AvailableKernels()) {
            EvaluateBiquadWith(k, c, out.data());
            for (int i = 0; i < kGridPoints; i += 64) {
                const double p = precise[std::size_t(i)], v = out[std::size_t(i)];
                EXPECT_TRUE(v == p || (std::isnan(v) && std::isnan(p))) << ResponseKernelName(k) << " point " << i;
            }
        }
    }
}

TEST(ResponseKernel, SumAddsInCurveOrder)
{
    std::vector<std::vector<double>> curves(21, std::vector<double>(kGridPoints));
    for (std::size_t k = 0; k < curves.size(); ++k)
        for (int i = 0; i < kGridPoints; ++i)
            curves[k][std::size_t(i)] = std::sin(0.37 * double(i) + double(k)) * std::pow(10.0, double(k % 7) - 3);
    std::vector<const double *> parts;
    for (const auto &c : curves)
        parts.push_back(c.data());
    for (ResponseKernel kernel : AvailableKernels()) {
        for (int count : {0, 1, 2, 13, 21}) {
            std::vector<double> total(kGridPoints, 99.0);
            SumResponsesWith(kernel, parts.data(), count, total.data());
            for (int i = 0; i < kGridPoints; ++i) {
                double expected = 0;
                for (int k = 0; k < count; ++k)
                    expected = k == 0 ? curves[0][std::size_t(i)] : expected + curves[std::size_t(k)][std::size_t(i)];
                ASSERT_EQ(total[std::size_t(i)], expected) << ResponseKernelName(kernel) << " count " << count
                                                           << " point " << i;
            }
        }
    }
}
