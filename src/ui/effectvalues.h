// Positions, device values and display texts of the effect detail windows, as small pure functions and tables.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace fx4::effect {

// "      8.00KHz" at and above 1 kHz, "       61.1Hz" below.
QString FrequencyText(int index);
// "       %4d" of position * step followed by "%": gains and widths shown as a percentage.
QString PercentText(int position, int step);

// Reference settings of the music enhancer: peak frequency, gain, width, shelf frequency, gain, width.
struct EnhancerReference {
    int peakFreq, peakGain, peakWidth, shelfFreq, shelfGain, shelfWidth;
};
inline constexpr EnhancerReference kEnhancerExpert{49, 5, 0, 260, 5, 2};
inline constexpr EnhancerReference kEnhancerCantora{64, 5, 0, 214, 3, 2};

// Reference settings of the microphone exciter: low frequency, gain, high frequency, gain.
struct ExciterReference {
    int lowFreq, lowGain, highFreq, highGain;
};
inline constexpr ExciterReference kExciterExpert{69, 2, 236, 3};
inline constexpr ExciterReference kExciterCantora{69, 2, 209, 6};

// Q values of the enhancer's peak band, for slider positions 28..44 (a 1/6-octave Q grid).
inline constexpr int kPeakQFirst = 28;
inline constexpr int kPeakQLast = 44;
QString PeakQText(int position);

// Reverb tank: the processor address each slider (by Tag) writes, and its text "%7.1f" of P * 0.1.
inline constexpr std::array<uint16_t, 4> kTankAddresses = {0x678C, 0x6790, 0x67A0, 0x679C};
QString TankText(int position);

// Phaser texts, each "%10.2f": delay P * 20.8, frequency (2^20 / 3) / P, depth and coefficient P * 0.1.
QString PhaserDelayText(int position);
QString PhaserFrequencyText(int position);
QString PhaserTenthText(int position);

}  // namespace fx4::effect
