// Tests of the parameter table: it covers the image exactly, each parameter travels in its own
// command field, its controls' positions map onto its range, and its readings.
#include "limagediff.h"
#include "lunitcontrol.h"
#include "parameterapplier.h"
#include "parametertable.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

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
    // Every default lies in its range, and the defaults image is the table's.
    for (const LParam &p : PresetParameters()) {
        if (p.kind == LParamKind::Name)
            continue;
        const unsigned v = ReadRaw(p, kDefaultImage);
        EXPECT_EQ(v, p.def) << p.Key();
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

// A preset load sends each parameter in the command its description names, and the unit stores
// it in the field the description gives: changing one parameter changes that field only.
TEST(ParameterTable, EachParameterTravelsInItsOwnCommandField)
{
    std::set<std::tuple<uint8_t, int, int, LField>> carriers;
    for (const LParam &p : PresetParameters()) {
        if (p.carrier.code == 0)
            continue;
        EXPECT_TRUE(carriers.insert({p.carrier.code, p.carrier.select, p.carrier.sub, p.carrier.field}).second)
            << p.Key() << " shares its command field";
        EXPECT_EQ(CarriedBy(p.carrier.code, p.carrier.select, p.carrier.sub, p.carrier.field), &p) << p.Key();
        EXPECT_EQ(FindParameter(p.Key()), &p);
        // The name has its own command the unit stores elsewhere; a load leaves the input mutes
        // alone; the all-outputs mute is never part of a stored image.
        if (p.kind == LParamKind::Name || p.Key() == "mic.mute" || p.Key() == "music.mute"
            || p.Key() == "outputs.mute")
            continue;
        LUnitControl::Image edited = kDefaultImage;
        const unsigned v = p.def == p.max ? p.min : p.max;
        WriteRaw(p, edited, v);
        LUnitControl::Image unit = kDefaultImage;
        const std::vector<LQueuedCmd> cmds = LoadDifferences(kDefaultImage, edited, 1);
        ASSERT_FALSE(cmds.empty()) << p.Key();
        for (const LQueuedCmd &c : cmds) {
            EXPECT_EQ(c.cmd.code, p.carrier.code) << p.Key();
            sim::ApplyParameter(unit, c.cmd);
        }
        EXPECT_EQ(unit, edited) << p.Key();
    }
    // What has no field in the image finds no parameter: the aux output's level, a tenth mic band.
    EXPECT_EQ(CarriedBy(code::Gain, ChAux), nullptr);
    EXPECT_EQ(CarriedBy(code::Peq, ChMic, 9, LField::Gain), nullptr);
    EXPECT_EQ(BandCount(ChMic), 9);
    EXPECT_EQ(BandCount(ChEffect), 5);
    EXPECT_EQ(BandCount(ChAux), 0);
}

// The editor's controls show a parameter at positions: every position of the control's range is
// one raw value of the parameter's range, and back.
TEST(ParameterTable, ControlPositionsCoverTheRawRange)
{
    int controls = 0;
    for (const LParam &p : PresetParameters()) {
        if (p.position.sign == 0)
            continue;
        ++controls;
        EXPECT_EQ(ParameterOfControl(p.control), &p) << p.Key();
        EXPECT_EQ(ParameterOfControl(std::string(p.control) + "Backup"), &p) << p.Key();
        std::set<unsigned> raws;
        for (int pos = p.PositionMin(); pos <= p.PositionMax(); ++pos) {
            const unsigned raw = p.position.Raw(pos);
            EXPECT_GE(raw, p.min) << p.Key() << " at " << pos;
            EXPECT_LE(raw, p.max) << p.Key() << " at " << pos;
            EXPECT_EQ(p.position.Of(raw), pos) << p.Key();
            raws.insert(raw);
        }
        EXPECT_TRUE(raws.count(p.min) && raws.count(p.max)) << p.Key() << " does not reach its ends";
    }
    EXPECT_GT(controls, 50);
    // The conversions the pages are built on.
    const struct {
        const LParam &param;
        int position;
        unsigned raw;
    } cases[] = {
        {Param("mic", "gain"), -24, 114},       {Param("mic", "gain"), 90, 0},
        {Param("main", "gain"), -12, 102},      {Param("mic", "limit"), 24, 114},
        {Param("mic", "limit"), -90, 0},        {Param("main", "delay.left"), -4800, 4800},
        {Param("sub", "agc"), -120, 0},         {Param("sub", "agc"), 0, 120},
        {Param("enhancer", "peak.gain"), 5, 34}, {Param("enhancer", "shelf.gain"), 5, 29},
        {Param("music", "dvd.level"), 90, 0},   {Param("effect", "highcut.freq"), 285, 285},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.param.position.Raw(c.position), c.raw) << c.param.Key();
    // An odd enhancer peak gain byte shows at the position below it.
    EXPECT_EQ(Param("enhancer", "peak.gain").position.Of(33), 4);
}

TEST(ParameterTable, HumanReadings)
{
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
        {"mic.peq1.type", 2, "High Shelf"}, {"mic.lowcut.type", 10, "Linkwitz-Riley -24dB"},
        {"mic.lowcut.type", 11, "out of range"}, {"mic.peq1.freq", 40000, "out of range"},
        {"main.delay.left", 4800, "100.000 ms"}, {"main.delay.left", 99, "2.062 ms"}, {"reverb.time", 0, "0.1 ms"},
        {"reverb.time", 9, "10 ms"},       {"reverb.time", 99, "1.00 s"},    {"reverb.time", 199, "4.00 s"},
        {"main.balance", 100, "+0"},       {"main.balance", 0, "-100"},      {"sub.agc", 120, "-60 dB"},
        {"mic.fbt", 0, "Normal"},          {"mic.fbt", 3, "Level 3"},        {"music.input", 1, "DVD"},
        {"echo.mode", 1, "stereo"},        {"echo.delay", 250, "250 ms"},    {"main.mute", 1, "muted"},
        {"sub.polarity", 1, "inverted"},   {"enhancer.peak.gain", 34, "50%"}, {"enhancer.shelf.gain", 27, "30%"},
        {"exciter.high.gain", 6, "30%"},   {"exciter.on", 1, "on"},
    };
    for (const auto &c : cases) {
        const LParam *p = FindParameter(c.key);
        ASSERT_NE(p, nullptr) << c.key;
        EXPECT_EQ(HumanValue(*p, c.raw), c.text) << c.key << " " << c.raw;
        EXPECT_TRUE(IsHumanValue(*p, c.raw, c.text)) << c.key << " " << c.raw;
    }
    // Readings earlier versions wrote into files are still readings of the same value, and only of it.
    const struct {
        const char *key;
        unsigned raw;
        const char *text;
        bool reads;
    } former[] = {
        {"mic.lowcut.type", 10, "Link/Riley -24dB", true},  {"music.lowcut.type", 5, "Link/Riley -12dB", true},
        {"mic.lowcut.type", 5, "Link/Riley -24dB", false},  {"mic.lowcut.type", 10, "Linkwitz-Riley -12dB", false},
        {"mic.gain", 10, "Link/Riley -24dB", false},
    };
    for (const auto &c : former) {
        const LParam *p = FindParameter(c.key);
        ASSERT_NE(p, nullptr) << c.key;
        EXPECT_EQ(IsHumanValue(*p, c.raw, c.text), c.reads) << c.key << " " << c.raw << " " << c.text;
    }
}
