// Frequency, gain and Q grids of the equaliser.
#include "valuegrids.h"

#include <algorithm>
#include <cmath>

namespace fx4 {

// QIndexToQ reads this table after clamping the index; QToQIndex does not search it but inverts
// 128 / 1.0594^(100 - index) with its own rounding.
const std::array<float, 101> kQTable = {
    0.4f,  0.42f, 0.45f, 0.47f, 0.5f,  0.53f, 0.56f, 0.59f, 0.63f, 0.67f, 0.71f, 0.75f, 0.79f, 0.84f,
    0.89f, 0.94f, 1.0f,  1.06f, 1.12f, 1.19f, 1.26f, 1.3f,  1.4f,  1.5f,  1.6f,  1.7f,  1.8f,  1.9f,
    2.0f,  2.1f,  2.2f,  2.4f,  2.5f,  2.7f,  2.8f,  3.0f,  3.2f,  3.4f,  3.6f,  3.8f,  4.0f,  4.2f,
    4.5f,  4.8f,  5.0f,  5.3f,  5.7f,  6.0f,  6.3f,  6.7f,  7.1f,  7.6f,  8.0f,  8.5f,  9.0f,  9.5f,
    10.1f, 10.7f, 11.3f, 12.0f, 12.7f, 13.5f, 14.0f, 15.0f, 16.0f, 17.0f, 18.0f, 19.0f, 20.0f, 21.0f,
    23.0f, 24.0f, 25.0f, 27.0f, 29.0f, 30.0f, 32.0f, 34.0f, 36.0f, 38.0f, 40.0f, 43.0f, 45.0f, 48.0f,
    51.0f, 54.0f, 57.0f, 60.0f, 64.0f, 68.0f, 72.0f, 76.0f, 81.0f, 85.0f, 91.0f, 96.0f, 102.0f, 108.0f,
    114.0f, 121.0f, 128.0f};

float FreqIndexToHz(int index)
{
    // The power is taken in double: single-precision steps drift by 0.1 Hz at the top of the grid.
    return float(1000.0 * std::pow(kFreqStepRatio, double(index - kFreqIndexOneKHz)));
}

int HzToFreqIndex(double hz)
{
    // The negated comparison also sends NaN to kFreqIndexMin.
    if (!(hz > 0.0) || !std::isfinite(hz))
        return kFreqIndexMin;
    // The grid position is computed in single precision; for example 2000 Hz gives ln 2 / ln
    // 2^(1/30) = 30 steps, plus 170 = 200.
    const float v = std::log(float(hz) * 0.001f) / std::log(float(kFreqStepRatio)) + float(kFreqIndexOneKHz);
    if (!std::isfinite(v))
        return kFreqIndexMin;
    // The value is clamped before the int cast so a huge position stays convertible. Below zero,
    // trunc moves toward zero, so v = -1.7 gives -1, not -2.
    const float whole = std::trunc(v);
    int index = int(std::clamp(whole, -1.0e6f, 1.0e6f));
    if (v - whole > 0.5f)
        ++index;
    return index;
}

int ClampFreqIndex(int index)
{
    return std::clamp(index, kFreqIndexMin, kFreqIndexMax);
}

int GainDbToIndex(double db)
{
    // Gain is truncated toward zero: +2.3 dB gives 28.6, so index 28; -2.3 dB gives 19.4, so index
    // 19.
    return int(std::trunc(std::clamp(2.0 * db + kGainIndexZero, -1.0e6, 1.0e6)));
}

double GainIndexToDb(int index)
{
    return (index - kGainIndexZero) * 0.5;
}

float QIndexToQ(int index)
{
    return kQTable[std::size_t(std::clamp(index, kQIndexMin, kQIndexMax))];
}

int QToQIndex(double q)
{
    if (!(q > 0.0) || !std::isfinite(q))
        return kQIndexMin;
    // v counts 1.0594 steps below 128. For q = 1.0, v is about 84.09, giving index 16, where the
    // table holds 1.0.
    const double v = std::log(128.0 / q) / std::log(1.0594);
    if (v < 0.0)
        return kQIndexMax;  // above the table's top
    if (v > 1000.0)
        return kQIndexMin;
    double d = std::trunc(v);
    // Halves round up here, unlike HzToFreqIndex.
    if (int((v - d) * 10.0) >= 5)  // rounded by the first decimal digit
        d += 1.0;
    return std::clamp(kQIndexMax - int(d), kQIndexMin, kQIndexMax);
}

}  // namespace fx4
