// The parameter table of the preset image and the human readings of raw values.
#include "parametertable.h"

#include <cmath>
#include <cstdio>

namespace fx4 {

namespace im = fx4::image;
using K = LParamKind;

namespace {

void AddBands(std::vector<LParam> &t, const std::string &channel, std::size_t offset, int count)
{
    for (int b = 0; b < count; ++b) {
        const std::string band = "peq" + std::to_string(b + 1) + ".";
        const std::size_t o = offset + std::size_t(b) * im::kBandSize;
        t.push_back({channel, band + "gain", o, 1, -1, 1, 0, 48, K::BandGain});
        t.push_back({channel, band + "freq", o + 1, 2, -1, 1, 0, 300, K::Frequency});
        t.push_back({channel, band + "q", o + 3, 1, -1, 1, 0, 100, K::BandQ});
        t.push_back({channel, band + "type", o + 4, 1, -1, 1, 0, 4, K::BandType});
    }
}

std::vector<LParam> BuildTable()
{
    std::vector<LParam> t;
    auto add = [&](const char *ch, const char *name, std::size_t off, int width, unsigned lo, unsigned hi, K kind) {
        t.push_back({ch, name, off, width, -1, 1, lo, hi, kind});
    };
    auto bit = [&](const char *ch, const char *name, int b, int n, unsigned hi, K kind) {
        t.push_back({ch, name, im::kMute, 1, b, n, 0, hi, kind});
    };
    add("preset", "name", im::kName, 7, 0, 0, K::Name);
    add("mic", "polarity", im::kMicPolarity, 1, 0, 1, K::Polarity);
    add("mic", "fbt", im::kFbt, 1, 0, 6, K::Fbt);
    add("mic", "lowcut.type", im::kMicLowCutType, 1, 0, 10, K::FilterType);
    add("mic", "lowcut.freq", im::kMicLowCutFreq, 2, 0, 300, K::Frequency);
    add("mic", "gain", im::kMicGain, 1, 0, 114, K::Level);
    AddBands(t, "mic", im::kMicPeq, 9);
    AddBands(t, "effect", im::kEffectPeq, 5);
    add("mic", "limit", im::kMicLimit, 1, 0, 114, K::Level);
    add("effect", "limit", im::kEffectLimit, 1, 0, 100, K::Plain);
    add("echo", "mode", im::kEchoMode, 1, 0, 1, K::EchoMode);
    add("echo", "delay", im::kEchoDelay, 2, 0, 400, K::Milliseconds);
    add("echo", "repeat", im::kEchoRepeat, 1, 0, 100, K::Percent);
    add("echo", "delay2", im::kEchoDelay2, 2, 0, 400, K::Milliseconds);
    add("echo", "repeat2", im::kEchoRepeat2, 1, 0, 100, K::Percent);
    add("echo", "level", im::kEchoLevel, 1, 0, 100, K::Plain);
    add("echo", "double", im::kEchoDouble, 1, 0, 100, K::Percent);
    add("echo", "polarity", im::kEchoPolarity, 1, 0, 1, K::Polarity);
    add("reverb", "predelay", im::kRvbPreDelay, 1, 0, 250, K::Milliseconds);
    add("reverb", "time", im::kRvbTime, 1, 0, 199, K::ReverbTime);
    add("reverb", "level", im::kRvbLevel, 1, 0, 100, K::Plain);
    add("reverb", "exciter", im::kRvbExciter, 1, 0, 70, K::Plain);
    add("reverb", "polarity", im::kRvbPolarity, 1, 0, 1, K::Polarity);
    add("effect", "highcut.freq", im::kEffectHighCut, 2, 200, 300, K::Frequency);
    add("effect", "lowcut.freq", im::kEffectLowCut, 2, 0, 131, K::Frequency);
    add("effect", "level", im::kEffectLevel, 1, 0, 100, K::Plain);
    add("exciter", "low.freq", im::kExciterLowFreq, 2, 55, 96, K::Frequency);
    add("exciter", "low.gain", im::kExciterLowGain, 1, 0, 20, K::ExciterGain);
    add("exciter", "high.freq", im::kExciterHighFreq, 2, 200, 270, K::Frequency);
    add("exciter", "high.gain", im::kExciterHighGain, 1, 0, 20, K::ExciterGain);
    add("exciter", "on", im::kMicExciterOn, 1, 0, 1, K::OnOff);
    add("mic", "automute", im::kMicAutoMute, 1, 0, 1, K::OnOff);
    add("music", "lowcut.type", im::kMusicLowCutType, 1, 0, 10, K::FilterType);
    add("music", "lowcut.freq", im::kMusicLowCutFreq, 2, 0, 300, K::Frequency);
    add("music", "gain", im::kMusicGain, 1, 0, 114, K::Level);
    AddBands(t, "music", im::kMusicPeq, 6);
    add("music", "limit", im::kMusicLimit, 1, 0, 114, K::Level);
    add("enhancer", "peak.gain", im::kBbePeakGain, 1, 24, 44, K::EnhancerPeakGain);
    add("enhancer", "peak.freq", im::kBbePeakFreq, 2, 25, 73, K::Frequency);
    add("enhancer", "peak.bw", im::kBbePeakBw, 1, 0, 10, K::Plain);
    add("enhancer", "shelf.gain", im::kBbeShelfGain, 1, 24, 34, K::EnhancerShelfGain);
    add("enhancer", "shelf.freq", im::kBbeShelfFreq, 2, 208, 288, K::Frequency);
    add("enhancer", "shelf.bw", im::kBbeShelfBw, 1, 0, 20, K::Plain);
    add("enhancer", "on", im::kBbeOn, 1, 0, 1, K::OnOff);
    add("music", "automute", im::kMusicAutoMute, 1, 0, 1, K::OnOff);
    add("main", "balance", im::kMainBalance, 1, 0, 200, K::Balance);
    AddBands(t, "main", im::kMainPeq, 5);
    add("main", "gain", im::kMainGain, 1, 0, 102, K::Level);
    add("main", "delay.left", im::kMainLeftDelay, 2, 0, 4800, K::DelaySamples);
    add("main", "delay.right", im::kMainRightDelay, 2, 0, 4800, K::DelaySamples);
    add("main", "polarity", im::kMainPolarity, 1, 0, 1, K::Polarity);
    add("centre", "music", im::kCentreMusic, 1, 0, 102, K::Level);
    add("centre", "mic", im::kCentreMic, 1, 0, 102, K::Level);
    add("centre", "effect", im::kCentreEffect, 1, 0, 1, K::OnOff);
    AddBands(t, "centre", im::kCentrePeq, 4);
    add("centre", "gain", im::kCentreGain, 1, 0, 102, K::Level);
    add("centre", "delay", im::kCentreDelay, 2, 0, 4800, K::DelaySamples);
    add("centre", "polarity", im::kCentrePolarity, 1, 0, 1, K::Polarity);
    AddBands(t, "sub", im::kSubPeq, 4);
    add("sub", "highpass.type", im::kSubHighPassType, 1, 0, 10, K::FilterType);
    add("sub", "highpass.freq", im::kSubHighPassFreq, 2, 0, 300, K::Frequency);
    add("sub", "lowpass.type", im::kSubLowPassType, 1, 0, 10, K::FilterType);
    add("sub", "lowpass.freq", im::kSubLowPassFreq, 2, 0, 300, K::Frequency);
    add("sub", "agc", im::kSubAgc, 1, 0, 120, K::Agc);
    add("sub", "gain", im::kSubGain, 1, 0, 102, K::Level);
    add("sub", "balance", im::kSubBalance, 1, 0, 200, K::Balance);
    add("sub", "effect", im::kSubEffect, 1, 0, 1, K::OnOff);
    add("sub", "delay", im::kSubDelay, 2, 0, 4800, K::DelaySamples);
    add("sub", "polarity", im::kSubPolarity, 1, 0, 1, K::Polarity);
    add("music", "input", im::kInputSelect, 1, 0, 2, K::InputSelect);
    // The mute byte, bit by bit; bits 6 and 7 are always 0 on the unit.
    bit("outputs", "mute", 0, 1, 1, K::Muted);
    bit("mic", "mute", 1, 1, 1, K::Muted);
    bit("music", "mute", 2, 1, 1, K::Muted);
    bit("main", "mute", 3, 1, 1, K::Muted);
    bit("centre", "mute", 4, 1, 1, K::Muted);
    bit("sub", "mute", 5, 1, 1, K::Muted);
    bit("outputs", "mute.spare", 6, 2, 0, K::Plain);
    add("music", "dvd.level", im::kDvdLevel, 1, 0, 90, K::Level);
    add("music", "bgm.level", im::kBgmLevel, 1, 0, 90, K::Level);
    return t;
}

std::string Format(const char *fmt, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Shortest decimal form of a multiple of 0.5: "12", "-0.5", "0".
std::string Short(double v)
{
    if (v == std::floor(v))
        return Format("%.0f", v == 0 ? 0.0 : v);
    return Format("%.1f", v);
}

std::string Db(double v)
{
    return (v > 0 ? "+" : "") + Short(v) + " dB";
}

std::string Hz(double f)
{
    return f >= 1000 ? Format("%.2f kHz", f / 1000) : Format("%.1f Hz", f);
}

}  // namespace

const std::vector<LParam> &PresetParameters()
{
    static const std::vector<LParam> table = BuildTable();
    return table;
}

const std::vector<std::string> &ParameterChannels()
{
    static const std::vector<std::string> channels = {"preset", "mic",    "music",  "effect", "echo",   "reverb",
                                                      "exciter", "enhancer", "main", "centre", "sub",   "outputs"};
    return channels;
}

unsigned ReadRaw(const LParam &p, std::span<const uint8_t> image)
{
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
    if (p.kind == K::Name || p.offset + std::size_t(p.width) > image.size())
        return;
    if (p.width == 2) {
        image[p.offset] = uint8_t(raw >> 8);
        image[p.offset + 1] = uint8_t(raw & 0xFF);
    } else if (p.bit >= 0) {
        const unsigned mask = ((1u << p.bits) - 1) << p.bit;
        image[p.offset] = uint8_t((image[p.offset] & ~mask) | ((raw << p.bit) & mask));
    } else {
        image[p.offset] = uint8_t(raw);
    }
}

std::string ReadName(std::span<const uint8_t> image)
{
    std::string s;
    for (std::size_t i = 0; i < im::kNameSize && i < image.size(); ++i)
        s.push_back(char(image[im::kName + i]));
    return s;
}

double FrequencyHz(unsigned index)
{
    return 1000.0 * std::pow(2.0, (double(index) - 170.0) / 30.0);
}

double LevelDb(unsigned raw)
{
    return raw >= 30 ? (double(raw) - 90.0) / 2.0 : double(raw) - 60.0;
}

double BandQ(unsigned code)
{
    return 128.0 / std::pow(1.0594, 100.0 - double(code));
}

std::string FilterTypeName(unsigned type)
{
    static const char *const names[] = {"BYPASS",
                                        "Butterworth -6dB",
                                        "Bessel -6dB",
                                        "Butterworth -12dB",
                                        "Bessel -12dB",
                                        "Link/Riley -12dB",
                                        "Butterworth -18dB",
                                        "Bessel -18dB",
                                        "Butterworth -24dB",
                                        "Bessel -24dB",
                                        "Link/Riley -24dB"};
    return type < std::size(names) ? names[type] : "?";
}

std::string BandTypeName(unsigned type)
{
    static const char *const names[] = {"Peak", "Low Shelf", "High Shelf", "Low Cut", "High Cut"};
    return type < std::size(names) ? names[type] : "?";
}

std::string HumanValue(const LParam &p, unsigned raw)
{
    if (p.kind != K::Name && (raw < p.min || raw > p.max))
        return "out of range";
    const double v = raw;
    switch (p.kind) {
    case K::Name:
    case K::Plain: return std::to_string(raw);
    case K::Percent: return std::to_string(raw) + "%";
    case K::Level: return Db(LevelDb(raw));
    case K::OnOff: return raw ? "on" : "off";
    case K::Polarity: return raw ? "inverted" : "normal";
    case K::Muted: return raw ? "muted" : "unmuted";
    case K::FilterType: return FilterTypeName(raw);
    case K::BandType: return BandTypeName(raw);
    case K::Frequency: return Hz(FrequencyHz(raw));
    case K::BandGain: return Db((v - 24.0) / 2.0);
    case K::BandQ: return Format("Q %.2f", BandQ(raw));
    case K::DelaySamples: return Format("%.3f ms", v / 48.0);
    case K::Milliseconds: return std::to_string(raw) + " ms";
    case K::ReverbTime: {
        const double t = (v + 1) * (v + 1) / 10.0;
        return t >= 1000 ? Format("%.2f s", t / 1000.0) : Short(std::round(t * 10) / 10) + " ms";
    }
    case K::Balance: return Format("%+.0f", v - 100.0);
    case K::Agc: return Db(-v * 0.5);
    case K::Fbt: return raw == 0 ? "Normal" : raw <= 6 ? "Level " + std::to_string(raw) : "?";
    case K::InputSelect: return raw == 0 ? "AUTO" : raw == 1 ? "DVD" : raw == 2 ? "BGM" : "?";
    case K::EchoMode: return raw == 0 ? "mono" : raw == 1 ? "stereo" : "?";
    case K::EnhancerPeakGain: return Format("%.0f%%", (v - 24.0) / 2.0 * 10.0);
    case K::EnhancerShelfGain: return Format("%.0f%%", (v - 24.0) * 10.0);
    case K::ExciterGain: return Format("%.0f%%", v * 5.0);
    }
    return std::to_string(raw);
}

}  // namespace fx4
