// Parameter commands decoded into the unit model's setters, so the image layout lives in one place.
#include "parameterapplier.h"

#include "codes.h"
#include "lunitcontrol.h"

#include <algorithm>

namespace code = fx4::code;

namespace {

struct ParameterLayout {
    uint8_t code;
    std::size_t dataSize;  // bytes the command needs; fewer and nothing is stored
    void (*apply)(LUnitControl &m, const Bytes &d);
};

uint16_t U16(const Bytes &d, std::size_t at)
{
    return uint16_t(d[at] | d[at + 1] << 8);
}

// The effect return's cut filters travel as pair (1, 4) of the low-cut and high-cut commands.
bool IsEffectReturn(const Bytes &d)
{
    return d[0] == 1 && d[1] == 4;
}

// Commands the unit takes without a field in the preset image (enhancer DSP writes, phaser,
// reverb tank, raw parameter bytes) have no entry here: they are acknowledged and change nothing.
const ParameterLayout kLayouts[] = {
    {code::InSel, 1, [](LUnitControl &m, const Bytes &d) { m.SetInputSelect(d[0]); }},
    {code::LowPass, 5,
     [](LUnitControl &m, const Bytes &d) {
         if (IsEffectReturn(d))
             m.SetEffectHighCut(U16(d, 2));
         else
             m.SetHighCut(d[0], d[1], d[4], U16(d, 2));
     }},
    {code::HighPass, 5,
     [](LUnitControl &m, const Bytes &d) {
         if (IsEffectReturn(d))
             m.SetEffectLowCut(U16(d, 2));
         else
             m.SetLowCut(d[0], d[1], d[4], U16(d, 2));
     }},
    // A bypassed band arrives flat (gain 24, type 0); the unit keeps what it is sent.
    {code::Peq, 9, [](LUnitControl &m, const Bytes &d) { m.SetPeqBand(d[0], d[1], d[2], d[3], U16(d, 4), d[6], d[7], false); }},
    {code::Gain, 3, [](LUnitControl &m, const Bytes &d) { m.SetGain(d[0], d[1], d[2]); }},
    {code::Mute, 3, [](LUnitControl &m, const Bytes &d) { m.SetMute(d[0], d[1], d[2] != 0); }},
    {code::Polarity, 2, [](LUnitControl &m, const Bytes &d) { m.SetPolarity(d[0], d[1] != 0); }},
    {code::Limit, 3, [](LUnitControl &m, const Bytes &d) { m.SetLimit(d[0], d[1], d[2]); }},
    {code::Delay, 4, [](LUnitControl &m, const Bytes &d) { m.SetDelay(d[0], d[1], U16(d, 2)); }},
    {code::Echo, 5,
     [](LUnitControl &m, const Bytes &d) {
         m.SetEchoDelay(U16(d, 0));
         m.SetEchoRepeat(d[2]);
         m.SetEchoLevel(d[3]);
         m.SetEchoDouble(d[4]);
     }},
    {code::Rvb, 1, [](LUnitControl &m, const Bytes &d) { m.SetReverbLevel(d[0]); }},
    {code::Agc, 1, [](LUnitControl &m, const Bytes &d) { m.SetAgc(d[0]); }},
    {code::Bal, 3, [](LUnitControl &m, const Bytes &d) { m.SetBalance(d[0], d[1], d[2]); }},
    {code::AutoMute, 2, [](LUnitControl &m, const Bytes &d) { m.SetAutoMute(d[0], d[1] != 0); }},
    {code::Echo2, 4,
     [](LUnitControl &m, const Bytes &d) {
         m.SetEchoDelay2(U16(d, 0));
         m.SetEchoRepeat2(d[2]);
         m.SetEchoMode(d[3]);
     }},
    {code::BalGain, 4, [](LUnitControl &m, const Bytes &d) { m.SetCentreBalance(d[0], d[1], d[2], d[3]); }},
    {code::RvbPredly, 1, [](LUnitControl &m, const Bytes &d) { m.SetReverbPreDelay(d[0]); }},
    {code::RvbTime, 1, [](LUnitControl &m, const Bytes &d) { m.SetReverbTime(d[0]); }},
    {code::Effect, 1, [](LUnitControl &m, const Bytes &d) { m.SetEffectLevel(d[0]); }},
    {code::Fbt, 1, [](LUnitControl &m, const Bytes &d) { m.SetFbt(d[0]); }},
    {code::MicEffect, 3, [](LUnitControl &m, const Bytes &d) { m.SetCarriesEffect(d[0], d[1], d[2] != 0); }},
    {code::RvbExciter, 1, [](LUnitControl &m, const Bytes &d) { m.SetReverbExciter(d[0]); }},
    {code::PreGain, 2, [](LUnitControl &m, const Bytes &d) { m.SetInputLevel(d[0], d[1]); }},
    {code::Bbe, 1, [](LUnitControl &m, const Bytes &d) { m.SetEnhancerOn(d[0]); }},
    {code::MicExciter, 1, [](LUnitControl &m, const Bytes &d) { m.SetMicExciterOn(d[0]); }},
    // Enhancer bands 0 and 1 carry gain, frequency, bandwidth; exciter bands 2 and 3 carry 0,
    // frequency, gain.
    {code::BbeXover, 5,
     [](LUnitControl &m, const Bytes &d) {
         if (d[4] < 2)
             m.SetEnhancerBand(d[4], d[0], U16(d, 1), d[3]);
         else
             m.SetExciterBand(uint8_t(d[4] - 2), U16(d, 1), d[3]);
     }},
};

constexpr uint8_t kUnstoredParameterCodes[] = {code::Param, code::LonagAllpass, code::DspThousand,
                                               code::BbePeq, code::BbeHlp};

}  // namespace

bool fx4::sim::IsParameterCode(uint8_t c)
{
    return std::any_of(std::begin(kLayouts), std::end(kLayouts), [c](const auto &l) { return l.code == c; })
        || std::find(std::begin(kUnstoredParameterCodes), std::end(kUnstoredParameterCodes), c)
        != std::end(kUnstoredParameterCodes);
}

void fx4::sim::ApplyParameter(Image &image, const LCmd &cmd)
{
    const auto it = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                 [&](const auto &l) { return l.code == cmd.code; });
    if (it == std::end(kLayouts) || cmd.data.size() < it->dataSize)
        return;
    LUnitControl model;  // no sender: the setters only store
    model.ReadImage(image);
    it->apply(model, cmd.data);
    image = model.WriteImage();
}
