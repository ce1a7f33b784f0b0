// Value grids on which the unit stores band frequency, gain and Q, and the conversions to and from them.
#pragma once

#include <array>

namespace fx4 {

// Frequency grid: 30 steps per octave, index 170 = 1000 Hz, indices 0..300 (19.686 Hz .. 20158.7 Hz).
inline constexpr double kFreqStepRatio = 1.023373891996775;  // 2^(1/30)
inline constexpr int kFreqIndexMin = 0;
inline constexpr int kFreqIndexMax = 300;
inline constexpr int kFreqIndexOneKHz = 170;

// Hz of a frequency index, in single precision. Any integer is accepted (the grid extends beyond 0..300).
float FreqIndexToHz(int index);
// Nearest grid index of a frequency (exact halves round down); not limited to 0..300.
// Non-positive or non-finite input gives kFreqIndexMin.
int HzToFreqIndex(double hz);
int ClampFreqIndex(int index);

// Gain grid: 0.5 dB steps, index 24 = 0 dB, 0 = -12 dB, 48 = +12 dB.
inline constexpr int kGainIndexMin = 0;
inline constexpr int kGainIndexMax = 48;
inline constexpr int kGainIndexZero = 24;
int GainDbToIndex(double db);  // trunc(2*dB + 24), not limited
double GainIndexToDb(int index);

// Q grid: 101 entries, 0.4 .. 128, following 128 / 1.0594^(100 - index).
inline constexpr int kQIndexMin = 0;
inline constexpr int kQIndexMax = 100;
extern const std::array<float, 101> kQTable;
float QIndexToQ(int index);  // index limited to 0..100
int QToQIndex(double q);     // limited to 0..100; non-positive or non-finite Q gives 0

}  // namespace fx4
