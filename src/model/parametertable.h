// Every field of the preset image as data: key, channel, offset, width, raw range and display rule.
#pragma once

#include "lunitcontrol.h"

#include <span>
#include <string>
#include <vector>

namespace fx4 {

// How a raw value reads in human terms.
enum class LParamKind {
    Name,         // 7 characters
    Level,        // 90 = 0 dB, 0.5 dB steps down to 30, 1 dB below
    Plain,        // the raw number
    Percent,      // raw number with %
    OnOff,
    Polarity,     // normal / inverted
    Muted,        // muted / unmuted
    FilterType,   // cut filter type names
    BandType,     // equaliser band type names
    Frequency,    // 1/30-octave index, 170 = 1 kHz
    BandGain,     // (code - 24) / 2 dB
    BandQ,        // 128 / 1.0594^(100 - code)
    DelaySamples, // samples at 48 kHz
    Milliseconds, // 1 ms per step
    ReverbTime,   // (v + 1)^2 / 10 ms
    Balance,      // v - 100
    Agc,          // 0.5 dB attenuation per step
    Fbt,          // Normal, Level 1..6
    InputSelect,  // AUTO, DVD, BGM
    EchoMode,     // mono, stereo
    EnhancerPeakGain,  // (code - 24) / 2 tenths
    EnhancerShelfGain, // code - 24 tenths
    ExciterGain,       // 5 % per step
};

struct LParam {
    std::string channel;  // group the parameter is listed under ("mic", "main" ...)
    std::string name;     // name inside the channel ("gain", "peq3.freq" ...)
    std::size_t offset = 0;
    int width = 1;        // bytes: 1, 2 (high byte first) or 7 (name)
    int bit = -1;         // for a single bit of the byte (mute bits); -1 for a whole field
    int bits = 1;         // number of bits from `bit`
    unsigned min = 0;
    unsigned max = 255;
    LParamKind kind = LParamKind::Plain;

    std::string Key() const { return channel + "." + name; }
};

// All parameters of the image, in image order (the name first).
const std::vector<LParam> &PresetParameters();
// Channel names in the order they are listed.
const std::vector<std::string> &ParameterChannels();

// Raw value of a numeric parameter in an image.
unsigned ReadRaw(const LParam &p, std::span<const uint8_t> image);
// Stores a numeric raw value into an image (the value is taken as in range).
void WriteRaw(const LParam &p, std::span<uint8_t> image, unsigned raw);
// The name field as text (7 characters, bytes as Latin-1).
std::string ReadName(std::span<const uint8_t> image);
// The human reading of a raw value; "out of range" outside the parameter's raw range.
std::string HumanValue(const LParam &p, unsigned raw);

// Conversions shared with the editor.
double FrequencyHz(unsigned index);
double LevelDb(unsigned raw);
double BandQ(unsigned code);
// Display name of a cut filter type (0..10) or band type (0..4); "?" when out of range.
std::string FilterTypeName(unsigned type);
std::string BandTypeName(unsigned type);

}  // namespace fx4
