// Unit model: defaults, setters with their commands, getters, image and record conversion.
#include "lunitcontrol.h"

#include <algorithm>

using namespace fx4;
namespace im = fx4::image;

#define FX4_W(v) uint8_t(((v) >> 8) & 0xFF), uint8_t((v) & 0xFF)
#define FX4_BAND(gain, freq, q, type) uint8_t(gain), FX4_W(freq), uint8_t(q), uint8_t(type)

namespace fx4 {

const std::array<uint8_t, 254> kDefaultImage = {
    'V', 'O', 'X', '1', ' ', ' ', ' ',  // 0 name
    0,                                  // 7 mic polarity
    1,                                  // 8 feedback suppression
    3, FX4_W(47),                       // 9 mic low cut: type, frequency
    0,                                  // 12 mic gain
    // 13 mic equaliser
    FX4_BAND(24, 48, 22, 0), FX4_BAND(24, 80, 22, 0), FX4_BAND(24, 110, 22, 0),
    FX4_BAND(24, 130, 22, 0), FX4_BAND(24, 160, 22, 0), FX4_BAND(24, 188, 22, 0),
    FX4_BAND(24, 213, 22, 0), FX4_BAND(24, 250, 22, 0), FX4_BAND(24, 278, 22, 0),
    // 58 effect-return equaliser
    FX4_BAND(24, 44, 10, 3), FX4_BAND(27, 101, 6, 0), FX4_BAND(24, 170, 0, 0),
    FX4_BAND(24, 213, 10, 0), FX4_BAND(24, 269, 10, 4),
    114,        // 83 mic limit
    100,        // 84 effect-return limit
    1,          // 85 echo mode (stereo)
    FX4_W(199), // 86 echo delay
    54,         // 88 echo repeat
    FX4_W(180), // 89 echo delay 2
    59,         // 91 echo repeat 2
    60,         // 92 echo level
    20,         // 93 echo double
    0,          // 94 echo polarity
    140,        // 95 reverb pre-delay
    93,         // 96 reverb time
    20,         // 97 reverb level
    30,         // 98 reverb exciter
    0,          // 99 reverb polarity
    FX4_W(278), // 100 effect high cut
    FX4_W(110), // 102 effect low cut
    50,         // 104 effect level
    FX4_W(69),  // 105 exciter low frequency
    2,          // 107 exciter low gain
    FX4_W(209), // 108 exciter high frequency
    6,          // 110 exciter high gain
    1,          // 111 mic exciter on
    1,          // 112 mic auto-mute
    0, FX4_W(0), // 113 music low cut: type, frequency
    0,          // 116 music gain
    // 117 music equaliser
    FX4_BAND(24, 61, 22, 0), FX4_BAND(24, 101, 22, 0), FX4_BAND(24, 148, 22, 0),
    FX4_BAND(24, 200, 22, 0), FX4_BAND(24, 240, 22, 0), FX4_BAND(24, 278, 22, 0),
    114,        // 147 music limit
    34, FX4_W(64), 0,   // 148 enhancer peak: gain, frequency, bandwidth
    27, FX4_W(214), 2,  // 152 enhancer high shelf: gain, frequency, bandwidth
    0,          // 156 enhancer on
    1,          // 157 music auto-mute
    100,        // 158 main balance
    // 159 main equaliser
    FX4_BAND(24, 61, 22, 0), FX4_BAND(24, 122, 22, 0), FX4_BAND(24, 170, 22, 0),
    FX4_BAND(24, 213, 22, 0), FX4_BAND(24, 278, 22, 0),
    90,         // 184 main gain
    FX4_W(0),   // 185 main left delay
    FX4_W(0),   // 187 main right delay
    0,          // 189 main polarity
    90,         // 190 centre music level
    90,         // 191 centre mic level
    1,          // 192 centre carries effect
    // 193 centre equaliser
    FX4_BAND(24, 61, 22, 0), FX4_BAND(24, 131, 22, 0), FX4_BAND(24, 200, 22, 0),
    FX4_BAND(24, 270, 22, 0),
    90,         // 213 centre gain
    FX4_W(0),   // 214 centre delay
    0,          // 216 centre polarity
    // 217 sub equaliser
    FX4_BAND(24, 19, 32, 0), FX4_BAND(24, 31, 32, 0), FX4_BAND(24, 49, 32, 0),
    FX4_BAND(24, 61, 32, 0),
    10, FX4_W(0),  // 237 sub high pass: type, frequency
    10, FX4_W(71), // 240 sub low pass: type, frequency
    0,          // 243 sub AGC
    90,         // 244 sub gain
    0,          // 245 sub balance
    0,          // 246 sub carries effect
    FX4_W(0),   // 247 sub delay
    0,          // 249 sub polarity
    0,          // 250 input select
    0,          // 251 mute bits
    90,         // 252 DVD level
    90,         // 253 BGM level
};

int BandCount(int index)
{
    switch (index) {
    case ChMic: return 9;
    case ChMusic: return 6;
    case ChMain: return 5;
    case ChCentre: return 4;
    case ChSub: return 4;
    case ChEffect: return 5;
    default: return 0;
    }
}

std::size_t BandOffset(int index)
{
    switch (index) {
    case ChMic: return im::kMicPeq;
    case ChMusic: return im::kMusicPeq;
    case ChMain: return im::kMainPeq;
    case ChCentre: return im::kCentrePeq;
    case ChSub: return im::kSubPeq;
    case ChEffect: return im::kEffectPeq;
    default: return 0;
    }
}

}  // namespace fx4

namespace {

constexpr std::size_t kNone = std::size_t(-1);

std::size_t GainOffset(int index)
{
    switch (index) {
    case ChMic: return im::kMicGain;
    case ChMusic: return im::kMusicGain;
    case ChMain: return im::kMainGain;
    case ChCentre: return im::kCentreGain;
    case ChSub: return im::kSubGain;
    default: return kNone;
    }
}

std::size_t LimitOffset(int index)
{
    switch (index) {
    case ChMic: return im::kMicLimit;
    case ChMusic: return im::kMusicLimit;
    case ChEffect: return im::kEffectLimit;
    default: return kNone;
    }
}

std::size_t DelayOffset(int index)
{
    switch (index) {
    case ChCentre: return im::kCentreDelay;
    case ChSub: return im::kSubDelay;
    case kMainLeftDelayIndex: return im::kMainLeftDelay;
    case kMainRightDelayIndex: return im::kMainRightDelay;
    default: return kNone;
    }
}

std::size_t BalanceOffset(int index)
{
    switch (index) {
    case ChMain: return im::kMainBalance;
    case ChSub: return im::kSubBalance;
    default: return kNone;
    }
}

// Low cut: type byte, then the two-byte frequency.
std::size_t LowCutOffset(int index)
{
    switch (index) {
    case ChMic: return im::kMicLowCutType;
    case ChMusic: return im::kMusicLowCutType;
    case ChSub: return im::kSubHighPassType;
    default: return kNone;
    }
}

std::size_t EffectOffset(int index)
{
    switch (index) {
    case ChCentre: return im::kCentreEffect;
    case ChSub: return im::kSubEffect;
    default: return kNone;
    }
}

constexpr std::array<std::size_t, 6> kPolarityOffsets = {im::kMicPolarity,  im::kEchoPolarity,
                                                         im::kRvbPolarity,  im::kMainPolarity,
                                                         im::kCentrePolarity, im::kSubPolarity};

// Mute bit of a channel index: 0 mic -> bit 1 ... 4 sub -> bit 5; 11 (all outputs) -> bit 0.
int MuteBitOf(int index)
{
    if (index >= ChMic && index <= ChSub)
        return index + 1;
    if (index == kAllOutputsIndex)
        return 0;
    return -1;
}

}  // namespace

LUnitControl::LUnitControl() : m_image(kDefaultImage) {}

void LUnitControl::Send(const LCmd &cmd) const
{
    if (Sending())
        m_send(cmd, false);
}

void LUnitControl::SendQueued(const LCmd &cmd) const
{
    if (m_send)
        m_send(cmd, true);
}

void LUnitControl::PutBand(std::size_t offset, const LBand &b)
{
    m_image[offset] = b.gain;
    PutU16(offset + 1, b.freq);
    m_image[offset + 3] = b.q;
    m_image[offset + 4] = b.type;
}

LBand LUnitControl::GetBand(std::size_t offset) const
{
    return LBand{m_image[offset], U16(offset + 1), m_image[offset + 3], m_image[offset + 4]};
}

// --- setters with a command ---------------------------------------------------------------

void LUnitControl::SetGain(uint8_t group, uint8_t channel, uint8_t raw)
{
    if (const auto off = GainOffset(ChannelIndex(group, channel)); off != kNone)
        m_image[off] = raw;
    Send(CM_MCS_GAIN(m_address, group, channel, raw));
}

void LUnitControl::SetPeqBand(uint8_t group, uint8_t channel, uint8_t band, uint8_t gain, uint16_t freq,
                              uint8_t q, uint8_t type, bool bypass)
{
    const int index = ChannelIndex(group, channel);
    if (band < BandCount(index))
        PutBand(BandOffset(index) + band * im::kBandSize, LBand{gain, freq, q, type});
    Send(CM_MCS_PEQ(m_address, group, channel, band, CM_MCS_PEQ::PackGainFreq(gain, freq),
                    CM_MCS_PEQ::PackQType(q, type), bypass ? 1 : 0));
}

void LUnitControl::SetLowCut(uint8_t group, uint8_t channel, uint8_t type, uint16_t freq)
{
    if (const auto off = LowCutOffset(ChannelIndex(group, channel)); off != kNone) {
        m_image[off] = type;
        PutU16(off + 1, freq);
    }
    Send(CM_MCS_HIGH_PASS(m_address, group, channel, freq, type));
}

void LUnitControl::SetHighCut(uint8_t group, uint8_t channel, uint8_t type, uint16_t freq)
{
    if (ChannelIndex(group, channel) == ChSub) {
        m_image[im::kSubLowPassType] = type;
        PutU16(im::kSubLowPassFreq, freq);
    }
    Send(CM_MCS_LOW_PASS(m_address, group, channel, freq, type));
}

void LUnitControl::SetEffectLowCut(uint16_t freq)
{
    PutU16(im::kEffectLowCut, freq);
    Send(CM_MCS_HIGH_PASS(m_address, 1, 4, freq, 0));
}

void LUnitControl::SetEffectHighCut(uint16_t freq)
{
    PutU16(im::kEffectHighCut, freq);
    Send(CM_MCS_LOW_PASS(m_address, 1, 4, freq, 0));
}

void LUnitControl::SetLimit(uint8_t group, uint8_t channel, uint8_t raw)
{
    if (const auto off = LimitOffset(ChannelIndex(group, channel)); off != kNone)
        m_image[off] = raw;
    Send(CM_MCS_LIMIT(m_address, group, channel, raw));
}

void LUnitControl::SetDelay(uint8_t group, uint8_t channel, uint16_t raw)
{
    if (const auto off = DelayOffset(ChannelIndex(group, channel)); off != kNone)
        PutU16(off, raw);
    Send(CM_MCS_DELAY(m_address, group, channel, raw));
}

void LUnitControl::SetBalance(uint8_t group, uint8_t channel, uint8_t raw)
{
    if (const auto off = BalanceOffset(ChannelIndex(group, channel)); off != kNone)
        m_image[off] = raw;
    Send(CM_MCS_BAL(m_address, group, channel, raw));
}

void LUnitControl::SetCentreBalance(uint8_t group, uint8_t channel, uint8_t part, uint8_t raw)
{
    if (ChannelIndex(group, channel) == ChCentre && part < 2)
        m_image[part == 0 ? im::kCentreMusic : im::kCentreMic] = raw;
    Send(CM_MCS_BAL_GAIN(m_address, group, channel, part, raw));
}

void LUnitControl::SetCarriesEffect(uint8_t group, uint8_t channel, bool on)
{
    if (const auto off = EffectOffset(ChannelIndex(group, channel)); off != kNone)
        m_image[off] = on ? 1 : 0;
    Send(CM_MCS_MIC_EFFECT(m_address, group, channel, on ? 1 : 0));
}

void LUnitControl::SetPolarity(uint8_t target, bool on)
{
    if (target < kPolarityOffsets.size())
        m_image[kPolarityOffsets[target]] = on ? 1 : 0;
    Send(CM_MCS_POLARITY(m_address, target, on ? 1 : 0));
}

void LUnitControl::SetMute(uint8_t group, uint8_t channel, bool on)
{
    if (const int bit = MuteBitOf(ChannelIndex(group, channel)); bit >= 0) {
        const uint8_t mask = uint8_t(1u << bit);
        m_image[im::kMute] = on ? uint8_t(m_image[im::kMute] | mask) : uint8_t(m_image[im::kMute] & ~mask);
    }
    Send(CM_MCS_MUTE(m_address, group, channel, on ? 1 : 0));
}

void LUnitControl::SetInputLevel(uint8_t part, uint8_t raw)
{
    if (part < 2)
        m_image[part == 0 ? im::kDvdLevel : im::kBgmLevel] = raw;
    Send(CM_MCS_PRE_GAIN(m_address, part, raw));
}

void LUnitControl::SetAutoMute(uint8_t part, bool on)
{
    if (part < 2)
        m_image[part == 0 ? im::kMicAutoMute : im::kMusicAutoMute] = on ? 1 : 0;
    Send(CM_MCS_AUTO_MUTE(m_address, part, on ? 1 : 0));
}

void LUnitControl::SetFbt(uint8_t v)
{
    m_image[im::kFbt] = v;
    Send(CM_MCS_FBT(m_address, v));
}

void LUnitControl::SetReverbLevel(uint8_t v)
{
    m_image[im::kRvbLevel] = v;
    Send(CM_MCS_RVB(m_address, v));
}

void LUnitControl::SetReverbPreDelay(uint8_t v)
{
    m_image[im::kRvbPreDelay] = v;
    Send(CM_MCS_RVB_PREDLY(m_address, v));
}

void LUnitControl::SetReverbTime(uint8_t v)
{
    m_image[im::kRvbTime] = v;
    Send(CM_MCS_RVB_TIME(m_address, v));
}

void LUnitControl::SetReverbExciter(uint8_t v)
{
    m_image[im::kRvbExciter] = v;
    Send(CM_MCS_RVB_EXCITER(m_address, v));
}

void LUnitControl::SetEffectLevel(uint8_t v)
{
    m_image[im::kEffectLevel] = v;
    Send(CM_MCS_EFFECT(m_address, v));
}

void LUnitControl::SetAgc(uint8_t v)
{
    m_image[im::kSubAgc] = v;
    Send(CM_MCS_AGC(m_address, v));
}

void LUnitControl::SetInputSelect(uint8_t v)
{
    m_image[im::kInputSelect] = v;
    Send(CM_MCS_IN_SEL(m_address, v));
}

void LUnitControl::SetEnhancerOn(uint8_t v)
{
    m_image[im::kBbeOn] = v;
    Send(CM_MCS_BBE(m_address, v));
}

void LUnitControl::SetMicExciterOn(uint8_t v)
{
    m_image[im::kMicExciterOn] = v;
    Send(CM_MCS_MIC_EXCITER(m_address, v));
}

// --- setters without a command ------------------------------------------------------------

void LUnitControl::SetEchoMode(uint8_t v) { m_image[im::kEchoMode] = v; }
void LUnitControl::SetEchoDelay(uint16_t v) { PutU16(im::kEchoDelay, v); }
void LUnitControl::SetEchoRepeat(uint8_t v) { m_image[im::kEchoRepeat] = v; }
void LUnitControl::SetEchoDelay2(uint16_t v) { PutU16(im::kEchoDelay2, v); }
void LUnitControl::SetEchoRepeat2(uint8_t v) { m_image[im::kEchoRepeat2] = v; }
void LUnitControl::SetEchoLevel(uint8_t v) { m_image[im::kEchoLevel] = v; }
void LUnitControl::SetEchoDouble(uint8_t v) { m_image[im::kEchoDouble] = v; }

void LUnitControl::SetEnhancerBand(uint8_t index, uint8_t gain, uint16_t freq, uint8_t bw)
{
    if (index > 1)
        return;
    const std::size_t off = index == 0 ? im::kBbePeakGain : im::kBbeShelfGain;
    m_image[off] = gain;
    PutU16(off + 1, freq);
    m_image[off + 3] = bw;
}

void LUnitControl::SetExciterBand(uint8_t index, uint16_t freq, uint8_t gain)
{
    if (index > 1)
        return;
    const std::size_t off = index == 0 ? im::kExciterLowFreq : im::kExciterHighFreq;
    PutU16(off, freq);
    m_image[off + 2] = gain;
}

void LUnitControl::SetPresetName(std::string_view name)
{
    for (std::size_t i = 0; i < im::kNameSize; ++i)
        m_image[im::kName + i] = i < name.size() ? uint8_t(name[i]) : uint8_t(' ');
}

// --- getters --------------------------------------------------------------------------------

uint8_t LUnitControl::Gain(int index) const
{
    if (index == ChEffect)
        return m_image[im::kEffectLevel];
    const auto off = GainOffset(index);
    return off == kNone ? 0 : m_image[off];
}

uint8_t LUnitControl::Limit(int index) const
{
    const auto off = LimitOffset(index);
    return off == kNone ? 0 : m_image[off];
}

uint16_t LUnitControl::Delay(int index) const
{
    const auto off = DelayOffset(index);
    return off == kNone ? 0 : U16(off);
}

uint8_t LUnitControl::Balance(int index) const
{
    const auto off = BalanceOffset(index);
    return off == kNone ? 0 : m_image[off];
}

uint8_t LUnitControl::LowCutType(int index) const
{
    const auto off = LowCutOffset(index);
    return off == kNone ? 0 : m_image[off];
}

uint16_t LUnitControl::LowCutFreq(int index) const
{
    if (index == ChEffect)
        return U16(im::kEffectLowCut);
    const auto off = LowCutOffset(index);
    return off == kNone ? 0 : U16(off + 1);
}

uint8_t LUnitControl::HighCutType(int index) const
{
    return index == ChSub ? m_image[im::kSubLowPassType] : 0;
}

uint16_t LUnitControl::HighCutFreq(int index) const
{
    if (index == ChEffect)
        return U16(im::kEffectHighCut);
    return index == ChSub ? U16(im::kSubLowPassFreq) : 0;
}

LBand LUnitControl::Band(int index, int band) const
{
    if (band < 0 || band >= BandCount(index))
        return LBand{};
    return GetBand(BandOffset(index) + std::size_t(band) * im::kBandSize);
}

bool LUnitControl::Polarity(int target) const
{
    return target >= 0 && target < int(kPolarityOffsets.size()) && m_image[kPolarityOffsets[target]] != 0;
}

bool LUnitControl::MuteBit(int index) const
{
    const int bit = MuteBitOf(index);
    return bit >= 0 && (m_image[im::kMute] >> bit) & 1;
}

bool LUnitControl::CarriesEffect(int index) const
{
    const auto off = EffectOffset(index);
    return off != kNone && m_image[off] != 0;
}

uint8_t LUnitControl::CentreBalance(int part) const
{
    return part == 0 ? m_image[im::kCentreMusic] : part == 1 ? m_image[im::kCentreMic] : 0;
}

uint8_t LUnitControl::InputLevel(int part) const
{
    return part == 0 ? m_image[im::kDvdLevel] : part == 1 ? m_image[im::kBgmLevel] : 0;
}

bool LUnitControl::AutoMute(int part) const
{
    return part == 0 ? m_image[im::kMicAutoMute] != 0 : part == 1 && m_image[im::kMusicAutoMute] != 0;
}

uint8_t LUnitControl::EnhancerGain(int index) const
{
    return index == 0 ? m_image[im::kBbePeakGain] : index == 1 ? m_image[im::kBbeShelfGain] : 0;
}

uint16_t LUnitControl::EnhancerFreq(int index) const
{
    return index == 0 ? U16(im::kBbePeakFreq) : index == 1 ? U16(im::kBbeShelfFreq) : 0;
}

uint8_t LUnitControl::EnhancerBw(int index) const
{
    return index == 0 ? m_image[im::kBbePeakBw] : index == 1 ? m_image[im::kBbeShelfBw] : 0;
}

uint16_t LUnitControl::ExciterFreq(int index) const
{
    return index == 0 ? U16(im::kExciterLowFreq) : index == 1 ? U16(im::kExciterHighFreq) : 0;
}

uint8_t LUnitControl::ExciterGain(int index) const
{
    return index == 0 ? m_image[im::kExciterLowGain] : index == 1 ? m_image[im::kExciterHighGain] : 0;
}

std::string LUnitControl::PresetName() const
{
    return std::string(reinterpret_cast<const char *>(m_image.data() + im::kName), im::kNameSize);
}

// --- serialisation ----------------------------------------------------------------------------

LUnitControl::Image LUnitControl::WriteImage() const
{
    Image out = m_image;
    out[im::kMute] &= uint8_t(~1u);
    return out;
}

void LUnitControl::ReadImage(std::span<const uint8_t> image)
{
    if (image.size() < kImageSize)
        return;
    std::copy_n(image.begin(), kImageSize, m_image.begin());
}

void LUnitControl::ReadImageFromRecord(std::span<const uint8_t> record)
{
    if (record.size() < kRecordSize)
        return;
    ReadImage(record.subspan(1, kImageSize));
    m_workingStatus = record[1 + kImageSize];
}

void LUnitControl::ApplyPresetImage(std::span<const uint8_t> image)
{
    if (image.size() < kImageSize)
        return;
    // The name command goes out as soon as the name is stored: its trailing bytes are the
    // fields that follow the name as the model holds them at that moment.
    std::copy_n(image.begin(), im::kNameSize, m_image.begin());
    SendQueued(PresetNameCommand());
    ReadImage(image);

    const uint8_t a = m_address;
    auto peqs = [&](uint8_t group, uint8_t channel) {
        const int index = ChannelIndex(group, channel);
        for (int b = 0; b < BandCount(index); ++b) {
            const LBand band = Band(index, b);
            SendQueued(CM_MCS_PEQ(a, group, channel, uint8_t(b), CM_MCS_PEQ::PackGainFreq(band.gain, band.freq),
                                  CM_MCS_PEQ::PackQType(band.q, band.type), 0));
        }
    };
    auto pol = [&](uint8_t target) { SendQueued(CM_MCS_POLARITY(a, target, Polarity(target) ? 1 : 0)); };
    auto onOff = [](uint8_t v) { return uint8_t(v ? 1 : 0); };

    pol(0);
    SendQueued(CM_MCS_FBT(a, Fbt()));
    SendQueued(CM_MCS_HIGH_PASS(a, 0, 0, LowCutFreq(ChMic), LowCutType(ChMic)));
    SendQueued(CM_MCS_GAIN(a, 0, 0, Gain(ChMic)));
    peqs(0, 0);
    peqs(1, 4);
    SendQueued(CM_MCS_LIMIT(a, 0, 0, Limit(ChMic)));
    SendQueued(CM_MCS_LIMIT(a, 1, 4, Limit(ChEffect)));
    SendQueued(Echo2Command());
    SendQueued(EchoCommand());
    pol(1);
    SendQueued(CM_MCS_RVB_PREDLY(a, ReverbPreDelay()));
    SendQueued(CM_MCS_RVB_TIME(a, ReverbTime()));
    SendQueued(CM_MCS_RVB(a, ReverbLevel()));
    SendQueued(CM_MCS_RVB_EXCITER(a, ReverbExciter()));
    pol(2);
    SendQueued(CM_MCS_LOW_PASS(a, 1, 4, EffectHighCut(), 0));
    SendQueued(CM_MCS_HIGH_PASS(a, 1, 4, EffectLowCut(), 0));
    SendQueued(CM_MCS_EFFECT(a, EffectLevel()));
    SendQueued(BbeXoverCommand(2));
    SendQueued(BbeXoverCommand(3));
    SendQueued(CM_MCS_MIC_EXCITER(a, MicExciterOn()));
    SendQueued(CM_MCS_AUTO_MUTE(a, 0, m_image[im::kMicAutoMute]));
    SendQueued(CM_MCS_HIGH_PASS(a, 0, 1, LowCutFreq(ChMusic), LowCutType(ChMusic)));
    SendQueued(CM_MCS_GAIN(a, 0, 1, Gain(ChMusic)));
    peqs(0, 1);
    SendQueued(CM_MCS_LIMIT(a, 0, 1, Limit(ChMusic)));
    SendQueued(BbeXoverCommand(0));
    SendQueued(BbeXoverCommand(1));
    SendQueued(CM_MCS_BBE(a, EnhancerOn()));
    SendQueued(CM_MCS_AUTO_MUTE(a, 1, m_image[im::kMusicAutoMute]));
    SendQueued(CM_MCS_BAL(a, 1, 0, Balance(ChMain)));
    peqs(1, 0);
    SendQueued(CM_MCS_GAIN(a, 1, 0, Gain(ChMain)));
    SendQueued(CM_MCS_DELAY(a, 0, 7, Delay(kMainLeftDelayIndex)));
    SendQueued(CM_MCS_DELAY(a, 0, 8, Delay(kMainRightDelayIndex)));
    pol(3);
    SendQueued(CM_MCS_BAL_GAIN(a, 1, 1, 0, CentreBalance(0)));
    SendQueued(CM_MCS_BAL_GAIN(a, 1, 1, 1, CentreBalance(1)));
    SendQueued(CM_MCS_MIC_EFFECT(a, 1, 1, onOff(m_image[im::kCentreEffect])));
    peqs(1, 1);
    SendQueued(CM_MCS_GAIN(a, 1, 1, Gain(ChCentre)));
    SendQueued(CM_MCS_DELAY(a, 1, 1, Delay(ChCentre)));
    pol(4);
    peqs(1, 2);
    SendQueued(CM_MCS_HIGH_PASS(a, 1, 2, LowCutFreq(ChSub), LowCutType(ChSub)));
    SendQueued(CM_MCS_LOW_PASS(a, 1, 2, HighCutFreq(ChSub), HighCutType(ChSub)));
    SendQueued(CM_MCS_AGC(a, Agc()));
    SendQueued(CM_MCS_GAIN(a, 1, 2, Gain(ChSub)));
    SendQueued(CM_MCS_BAL(a, 1, 2, Balance(ChSub)));
    SendQueued(CM_MCS_MIC_EFFECT(a, 1, 2, onOff(m_image[im::kSubEffect])));
    SendQueued(CM_MCS_DELAY(a, 1, 2, Delay(ChSub)));
    pol(5);
    SendQueued(CM_MCS_IN_SEL(a, InputSelect()));
    SendQueued(CM_MCS_MUTE(a, 1, 9, MuteBit(kAllOutputsIndex) ? 1 : 0));
    SendQueued(CM_MCS_MUTE(a, 1, 0, MuteBit(ChMain) ? 1 : 0));
    SendQueued(CM_MCS_MUTE(a, 1, 1, MuteBit(ChCentre) ? 1 : 0));
    SendQueued(CM_MCS_MUTE(a, 1, 2, MuteBit(ChSub) ? 1 : 0));
    SendQueued(CM_MCS_PRE_GAIN(a, 0, InputLevel(0)));
    SendQueued(CM_MCS_PRE_GAIN(a, 1, InputLevel(1)));
}

// --- command helpers --------------------------------------------------------------------------

CM_MCS_ECHO LUnitControl::EchoCommand() const
{
    return CM_MCS_ECHO(m_address, EchoDelay(), EchoRepeat(), EchoLevel(), EchoDouble());
}

CM_MCS_ECHO2 LUnitControl::Echo2Command() const
{
    return CM_MCS_ECHO2(m_address, EchoDelay2(), EchoRepeat2(), EchoMode());
}

CM_MCS_BBE_XOVER LUnitControl::BbeXoverCommand(uint8_t band) const
{
    switch (band) {
    case 0:
    case 1:
        return CM_MCS_BBE_XOVER(m_address, EnhancerGain(band), EnhancerFreq(band), EnhancerBw(band), band);
    default:
        // Exciter bands 2 (low) and 3 (high): first byte 0, the gain in the width position.
        return CM_MCS_BBE_XOVER(m_address, 0, ExciterFreq(band - 2), ExciterGain(band - 2), band);
    }
}

CM_MCS_PRESETNAME LUnitControl::PresetNameCommand() const
{
    std::array<uint8_t, CM_MCS_PRESETNAME::kSize> buf{};
    std::copy_n(m_image.begin() + im::kName, im::kNameSize, buf.begin());
    buf[7] = m_image[im::kMicPolarity];
    buf[8] = m_image[im::kFbt];
    buf[11] = m_image[im::kMicLowCutType];
    return CM_MCS_PRESETNAME(m_address, buf);
}

// --- bookkeeping ------------------------------------------------------------------------------

bool LUnitControl::SlotStored(int userIndex) const
{
    return userIndex >= 0 && userIndex < int(kUserSlots) && m_slotFlags[userIndex] != 0;
}

void LUnitControl::SetSlotStored(int userIndex, bool stored)
{
    if (userIndex >= 0 && userIndex < int(kUserSlots))
        m_slotFlags[userIndex] = stored ? 1 : 0;
}

void LUnitControl::SetUnitHeader(std::span<const uint8_t> bytes)
{
    m_header.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kHeaderSize), m_header.begin());
}

bool LUnitControl::StorePacket(int n, std::span<const uint8_t> data)
{
    if (n < 0 || n >= int(kPackets) || data.size() > kPacketSize)
        return false;
    std::copy(data.begin(), data.end(), m_receive.begin() + std::size_t(n) * kPacketSize);
    return true;
}

const LUnitControl::Block &LUnitControl::PresetBlock(int userIndex) const
{
    return m_blocks[std::size_t(std::clamp(userIndex, 0, int(kUserSlots) - 1))];
}

void LUnitControl::SetPresetBlockFromReceive(int userIndex, uint8_t slotNumber)
{
    if (userIndex < 0 || userIndex >= int(kUserSlots))
        return;
    Block &b = m_blocks[std::size_t(userIndex)];
    b[0] = slotNumber;
    std::copy_n(m_receive.begin(), kRecordSize, b.begin() + 1);
}

void LUnitControl::SetPresetBlock(int userIndex, std::span<const uint8_t> block)
{
    if (userIndex < 0 || userIndex >= int(kUserSlots) || block.size() < kBlockSize)
        return;
    std::copy_n(block.begin(), kBlockSize, m_blocks[std::size_t(userIndex)].begin());
}
