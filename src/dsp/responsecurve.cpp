// Section coefficients and their evaluation on the fixed 4096-point analysis grid.
#include "responsecurve.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace fx4 {

namespace {

// cos/sin of w and 2w at every grid point; the grid never changes, so this is built once.
struct GridTerms {
    // Four tables of 4096 doubles (128 KiB), so evaluating a section on the grid only multiplies
    // and adds.
    std::array<double, kGridPoints> c1, s1, c2, s2;
    GridTerms()
    {
        for (int i = 0; i < kGridPoints; ++i) {
            // Normalised angle with 24000 Hz (half of 48 kHz) at pi: grid point 0, at 1 Hz, gives
            // pi/24000.
            const double w = GridPointHz(i) * std::numbers::pi / kGridTopHz;
            c1[i] = std::cos(w);
            s1[i] = std::sin(w);
            c2[i] = std::cos(2.0 * w);
            s2[i] = std::sin(2.0 * w);
        }
    }
};

const GridTerms &Terms()
{
    static const GridTerms terms;
    return terms;
}

constexpr double kSqrt2 = std::numbers::sqrt2;

// Natural logarithm of a positive, finite, normal double, branch-free so the grid loop vectorises:
// x = m * 2^e with m in [1, 2), ln m = ln 1.5 + 2 atanh(s) with s = (m - 1.5)/(m + 1.5), |s| <= 0.2,
// summed to s^23 (relative error below 1e-15). Zero, infinity and NaN are not handled here.
inline double GridLog(double x)
{
    // For x = 8 the biased exponent is 1026, so e = 3 and m = 1, s = -0.2, and the sum is 3 ln 2 +
    // ln 1.5 + 2 atanh(-0.2) = ln 8; the sign bit of a positive x is zero, so bits >> 52 is the
    // exponent field alone.
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    // The exponent field read as a double through the 2^52 trick (integer-to-double conversion of
    // 64-bit lanes does not vectorise on plain x86-64).
    const double e = std::bit_cast<double>(0x4330000000000000ULL | (bits >> 52)) - (4503599627370496.0 + 1023.0);
    // The fraction bits of x under the exponent of 1.0 give m in [1, 2) with the mantissa of x.
    const double m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
    const double s = (m - 1.5) / (m + 1.5);
    const double z = s * s;
    // Horner form of the sum of z^k/(2k+1) for k = 0..11, so 2 s p is the atanh series up to s^23.
    double p = 1.0 / 23;
    p = p * z + 1.0 / 21;
    p = p * z + 1.0 / 19;
    p = p * z + 1.0 / 17;
    p = p * z + 1.0 / 15;
    p = p * z + 1.0 / 13;
    p = p * z + 1.0 / 11;
    p = p * z + 1.0 / 9;
    p = p * z + 1.0 / 7;
    p = p * z + 1.0 / 5;
    p = p * z + 1.0 / 3;
    p = p * z + 1.0;
    return e * std::numbers::ln2 + 0.405465108108164381978013115464349137 + 2.0 * s * p;
}

}  // namespace

double GridPointHz(int i)
{
    // 24000^(i/4096): point 0 is 1 Hz, point 2048 about 154.9 Hz, and point 4095 falls just below
    // 24000 Hz.
    return std::pow(10.0, std::log10(kGridTopHz) * i * kGridStep);
}

double HzToGridPosition(double hz)
{
    // Inverse of GridPointHz (1 Hz gives 0, 24000 Hz gives 4096); the fractional result is not
    // clamped to the grid.
    return std::log10(hz) / std::log10(kGridTopHz) * kGridPoints;
}

Biquad SectionCoefficients(const SectionParams &p)
{
    Biquad r;
    // Pre-warped bilinear constant: a section at 12 kHz gives K = tan(pi/4) = 1.
    const double K = std::tan(std::numbers::pi * p.frequency / kSampleRate);
    const double K2 = K * K;
    // Linear amplitude of the gain's magnitude (6 dB gives V close to 1.995); the sign of the gain
    // picks the boost or cut branch below.
    const double V = std::pow(10.0, std::fabs(p.gain) / 20.0);
    const double a = p.coefA;
    const double b = p.coefB;
    switch (p.type) {
    case kSectionPeak: {
        const double kq = K / p.q;
        // A cut swaps the boost's numerator and denominator, so its dB response is the exact
        // negative of a boost by the same amount; a1 equals b1 because both polynomials share that
        // middle term.
        if (p.gain >= 0) {
            const double c = 1 + kq + K2;
            r.b0 = (1 + V * kq + K2) / c;
            r.b1 = 2 * (K2 - 1) / c;
            r.b2 = (1 - V * kq + K2) / c;
            r.a1 = r.b1;
            r.a2 = (1 - kq + K2) / c;
        } else {
            const double c = 1 + V * kq + K2;
            r.b0 = (1 + kq + K2) / c;
            r.b1 = 2 * (K2 - 1) / c;
            r.b2 = (1 - kq + K2) / c;
            r.a1 = r.b1;
            r.a2 = (1 - V * kq + K2) / c;
        }
        break;
    }
    case kSectionLowShelf: {
        const double sv = std::sqrt(2 * V);
        if (p.gain >= 0) {
            const double c = 1 + kSqrt2 * K + K2;
            r.b0 = (1 + sv * K + V * K2) / c;
            r.b1 = 2 * (V * K2 - 1) / c;
            r.b2 = (1 - sv * K + V * K2) / c;
            r.a1 = 2 * (K2 - 1) / c;
            r.a2 = (1 - kSqrt2 * K + K2) / c;
        } else {
            const double c = 1 + sv * K + V * K2;
            r.b0 = (1 + kSqrt2 * K + K2) / c;
            r.b1 = 2 * (K2 - 1) / c;
            r.b2 = (1 - kSqrt2 * K + K2) / c;
            r.a1 = 2 * (V * K2 - 1) / c;
            r.a2 = (1 - sv * K + V * K2) / c;
        }
        break;
    }
    case kSectionHighShelf: {
        const double sv = std::sqrt(2 * V);
        if (p.gain >= 0) {
            const double c = 1 + kSqrt2 * K + K2;
            r.b0 = (V + sv * K + K2) / c;
            r.b1 = 2 * (K2 - V) / c;
            r.b2 = (V - sv * K + K2) / c;
            r.a1 = 2 * (K2 - 1) / c;
            r.a2 = (1 - kSqrt2 * K + K2) / c;
        } else {
            // c2 equals c1 / V, so a1 and a2 come out as the boost numerator's terms over c1 and
            // the cut stays the exact inverse of a boost.
            const double c1 = V + sv * K + K2;
            const double svi = std::sqrt(2 / V);
            const double c2 = 1 + svi * K + K2 / V;
            r.b0 = (1 + kSqrt2 * K + K2) / c1;
            r.b1 = 2 * (K2 - 1) / c1;
            r.b2 = (1 - kSqrt2 * K + K2) / c1;
            r.a1 = 2 * (K2 / V - 1) / c2;
            r.a2 = (1 - svi * K + K2 / V) / c2;
        }
        break;
    }
    // Fixed second-order Butterworth cuts: the q and gain of the parameters are not used.
    case kSectionLowCut:
    case kSectionHighCut: {
        const double c = 1 + kSqrt2 * K + K2;
        if (p.type == kSectionLowCut) {
            r.b0 = 1 / c;
            r.b1 = -2 / c;
            r.b2 = 1 / c;
        } else {
            r.b0 = K2 / c;
            r.b1 = 2 * K2 / c;
            r.b2 = K2 / c;
        }
        r.a1 = 2 * (K2 - 1) / c;
        r.a2 = (1 - kSqrt2 * K + K2) / c;
        break;
    }
    case kSectionLowPass1: {
        // Example: a = 1 at 12 kHz gives K = 1 and u = 1, so b0 = b1 = 0.5 and a1 = 0, which is 0
        // dB at 0 Hz.
        const double u = K / a;
        r.b0 = r.b1 = u / (1 + u);
        r.b2 = 0;
        r.a1 = (u - 1) / (1 + u);
        r.a2 = 0;
        break;
    }
    case kSectionHighPass1: {
        const double c = 1 + a * K;
        r.b0 = 1 / c;
        r.b1 = -1 / c;
        r.b2 = 0;
        r.a1 = (a * K - 1) / c;
        r.a2 = 0;
        break;
    }
    case kSectionLowPass2:
    case kSectionHighPass2: {
        const double c = 1 + a * K + K2;
        if (p.type == kSectionLowPass2) {
            r.b0 = K2 / c;
            r.b1 = 2 * K2 / c;
            r.b2 = K2 / c;
        } else {
            r.b0 = 1 / c;
            r.b1 = -2 / c;
            r.b2 = 1 / c;
        }
        r.a1 = 2 * (K2 - 1) / c;
        r.a2 = (1 - a * K + K2) / c;
        break;
    }
    case kSectionLowPassGeneral: {
        const double c = 1 + (a / b) * K + K2 / b;
        r.b0 = (K2 / b) / c;
        r.b1 = (2 * K2 / b) / c;
        r.b2 = r.b0;
        r.a1 = 2 * (K2 / b - 1) / c;
        r.a2 = (1 - (a / b) * K + K2 / b) / c;
        break;
    }
    case kSectionHighPassGeneral: {
        const double c = 1 + a * K + b * K2;
        r.b0 = 1 / c;
        r.b1 = -2 / c;
        r.b2 = 1 / c;
        r.a1 = 2 * (b * K2 - 1) / c;
        r.a2 = (1 - a * K + b * K2) / c;
        break;
    }
    // The default Biquad, b0 = 1 and the rest 0, is a gain of 1, so the section reads 0 dB at
    // every frequency.
    default:  // flat, and anything unknown
        break;
    }
    return r;
}

double BiquadResponseAt(const Biquad &c, double hz)
{
    // Same angle mapping as the grid, but for any frequency; 10 log10 of the power ratio equals 20
    // log10 |H|.
    const double w = hz * std::numbers::pi / kGridTopHz;
    const double c1 = std::cos(w), s1 = std::sin(w), c2 = std::cos(2 * w), s2 = std::sin(2 * w);
    const double nr = c.b0 + c.b1 * c1 + c.b2 * c2;
    const double ni = c.b1 * s1 + c.b2 * s2;
    const double dr = 1.0 + c.a1 * c1 + c.a2 * c2;
    const double di = c.a1 * s1 + c.a2 * s2;
    return 10.0 * std::log10((nr * nr + ni * ni) / (dr * dr + di * di));
}

void EvaluateBiquadPrecise(const Biquad &c, double *out)
{
    const GridTerms &t = Terms();
    // 20*log10(|N|/|D|) = 10/ln(10) * ln(|N|^2/|D|^2)
    constexpr double kScale = 10.0 / std::numbers::ln10;
    for (int i = 0; i < kGridPoints; ++i) {
        const double nr = c.b0 + c.b1 * t.c1[i] + c.b2 * t.c2[i];
        const double ni = c.b1 * t.s1[i] + c.b2 * t.s2[i];
        const double dr = 1.0 + c.a1 * t.c1[i] + c.a2 * t.c2[i];
        const double di = c.a1 * t.s1[i] + c.a2 * t.s2[i];
        out[i] = (nr * nr + ni * ni) / (dr * dr + di * di);
    }
    // Out-of-range ratios are counted with arithmetic rather than a branch so the loop still
    // vectorises; NaN fails both comparisons and is counted too, and the bounds sit just inside
    // the normal double range.
    double unusual = 0.0;
    for (int i = 0; i < kGridPoints; ++i) {
        const double r = out[i];
        unusual += (r >= 2.3e-308 && r <= 1.7e308) ? 0.0 : 1.0;
        out[i] = kScale * GridLog(r);
    }
    if (unusual != 0.0) {
        // Zeros, infinities, subnormals or NaN cannot come from a stable section on this grid; if they
        // do, those points are taken with the library logarithm rather than mis-read.
        for (int i = 0; i < kGridPoints; ++i) {
            // The ratio is formed again because out[] already holds dB values by now.
            const double nr = c.b0 + c.b1 * t.c1[i] + c.b2 * t.c2[i];
            const double ni = c.b1 * t.s1[i] + c.b2 * t.s2[i];
            const double dr = 1.0 + c.a1 * t.c1[i] + c.a2 * t.c2[i];
            const double di = c.a1 * t.s1[i] + c.a2 * t.s2[i];
            const double r = (nr * nr + ni * ni) / (dr * dr + di * di);
            if (!(r >= 2.3e-308 && r <= 1.7e308))
                out[i] = kScale * std::log(r);
        }
    }
}

void ResponseCurve::Set(const SectionParams &p)
{
    m_params = p;
    if (p.type == kSectionFlat) {
        // An array already known to be zero is not rewritten; the flag stays set until a non-flat
        // Set or MutableMagnitude clears it.
        if (!m_zero)
            m_magnitude.fill(0.0);
        m_zero = true;
        return;
    }
    EvaluateBiquad(SectionCoefficients(p), m_magnitude.data());
    m_zero = false;
}

void ResponseCurve::SetFlat(double frequency, double gain, double q)
{
    // Frequency, gain and q are only stored as parameters; the curve is 0 dB even when gain is not
    // zero.
    SectionParams p;
    p.type = kSectionFlat;
    p.frequency = frequency;
    p.gain = gain;
    p.q = q;
    Set(p);
}

}  // namespace fx4
