// Tests of the parameter table: it covers the image exactly, and its human readings.
#include "parametertable.h"

#include <gtest/gtest.h>

#include <set>

using namespace fx4;

TEST(ParameterTable, CoversEveryImageBitOnceWithUniqueKeys)
{
    std::array<unsigned, 254> bitsSeen{};  // bit mask per byte
    std::set<std::string> keys;
    for (const LParam &p : PresetParameters()) {
        EXPECT_TRUE(keys.insert(p.Key()).second) << p.Key();
        for (int w = 0; w < p.width; ++w) {
            const std::size_t byte = p.offset + std::size_t(w);
            ASSERT_LT(byte, 254u) << p.Key();
            const unsigned mask = p.bit >= 0 ? ((1u << p.bits) - 1) << p.bit : 0xFFu;
            EXPECT_EQ(bitsSeen[byte] & mask, 0u) << p.Key() << " overlaps at byte " << byte;
            bitsSeen[byte] |= mask;
        }
    }
    for (std::size_t i = 0; i < bitsSeen.size(); ++i)
        EXPECT_EQ(bitsSeen[i], 0xFFu) << "byte " << i << " not fully described";
    // Every default lies in its range.
    for (const LParam &p : PresetParameters()) {
        if (p.kind == LParamKind::Name)
            continue;
        const unsigned v = ReadRaw(p, kDefaultImage);
        EXPECT_GE(v, p.min) << p.Key();
        EXPECT_LE(v, p.max) << p.Key();
    }
}

TEST(ParameterTable, RawValuesRoundTripThroughTheImage)
{
    std::array<uint8_t, 254> img = kDefaultImage;
    for (const LParam &p : PresetParameters())
        if (p.kind != LParamKind::Name)
            WriteRaw(p, img, p.max);
    for (const LParam &p : PresetParameters()) {
        if (p.kind == LParamKind::Name)
            continue;
        EXPECT_EQ(ReadRaw(p, img), p.max) << p.Key();
    }
    EXPECT_EQ(img[image::kMainLeftDelay], 0x12);  // 4800, high byte first
    EXPECT_EQ(img[image::kMainLeftDelay + 1], 0xC0);
}

TEST(ParameterTable, HumanReadings)
{
    auto find = [](const std::string &key) -> const LParam & {
        for (const LParam &p : PresetParameters())
            if (p.Key() == key)
                return p;
        throw std::runtime_error("no parameter " + key);
    };
    const struct {
        const char *key;
        unsigned raw;
        const char *text;
    } cases[] = {
        {"mic.gain", 90, "0 dB"},          {"mic.gain", 114, "+12 dB"},       {"mic.gain", 89, "-0.5 dB"},
        {"mic.gain", 30, "-30 dB"},        {"mic.gain", 29, "-31 dB"},        {"mic.gain", 0, "-60 dB"},
        {"main.gain", 102, "+6 dB"},       {"mic.peq1.freq", 170, "1.00 kHz"}, {"mic.peq1.freq", 0, "19.7 Hz"},
        {"mic.peq1.freq", 300, "20.16 kHz"}, {"mic.peq1.q", 22, "Q 1.42"},    {"mic.peq1.q", 32, "Q 2.53"},
        {"mic.peq1.q", 100, "Q 128.00"},   {"effect.peq2.gain", 27, "+1.5 dB"}, {"mic.peq1.gain", 0, "-12 dB"},
        {"mic.peq1.type", 2, "High Shelf"}, {"mic.lowcut.type", 10, "Link/Riley -24dB"},
        {"mic.lowcut.type", 11, "out of range"}, {"mic.peq1.freq", 40000, "out of range"},      {"main.delay.left", 4800, "100.000 ms"}, {"reverb.time", 0, "0.1 ms"},
        {"reverb.time", 9, "10 ms"},       {"reverb.time", 99, "1.00 s"},    {"reverb.time", 199, "4.00 s"},
        {"main.balance", 100, "+0"},       {"main.balance", 0, "-100"},      {"sub.agc", 120, "-60 dB"},
        {"mic.fbt", 0, "Normal"},          {"mic.fbt", 3, "Level 3"},        {"music.input", 1, "DVD"},
        {"echo.mode", 1, "stereo"},        {"echo.delay", 250, "250 ms"},    {"main.mute", 1, "muted"},
        {"sub.polarity", 1, "inverted"},   {"enhancer.peak.gain", 34, "50%"}, {"enhancer.shelf.gain", 27, "30%"},
        {"exciter.high.gain", 6, "30%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HumanValue(find(c.key), c.raw), c.text) << c.key << " " << c.raw;
}
