// Section response on the analysis grid in single precision, vectorised, with an extended-precision
// set-up per section; an AVX2/FMA variant and a generic one, chosen at run time. Also the sum of a
// set's curves, on the same variants.
//
// |b0 + b1 e^-jw + b2 e^-2jw|^2 is a quadratic in phi = sin^2(w/2):
//     (b0 + b1 + b2)^2 - 4 (b0 b1 + b1 b2 + 4 b0 b2) phi + 16 b0 b2 phi^2
// (the denominator likewise with 1, a1, a2). Summed as it stands in single precision, it cancels badly
// wherever a zero or pole lies close to the unit circle (high Q, low corners, stop bands). So each
// quadratic is factored once per section as k ((phi - u1)(phi - u2) + w), with w > 0 only for complex
// roots (then u1 = u2). Per point only the differences phi - u are left, and they are formed from phi
// and u each held as a high and a low float, so they stay accurate where phi is close to u. Both
// products are then sums of non-negative terms (or plain products), good to a few units in the last
// place, and the logarithm of their ratio comes from their exponents and a short series in the ratio of
// their mantissas. The result is within a few 1e-6 dB of the double-precision evaluation; sections
// whose form does not fit single precision are evaluated in double precision.
#include "responsekernel.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace fx4 {

namespace {

// phi = sin^2(w/2) at every grid point, as a high float and the float of the remainder.
struct PhiTable {
    alignas(64) float hi[kGridPoints];
    alignas(64) float lo[kGridPoints];
    PhiTable()
    {
        for (int i = 0; i < kGridPoints; ++i) {
            const double s = std::sin(GridPointHz(i) * std::numbers::pi / kGridTopHz * 0.5);
            const double phi = s * s;
            hi[i] = float(phi);
            lo[i] = float(phi - double(hi[i]));
        }
    }
};

const PhiTable &Phi()
{
    static const PhiTable table;
    return table;
}

// One factor phi - u of a quadratic, u held as a high float and the float of the remainder. A factor
// without a root is the constant 2^40 (u = -2^40: phi vanishes in the rounding), whose scale the
// form's k takes back; it keeps the grid loop free of special cases.
struct Factor {
    float uHi = -0x1p40f;
    float uLo = 0.0f;
};
constexpr long double kNoRootScale = 0x1p-40L;

// A quadratic in phi as k * (f1 * f2 + w); square when f1 and f2 are the same.
struct QuadForm {
    Factor f1, f2;
    float w = 0.0f;
    double k = 0.0;
    bool square = false;
};

struct SectionForm {
    QuadForm num, den;
    double offsetDb = 0.0;  // 10 log10(k_num / k_den)
};

// Beyond these the factors or their product could leave the range of a float.
constexpr long double kMaxRoot = 1e11L;
constexpr long double kMaxW = 1e22L;

bool SetRoot(long double u, Factor &f)
{
    if (!(std::fabs(u) <= kMaxRoot))
        return false;
    f.uHi = float(u);
    f.uLo = float(u - (long double)f.uHi);
    return true;
}

// |p0 + p1 e^-jw + p2 e^-2jw|^2 as a QuadForm. False when the polynomial vanishes or the form does
// not fit single precision. Worked in extended precision: near a resonance the constant term of the
// quadratic is a small difference of large ones, and its error in double precision would reach 1e-4 dB
// at high Q.
bool Factorise(long double p0, long double p1, long double p2, QuadForm &q)
{
    using std::copysign, std::isfinite, std::sqrt;
    const long double sum = p0 + p1 + p2;
    const long double A = sum * sum;
    const long double B = 4 * (p0 * p1 + p1 * p2 + 4 * p0 * p2);
    const long double C = 16 * p0 * p2;
    if (!isfinite(A) || !isfinite(B) || !isfinite(C))
        return false;
    long double k;
    if (C != 0) {
        // C phi^2 - B phi + A
        k = C;
        const long double disc = B * B - 4 * A * C;
        if (disc < 0) {
            // (phi - B/2C)^2 + (4AC - B^2)/4C^2: a square plus a positive constant.
            const long double w = -disc / (4 * C * C);
            if (!(w <= kMaxW) || !SetRoot(B / (2 * C), q.f1))
                return false;
            q.f2 = q.f1;
            q.w = float(w);
        } else {
            // Real roots, the larger one from the sum that does not cancel, the other from the product.
            const long double h = (B + copysign(sqrt(disc), B)) / 2;
            const long double r1 = h != 0 ? h / C : 0;
            const long double r2 = h != 0 ? A / h : 0;
            if (!SetRoot(r1, q.f1) || !SetRoot(r2, q.f2))
                return false;
        }
    } else if (B != 0) {
        // A - B phi = -B (phi - A/B)
        k = -B * kNoRootScale;
        if (!SetRoot(A / B, q.f1))
            return false;
    } else {
        k = A * kNoRootScale * kNoRootScale;
    }
    q.k = double(k);
    q.square = q.f1.uHi == q.f2.uHi && q.f1.uLo == q.f2.uLo;
    return q.k != 0.0 && isfinite(q.k);
}

bool MakeForm(const Biquad &c, SectionForm &f)
{
    if (!Factorise(c.b0, c.b1, c.b2, f.num) || !Factorise(1.0, c.a1, c.a2, f.den))
        return false;
    f.offsetDb = 10.0 * (std::log10(std::fabs(f.num.k)) - std::log10(std::fabs(f.den.k)));
    return std::isfinite(f.offsetDb);
}

constexpr double kDbPerOctave = 3.0102999566398119521373889472449302677;  // 10 log10(2)
constexpr double kDbPerNeper = 4.3429448190325182765112891891660508230;   // 10 / ln(10)

typedef float F4 __attribute__((vector_size(16)));
typedef int32_t I4 __attribute__((vector_size(16)));
typedef float F8 __attribute__((vector_size(32)));
typedef int32_t I8 __attribute__((vector_size(32)));

// The grid loop on vectors of W floats (VF, with integer vectors VI of the same width). Fills
// out[] and returns false if a product left the normal float range at some point (the caller then
// evaluates the section in double precision). Each block of points is done in two passes: the
// logarithm of the ratio as an exponent and a float, then their sum in double precision.
template <typename VF, typename VI, bool kNumSquare, bool kDenSquare>
[[gnu::always_inline]] inline bool GridKernel(const SectionForm &f, double *out)
{
    constexpr int W = int(sizeof(VF) / sizeof(float));
    constexpr int kBlock = 256;
    static_assert(kGridPoints % kBlock == 0 && kBlock % W == 0);

    const PhiTable &phi = Phi();
    // The section's constants as vectors, set once (out[] could alias f as far as the compiler knows).
    const VF zero = {};
    const VI zeroI = {};
    const VF n1h = zero + f.num.f1.uHi, n1l = zero + f.num.f1.uLo;
    const VF n2h = zero + f.num.f2.uHi, n2l = zero + f.num.f2.uLo;
    const VF d1h = zero + f.den.f1.uHi, d1l = zero + f.den.f1.uLo;
    const VF d2h = zero + f.den.f2.uHi, d2l = zero + f.den.f2.uLo;
    const VF nw = zero + f.num.w, dw = zero + f.den.w;
    const double offset = f.offsetDb;

    // Smallest and largest bit pattern of |fn| and |fd|: both must be normal, finite floats.
    VI lowest = zeroI + 0x7f7fffff, highest = {};
    alignas(32) float lnRatio[kBlock];
    alignas(32) int32_t octaves[kBlock];
    for (int i0 = 0; i0 < kGridPoints; i0 += kBlock) {
        for (int j = 0; j < kBlock; j += W) {
            VF ph, pl;
            std::memcpy(&ph, phi.hi + i0 + j, sizeof ph);
            std::memcpy(&pl, phi.lo + i0 + j, sizeof pl);
            const VF n1 = (ph - n1h) + (pl - n1l);
            const VF d1 = (ph - d1h) + (pl - d1l);
            VF fn, fd;
            if constexpr (kNumSquare)
                fn = n1 * n1 + nw;
            else
                fn = n1 * ((ph - n2h) + (pl - n2l)) + nw;
            if constexpr (kDenSquare)
                fd = d1 * d1 + dw;
            else
                fd = d1 * ((ph - d2h) + (pl - d2l)) + dw;

            // |fn| = 2^en * mn, |fd| = 2^ed * md with mantissas in [1, 2).
            const VI bn = (VI)fn & 0x7fffffff;
            const VI bd = (VI)fd & 0x7fffffff;
            const VI low = bn < bd ? bn : bd, high = bn > bd ? bn : bd;
            lowest = lowest < low ? lowest : low;
            highest = highest > high ? highest : high;
            const VF mn = (VF)((bn & 0x007fffff) | 0x3f800000);
            const VF md = (VF)((bd & 0x007fffff) | 0x3f800000);
            const VI e = (bn >> 23) - (bd >> 23);

            // ln(mn/md) = 2 atanh(s), s = (mn - md)/(mn + md), |s| < 1/3; the series to s^13 is good to 1e-8.
            const VF s = (mn - md) / (mn + md);
            const VF z = s * s;
            VF p = z * (1.0f / 13) + (1.0f / 11);
            p = p * z + (1.0f / 9);
            p = p * z + (1.0f / 7);
            p = p * z + (1.0f / 5);
            p = p * z + (1.0f / 3);
            p = p * z + 1.0f;
            const VF lnm = (s + s) * p;
            std::memcpy(lnRatio + j, &lnm, sizeof lnm);
            std::memcpy(octaves + j, &e, sizeof e);
        }
        double *o = out + i0;
        for (int j = 0; j < kBlock; ++j)
            o[j] = offset + octaves[j] * kDbPerOctave + double(lnRatio[j]) * kDbPerNeper;
    }
    for (int k = 0; k < W; ++k)
        if (lowest[k] < 0x00800000 || highest[k] > 0x7f7fffff)
            return false;
    return true;
}

typedef double D2 __attribute__((vector_size(16)));
typedef double D4 __attribute__((vector_size(32)));

// Sum of curves, four vectors of points at a time, each point's terms added in curve order.
template <typename VD>
[[gnu::always_inline]] inline void SumKernel(const double *const *curves, int count, double *total)
{
    constexpr int L = int(sizeof(VD) / sizeof(double));
    static_assert(kGridPoints % (4 * L) == 0);
    if (count <= 0) {
        std::memset(total, 0, sizeof(double) * kGridPoints);
        return;
    }
    for (int i = 0; i < kGridPoints; i += 4 * L) {
        VD a0, a1, a2, a3;
        std::memcpy(&a0, curves[0] + i, sizeof a0);
        std::memcpy(&a1, curves[0] + i + L, sizeof a1);
        std::memcpy(&a2, curves[0] + i + 2 * L, sizeof a2);
        std::memcpy(&a3, curves[0] + i + 3 * L, sizeof a3);
        for (int k = 1; k < count; ++k) {
            const double *c = curves[k] + i;
            VD x0, x1, x2, x3;
            std::memcpy(&x0, c, sizeof x0);
            std::memcpy(&x1, c + L, sizeof x1);
            std::memcpy(&x2, c + 2 * L, sizeof x2);
            std::memcpy(&x3, c + 3 * L, sizeof x3);
            a0 += x0;
            a1 += x1;
            a2 += x2;
            a3 += x3;
        }
        std::memcpy(total + i, &a0, sizeof a0);
        std::memcpy(total + i + L, &a1, sizeof a1);
        std::memcpy(total + i + 2 * L, &a2, sizeof a2);
        std::memcpy(total + i + 3 * L, &a3, sizeof a3);
    }
}

// The loop for the section's shape (squares where numerator or denominator has a double or complex root pair).
template <typename VF, typename VI>
[[gnu::always_inline]] inline bool GridKernelFor(const SectionForm &f, double *out)
{
    if (f.num.square)
        return f.den.square ? GridKernel<VF, VI, true, true>(f, out) : GridKernel<VF, VI, true, false>(f, out);
    return f.den.square ? GridKernel<VF, VI, false, true>(f, out) : GridKernel<VF, VI, false, false>(f, out);
}

bool GridKernelGeneric(const SectionForm &f, double *out)
{
    return GridKernelFor<F4, I4>(f, out);
}

void SumKernelGeneric(const double *const *curves, int count, double *total)
{
    SumKernel<D2>(curves, count, total);
}

#if defined(__x86_64__) || defined(__i386__)
#define FX4_AVX2_KERNEL 1
__attribute__((target("avx2,fma"))) bool GridKernelAvx2(const SectionForm &f, double *out)
{
    return GridKernelFor<F8, I8>(f, out);
}

__attribute__((target("avx2,fma"))) void SumKernelAvx2(const double *const *curves, int count, double *total)
{
    SumKernel<D4>(curves, count, total);
}
#endif

ResponseKernel DetectKernel()
{
#ifdef FX4_AVX2_KERNEL
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return ResponseKernel::Avx2;
#endif
    return ResponseKernel::Generic;
}

}  // namespace

bool ResponseKernelAvailable(ResponseKernel kernel)
{
    switch (kernel) {
    case ResponseKernel::Generic:
        return true;
    case ResponseKernel::Avx2:
        return ActiveResponseKernel() == ResponseKernel::Avx2;
    }
    return false;
}

ResponseKernel ActiveResponseKernel()
{
    static const ResponseKernel kernel = DetectKernel();
    return kernel;
}

const char *ResponseKernelName(ResponseKernel kernel)
{
    return kernel == ResponseKernel::Avx2 ? "avx2" : "generic";
}

void EvaluateBiquadWith(ResponseKernel kernel, const Biquad &c, double *out)
{
    SectionForm form;
    if (!MakeForm(c, form)) {
        EvaluateBiquadPrecise(c, out);
        return;
    }
    bool ok;
#ifdef FX4_AVX2_KERNEL
    if (kernel == ResponseKernel::Avx2 && ResponseKernelAvailable(kernel))
        ok = GridKernelAvx2(form, out);
    else
#endif
        ok = GridKernelGeneric(form, out);
    (void)kernel;
    if (!ok)
        EvaluateBiquadPrecise(c, out);
}

void EvaluateBiquad(const Biquad &c, double *out)
{
    EvaluateBiquadWith(ActiveResponseKernel(), c, out);
}

void SumResponsesWith(ResponseKernel kernel, const double *const *curves, int count, double *total)
{
#ifdef FX4_AVX2_KERNEL
    if (kernel == ResponseKernel::Avx2 && ResponseKernelAvailable(kernel)) {
        SumKernelAvx2(curves, count, total);
        return;
    }
#endif
    (void)kernel;
    SumKernelGeneric(curves, count, total);
}

void SumResponses(const double *const *curves, int count, double *total)
{
    SumResponsesWith(ActiveResponseKernel(), curves, count, total);
}

}  // namespace fx4
