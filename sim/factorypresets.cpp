// The out-of-the-box contents of the simulated unit, built through the unit model's setters.
#include "factorypresets.h"

#include "lunitcontrol.h"

#include <algorithm>

using namespace fx4::sim;

namespace {

// The variations below start from the model's defaults and change a few fields the way a
// sound engineer would: more echo for singing, more reverb for a hall, a dry voice for speech.
void Karaoke(LUnitControl &m)
{
    m.SetEchoDelay(240);
    m.SetEchoRepeat(62);
    m.SetEchoLevel(75);
    m.SetReverbLevel(30);
    m.SetFbt(2);
}

void Hall(LUnitControl &m)
{
    m.SetReverbLevel(45);
    m.SetReverbTime(150);
    m.SetReverbPreDelay(180);
    m.SetEchoLevel(40);
    m.SetFbt(3);
}

void Speech(LUnitControl &m)
{
    m.SetEchoLevel(15);
    m.SetReverbLevel(8);
    m.SetFbt(4);
    m.SetLowCut(0, 0, 3, 62);
    m.SetPeqBand(0, 0, 4, 28, 160, 22, 0, false);
}

Image Build(const char *name, void (*vary)(LUnitControl &))
{
    LUnitControl m;
    if (vary)
        vary(m);
    m.SetPresetName(name);
    return m.WriteImage();
}

}  // namespace

Image fx4::sim::DefaultImage()
{
    return LUnitControl().WriteImage();
}

Image fx4::sim::FactoryImage(int n)
{
    switch (n) {
    case 1:
        return Build("VOX2", Karaoke);
    case 2:
        return Build("VOX3", Hall);
    case 3:
        return Build("VOX4", Speech);
    default:
        return Build("VOX1", nullptr);
    }
}

std::vector<UserPreset> fx4::sim::OutOfBoxUserPresets()
{
    return {
        {0, "Live   ", Build("Live", [](LUnitControl &m) {
             m.SetFbt(3);
             m.SetGain(1, 0, 86);
         })},
        {1, "Karaoke", Build("Karaoke", Karaoke)},
        {4, "Church ", Build("Church", Hall)},
    };
}

Header fx4::sim::DefaultHeader()
{
    // Model code, firmware version, unit address, slot counts, power-on behaviour and a
    // few configuration bytes as the unit keeps them at address 0.
    return {0x56, 0x38, 0x37, 0x30, 0x01, 0x02, 0x01, 0x14, 0x04, 0x10,
            0x00, 0x5A, 0x5A, 0x01, 0x25, 0x80, 0x03, 0xA5};
}

Record fx4::sim::MakeRecord(const Image &image, uint8_t marker, uint8_t workingStatus)
{
    Record r{};
    r[0] = marker;
    std::copy(image.begin(), image.end(), r.begin() + kRecordImage);
    r[kRecordStatus] = workingStatus;
    return r;
}

void fx4::sim::SetImageName(Image &image, std::string_view name)
{
    for (std::size_t i = 0; i < kNameSize; ++i)
        image[fx4::image::kName + i] = i < name.size() ? uint8_t(name[i]) : uint8_t(' ');
}
