// Unit model: setters and getters through the parameter table, image and record conversion.
#include "lunitcontrol.h"

#include <algorithm>

using namespace fx4;
namespace im = fx4::image;
namespace c = fx4::code;
using F = fx4::LField;

namespace fx4 {

namespace {

// Builds the default image at compile time from the parameter table. The array starts zeroed, so
// bytes no parameter covers stay 0, and bit fields sharing a byte can be ORed in one after
// another.
constexpr std::array<uint8_t, 254> DefaultImage()
{
    std::array<uint8_t, 254> image{};
    // Each parameter is written by its kind: a name copies its width in characters, a two-byte
    // field goes high byte first, a bit field is shifted to its bit, and any other field fills its
    // whole byte.
    for (const LParam &p : PresetParameters()) {
        if (p.kind == LParamKind::Name) {
            for (std::size_t i = 0; i < std::size_t(p.width); ++i)
                image[p.offset + i] = uint8_t(kDefaultName[i]);
        } else if (p.width == 2) {
            // Two-byte defaults are split high byte first, so a default of 0x0123 gives 0x01 at
            // offset and 0x23 at offset + 1.
            image[p.offset] = uint8_t(p.def >> 8);
            image[p.offset + 1] = uint8_t(p.def & 0xFF);
        } else if (p.bit >= 0) {
            // OR rather than assignment, so the other bit fields already placed in this byte are
            // kept.
            image[p.offset] = uint8_t(image[p.offset] | (p.def << p.bit));
        } else {
            image[p.offset] = uint8_t(p.def);
        }
    }
    return image;
}

}  // namespace

// Every new LUnitControl copies this image, so a model starts from the table's defaults without
// computing them again.
const std::array<uint8_t, 254> kDefaultImage = DefaultImage();

int BandCount(int index)
{
    // Counts bands from band 0 upward until the table has no gain field for the next band. An
    // index whose band 0 has no field gets 0, and a gap in numbering ends the count.
    int n = 0;
    while (CarriedBy(c::Peq, index, n, F::Gain))
        ++n;
    return n;
}

std::size_t BandOffset(int index)
{
    // Band 0's gain field marks the start of the channel's band records; 0 stands for "no
    // equaliser" when the table has none.
    const LParam *first = CarriedBy(c::Peq, index, 0, F::Gain);
    return first ? first->offset : 0;
}

}  // namespace fx4

LUnitControl::LUnitControl() : m_image(kDefaultImage) {}

void LUnitControl::Send(const LCmd &cmd) const
{
    // Interactive changes go out only when a sender is wired and the owner's updating flag is not
    // set, so refreshing controls from the model does not echo commands back to the unit.
    if (Sending())
        m_send(cmd, false);
}

void LUnitControl::SendQueued(const LCmd &cmd) const
{
    // Preset loads bypass the updating flag and send whenever a sender exists.
    if (m_send)
        m_send(cmd, true);
}

void LUnitControl::Store(const LParam *p, unsigned raw)
{
    // A channel without the field gives nullptr from CarriedBy, and the value is then dropped
    // without touching the image.
    if (p)
        WriteRaw(*p, m_image, raw);
}

// --- setters with a command ---------------------------------------------------------------

void LUnitControl::SetGain(uint8_t group, uint8_t channel, uint8_t raw)
{
    // Stores first, then sends. The command goes out even when the table has no gain field for
    // this channel, in which case only the unit changes.
    Store(CarriedBy(c::Gain, ChannelIndex(group, channel)), raw);
    Send(CM_MCS_GAIN(m_address, group, channel, raw));
}

void LUnitControl::SetPeqBand(uint8_t group, uint8_t channel, uint8_t band, uint8_t gain, uint16_t freq,
                              uint8_t q, uint8_t type, bool bypass)
{
    const int index = ChannelIndex(group, channel);
    // Band values are stored only for a band the channel has. The stored values are the band's
    // own, even when it is sent bypassed.
    if (CarriedBy(c::Peq, index, band, F::Gain)) {
        Store(CarriedBy(c::Peq, index, band, F::Gain), gain);
        Store(CarriedBy(c::Peq, index, band, F::Freq), freq);
        Store(CarriedBy(c::Peq, index, band, F::Q), q);
        Store(CarriedBy(c::Peq, index, band, F::Type), type);
    }
    // The bypass bit is kept only for indices 0..6 and bands the channel has. For example, band 3
    // gives bit 0x0008, which is set on bypass and cleared otherwise.
    if (index >= 0 && index < int(m_bypass.size()) && band < BandCount(index)) {
        const auto bit = uint16_t(1u << band);
        m_bypass[std::size_t(index)] = uint16_t(bypass ? m_bypass[std::size_t(index)] | bit
                                                       : m_bypass[std::size_t(index)] & ~bit);
    }
    // The command carries the band's own gain and type together with the bypass flag. The flat
    // values used for a bypassed band appear only in PlayedImage.
    Send(CM_MCS_PEQ(m_address, group, channel, band, CM_MCS_PEQ::PackGainFreq(gain, freq),
                    CM_MCS_PEQ::PackQType(q, type), bypass ? 1 : 0));
}

bool LUnitControl::BandBypassed(int index, int band) const
{
    // The mask has 16 bits per channel, so any band from 16 up, and any index outside the mask,
    // reads as not bypassed.
    if (index < 0 || index >= int(m_bypass.size()) || band < 0 || band >= 16)
        return false;
    return (m_bypass[std::size_t(index)] >> band) & 1u;
}

LUnitControl::Image LUnitControl::PlayedImage() const
{
    // Works on a copy, so the model keeps each bypassed band's own values.
    Image image = m_image;
    for (int index = 0; index < int(m_bypass.size()); ++index) {
        // Because b is below BandCount, the table has this band's fields and the dereferences
        // below cannot meet nullptr.
        for (int b = 0; b < BandCount(index); ++b) {
            if (!BandBypassed(index, b))
                continue;
            // What a bypassed band is sent as: 0 dB, type "Peak".
            WriteRaw(*CarriedBy(c::Peq, index, b, F::Gain), image, 24);
            // Raw gain 24 is the flat code (LBand's default) and type 0 is written as "Peak".
            WriteRaw(*CarriedBy(c::Peq, index, b, F::Type), image, 0);
        }
    }
    return image;
}

void LUnitControl::SetLowCut(uint8_t group, uint8_t channel, uint8_t type, uint16_t freq)
{
    // Only a channel with a filter type of its own (not the effect return's fixed filter).
    const int index = ChannelIndex(group, channel);
    // The type field decides whether anything is stored; frequency is stored only alongside it.
    // The command is still sent for every channel.
    if (const LParam *t = CarriedBy(c::HighPass, index, -1, F::Type)) {
        Store(t, type);
        Store(CarriedBy(c::HighPass, index, -1, F::Freq), freq);
    }
    Send(CM_MCS_HIGH_PASS(m_address, group, channel, freq, type));
}

void LUnitControl::SetHighCut(uint8_t group, uint8_t channel, uint8_t type, uint16_t freq)
{
    const int index = ChannelIndex(group, channel);
    // The high cut is the table's LowPass filter, in the same way the low cut above is its
    // HighPass.
    if (const LParam *t = CarriedBy(c::LowPass, index, -1, F::Type)) {
        Store(t, type);
        Store(CarriedBy(c::LowPass, index, -1, F::Freq), freq);
    }
    Send(CM_MCS_LOW_PASS(m_address, group, channel, freq, type));
}

void LUnitControl::SetEffectLowCut(uint16_t freq)
{
    // Group 1, channel 4 is ChannelIndex 6, the effect return. Its filter type is fixed, so only
    // the frequency is stored and the command carries type 0.
    Store(CarriedBy(c::HighPass, ChEffect, -1, F::Freq), freq);
    Send(CM_MCS_HIGH_PASS(m_address, 1, 4, freq, 0));
}

void LUnitControl::SetEffectHighCut(uint16_t freq)
{
    Store(CarriedBy(c::LowPass, ChEffect, -1, F::Freq), freq);
    Send(CM_MCS_LOW_PASS(m_address, 1, 4, freq, 0));
}

void LUnitControl::SetLimit(uint8_t group, uint8_t channel, uint8_t raw)
{
    Store(CarriedBy(c::Limit, ChannelIndex(group, channel)), raw);
    Send(CM_MCS_LIMIT(m_address, group, channel, raw));
}

void LUnitControl::SetDelay(uint8_t group, uint8_t channel, uint16_t raw)
{
    Store(CarriedBy(c::Delay, ChannelIndex(group, channel)), raw);
    Send(CM_MCS_DELAY(m_address, group, channel, raw));
}

void LUnitControl::SetBalance(uint8_t group, uint8_t channel, uint8_t raw)
{
    Store(CarriedBy(c::Bal, ChannelIndex(group, channel)), raw);
    Send(CM_MCS_BAL(m_address, group, channel, raw));
}

void LUnitControl::SetCentreBalance(uint8_t group, uint8_t channel, uint8_t part, uint8_t raw)
{
    // The part picks one of the balance-gain fields of the channel and is passed on unchanged in
    // the command.
    Store(CarriedBy(c::BalGain, ChannelIndex(group, channel), part), raw);
    Send(CM_MCS_BAL_GAIN(m_address, group, channel, part, raw));
}

void LUnitControl::SetCarriesEffect(uint8_t group, uint8_t channel, bool on)
{
    Store(CarriedBy(c::MicEffect, ChannelIndex(group, channel)), on ? 1 : 0);
    Send(CM_MCS_MIC_EFFECT(m_address, group, channel, on ? 1 : 0));
}

void LUnitControl::SetPolarity(uint8_t target, bool on)
{
    // Polarity is addressed by target (0..5), not by channel index.
    Store(CarriedBy(c::Polarity, target), on ? 1 : 0);
    Send(CM_MCS_POLARITY(m_address, target, on ? 1 : 0));
}

void LUnitControl::SetMute(uint8_t group, uint8_t channel, bool on)
{
    Store(CarriedBy(c::Mute, ChannelIndex(group, channel)), on ? 1 : 0);
    Send(CM_MCS_MUTE(m_address, group, channel, on ? 1 : 0));
}

void LUnitControl::SetInputLevel(uint8_t part, uint8_t raw)
{
    Store(CarriedBy(c::PreGain, part), raw);
    Send(CM_MCS_PRE_GAIN(m_address, part, raw));
}

void LUnitControl::SetAutoMute(uint8_t part, bool on)
{
    Store(CarriedBy(c::AutoMute, part), on ? 1 : 0);
    Send(CM_MCS_AUTO_MUTE(m_address, part, on ? 1 : 0));
}

void LUnitControl::SetFbt(uint8_t v)
{
    Store(CarriedBy(c::Fbt, -1), v);
    Send(CM_MCS_FBT(m_address, v));
}

void LUnitControl::SetReverbLevel(uint8_t v)
{
    Store(CarriedBy(c::Rvb, -1), v);
    Send(CM_MCS_RVB(m_address, v));
}

void LUnitControl::SetReverbPreDelay(uint8_t v)
{
    Store(CarriedBy(c::RvbPredly, -1), v);
    Send(CM_MCS_RVB_PREDLY(m_address, v));
}

void LUnitControl::SetReverbTime(uint8_t v)
{
    Store(CarriedBy(c::RvbTime, -1), v);
    Send(CM_MCS_RVB_TIME(m_address, v));
}

void LUnitControl::SetReverbExciter(uint8_t v)
{
    Store(CarriedBy(c::RvbExciter, -1), v);
    Send(CM_MCS_RVB_EXCITER(m_address, v));
}

void LUnitControl::SetEffectLevel(uint8_t v)
{
    Store(CarriedBy(c::Effect, -1), v);
    Send(CM_MCS_EFFECT(m_address, v));
}

void LUnitControl::SetAgc(uint8_t v)
{
    Store(CarriedBy(c::Agc, -1), v);
    Send(CM_MCS_AGC(m_address, v));
}

void LUnitControl::SetInputSelect(uint8_t v)
{
    Store(CarriedBy(c::InSel, -1), v);
    Send(CM_MCS_IN_SEL(m_address, v));
}

void LUnitControl::SetEnhancerOn(uint8_t v)
{
    Store(CarriedBy(c::Bbe, -1), v);
    Send(CM_MCS_BBE(m_address, v));
}

void LUnitControl::SetMicExciterOn(uint8_t v)
{
    Store(CarriedBy(c::MicExciter, -1), v);
    Send(CM_MCS_MIC_EXCITER(m_address, v));
}

// --- setters without a command ------------------------------------------------------------

void LUnitControl::SetEchoMode(uint8_t v) { Store(CarriedBy(c::Echo2, -1, -1, F::Mode), v); }
// These echo fields have no command of their own. A caller sends EchoCommand or Echo2Command after
// changing them. The echo mode belongs to the Echo2 code, so it travels with Echo2Command.
void LUnitControl::SetEchoDelay(uint16_t v) { Store(CarriedBy(c::Echo, -1, -1, F::Delay), v); }
void LUnitControl::SetEchoRepeat(uint8_t v) { Store(CarriedBy(c::Echo, -1, -1, F::Repeat), v); }
void LUnitControl::SetEchoDelay2(uint16_t v) { Store(CarriedBy(c::Echo2, -1, -1, F::Delay), v); }
void LUnitControl::SetEchoRepeat2(uint8_t v) { Store(CarriedBy(c::Echo2, -1, -1, F::Repeat), v); }
void LUnitControl::SetEchoLevel(uint8_t v) { Store(CarriedBy(c::Echo, -1, -1, F::Level), v); }
void LUnitControl::SetEchoDouble(uint8_t v) { Store(CarriedBy(c::Echo, -1, -1, F::Double), v); }

void LUnitControl::SetEnhancerBand(uint8_t index, uint8_t gain, uint16_t freq, uint8_t bw)
{
    // Only enhancer bands 0 and 1 exist; any other index changes nothing.
    if (index > 1)
        return;
    Store(CarriedBy(c::BbeXover, -1, index, F::Gain), gain);
    Store(CarriedBy(c::BbeXover, -1, index, F::Freq), freq);
    Store(CarriedBy(c::BbeXover, -1, index, F::Width), bw);
}

void LUnitControl::SetExciterBand(uint8_t index, uint16_t freq, uint8_t gain)
{
    if (index > 1)
        return;
    // Exciter bands sit after the enhancer's in the BbeXover fields, so exciter 0 is field band 2
    // and exciter 1 is field band 3.
    Store(CarriedBy(c::BbeXover, -1, index + 2, F::Freq), freq);
    Store(CarriedBy(c::BbeXover, -1, index + 2, F::Gain), gain);
}

void LUnitControl::SetPresetName(std::string_view name)
{
    // Writes exactly kNameSize bytes with no terminator. For example, "Live" becomes "Live" plus
    // three spaces, and a longer name is cut.
    for (std::size_t i = 0; i < im::kNameSize; ++i)
        m_image[im::kName + i] = i < name.size() ? uint8_t(name[i]) : uint8_t(' ');
}

// --- getters --------------------------------------------------------------------------------

uint8_t LUnitControl::Gain(int index) const
{
    // The level getter answers the effect level for the effect return.
    if (index == ChEffect)
        return EffectLevel();
    // Read gives 0 for a channel without a gain field.
    return uint8_t(Read(CarriedBy(c::Gain, index)));
}

uint8_t LUnitControl::Limit(int index) const { return uint8_t(Read(CarriedBy(c::Limit, index))); }
uint16_t LUnitControl::Delay(int index) const { return uint16_t(Read(CarriedBy(c::Delay, index))); }
uint8_t LUnitControl::Balance(int index) const { return uint8_t(Read(CarriedBy(c::Bal, index))); }
uint8_t LUnitControl::LowCutType(int index) const { return uint8_t(Read(CarriedBy(c::HighPass, index, -1, F::Type))); }
uint16_t LUnitControl::LowCutFreq(int index) const { return uint16_t(Read(CarriedBy(c::HighPass, index, -1, F::Freq))); }
uint8_t LUnitControl::HighCutType(int index) const { return uint8_t(Read(CarriedBy(c::LowPass, index, -1, F::Type))); }
uint16_t LUnitControl::HighCutFreq(int index) const { return uint16_t(Read(CarriedBy(c::LowPass, index, -1, F::Freq))); }

LBand LUnitControl::Band(int index, int band) const
{
    // Checks band < 0 first, then whether the band exists. Either failure gives LBand{}, which is
    // gain 24 with the other fields 0.
    if (band < 0 || !CarriedBy(c::Peq, index, band, F::Gain))
        return LBand{};
    return LBand{uint8_t(Read(CarriedBy(c::Peq, index, band, F::Gain))),
                 uint16_t(Read(CarriedBy(c::Peq, index, band, F::Freq))),
                 uint8_t(Read(CarriedBy(c::Peq, index, band, F::Q))),
                 uint8_t(Read(CarriedBy(c::Peq, index, band, F::Type)))};
}

bool LUnitControl::Polarity(int target) const { return Read(CarriedBy(c::Polarity, target)) != 0; }
bool LUnitControl::MuteBit(int index) const { return Read(CarriedBy(c::Mute, index)) != 0; }
bool LUnitControl::CarriesEffect(int index) const { return Read(CarriedBy(c::MicEffect, index)) != 0; }
// Always reads the centre channel's fields; the part picks which of its two.
uint8_t LUnitControl::CentreBalance(int part) const { return uint8_t(Read(CarriedBy(c::BalGain, ChCentre, part))); }
uint8_t LUnitControl::InputLevel(int part) const { return uint8_t(Read(CarriedBy(c::PreGain, part))); }
bool LUnitControl::AutoMute(int part) const { return Read(CarriedBy(c::AutoMute, part)) != 0; }

uint8_t LUnitControl::EnhancerGain(int index) const
{
    // Indexes other than 0 and 1 give 0 without a table lookup; the exciter getters below work the
    // same way, offset by 2.
    return index == 0 || index == 1 ? uint8_t(Read(CarriedBy(c::BbeXover, -1, index, F::Gain))) : 0;
}

uint16_t LUnitControl::EnhancerFreq(int index) const
{
    return index == 0 || index == 1 ? uint16_t(Read(CarriedBy(c::BbeXover, -1, index, F::Freq))) : 0;
}

uint8_t LUnitControl::EnhancerBw(int index) const
{
    return index == 0 || index == 1 ? uint8_t(Read(CarriedBy(c::BbeXover, -1, index, F::Width))) : 0;
}

uint16_t LUnitControl::ExciterFreq(int index) const
{
    return index == 0 || index == 1 ? uint16_t(Read(CarriedBy(c::BbeXover, -1, index + 2, F::Freq))) : 0;
}

uint8_t LUnitControl::ExciterGain(int index) const
{
    return index == 0 || index == 1 ? uint8_t(Read(CarriedBy(c::BbeXover, -1, index + 2, F::Gain))) : 0;
}

std::string LUnitControl::PresetName() const
{
    // Returns all kNameSize bytes, trailing padding spaces included.
    return std::string(reinterpret_cast<const char *>(m_image.data() + im::kName), im::kNameSize);
}

// --- serialisation ----------------------------------------------------------------------------

LUnitControl::Image LUnitControl::WriteImage() const
{
    Image out = m_image;
    // Clears bit 0 of the mute byte, which holds the all-outputs mute, so a written image never
    // carries it. PlayedImage and MuteByte still show it.
    out[im::kMute] &= uint8_t(~1u);
    return out;
}

void LUnitControl::ReadImage(std::span<const uint8_t> image)
{
    // A longer span is accepted and only its first 254 bytes are used.
    if (image.size() < kImageSize)
        return;
    std::copy_n(image.begin(), kImageSize, m_image.begin());
}

void LUnitControl::ReadImageFromRecord(std::span<const uint8_t> record)
{
    if (record.size() < kRecordSize)
        return;
    // Byte 0 of the record is skipped, bytes 1..254 are the image, and byte 255 is the working
    // status. The record's last four bytes are not read.
    ReadImage(record.subspan(1, kImageSize));
    m_workingStatus = record[1 + kImageSize];
    ClearBypass();  // the unit's own settings: every band as it plays it
}

void LUnitControl::ApplyPresetImage(std::span<const uint8_t> image)
{
    if (image.size() < kImageSize)
        return;
    // The name command goes out as soon as the name is stored: its trailing bytes are the
    // fields that follow the name as the model holds them at that moment.
    std::copy_n(image.begin(), im::kNameSize, m_image.begin());
    // Only the name is new at this point, so the command's mic polarity, feedback level and
    // low-cut type come from the model as it was before this load.
    SendQueued(PresetNameCommand());
    // Stores the whole image, name included again, before any field below is read back for
    // sending.
    ReadImage(image);
    // Must come before the equaliser sends so every band's image values match the bypass flag 0
    // sent with them.
    ClearBypass();  // every band goes out with its own values

    const uint8_t a = m_address;
    // Sends each of the channel's bands with its own values and bypass 0. A channel without an
    // equaliser sends none.
    auto peqs = [&](uint8_t group, uint8_t channel) {
        const int index = ChannelIndex(group, channel);
        for (int b = 0; b < BandCount(index); ++b) {
            const LBand band = Band(index, b);
            SendQueued(CM_MCS_PEQ(a, group, channel, uint8_t(b), CM_MCS_PEQ::PackGainFreq(band.gain, band.freq),
                                  CM_MCS_PEQ::PackQType(band.q, band.type), 0));
        }
    };
    // Sends the polarity of the given target as 0 or 1.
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
    // Auto-mute and the effect flags below are read through the table by name rather than through
    // the getters, and are sent as their raw values.
    SendQueued(CM_MCS_AUTO_MUTE(a, 0, uint8_t(Raw(Param("mic", "automute")))));
    SendQueued(CM_MCS_HIGH_PASS(a, 0, 1, LowCutFreq(ChMusic), LowCutType(ChMusic)));
    SendQueued(CM_MCS_GAIN(a, 0, 1, Gain(ChMusic)));
    peqs(0, 1);
    SendQueued(CM_MCS_LIMIT(a, 0, 1, Limit(ChMusic)));
    SendQueued(BbeXoverCommand(0));
    SendQueued(BbeXoverCommand(1));
    SendQueued(CM_MCS_BBE(a, EnhancerOn()));
    SendQueued(CM_MCS_AUTO_MUTE(a, 1, uint8_t(Raw(Param("music", "automute")))));
    SendQueued(CM_MCS_BAL(a, 1, 0, Balance(ChMain)));
    peqs(1, 0);
    SendQueued(CM_MCS_GAIN(a, 1, 0, Gain(ChMain)));
    // The main output's two delays use channel numbers 7 and 8, so ChannelIndex(0, 7) and (0, 8)
    // equal kMainLeftDelayIndex and kMainRightDelayIndex.
    SendQueued(CM_MCS_DELAY(a, 0, 7, Delay(kMainLeftDelayIndex)));
    SendQueued(CM_MCS_DELAY(a, 0, 8, Delay(kMainRightDelayIndex)));
    pol(3);
    SendQueued(CM_MCS_BAL_GAIN(a, 1, 1, 0, CentreBalance(0)));
    SendQueued(CM_MCS_BAL_GAIN(a, 1, 1, 1, CentreBalance(1)));
    SendQueued(CM_MCS_MIC_EFFECT(a, 1, 1, onOff(uint8_t(Raw(Param("centre", "effect"))))));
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
    SendQueued(CM_MCS_MIC_EFFECT(a, 1, 2, onOff(uint8_t(Raw(Param("sub", "effect"))))));
    SendQueued(CM_MCS_DELAY(a, 1, 2, Delay(ChSub)));
    pol(5);
    SendQueued(CM_MCS_IN_SEL(a, InputSelect()));
    // Channel 9 of group 1 is index 11, the all-outputs mute, which ReadImage keeps even though
    // WriteImage clears it.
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
    // Built entirely from the model, so it reflects every echo setter called before it.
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
        // The enhancer bands send gain, frequency and width in that order, with the band number
        // last.
        return CM_MCS_BBE_XOVER(m_address, EnhancerGain(band), EnhancerFreq(band), EnhancerBw(band), band);
    default:
        // Exciter bands 2 (low) and 3 (high): first byte 0, the gain in the width position.
        return CM_MCS_BBE_XOVER(m_address, 0, ExciterFreq(band - 2), ExciterGain(band - 2), band);
    }
}

// The buffer starts zeroed, so every byte not set here stays 0.
CM_MCS_PRESETNAME LUnitControl::PresetNameCommand() const
{
    std::array<uint8_t, CM_MCS_PRESETNAME::kSize> buf{};
    // The name fills bytes 0..6, and the three fields follow at 7, 8 and 11.
    std::copy_n(m_image.begin() + im::kName, im::kNameSize, buf.begin());
    buf[7] = uint8_t(Raw(Param("mic", "polarity")));
    buf[8] = Fbt();
    buf[11] = LowCutType(ChMic);
    return CM_MCS_PRESETNAME(m_address, buf);
}

// --- bookkeeping ------------------------------------------------------------------------------

bool LUnitControl::SlotStored(int userIndex) const
{
    // Any index outside 0..15 reads as not stored.
    return userIndex >= 0 && userIndex < int(kUserSlots) && m_slotFlags[userIndex] != 0;
}

void LUnitControl::SetSlotStored(int userIndex, bool stored)
{
    if (userIndex >= 0 && userIndex < int(kUserSlots))
        m_slotFlags[userIndex] = stored ? 1 : 0;
}

void LUnitControl::SetUnitHeader(std::span<const uint8_t> bytes)
{
    // Zeroing first makes a short span leave the rest 0. A span longer than 18 bytes is cut to 18.
    m_header.fill(0);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kHeaderSize), m_header.begin());
}

bool LUnitControl::StorePacket(int n, std::span<const uint8_t> data)
{
    // A span shorter than 40 bytes leaves the rest of that packet's slot with its earlier
    // contents.
    if (n < 0 || n >= int(kPackets) || data.size() > kPacketSize)
        return false;
    // Packet n lands at n * 40; packet 6 fills bytes 240..279 of the 280-byte buffer.
    std::copy(data.begin(), data.end(), m_receive.begin() + std::size_t(n) * kPacketSize);
    return true;
}

const LUnitControl::Block &LUnitControl::PresetBlock(int userIndex) const
{
    // An out-of-range index is clamped instead of rejected: -1 reads block 0 and 20 reads block
    // 15.
    return m_blocks[std::size_t(std::clamp(userIndex, 0, int(kUserSlots) - 1))];
}

void LUnitControl::SetPresetBlockFromReceive(int userIndex, uint8_t slotNumber)
{
    if (userIndex < 0 || userIndex >= int(kUserSlots))
        return;
    Block &b = m_blocks[std::size_t(userIndex)];
    // Byte 0 is the slot number and bytes 1..260 take the first 260 bytes received. That is
    // packets 0..5 in full plus the first 20 bytes of packet 6 (6 × 40 + 20).
    b[0] = slotNumber;
    std::copy_n(m_receive.begin(), kRecordSize, b.begin() + 1);
}

void LUnitControl::SetPresetBlock(int userIndex, std::span<const uint8_t> block)
{
    // A shorter block is ignored; from a longer one only the first 261 bytes are copied.
    if (userIndex < 0 || userIndex >= int(kUserSlots) || block.size() < kBlockSize)
        return;
    std::copy_n(block.begin(), kBlockSize, m_blocks[std::size_t(userIndex)].begin());
}
