// The parameter table's lookups, image access and the English readings of raw values.
#include "parametertable.h"

#include "parametertext.h"
#include "valuegrids.h"

#include <cmath>
#include <unordered_map>

namespace fx4 {

namespace {

// Packs a command address into one map key: code from bit 32 up, then select, sub and field one
// byte each. Select and sub pass through uint8_t, so -1 becomes 0xFF and stays distinct from 0;
// code 5, select -1, sub 2, Freq gives 5<<32 | 0xFF<<24 | 2<<16 | 2.
uint64_t CarrierKey(uint8_t code, int select, int sub, LField field)
{
    return uint64_t(code) << 32 | uint64_t(uint8_t(select)) << 24 | uint64_t(uint8_t(sub)) << 16 | uint64_t(field);
}

//% "Preset"
constexpr LParamChannel kChannels[] = {{"preset", QT_TRID_NOOP("30027")},
                                       //% "Mic"
                                       {"mic", QT_TRID_NOOP("30320")},
                                       //% "Music"
                                       {"music", QT_TRID_NOOP("30321")},
                                       //% "Effect"
                                       {"effect", QT_TRID_NOOP("30325")},
                                       //% "Echo"
                                       {"echo", QT_TRID_NOOP("30326")},
                                       //% "Reverb"
                                       {"reverb", QT_TRID_NOOP("30327")},
                                       //% "Exciter"
                                       {"exciter", QT_TRID_NOOP("30960")},
                                       //% "BBE"
                                       {"enhancer", QT_TRID_NOOP("30961")},
                                       //% "L/R"
                                       {"main", QT_TRID_NOOP("30322")},
                                       //% "Center"
                                       {"centre", QT_TRID_NOOP("30323")},
                                       //% "Woofer"
                                       {"sub", QT_TRID_NOOP("30324")},
                                       //% "Mic and music"
                                       {"outputs", QT_TRID_NOOP("30328")}};

}  // namespace

const LParam *CarriedBy(uint8_t code, int select, int sub, LField field)
{
    // Built once, on the first call, from the whole table. Entries with carrier code 0 are left
    // out because they go to no command. On a duplicate key, emplace keeps the first parameter in
    // table order.
    static const std::unordered_map<uint64_t, const LParam *> index = [] {
        std::unordered_map<uint64_t, const LParam *> m;
        for (const LParam &p : PresetParameters()) {
            if (p.carrier.code != 0)
                m.emplace(CarrierKey(p.carrier.code, p.carrier.select, p.carrier.sub, p.carrier.field), &p);
        }
        return m;
    }();
    const auto it = index.find(CarrierKey(code, select, sub, field));
    return it == index.end() ? nullptr : it->second;
}

const LParam *FindParameter(std::string_view key)
{
    for (const LParam &p : PresetParameters()) {
        // Matches "channel.name" without building a string. The length test comes first, so
        // "mic.gain" is only compared with entries whose channel and name add up to 8 characters
        // with the dot. The first match in table order wins.
        if (key.size() == p.channel.size() + 1 + p.name.size() && key.substr(0, p.channel.size()) == p.channel
            && key[p.channel.size()] == '.' && key.substr(p.channel.size() + 1) == p.name)
            return &p;
    }
    return nullptr;
}

const LParam *ParameterOfControl(std::string_view control)
{
    constexpr std::string_view kMirror = "Backup";
    // Strips the mirror suffix only when something is left, so a control named just "Backup" stays
    // as it is.
    if (control.size() > kMirror.size() && control.substr(control.size() - kMirror.size()) == kMirror)
        control.remove_suffix(kMirror.size());
    // Needed because most band fields have an empty control, and an empty name would otherwise
    // match the first of them.
    if (control.empty())
        return nullptr;
    for (const LParam &p : PresetParameters()) {
        if (p.control == control)
            return &p;
    }
    return nullptr;
}

std::span<const LParamChannel> ParameterChannelList()
{
    return kChannels;
}

const std::vector<std::string> &ParameterChannels()
{
    // Copied once from kChannels, so the order matches ParameterChannelList.
    static const std::vector<std::string> channels = [] {
        std::vector<std::string> out;
        for (const LParamChannel &c : kChannels)
            out.emplace_back(c.key);
        return out;
    }();
    return channels;
}

unsigned ReadRaw(const LParam &p, std::span<const uint8_t> image)
{
    // An image too short for the field reads as 0, which cannot be told apart from a stored 0.
    if (p.offset + std::size_t(p.width) > image.size())
        return 0;
    if (p.width == 2)
        return unsigned(image[p.offset] << 8 | image[p.offset + 1]);
    const unsigned byte = image[p.offset];
    if (p.bit >= 0)
        return (byte >> p.bit) & ((1u << p.bits) - 1);
    return byte;
}

void WriteRaw(const LParam &p, std::span<uint8_t> image, unsigned raw)
{
    // The name field and fields past the image end are left untouched, with no signal to the
    // caller.
    if (p.kind == LParamKind::Name || p.offset + std::size_t(p.width) > image.size())
        return;
    if (p.width == 2) {
        // 4800 is stored as 0x12 then 0xC0.
        image[p.offset] = uint8_t(raw >> 8);
        image[p.offset + 1] = uint8_t(raw & 0xFF);
    } else if (p.bit >= 0) {
        const unsigned mask = ((1u << p.bits) - 1) << p.bit;
        // The mask keeps the other bits of the shared mute byte. Bits of raw beyond the field's
        // width are dropped; for the field at bit 3, raw 3 sets only bit 3.
        image[p.offset] = uint8_t((image[p.offset] & ~mask) | ((raw << p.bit) & mask));
    } else {
        image[p.offset] = uint8_t(raw);
    }
}

std::string ReadName(std::span<const uint8_t> image)
{
    // Param is consteval, so a missing preset.name entry fails the build rather than the run.
    constexpr const LParam &name = Param("preset", "name");
    std::string s;
    // Stops at the image end, so a short image gives a shorter name.
    for (std::size_t i = 0; i < std::size_t(name.width) && name.offset + i < image.size(); ++i)
        s.push_back(char(image[name.offset + i]));
    return s;
}

double FrequencyHz(unsigned index)
{
    return FreqIndexToHz(int(index));
}

double LevelDb(unsigned raw)
{
    // 0.5 dB steps from 30 up, 1 dB below: 90 gives 0 dB, 30 gives -30, 29 gives -31, 0 gives -60.
    return raw >= 30 ? (double(raw) - 90.0) / 2.0 : double(raw) - 60.0;
}

double BandQ(unsigned code)
{
    // Code 100 gives Q 128, and each step down divides by 1.0594. Twelve steps, code 88, give
    // about 64.
    return 128.0 / std::pow(1.0594, 100.0 - double(code));
}

std::string FilterTypeName(unsigned type)
{
    return text::FilterTypeText(type, LWords::English).toStdString();
}

std::string BandTypeName(unsigned type)
{
    return text::BandTypeText(type, LWords::English).toStdString();
}

std::string HumanValue(const LParam &p, unsigned raw)
{
    return text::ValueText(p, raw, LWords::English).toStdString();
}

bool IsHumanValue(const LParam &p, unsigned raw, std::string_view text)
{
    if (HumanValue(p, raw) == text)
        return true;
    // Readings written by earlier versions, still read from their files.
    struct Former {
        LParamKind kind;
        unsigned raw;
        std::string_view text;
    };
    static constexpr Former kFormer[] = {
        {LParamKind::FilterType, 5, "Link/Riley -12dB"},
        {LParamKind::FilterType, 10, "Link/Riley -24dB"},
    };
    for (const Former &f : kFormer) {
        // Kind, raw value and text must all match, so an old spelling is accepted only for the
        // value it stood for.
        if (f.kind == p.kind && f.raw == raw && f.text == text)
            return true;
    }
    return false;
}

}  // namespace fx4
