// Every field of the preset image described once: key, offset, range, default, reading, name, control and command.
#pragma once

#include "codes.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

// Which of the values of its command a parameter is.
enum class LField : uint8_t { Value, Type, Freq, Q, Gain, Width, Delay, Repeat, Level, Double, Mode };

// The command that carries a parameter to the unit. `select` is what the command's leading bytes
// pick: the channel index (group * 2 + channel) of channel commands, the polarity target, the part
// of the pre-gain, gate and centre-level commands; -1 for single-value commands. `sub` picks inside
// that: the equaliser band, the enhancer/exciter band record (0 peak, 1 shelf, 2 low, 3 high), the
// centre level part.
struct LCarrier {
    uint8_t code = 0;
    int8_t select = -1;
    int8_t sub = -1;
    LField field = LField::Value;
};

// The position of the editor's control for a raw value: position = sign * (raw - base) / step.
// A level slider (position 90 at raw 0) is {90, -1, 1}; sign 0 marks a control without positions.
struct LPosition {
    int base = 0;
    int sign = 0;
    int step = 1;
    constexpr int Of(unsigned raw) const { return sign * (int(raw) - base) / step; }
    constexpr unsigned Raw(int position) const { return unsigned(base + sign * position * step); }
};

struct LParam {
    std::string_view channel;  // group the parameter is listed under ("mic", "main" ...)
    std::string_view name;     // name inside the channel ("gain", "peq3.freq" ...)
    std::size_t offset = 0;
    int width = 1;             // bytes: 1, 2 (high byte first) or 7 (name)
    int bit = -1;              // for a single bit of the byte (mute bits); -1 for a whole field
    int bits = 1;              // number of bits from `bit`
    unsigned min = 0;
    unsigned max = 255;
    unsigned def = 0;          // default raw value (the name's default is kDefaultName)
    LParamKind kind = LParamKind::Plain;
    LCarrier carrier;
    int band = 0;              // 1.. for the fields of an equaliser band
    const char *nameId = nullptr;  // caption of the name inside the channel ("level"), with %1 = band
    std::string_view control;  // the editor's control ("tbInAGain"; its mirror adds "Backup")
    LPosition position;

    std::string Key() const { return std::string(channel) + "." + std::string(name); }
    int PositionMin() const { return position.sign < 0 ? position.Of(max) : position.Of(min); }
    int PositionMax() const { return position.sign < 0 ? position.Of(min) : position.Of(max); }
};

// A channel of the table: its key and the caption of its name.
struct LParamChannel {
    std::string_view key;
    const char *nameId = nullptr;
};

inline constexpr std::size_t kImageBytes = 254;
inline constexpr std::string_view kDefaultName = "VOX1   ";

namespace detail {

struct LParamList {
    std::array<LParam, 256> items{};
    std::size_t size = 0;
};

// Captions of the parameters' names inside their channels (%1: the band).
//% "level"
inline constexpr const char *kLevel = QT_TRID_NOOP("30330");
//% "limit"
inline constexpr const char *kLimit = QT_TRID_NOOP("30331");
//% "delay"
inline constexpr const char *kDelay = QT_TRID_NOOP("30332");
//% "left delay"
inline constexpr const char *kLeftDelay = QT_TRID_NOOP("30333");
//% "right delay"
inline constexpr const char *kRightDelay = QT_TRID_NOOP("30334");
//% "balance"
inline constexpr const char *kBalance = QT_TRID_NOOP("30335");
//% "music level"
inline constexpr const char *kMusicLevel = QT_TRID_NOOP("30336");
//% "mic level"
inline constexpr const char *kMicLevel = QT_TRID_NOOP("30337");
//% "DVD level"
inline constexpr const char *kDVDLevel = QT_TRID_NOOP("30338");
//% "BGM level"
inline constexpr const char *kBGMLevel = QT_TRID_NOOP("30339");
//% "AGC"
inline constexpr const char *kAGC = QT_TRID_NOOP("30340");
//% "mute"
inline constexpr const char *kMute = QT_TRID_NOOP("30341");
//% "phase invert"
inline constexpr const char *kPhaseInvert = QT_TRID_NOOP("30342");
//% "gate"
inline constexpr const char *kGate = QT_TRID_NOOP("30343");
//% "effect"
inline constexpr const char *kEffect = QT_TRID_NOOP("30344");
//% "input select"
inline constexpr const char *kInputSelect = QT_TRID_NOOP("30345");
//% "feedback suppression"
inline constexpr const char *kFeedbackSuppression = QT_TRID_NOOP("30346");
//% "left repeat"
inline constexpr const char *kLeftRepeat = QT_TRID_NOOP("30349");
//% "right repeat"
inline constexpr const char *kRightRepeat = QT_TRID_NOOP("30350");
//% "double"
inline constexpr const char *kDouble = QT_TRID_NOOP("30351");
//% "pre-delay"
inline constexpr const char *kPreDelay = QT_TRID_NOOP("30354");
//% "time"
inline constexpr const char *kTime = QT_TRID_NOOP("30355");
//% "exciter"
inline constexpr const char *kExciter = QT_TRID_NOOP("30356");
//% "high cut"
inline constexpr const char *kHighCut = QT_TRID_NOOP("30357");
//% "low cut"
inline constexpr const char *kLowCut = QT_TRID_NOOP("30358");
//% "EQ band %1 frequency"
inline constexpr const char *kEQBandFrequency = QT_TRID_NOOP("30360");
//% "EQ band %1 Q"
inline constexpr const char *kEQBandQ = QT_TRID_NOOP("30361");
//% "EQ band %1 gain"
inline constexpr const char *kEQBandGain = QT_TRID_NOOP("30362");
//% "EQ band %1 type"
inline constexpr const char *kEQBandType = QT_TRID_NOOP("30363");
//% "high-pass frequency"
inline constexpr const char *kHighPassFrequency = QT_TRID_NOOP("30365");
//% "high-pass type"
inline constexpr const char *kHighPassType = QT_TRID_NOOP("30366");
//% "low-pass frequency"
inline constexpr const char *kLowPassFrequency = QT_TRID_NOOP("30367");
//% "low-pass type"
inline constexpr const char *kLowPassType = QT_TRID_NOOP("30368");
//% "name"
inline constexpr const char *kName = QT_TRID_NOOP("30410");
//% "mode"
inline constexpr const char *kMode = QT_TRID_NOOP("30411");
//% "low band frequency"
inline constexpr const char *kLowBandFrequency = QT_TRID_NOOP("30412");
//% "low band gain"
inline constexpr const char *kLowBandGain = QT_TRID_NOOP("30413");
//% "high band frequency"
inline constexpr const char *kHighBandFrequency = QT_TRID_NOOP("30414");
//% "high band gain"
inline constexpr const char *kHighBandGain = QT_TRID_NOOP("30415");
//% "switch"
inline constexpr const char *kSwitch = QT_TRID_NOOP("30416");
//% "peak frequency"
inline constexpr const char *kPeakFrequency = QT_TRID_NOOP("30417");
//% "peak gain"
inline constexpr const char *kPeakGain = QT_TRID_NOOP("30418");
//% "peak width"
inline constexpr const char *kPeakWidth = QT_TRID_NOOP("30419");
//% "shelf frequency"
inline constexpr const char *kShelfFrequency = QT_TRID_NOOP("30420");
//% "shelf gain"
inline constexpr const char *kShelfGain = QT_TRID_NOOP("30421");
//% "shelf width"
inline constexpr const char *kShelfWidth = QT_TRID_NOOP("30422");
//% "spare mute bits"
inline constexpr const char *kSpareMuteBits = QT_TRID_NOOP("30423");

// Field names of the equaliser bands, band 1 to 9.
inline constexpr std::string_view kBandFieldNames[9][4] = {
    {"peq1.gain", "peq1.freq", "peq1.q", "peq1.type"}, {"peq2.gain", "peq2.freq", "peq2.q", "peq2.type"},
    {"peq3.gain", "peq3.freq", "peq3.q", "peq3.type"}, {"peq4.gain", "peq4.freq", "peq4.q", "peq4.type"},
    {"peq5.gain", "peq5.freq", "peq5.q", "peq5.type"}, {"peq6.gain", "peq6.freq", "peq6.q", "peq6.type"},
    {"peq7.gain", "peq7.freq", "peq7.q", "peq7.type"}, {"peq8.gain", "peq8.freq", "peq8.q", "peq8.type"},
    {"peq9.gain", "peq9.freq", "peq9.q", "peq9.type"}};

// Default band of a channel: gain code, frequency index, Q code, type.
struct LBandDefault {
    unsigned gain, freq, q, type;
};

consteval LParamList BuildParameters()
{
    using K = LParamKind;
    using F = LField;
    namespace c = fx4::code;
    LParamList t;
    constexpr LPosition same{0, 1, 1}, negated{0, -1, 1}, fromLevel{90, -1, 1};
    auto add = [&t](std::string_view ch, std::string_view name, std::size_t offset, int width, unsigned lo,
                    unsigned hi, unsigned def, K kind, LCarrier carrier, const char *nameId,
                    std::string_view control = {}, LPosition position = {}) {
        LParam p;
        p.channel = ch;
        p.name = name;
        p.offset = offset;
        p.width = width;
        p.min = lo;
        p.max = hi;
        p.def = def;
        p.kind = kind;
        p.carrier = carrier;
        p.nameId = nameId;
        p.control = control;
        p.position = position;
        t.items[t.size++] = p;
    };
    // The four fields of each band of a channel, carried by the band command of the channel index.
    auto bands = [&t](std::string_view ch, std::size_t offset, int8_t index, std::span<const LBandDefault> defs) {
        for (std::size_t b = 0; b < defs.size(); ++b) {
            const std::size_t o = offset + b * 5;
            const auto sub = int8_t(b);
            const struct {
                std::size_t at;
                int width;
                unsigned max, def;
                K kind;
                F field;
                const char *nameId;
            } fields[4] = {
                {o, 1, 48, defs[b].gain, K::BandGain, F::Gain, kEQBandGain},
                {o + 1, 2, 300, defs[b].freq, K::Frequency, F::Freq, kEQBandFrequency},
                {o + 3, 1, 100, defs[b].q, K::BandQ, F::Q, kEQBandQ},
                {o + 4, 1, 4, defs[b].type, K::BandType, F::Type, kEQBandType},
            };
            for (int f = 0; f < 4; ++f) {
                LParam p;
                p.channel = ch;
                p.name = kBandFieldNames[b][f];
                p.offset = fields[f].at;
                p.width = fields[f].width;
                p.max = fields[f].max;
                p.def = fields[f].def;
                p.kind = fields[f].kind;
                p.carrier = {c::Peq, index, sub, fields[f].field};
                p.band = int(b) + 1;
                p.nameId = fields[f].nameId;
                t.items[t.size++] = p;
            }
        }
    };
    auto bit = [&t, same](std::string_view ch, std::string_view name, int b, int n, unsigned hi, K kind, int8_t index,
                    const char *nameId, std::string_view control = {}) {
        LParam p;
        p.channel = ch;
        p.name = name;
        p.offset = 251;
        p.bit = b;
        p.bits = n;
        p.max = hi;
        p.kind = kind;
        p.carrier = {index >= 0 ? c::Mute : uint8_t(0), index, -1, F::Value};
        p.nameId = nameId;
        p.control = control;
        p.position = control.empty() ? LPosition{} : same;
        t.items[t.size++] = p;
    };
    constexpr LBandDefault micBands[] = {{24, 48, 22, 0},  {24, 80, 22, 0},  {24, 110, 22, 0},
                                         {24, 130, 22, 0}, {24, 160, 22, 0}, {24, 188, 22, 0},
                                         {24, 213, 22, 0}, {24, 250, 22, 0}, {24, 278, 22, 0}};
    constexpr LBandDefault effectBands[] = {
        {24, 44, 10, 3}, {27, 101, 6, 0}, {24, 170, 0, 0}, {24, 213, 10, 0}, {24, 269, 10, 4}};
    constexpr LBandDefault musicBands[] = {{24, 61, 22, 0},  {24, 101, 22, 0}, {24, 148, 22, 0},
                                           {24, 200, 22, 0}, {24, 240, 22, 0}, {24, 278, 22, 0}};
    constexpr LBandDefault mainBands[] = {
        {24, 61, 22, 0}, {24, 122, 22, 0}, {24, 170, 22, 0}, {24, 213, 22, 0}, {24, 278, 22, 0}};
    constexpr LBandDefault centreBands[] = {{24, 61, 22, 0}, {24, 131, 22, 0}, {24, 200, 22, 0}, {24, 270, 22, 0}};
    constexpr LBandDefault subBands[] = {{24, 19, 32, 0}, {24, 31, 32, 0}, {24, 49, 32, 0}, {24, 61, 32, 0}};

    add("preset", "name", 0, 7, 0, 0, 0, K::Name, {c::PresetName}, kName);
    add("mic", "polarity", 7, 1, 0, 1, 0, K::Polarity, {c::Polarity, 0}, kPhaseInvert, "cbMicInv", same);
    add("mic", "fbt", 8, 1, 0, 6, 1, K::Fbt, {c::Fbt}, kFeedbackSuppression, "rgMicFbt", same);
    add("mic", "lowcut.type", 9, 1, 0, 10, 3, K::FilterType, {c::HighPass, 0, -1, F::Type}, kHighPassType,
        "cbInAHpType", same);
    add("mic", "lowcut.freq", 10, 2, 0, 300, 47, K::Frequency, {c::HighPass, 0, -1, F::Freq}, kHighPassFrequency,
        "tbInAHpFreq", same);
    add("mic", "gain", 12, 1, 0, 114, 0, K::Level, {c::Gain, 0}, kLevel, "tbInAGain", fromLevel);
    bands("mic", 13, 0, micBands);
    bands("effect", 58, 6, effectBands);
    add("mic", "limit", 83, 1, 0, 114, 114, K::Level, {c::Limit, 0}, kLimit, "udInALimit", LPosition{90, 1, 1});
    add("effect", "limit", 84, 1, 0, 100, 100, K::Plain, {c::Limit, 6}, kLimit, "udInAEffectLimit", same);
    add("echo", "mode", 85, 1, 0, 1, 1, K::EchoMode, {c::Echo2, -1, -1, F::Mode}, kMode);
    add("echo", "delay", 86, 2, 0, 400, 199, K::Milliseconds, {c::Echo, -1, -1, F::Delay}, kLeftDelay,
        "tbInAEchoDelay", negated);
    add("echo", "repeat", 88, 1, 0, 100, 54, K::Percent, {c::Echo, -1, -1, F::Repeat}, kLeftRepeat,
        "tbInAEchoRepeat", negated);
    add("echo", "delay2", 89, 2, 0, 400, 180, K::Milliseconds, {c::Echo2, -1, -1, F::Delay}, kRightDelay,
        "tbInAEchoDelay2", negated);
    add("echo", "repeat2", 91, 1, 0, 100, 59, K::Percent, {c::Echo2, -1, -1, F::Repeat}, kRightRepeat,
        "tbInAEchoRepeat2", negated);
    add("echo", "level", 92, 1, 0, 100, 60, K::Plain, {c::Echo, -1, -1, F::Level}, kLevel, "tbInAEchoLevel", negated);
    add("echo", "double", 93, 1, 0, 100, 20, K::Percent, {c::Echo, -1, -1, F::Double}, kDouble,
        "tbInAEchoDouble", negated);
    add("echo", "polarity", 94, 1, 0, 1, 0, K::Polarity, {c::Polarity, 1}, kPhaseInvert, "cbEchoInv", same);
    add("reverb", "predelay", 95, 1, 0, 250, 140, K::Milliseconds, {c::RvbPredly}, kPreDelay,
        "tbInARvbPreDelay", negated);
    add("reverb", "time", 96, 1, 0, 199, 93, K::ReverbTime, {c::RvbTime}, kTime, "tbInARvbTime", negated);
    add("reverb", "level", 97, 1, 0, 100, 20, K::Plain, {c::Rvb}, kLevel, "tbInARvbGain", negated);
    add("reverb", "exciter", 98, 1, 0, 70, 30, K::Plain, {c::RvbExciter}, kExciter, "tbInARvbExciter", negated);
    add("reverb", "polarity", 99, 1, 0, 1, 0, K::Polarity, {c::Polarity, 2}, kPhaseInvert, "cbRvbInv", same);
    add("effect", "highcut.freq", 100, 2, 200, 300, 278, K::Frequency, {c::LowPass, 6, -1, F::Freq}, kHighCut,
        "tbInARvbHighCut", same);
    add("effect", "lowcut.freq", 102, 2, 0, 131, 110, K::Frequency, {c::HighPass, 6, -1, F::Freq}, kLowCut,
        "tbInARvbLowCut", same);
    add("effect", "level", 104, 1, 0, 100, 50, K::Plain, {c::Effect}, kLevel, "tbInAEffect", negated);
    add("exciter", "low.freq", 105, 2, 55, 96, 69, K::Frequency, {c::BbeXover, -1, 2, F::Freq}, kLowBandFrequency,
        "tbExciterLowFreq", same);
    add("exciter", "low.gain", 107, 1, 0, 20, 2, K::ExciterGain, {c::BbeXover, -1, 2, F::Gain}, kLowBandGain,
        "tbExciterLowGain", same);
    add("exciter", "high.freq", 108, 2, 200, 270, 209, K::Frequency, {c::BbeXover, -1, 3, F::Freq}, kHighBandFrequency,
        "tbExciterHighFreq", same);
    add("exciter", "high.gain", 110, 1, 0, 20, 6, K::ExciterGain, {c::BbeXover, -1, 3, F::Gain}, kHighBandGain,
        "tbExciterHighGain", same);
    add("exciter", "on", 111, 1, 0, 1, 1, K::OnOff, {c::MicExciter}, kSwitch);
    add("mic", "automute", 112, 1, 0, 1, 1, K::OnOff, {c::AutoMute, 0}, kGate, "cbMicAutoMute", same);
    add("music", "lowcut.type", 113, 1, 0, 10, 0, K::FilterType, {c::HighPass, 1, -1, F::Type}, kHighPassType,
        "cbInBHpType", same);
    add("music", "lowcut.freq", 114, 2, 0, 300, 0, K::Frequency, {c::HighPass, 1, -1, F::Freq}, kHighPassFrequency,
        "tbInBHpFreq", same);
    add("music", "gain", 116, 1, 0, 114, 0, K::Level, {c::Gain, 1}, kLevel, "tbInBGain", fromLevel);
    bands("music", 117, 1, musicBands);
    add("music", "limit", 147, 1, 0, 114, 114, K::Level, {c::Limit, 1}, kLimit, "udInBLimit", LPosition{90, 1, 1});
    add("enhancer", "peak.gain", 148, 1, 24, 44, 34, K::EnhancerPeakGain, {c::BbeXover, -1, 0, F::Gain}, kPeakGain,
        "tbBbePeakGain", LPosition{24, 1, 2});
    add("enhancer", "peak.freq", 149, 2, 25, 73, 64, K::Frequency, {c::BbeXover, -1, 0, F::Freq}, kPeakFrequency,
        "tbBbePeakFreq", same);
    add("enhancer", "peak.bw", 151, 1, 0, 10, 0, K::Plain, {c::BbeXover, -1, 0, F::Width}, kPeakWidth,
        "tbBbePeakBw", same);
    add("enhancer", "shelf.gain", 152, 1, 24, 34, 27, K::EnhancerShelfGain, {c::BbeXover, -1, 1, F::Gain}, kShelfGain,
        "tbBbeHiShelfGain", LPosition{24, 1, 1});
    add("enhancer", "shelf.freq", 153, 2, 208, 288, 214, K::Frequency, {c::BbeXover, -1, 1, F::Freq}, kShelfFrequency,
        "tbBbeHiShelfFreq", same);
    add("enhancer", "shelf.bw", 155, 1, 0, 20, 2, K::Plain, {c::BbeXover, -1, 1, F::Width}, kShelfWidth,
        "tbBbeHiShelfBw", same);
    add("enhancer", "on", 156, 1, 0, 1, 0, K::OnOff, {c::Bbe}, kSwitch);
    add("music", "automute", 157, 1, 0, 1, 1, K::OnOff, {c::AutoMute, 1}, kGate, "cbMusicAutoMute", same);
    add("main", "balance", 158, 1, 0, 200, 100, K::Balance, {c::Bal, 2}, kBalance, "tbOut1Bal", same);
    bands("main", 159, 2, mainBands);
    add("main", "gain", 184, 1, 0, 102, 90, K::Level, {c::Gain, 2}, kLevel, "tbOut1Gain", fromLevel);
    add("main", "delay.left", 185, 2, 0, 4800, 0, K::DelaySamples, {c::Delay, 7}, kLeftDelay,
        "tbOut1LDelay", negated);
    add("main", "delay.right", 187, 2, 0, 4800, 0, K::DelaySamples, {c::Delay, 8}, kRightDelay,
        "tbOut1RDelay", negated);
    add("main", "polarity", 189, 1, 0, 1, 0, K::Polarity, {c::Polarity, 3}, kPhaseInvert, "cbOut1Inv", same);
    add("centre", "music", 190, 1, 0, 102, 90, K::Level, {c::BalGain, 3, 0}, kMusicLevel,
        "tbOut2BalMusic", fromLevel);
    add("centre", "mic", 191, 1, 0, 102, 90, K::Level, {c::BalGain, 3, 1}, kMicLevel, "tbOut2BalMic", fromLevel);
    add("centre", "effect", 192, 1, 0, 1, 1, K::OnOff, {c::MicEffect, 3}, kEffect, "cbCntMicBal", same);
    bands("centre", 193, 3, centreBands);
    add("centre", "gain", 213, 1, 0, 102, 90, K::Level, {c::Gain, 3}, kLevel, "tbOut2Gain", fromLevel);
    add("centre", "delay", 214, 2, 0, 4800, 0, K::DelaySamples, {c::Delay, 3}, kDelay, "tbOut2Delay", negated);
    add("centre", "polarity", 216, 1, 0, 1, 0, K::Polarity, {c::Polarity, 4}, kPhaseInvert, "cbOut2Inv", same);
    bands("sub", 217, 4, subBands);
    add("sub", "highpass.type", 237, 1, 0, 10, 10, K::FilterType, {c::HighPass, 4, -1, F::Type}, kHighPassType,
        "cbOut3HpType", same);
    add("sub", "highpass.freq", 238, 2, 0, 300, 0, K::Frequency, {c::HighPass, 4, -1, F::Freq}, kHighPassFrequency,
        "tbOut3HpFreq", same);
    add("sub", "lowpass.type", 240, 1, 0, 10, 10, K::FilterType, {c::LowPass, 4, -1, F::Type}, kLowPassType,
        "cbOut3LpType", same);
    add("sub", "lowpass.freq", 241, 2, 0, 300, 71, K::Frequency, {c::LowPass, 4, -1, F::Freq}, kLowPassFrequency,
        "tbOut3LpFreq", same);
    add("sub", "agc", 243, 1, 0, 120, 0, K::Agc, {c::Agc}, kAGC, "tbOut3Agc", LPosition{120, 1, 1});
    add("sub", "gain", 244, 1, 0, 102, 90, K::Level, {c::Gain, 4}, kLevel, "tbOut3Gain", fromLevel);
    add("sub", "balance", 245, 1, 0, 200, 0, K::Balance, {c::Bal, 4}, kBalance, "tbOut3Bal", same);
    add("sub", "effect", 246, 1, 0, 1, 0, K::OnOff, {c::MicEffect, 4}, kEffect, "cbSubMicBal", same);
    add("sub", "delay", 247, 2, 0, 4800, 0, K::DelaySamples, {c::Delay, 4}, kDelay, "tbOut3Delay", negated);
    add("sub", "polarity", 249, 1, 0, 1, 0, K::Polarity, {c::Polarity, 5}, kPhaseInvert, "cbOut3Inv", same);
    add("music", "input", 250, 1, 0, 2, 0, K::InputSelect, {c::InSel}, kInputSelect, "rgInSelect", same);
    // The mute byte, bit by bit; bits 6 and 7 are always 0 on the unit. Bit 0 is the all-outputs
    // mute of the pair (1, 9), channel index 11.
    bit("outputs", "mute", 0, 1, 1, K::Muted, 11, kMute, "plAllMute");
    bit("mic", "mute", 1, 1, 1, K::Muted, 0, kMute);
    bit("music", "mute", 2, 1, 1, K::Muted, 1, kMute);
    bit("main", "mute", 3, 1, 1, K::Muted, 2, kMute, "plOut1Mute");
    bit("centre", "mute", 4, 1, 1, K::Muted, 3, kMute, "plOut2Mute");
    bit("sub", "mute", 5, 1, 1, K::Muted, 4, kMute, "plOut3Mute");
    bit("outputs", "mute.spare", 6, 2, 0, K::Plain, -1, kSpareMuteBits);
    add("music", "dvd.level", 252, 1, 0, 90, 90, K::Level, {c::PreGain, 0}, kDVDLevel, "tbInBDvdGain", fromLevel);
    add("music", "bgm.level", 253, 1, 0, 90, 90, K::Level, {c::PreGain, 1}, kBGMLevel, "tbInBBgmGain", fromLevel);
    return t;
}

inline constexpr LParamList kParameterList = BuildParameters();

consteval const LParam &Find(std::string_view channel, std::string_view name)
{
    for (std::size_t i = 0; i < kParameterList.size; ++i) {
        const LParam &p = kParameterList.items[i];
        if (p.channel == channel && p.name == name)
            return p;
    }
    throw "no such parameter";
}

}  // namespace detail

// All parameters of the image, in image order (the name first).
constexpr std::span<const LParam> PresetParameters()
{
    return {detail::kParameterList.items.data(), detail::kParameterList.size};
}

// The parameter with this channel and name, checked when the program is built.
consteval const LParam &Param(std::string_view channel, std::string_view name)
{
    return detail::Find(channel, name);
}
consteval std::size_t OffsetOf(std::string_view channel, std::string_view name)
{
    return detail::Find(channel, name).offset;
}

// The parameter a command carries: code, what its leading bytes select, the band or part, the
// field; nullptr when the command stores nothing there (the aux output's level, a band past
// the channel's last).
const LParam *CarriedBy(uint8_t code, int select, int sub = -1, LField field = LField::Value);
// The parameter with this key ("mic.gain"); nullptr when there is none.
const LParam *FindParameter(std::string_view key);
// The parameter the editor's control shows (also its "Backup" mirror); nullptr for other controls.
const LParam *ParameterOfControl(std::string_view control);

// Channels in the order they are listed, with the captions of their names.
std::span<const LParamChannel> ParameterChannelList();
// Channel keys in the order they are listed.
const std::vector<std::string> &ParameterChannels();

// Raw value of a numeric parameter in an image.
unsigned ReadRaw(const LParam &p, std::span<const uint8_t> image);
// Stores a numeric raw value into an image (the value is taken as in range).
void WriteRaw(const LParam &p, std::span<uint8_t> image, unsigned raw);
// The name field as text (7 characters, bytes as Latin-1).
std::string ReadName(std::span<const uint8_t> image);
// The human reading of a raw value in the fixed English of the command line and of the JSON
// files ("+12 dB", "inverted"); "out of range" outside the parameter's raw range.
std::string HumanValue(const LParam &p, unsigned raw);
// Whether text is a reading of raw: its HumanValue, or a reading that files written by earlier
// versions carry for it ("Link/Riley -24dB" before the spelling was corrected).
bool IsHumanValue(const LParam &p, unsigned raw, std::string_view text);

// Conversions shared with the editor.
double FrequencyHz(unsigned index);
double LevelDb(unsigned raw);
double BandQ(unsigned code);
// English name of a cut filter type (0..10) or band type (0..4); "?" when out of range.
std::string FilterTypeName(unsigned type);
std::string BandTypeName(unsigned type);

}  // namespace fx4
