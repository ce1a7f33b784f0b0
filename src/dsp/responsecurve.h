// One second-order filter section (an EQ band or part of a high/low-pass cascade) and its response in dB.
#pragma once

#include <array>

namespace fx4 {

// Analysis grid: 4096 points, logarithmic from 1 Hz (point 0) by a factor 24000 per 4096 points.
inline constexpr int kGridPoints = 4096;
inline constexpr double kSampleRate = 48000.0;
inline constexpr double kGridTopHz = 24000.0;
inline constexpr double kGridStep = 0.000244140625;  // 1/4096

// Frequency of grid point i: 24000^(i/4096).
double GridPointHz(int i);
// Grid position (in points, fractional) of a frequency: log10(f) / log10(24000) * 4096.
double HzToGridPosition(double hz);

// Section type codes.
enum SectionType : int {
    kSectionPeak = 1,
    kSectionLowShelf = 2,
    kSectionHighShelf = 3,
    kSectionLowCut = 4,   // second-order Butterworth high-pass
    kSectionHighCut = 5,  // second-order Butterworth low-pass
    kSectionFlat = 10,
    kSectionLowPass1 = 11,
    kSectionLowPass2 = 12,        // b = 1
    kSectionLowPassGeneral = 13,
    kSectionHighPass1 = 14,
    kSectionHighPass2 = 15,       // b = 1
    kSectionHighPassGeneral = 16,
};

// Normalised biquad coefficients (a0 = 1).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// Parameters of one section; which of them a type uses is listed with the type codes.
struct SectionParams {
    int type = kSectionFlat;
    double frequency = 1000.0;
    double gain = 0.0;
    double q = 0.05;
    float coefA = 0.0f;
    float coefB = 0.0f;
};

// Bilinear-transform coefficients (pre-warped at the section frequency, 48 kHz) of a section.
// An unknown type code is treated as flat.
Biquad SectionCoefficients(const SectionParams &p);

// 20*log10(|H|) of the biquad at one frequency in Hz (for checks and read-outs off the grid).
double BiquadResponseAt(const Biquad &c, double hz);

// Fills out[0..4095] with 20*log10(|H|) of the biquad at the grid points: the fast evaluation in single
// precision (within a few 1e-6 dB of EvaluateBiquadPrecise), on the best instruction set available.
void EvaluateBiquad(const Biquad &c, double *out);
// The same in double precision throughout (the reference of the fast evaluation, and its fallback for
// sections outside single-precision range).
void EvaluateBiquadPrecise(const Biquad &c, double *out);

class ResponseCurve {
public:
    ResponseCurve() { m_magnitude.fill(0.0); }

    // Stores the parameters and recomputes the whole magnitude array.
    void Set(const SectionParams &p);
    // Flat (0 dB everywhere) at the given frequency.
    void SetFlat(double frequency = 1000.0, double gain = 0.0, double q = 0.05);

    const SectionParams &Params() const { return m_params; }
    int Type() const { return m_params.type; }
    double Frequency() const { return m_params.frequency; }
    double Gain() const { return m_params.gain; }
    double Q() const { return m_params.q; }
    float CoefA() const { return m_params.coefA; }
    float CoefB() const { return m_params.coefB; }
    const std::array<double, kGridPoints> &Magnitude() const { return m_magnitude; }
    std::array<double, kGridPoints> &MutableMagnitude()
    {
        m_zero = false;
        return m_magnitude;
    }
    // True while the magnitude array is known to be 0 dB at every point (a flat section); a total
    // skips such curves and setting flat again does not rewrite them.
    bool IsKnownZero() const { return m_zero; }

private:
    SectionParams m_params;
    bool m_zero = true;
    std::array<double, kGridPoints> m_magnitude;
};

}  // namespace fx4
