// Frequency, gain and Q grids: anchor values, rounding at the half steps and the round trips.
#include <gtest/gtest.h>

#include <cmath>

#include "valuegrids.h"

using namespace fx4;

// Index 170 is exactly 1000 Hz and each index steps by 2^(1/30), so 30 indices make an octave: 140
// gives 500 Hz and 200 gives 2000 Hz. The ends of the grid are only checked to a looser tolerance.
TEST(FreqGrid, AnchorValues)
{
    struct Case { int index; double hz; double tol; };
    const Case cases[] = {
        {170, 1000.0, 0.0},     // exact
        {0, 19.686, 0.001},
        {300, 20158.7, 0.05},
        {188, 1515.72, 0.01},   // 1000 * 2^(18/30)
        {140, 500.0, 0.001},    // one octave down
        {200, 2000.0, 0.002},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(FreqIndexToHz(c.index), c.hz, c.tol) << "index " << c.index;
}

TEST(FreqGrid, HzToIndex)
{
    struct Case { double hz; int index; };
    // HzToFreqIndex rounds to the nearest index. For example, 1011 Hz gives 170 + 30·log2(1.011) ≈
    // 170.47, which becomes 170, while 1012 Hz gives ≈ 170.51, which becomes 171. Positive
    // frequencies off the grid come back unclamped (25000 Hz gives 309, 5 Hz gives -59); zero and
    // negative frequencies give 0.
    const Case cases[] = {
        {1000.0, 170}, {1500.0, 188}, {19.7, 0}, {20158.7, 300}, {25000.0, 309}, {5.0, -59},
        {1011.0, 170},  // v = 170.47: below the half, stays
        {1012.0, 171},  // v = 170.51: above the half, rounds up
        {0.0, 0}, {-3.0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HzToFreqIndex(c.hz), c.index) << c.hz << " Hz";
    EXPECT_EQ(ClampFreqIndex(HzToFreqIndex(25000.0)), 300);
    EXPECT_EQ(ClampFreqIndex(HzToFreqIndex(5.0)), 0);
}

TEST(FreqGrid, EveryIndexRoundTrips)
{
    // Each grid index, converted to Hz and back, lands on itself, so neither conversion drifts by
    // half a step anywhere on the grid.
    for (int i = kFreqIndexMin; i <= kFreqIndexMax; ++i)
        ASSERT_EQ(HzToFreqIndex(FreqIndexToHz(i)), i);
}

TEST(GainGrid, Conversions)
{
    struct Case { double db; int index; };
    // Index 24 is 0 dB in half-dB steps, so 4.5 dB gives 24 + 9 = 33 and -3.5 dB gives 17. 3.4 dB
    // gives 30 (3.0 dB), not the nearer 31.
    const Case cases[] = {{0.0, 24}, {-12.0, 0}, {12.0, 48}, {4.5, 33}, {-3.5, 17}, {3.4, 30}, {-0.5, 23}};
    for (const Case &c : cases)
        EXPECT_EQ(GainDbToIndex(c.db), c.index) << c.db << " dB";
    for (int i = kGainIndexMin; i <= kGainIndexMax; ++i)
        EXPECT_EQ(GainDbToIndex(GainIndexToDb(i)), i);
}

TEST(QGrid, Conversions)
{
    // Indices outside 0..100 take the value at the nearer end of the table.
    EXPECT_EQ(kQTable.size(), 101u);
    EXPECT_FLOAT_EQ(QIndexToQ(0), 0.4f);
    EXPECT_FLOAT_EQ(QIndexToQ(20), 1.26f);
    EXPECT_FLOAT_EQ(QIndexToQ(100), 128.0f);
    EXPECT_FLOAT_EQ(QIndexToQ(500), 128.0f);  // limited
    EXPECT_FLOAT_EQ(QIndexToQ(-1), 0.4f);

    struct Case { double q; int index; };
    // Q values outside the table, including 0, map to the nearer end index.
    const Case cases[] = {
        {128.0, 100}, {0.4, 0}, {1.0, 16},  // anchors
        {0.2, 0}, {500.0, 100},              // outside the table: nearest end
        {1.26, 20}, {12.7, 60},
        {0.0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QToQIndex(c.q), c.index) << "Q " << c.q;
}

TEST(QGrid, TableFollowsSemitoneLaw)
{
    // Every entry is 128 / 1.0594^(100 - n) rounded to two or three significant digits.
    for (int n = 0; n <= 100; ++n) {
        // At n = 100 the formula gives 128, and at n = 0 it gives 128 / 1.0594^100 ≈ 0.399, next
        // to the stored 0.4. Rounded entries may sit up to 4% from the formula.
        const double exact = 128.0 / std::pow(1.0594, 100 - n);
        EXPECT_NEAR(kQTable[std::size_t(n)] / exact, 1.0, 0.04) << "index " << n;
    }
    // The table strictly increases, so no two indices share a Q.
    for (int n = 1; n <= 100; ++n)
        EXPECT_GT(kQTable[std::size_t(n)], kQTable[std::size_t(n - 1)]);
}
