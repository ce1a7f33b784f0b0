// Every command class of the catalogue, pinned to its code and data bytes.
#include "commands.h"

#include <gtest/gtest.h>

namespace {

// One expectation for the table below: the command as built, the code it must carry, and the exact
// data bytes that must follow that code in its frame. The name only labels a failure.
struct Row {
    const char *name;
    LCmd cmd;
    uint8_t code;
    Bytes data;
};

TEST(Commands, EveryClassBuildsItsWireBytes)
{
    // These are arbitrary bytes that PARAM passes through unchanged, so the expected data for its
    // row is these ten bytes as they stand.
    const uint8_t ten[10] = {197, 2, 255, 128, 108, 172, 0, 1, 0, 0};
    const uint8_t header[18] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    // The forty bytes run 0xA0, 0xA1, up to 0xC7, so any shift or wrong offset shows up. DOWNLOAD
    // is given only the first 20 of them, and its expected data stops there.
    uint8_t packet[40];
    for (int i = 0; i < 40; ++i)
        packet[i] = uint8_t(0xA0 + i);
    // The fourteen name bytes have zeros inside them. The PRESETNAME row expects all fourteen
    // copied, zeros included, while the short-buffer row hands over only the first four.
    const uint8_t name[14] = {'L', 'i', 'v', 'e', ' ', ' ', ' ', 0, 1, 0, 0, 3, 0, 0};

    // Values wider than a byte go out low byte first. DELAY 4800 is 0x12C0 and becomes 0xC0, 0x12;
    // ECHO2 400 becomes 0x90, 0x01; ECHO's 199 takes two bytes, 199 and 0. The PEQ row whose first
    // word is 0x00AAFF1E expects 0x1E, 0xAA, 0x00, so bits 8 to 15 (0xFF) are dropped. PASS_SUBMIT
    // pads with spaces to four characters, SET_LOCK keeps only the first four, and PRESETNAME pads
    // a short span with zeros to fourteen.
    const std::vector<Row> rows = {
        {"IN_SEL", CM_MCS_IN_SEL(1, 2), 43, {2}},
        {"LOW_PASS", CM_MCS_LOW_PASS(1, 1, 4, 0x0116, 0), 49, {1, 4, 0x16, 0x01, 0}},
        {"HIGH_PASS", CM_MCS_HIGH_PASS(1, 0, 0, 47, 3), 50, {0, 0, 47, 0, 3}},
        {"PEQ", CM_MCS_PEQ(1, 0, 1, 2, CM_MCS_PEQ::PackGainFreq(30, 0x012C), CM_MCS_PEQ::PackQType(22, 1), 0),
         51, {0, 1, 2, 30, 0x2C, 0x01, 22, 1, 0}},
        {"PEQ bypass", CM_MCS_PEQ(1, 1, 4, 3, CM_MCS_PEQ::PackGainFreq(40, 213), CM_MCS_PEQ::PackQType(10, 2), 1),
         51, {1, 4, 3, 24, 213, 0, 10, 0, 1}},
        {"PEQ bits 8-15 of first word not sent", CM_MCS_PEQ(1, 0, 0, 0, 0x00AAFF1Eu, 0x0416, 0), 51,
         {0, 0, 0, 0x1E, 0xAA, 0x00, 0x16, 0x04, 0}},
        {"GAIN", CM_MCS_GAIN(1, 0, 0, 90), 52, {0, 0, 90}},
        {"MUTE", CM_MCS_MUTE(1, 1, 9, 1), 53, {1, 9, 1}},
        {"POLARITY", CM_MCS_POLARITY(1, 5, 1), 54, {5, 1}},
        {"LIMIT", CM_MCS_LIMIT(1, 0, 6, 100), 55, {0, 6, 100}},
        {"DELAY", CM_MCS_DELAY(1, 0, 7, 4800), 56, {0, 7, 0xC0, 0x12}},
        {"ECHO", CM_MCS_ECHO(1, 199, 54, 60, 20), 59, {199, 0, 54, 60, 20}},
        {"RVB", CM_MCS_RVB(1, 20), 60, {20}},
        {"AGC", CM_MCS_AGC(1, 120), 61, {120}},
        {"BAL", CM_MCS_BAL(1, 1, 0, 100), 63, {1, 0, 100}},
        {"AUTO_MUTE", CM_MCS_AUTO_MUTE(1, 1, 0), 67, {1, 0}},
        {"ECHO2", CM_MCS_ECHO2(1, 400, 59, 1), 68, {0x90, 0x01, 59, 1}},
        {"BAL_GAIN", CM_MCS_BAL_GAIN(1, 1, 1, 1, 90), 70, {1, 1, 1, 90}},
        {"RVB_PREDLY", CM_MCS_RVB_PREDLY(1, 140), 96, {140}},
        {"RVB_TIME", CM_MCS_RVB_TIME(1, 93), 97, {93}},
        {"EFFECT", CM_MCS_EFFECT(1, 50), 98, {50}},
        {"FBT", CM_MCS_FBT(1, 6), 99, {6}},
        {"MIC_EFFECT", CM_MCS_MIC_EFFECT(1, 1, 2, 1), 100, {1, 2, 1}},
        {"RVB_EXCITER", CM_MCS_RVB_EXCITER(1, 30), 102, {30}},
        {"PRE_GAIN", CM_MCS_PRE_GAIN(1, 1, 90), 104, {1, 90}},
        {"BBE", CM_MCS_BBE(1, 1), 105, {1}},
        {"MIC_EXCITER", CM_MCS_MIC_EXCITER(1, 0), 107, {0}},
        {"BBE_PEQ", CM_MCS_BBE_PEQ(1, 27968, 0, 300, 4), 109, {0x40, 0x6D, 0, 0x2C, 0x01, 4}},
        {"BBE_HLP", CM_MCS_BBE_HLP(1, 27928, 4, 12, 1), 110, {0x18, 0x6D, 4, 12, 0, 1}},
        {"BBE_XOVER", CM_MCS_BBE_XOVER(1, 34, 64, 0, 0), 111, {34, 64, 0, 0, 0}},
        {"LONAG_ALLPASS", CM_MCS_LONAG_ALLPASS(1, 1, 0x0203, 0x0405, 0xFFFF, 0, 1), 22,
         {1, 0, 3, 2, 5, 4, 0xFF, 0xFF, 0, 0, 1}},
        {"DSP_THOUSAND", CM_MCS_DSP_THOUSAND(1, 0x1234, 1000), 23, {0x34, 0x12, 0xE8, 0x03}},
        {"PARAM", CM_MCS_PARAM(1, ten, 10), 9, Bytes(ten, ten + 10)},
        {"MCU_RESET", CM_MCS_MCU_RESET(1), 4, {}},
        {"READ_EEPROM", CM_MCS_READ_EEPROM(1, 0, 18), 25, {0, 0, 18}},
        {"WRITE_EEPROM", CM_MCS_WRITE_EEPROM(1, 0x0102, 18, header), 26, [&] {
             // The EEPROM address 0x0102 goes low byte first, then the length 18, then the
             // eighteen header bytes.
             Bytes b{0x02, 0x01, 18};
             b.insert(b.end(), header, header + 18);
             return b;
         }()},
        {"DOWNLOAD packet 6", CM_MCS_DOWNLOAD(1, 6, 9, packet, 20), 37, [&] {
             // The 6 and the 9 come first, followed by the 20 bytes taken from packet.
             Bytes b{6, 9};
             b.insert(b.end(), packet, packet + 20);
             return b;
         }()},
        {"PRESETNAME", CM_MCS_PRESETNAME(1, name), 38, Bytes(name, name + 14)},
        {"PRESETNAME short buffer padded to 14", CM_MCS_PRESETNAME(1, std::span(name, 4)), 38,
         {'L', 'i', 'v', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"PASS_SUBMIT", CM_MCS_PASS_SUBMIT(1, 0, "7593"), 45, {0, '7', '5', '9', '3'}},
        {"PASS_SUBMIT always 4 characters", CM_MCS_PASS_SUBMIT(1, 0, "AB"), 45, {0, 'A', 'B', ' ', ' '}},
        {"SET_LOCK", CM_MCS_SET_LOCK(1, "ABCDE"), 47, {'A', 'B', 'C', 'D'}},
        {"CMD no data", CM_MCS_CMD(1, 16), 16, {}},
        {"CMD one byte", CM_MCS_CMD(1, 32, 19), 32, {19}},
    };
    // Each row is checked twice: on the command object, and on the frame that BuildFrame makes
    // from it. A class with the right fields but a frame that disagrees still fails.
    for (const auto &r : rows) {
        EXPECT_EQ(r.cmd.code, r.code) << r.name;
        EXPECT_EQ(r.cmd.data, r.data) << r.name;
        EXPECT_EQ(r.cmd.address, 1) << r.name;
        // The frame carries exactly those bytes after the code.
        const Bytes f = BuildFrame(r.cmd);
        // The frame adds nine bytes around the data: six before it (start bytes at 0 and 1, then
        // byte 2, the address at 3, the length at 4, the code at 5) and three after it. ASSERT
        // ends the test before the indexing below can read past a short frame.
        ASSERT_EQ(f.size(), r.data.size() + 9) << r.name;
        EXPECT_EQ(f[3], 1) << r.name;
        // The length byte counts the code together with the data, so three data bytes give 4.
        EXPECT_EQ(f[4], r.data.size() + 1) << r.name;
        EXPECT_EQ(f[5], r.code) << r.name;
        EXPECT_TRUE(std::equal(r.data.begin(), r.data.end(), f.begin() + 6)) << r.name;
    }
}

// This checks one preset name's whole frame. It is 0x10 0x02, then 0x00, the address, the length
// 15 (fourteen name bytes plus the code), and code 0x26 (38). The name follows, then 0x10 0x03,
// then one checksum byte that is the XOR of every byte before it.
TEST(Commands, PresetNameFrameMatchesWireBytes)
{
    const uint8_t name[14] = {'L', 'i', 'v', 'e', ' ', ' ', ' ', 0, 1, 0, 0, 3, 0, 0};
    const Bytes f = BuildFrame(CM_MCS_PRESETNAME(1, name));
    const Bytes expected = {0x10, 0x02, 0x00, 0x01, 0x0F, 0x26, 'L', 'i', 'v', 'e', ' ', ' ', ' ',
                            0, 1, 0, 0, 3, 0, 0, 0x10, 0x03};
    // The checksum is the only byte beyond expected, which is why the sizes differ by one.
    ASSERT_EQ(f.size(), expected.size() + 1);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), f.begin()));
    uint8_t x = 0;
    for (uint8_t b : expected)
        x ^= b;
    EXPECT_EQ(f.back(), x);
}

}  // namespace

namespace {

// SetsSameParameter takes whole frames and must give the same answer in both argument orders. Two
// frames match when their code and their selecting data bytes agree, whatever the value bytes
// hold.
TEST(Commands, SameParameterOnlyForSameCodeAndTarget)
{
    const uint8_t a10[10] = {};
    struct Case {
        const char *what;
        LCmd a, b;
        bool same;
    };
    // In "band 2 twice" only the gain and Q values differ, so it matches. In the enhancer rows the
    // last argument picks the band, so the first three may differ and still match. "Different
    // codes" has identical data bytes and yet does not match.
    const Case cases[] = {
        {"gain of one channel, two values", CM_MCS_GAIN(1, 0, 0, 10), CM_MCS_GAIN(1, 0, 0, 20), true},
        {"gain of mic and music", CM_MCS_GAIN(1, 0, 0, 10), CM_MCS_GAIN(1, 0, 1, 10), false},
        {"gain of an input and an output", CM_MCS_GAIN(1, 0, 1, 10), CM_MCS_GAIN(1, 1, 1, 10), false},
        {"band 2 twice", CM_MCS_PEQ(1, 0, 0, 2, 30, 22, 0), CM_MCS_PEQ(1, 0, 0, 2, 40, 20, 0), true},
        {"bands 2 and 3", CM_MCS_PEQ(1, 0, 0, 2, 30, 22, 0), CM_MCS_PEQ(1, 0, 0, 3, 30, 22, 0), false},
        {"centre music and mic level", CM_MCS_BAL_GAIN(1, 1, 1, 0, 90), CM_MCS_BAL_GAIN(1, 1, 1, 1, 90), false},
        {"polarity of two paths", CM_MCS_POLARITY(1, 0, 1), CM_MCS_POLARITY(1, 3, 1), false},
        {"gate of one input", CM_MCS_AUTO_MUTE(1, 1, 0), CM_MCS_AUTO_MUTE(1, 1, 1), true},
        {"DVD and BGM pre-gain", CM_MCS_PRE_GAIN(1, 0, 90), CM_MCS_PRE_GAIN(1, 1, 90), false},
        {"main left and right delay", CM_MCS_DELAY(1, 0, 7, 5), CM_MCS_DELAY(1, 0, 8, 5), false},
        {"enhancer peak and shelf band", CM_MCS_BBE_XOVER(1, 30, 64, 0, 0), CM_MCS_BBE_XOVER(1, 30, 64, 0, 1), false},
        {"enhancer peak band twice", CM_MCS_BBE_XOVER(1, 30, 64, 0, 0), CM_MCS_BBE_XOVER(1, 34, 60, 2, 0), true},
        {"two DSP addresses", CM_MCS_DSP_THOUSAND(1, 100, 5), CM_MCS_DSP_THOUSAND(1, 101, 5), false},
        {"reverb level twice (one parameter per code)", CM_MCS_RVB(1, 10), CM_MCS_RVB(1, 90), true},
        {"echo taps twice", CM_MCS_ECHO(1, 10, 1, 2, 3), CM_MCS_ECHO(1, 20, 1, 2, 3), true},
        {"different codes", CM_MCS_GAIN(1, 0, 0, 10), CM_MCS_LIMIT(1, 0, 0, 10), false},
        {"raw bytes, one parameter", CM_MCS_PARAM(1, a10, 10), CM_MCS_PARAM(1, a10, 10), true},
    };
    for (const auto &c : cases) {
        const Bytes fa = BuildFrame(c.a), fb = BuildFrame(c.b);
        EXPECT_EQ(fx4::SetsSameParameter(fa, fb), c.same) << c.what;
        EXPECT_EQ(fx4::SetsSameParameter(fb, fa), c.same) << c.what;
    }
    // Frames too short to show their code or target never match.
    const Bytes gain = BuildFrame(CM_MCS_GAIN(1, 0, 0, 10));
    // Seven bytes keep the header through the code plus only one of the gain's data bytes. Even a
    // frame compared with itself must then not match.
    const Bytes cut(gain.begin(), gain.begin() + 7);
    EXPECT_FALSE(fx4::SetsSameParameter(cut, cut));
    // These two bytes are just the frame start, which also must not match itself.
    EXPECT_FALSE(fx4::SetsSameParameter(Bytes{0x10, 0x02}, Bytes{0x10, 0x02}));
}

}  // namespace
