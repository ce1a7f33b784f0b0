// Frame building, checksum and the receive rule, against literal wire bytes.
#include "commands.h"

#include <gtest/gtest.h>

namespace {

// Builds expected wire bytes from int literals. Each value is cut to its low eight bits, so the
// lists stay within 0..255.
Bytes Hex(std::initializer_list<int> v)
{
    Bytes b;
    for (int x : v)
        b.push_back(uint8_t(x));
    return b;
}

TEST(Frame, WorkedExamples)
{
    struct Case {
        const char *what;
        Bytes built;
        Bytes wire;
    };
    // Each wire frame reads: 10 02, sender 0, address, length (code plus data bytes), code, data,
    // 10 03, then the XOR of every earlier byte. For release to all, the markers and the length
    // cancel out (0x10^0x10, 0x02^0x03^0x01), which leaves 0xFF ^ 0x11 = 0xEE.
    const Case cases[] = {
        {"mute group 1 index 0 on", BuildFrame(CM_MCS_MUTE(1, 1, 0, 1)),
         Hex({0x10, 0x02, 0x00, 0x01, 0x04, 0x35, 0x01, 0x00, 0x01, 0x10, 0x03, 0x31})},
        {"keep-alive to 1", BuildFrame(LCmd(1, 18)), Hex({0x10, 0x02, 0x00, 0x01, 0x01, 0x12, 0x10, 0x03, 0x13})},
        {"release to all", BuildFrame(CM_MCS_CMD(0xFF, 17)),
         Hex({0x10, 0x02, 0x00, 0xFF, 0x01, 0x11, 0x10, 0x03, 0xEE})},
        {"name query 0", BuildFrame(CM_MCS_CMD(1, 41, 0)),
         Hex({0x10, 0x02, 0x00, 0x01, 0x02, 0x29, 0x00, 0x10, 0x03, 0x2B})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.built, c.wire) << c.what;
}

TEST(Frame, DataBytesEqualToMarkersAreNotEscaped)
{
    // A gain step of 16 is the byte 0x10 in the data and goes out as it is.
    const Bytes f = BuildFrame(CM_MCS_GAIN(1, 0x10, 0x02, 0x10));
    EXPECT_EQ(f, Hex({0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x10, 0x02, 0x10, 0x10, 0x03,
                      0x10 ^ 0x02 ^ 0x00 ^ 0x01 ^ 0x04 ^ 0x34 ^ 0x10 ^ 0x02 ^ 0x10 ^ 0x10 ^ 0x03}));
    // Three data bytes plus nine framing bytes give 12; any escaping of the marker bytes would
    // make the frame longer.
    EXPECT_EQ(f.size(), 12u);
}

TEST(Frame, ParseTakesDataByLengthNotByInnerMarker)
{
    // Data 10 03 10 03 inside the frame; the frame still ends where its length says.
    const Bytes f = BuildReplyFrame(5, 0, 36, Hex({0x10, 0x03, 0x10, 0x03}));
    // Four data bytes plus nine framing bytes give 13. Parsing stops where the length byte says,
    // not at the first 10 03 in the data.
    ASSERT_EQ(f.size(), 13u);
    const auto cmd = LCmd::Parse(f);
    ASSERT_TRUE(cmd);
    // The parsed address is the sender byte (5), not the addressee.
    EXPECT_EQ(cmd->address, 5);
    EXPECT_EQ(cmd->code, 36);
    EXPECT_EQ(cmd->data, Hex({0x10, 0x03, 0x10, 0x03}));
}

TEST(Frame, ParseIgnoresChecksumAndAddressee)
{
    // Addressee 0x42 is neither 0 nor a broadcast, and the frame is still accepted.
    Bytes f = BuildReplyFrame(1, 0x42, 19, Hex({'4', 'C'}));
    f.back() ^= 0x5A;  // wrong checksum: still used
    const LCmd cmd(f);
    ASSERT_TRUE(cmd.IsValid());
    EXPECT_EQ(cmd.code, 19);
    EXPECT_EQ(cmd.data, Hex({'4', 'C'}));
}

TEST(Frame, ParseRejectsMalformedFramesWithoutReadingPastThem)
{
    const Bytes good = BuildReplyFrame(1, 0, 20, Hex({7}));
    struct Case {
        const char *what;
        Bytes bytes;
    };
    // Each broken copy changes one thing: byte 1 of the start marker, the 03 of the end marker, or
    // the length byte at index 4. In that last case, 9 claims eight data bytes where the frame
    // holds one.
    Bytes badStart = good;
    badStart[1] = 0x55;
    Bytes badEnd = good;
    badEnd[good.size() - 2] = 0x04;
    Bytes shortByLength = good;
    shortByLength[4] = 9;  // claims more bytes than there are
    const Case cases[] = {
        {"empty", {}},
        {"header only", Hex({0x10, 0x02, 0x01, 0x00, 0x01})},
        {"length zero", Hex({0x10, 0x02, 0x01, 0x00, 0x00, 0x10, 0x03, 0x00})},
        {"wrong start", badStart},
        {"wrong end marker", badEnd},
        {"shorter than its length byte", shortByLength},
        {"truncated", Bytes(good.begin(), good.end() - 1)},
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(LCmd::Parse(c.bytes)) << c.what;
        const LCmd cmd(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(cmd.IsValid()) << c.what;
        EXPECT_TRUE(cmd.data.empty()) << c.what;
    }
    // A null pointer with a nonzero size must be refused without being read.
    EXPECT_FALSE(LCmd(nullptr, 12).IsValid());
}

TEST(Frame, RoundTripAllLengths)
{
    // Covers every data length from 0 up to and including fx4::kMaxData.
    for (std::size_t d = 0; d <= fx4::kMaxData; ++d) {
        LCmd cmd(3, 0x6A);
        for (std::size_t i = 0; i < d; ++i)
            cmd.data.push_back(uint8_t(i * 7));
        const Bytes f = BuildFrame(cmd);
        ASSERT_EQ(f.size(), d + 9);
        EXPECT_EQ(fx4::Checksum(std::span(f).first(f.size() - 1)), f.back());
        const auto back = LCmd::Parse(f);
        ASSERT_TRUE(back) << d;
        EXPECT_EQ(back->code, 0x6A);
        EXPECT_EQ(back->data, cmd.data);
        EXPECT_EQ(back->address, 0);  // the sender byte: 0 in editor frames
    }
}

TEST(Frame, EmptyCommandChecksumIsAddressXorCode)
{
    // With no data the length byte is 1, so 0x10^0x02^0x01^0x10^0x03 is 0 and only address and
    // code remain: 0x01^0x12 = 0x13, the same as the keep-alive frame above.
    const Bytes f = BuildFrame(LCmd(1, 0x12));
    EXPECT_EQ(f.size(), 9u);
    EXPECT_EQ(f.back(), 0x01 ^ 0x12);
}

}  // namespace
