// Channel responses from raw device values and their CSV export.
#include <gtest/gtest.h>

#include <sstream>

#include "channelresponse.h"

using namespace fx4;

namespace {

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

}  // namespace

TEST(ChannelResponse, ChannelTable)
{
    struct Case { const char *name; int tag; int bands; bool hp; bool lp; };
    const Case cases[] = {{"mic", 0, 9, true, false},   {"music", 1, 6, true, false},
                          {"main", 2, 5, false, false}, {"centre", 3, 4, false, false},
                          {"sub", 4, 4, true, true},    {"effect", 6, 5, false, false}};
    for (const Case &c : cases) {
        const ChannelInfo *info = FindResponseChannel(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->tag, c.tag);
        EXPECT_EQ(info->bands, c.bands);
        EXPECT_EQ(info->highPass, c.hp);
        EXPECT_EQ(info->lowPass, c.lp);
    }
    EXPECT_EQ(FindResponseChannel("aux"), nullptr);
}

TEST(ChannelResponse, CsvHasGridAndTotal)
{
    ChannelEq eq;
    eq.bands.resize(4);                         // all flat peaks at 0 dB
    eq.bands[1] = {24 + 12, 170, 20, 0, false}; // +6 dB peak at 1 kHz, Q 1.26
    eq.highPass = RawCutFilter{3, 170};         // Butterworth -12dB at 1 kHz
    const std::vector<std::string> lines = Lines(ChannelResponseCsv(eq));
    ASSERT_EQ(lines.size(), 4097u);
    EXPECT_EQ(lines[0], "frequency_hz,db");
    double hz = 0, db = 0;
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "%lf,%lf", &hz, &db), 2);
    EXPECT_EQ(hz, 1.0);
    ASSERT_EQ(std::sscanf(lines[4096].c_str(), "%lf,%lf", &hz, &db), 2);
    EXPECT_NEAR(hz, 23941.0, 0.5);
    // Grid point 2805 (about 999.15 Hz): the sum of the two scipy references of test_response.cpp.
    ASSERT_EQ(std::sscanf(lines[1 + 2805].c_str(), "%lf,%lf", &hz, &db), 2);
    EXPECT_NEAR(hz, 999.15, 0.01);
    EXPECT_NEAR(db, 5.999985 - 3.017688, 2e-3);
    // Full precision: the text reads back to exactly the value of the response set.
    ResponseSet set;
    RefreshChannel(set, eq);
    ASSERT_EQ(std::sscanf(lines[1 + 3000].c_str(), "%lf,%lf", &hz, &db), 2);
    EXPECT_EQ(db, set.Total()[3000]);
    EXPECT_EQ(hz, GridPointHz(3000));
}

TEST(ChannelResponse, RefreshUsesDragPlacementAndLimitsRawValues)
{
    ChannelEq eq;
    eq.bands = {
        {48, 170, 20, 3, true},    // bypassed "Low Cut": keeps its cut in a refresh
        {250, 999, 400, 77, false} // garbage codes: limited to +12 dB, index 300, Q 128, "High Cut"
    };
    eq.lowPass = RawCutFilter{55, -4};  // unknown type acts as "BYPASS"; index limited to 0
    ResponseSet set;
    RefreshChannel(set, eq);
    EXPECT_EQ(set.Curve(0).Type(), kSectionLowCut);
    EXPECT_LT(set.Curve(0).Magnitude()[1500], -20.0);
    EXPECT_EQ(set.Marker(0).y, 12.0);
    const BandValues v = BandFromRaw(eq.bands[1]);
    EXPECT_EQ(v.gain, 12.0);
    EXPECT_FLOAT_EQ(float(v.frequency), FreqIndexToHz(300));
    EXPECT_FLOAT_EQ(float(v.q), 128.0f);
    EXPECT_EQ(v.type, 4);
    EXPECT_EQ(set.Curve(20).Type(), kSectionFlat);
    EXPECT_NEAR(set.Curve(20).Frequency(), 19.686, 1e-3);
    EXPECT_TRUE(set.Marker(20).placed);
    EXPECT_FALSE(set.Marker(14).placed);  // no high-pass on this channel
}
