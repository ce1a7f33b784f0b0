// Level scale and the level poller: thresholds, dB ranges, and when requests go out or stop.
#include "llevelpoller.h"

#include <cmath>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Each pair of cases straddles one threshold: the largest value still on the lower position, then
// the smallest value on the next. For example, 333165 gives 0 and 333166 gives 1. The values 0 and
// 0xFFFFFFFF pin both ends, so every 32-bit value lands on a position from 0 to 8.
TEST(LevelScale, PositionsAtTheThresholds)
{
    const struct {
        uint32_t value;
        int position;
    } cases[] = {
        {0, 0},         {333165, 0},   {333166, 1},   {592461, 1},   {592462, 2},
        {1053561, 2},   {1053562, 3},  {1873527, 4},  {3331652, 4},  {3331653, 5},
        {5924611, 5},   {5924612, 6},  {9389877, 6},  {9389878, 7},  {14881952, 7},
        {14881953, 8},  {0xFFFFFFFFu, 8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fx4::level::Position(c.value), c.position) << c.value;
}

TEST(LevelScale, ThresholdsAreFiveAndFourDecibelsApart)
{
    const auto &t = fx4::level::kThresholds;
    const auto &db = fx4::level::kThresholdDb;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Every threshold is 5924611 scaled by its dB value, so 0 dB is 5924611 itself, the first
        // value on position 6. For example, -20 dB gives 592461.1, and the first case above puts
        // 592462 on position 2. The 2e-6 relative tolerance (about 1.2 here) covers rounding to
        // whole numbers.
        const double expected = 5924611.0 * std::pow(10.0, db[i] / 20.0);
        EXPECT_NEAR(t[i], expected, expected * 2e-6) << i;
    }
    // The lowest position has no lower bound and the highest has no upper bound. Between them, the
    // bounds are the neighbouring thresholds in dB: steps of 5 below 0 dB (5 spans -5..0) and 4
    // above it (6 spans 0..4).
    const struct {
        int position;
        bool hasLow;
        int low;
        bool hasHigh;
        int high;
    } ranges[] = {{0, false, 0, true, -25}, {1, true, -25, true, -20}, {5, true, -5, true, 0},
                  {6, true, 0, true, 4},    {8, true, 8, false, 0}};
    for (const auto &r : ranges) {
        const fx4::level::Range got = fx4::level::PositionRange(r.position);
        EXPECT_EQ(got.hasLow, r.hasLow) << r.position;
        EXPECT_EQ(got.hasHigh, r.hasHigh) << r.position;
        // An open end has no dB value to compare, so only the bounds a position has are checked.
        if (r.hasLow) {
            EXPECT_EQ(got.lowDb, r.low) << r.position;
        }
        if (r.hasHigh) {
            EXPECT_EQ(got.highDb, r.high) << r.position;
        }
    }
}

// The poller's callbacks read this fixture's fields, so a test can change canPoll, busy and
// address between ticks and count each request sent.
class LevelPolling : public testing::Test {
protected:
    void SetUp() override
    {
        poller.SetCanPoll([this] { return canPoll; });
        poller.SetAddress([this] { return address; });
        poller.SetSendRequest([this] { ++requests; });
        poller.SetLinkBusy([this] { return busy; });
    }
    // Calling Tick by hand keeps the tests independent of the 300 ms timer and the event loop.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            poller.Tick();
    }

    LLevelPoller poller;
    bool canPoll = true;
    bool busy = false;
    // An address of 0 counts as no unit, and the poller sends nothing for it.
    uint8_t address = 1;
    int requests = 0;
};

TEST_F(LevelPolling, SendsOnlyWhileStartedWithAnAddressAndAllowed)
{
    Ticks(2);
    EXPECT_EQ(requests, 0) << "not started";
    poller.Start();
    EXPECT_TRUE(poller.Active());
    EXPECT_EQ(poller.Timer().interval(), 300);

    address = 0;
    Ticks(5);
    EXPECT_EQ(requests, 0) << "no unit address";
    address = 1;
    canPoll = false;
    Ticks(5);
    EXPECT_EQ(requests, 0) << "off line or during a transfer";
    EXPECT_FALSE(poller.GaveUp()) << "skipped ticks are not unanswered requests";

    canPoll = true;
    // Answering each request keeps the unanswered count at zero, so ten requests in a row never
    // give up.
    for (int i = 0; i < 10; ++i) {
        poller.Tick();
        poller.OnLevelsReceived();
    }
    EXPECT_EQ(requests, 10);
    EXPECT_FALSE(poller.GaveUp());
    poller.Stop();
    Ticks(3);
    EXPECT_EQ(requests, 10);
}

// Trace: two ticks send 2, and the reply clears the count. Three more ticks send 3 (5 in all, 3
// unanswered). The next tick sends nothing, gives up and emits gaveUp once, so giving up comes on
// the tick after the third unanswered request.
TEST_F(LevelPolling, GivesUpAfterThreeUnansweredAndRestarts)
{
    QSignalSpy gaveUp(&poller, &LLevelPoller::gaveUp);
    poller.Start();
    Ticks(2);
    poller.OnLevelsReceived();  // a reply clears the count
    Ticks(3);
    EXPECT_EQ(requests, 5);
    EXPECT_EQ(gaveUp.count(), 0);
    poller.Tick();
    EXPECT_EQ(requests, 5);
    EXPECT_EQ(gaveUp.count(), 1);
    EXPECT_TRUE(poller.GaveUp());
    EXPECT_FALSE(poller.Active());
    Ticks(3);
    EXPECT_EQ(requests, 5);

    poller.Retry();
    EXPECT_TRUE(poller.Active());
    EXPECT_FALSE(poller.GaveUp());
    EXPECT_EQ(poller.Unanswered(), 0);
    poller.Tick();
    EXPECT_EQ(requests, 6);

    // A pause (off line, transfer) starts the count again: requests before it may have been dropped.
    Ticks(1);
    // After Retry, the ticks at 128 and 132 leave 2 unanswered. The paused tick resets the count,
    // so three more requests (8, 9, 10) reach 3 without giving up.
    canPoll = false;
    poller.Tick();
    canPoll = true;
    Ticks(3);
    EXPECT_FALSE(poller.GaveUp());
    EXPECT_EQ(requests, 10);

    // A busy link holds requests back without counting them as unanswered: two requests out,
    // then other traffic, then the third request, and only then the poller gives up.
    poller.Retry();
    // Requests 11 and 12 go out. Busy ticks neither send, count nor reset, unlike a paused tick.
    // Request 13 is the third unanswered, and the tick after it gives up.
    Ticks(2);
    busy = true;
    Ticks(10);
    EXPECT_EQ(requests, 12);
    EXPECT_FALSE(poller.GaveUp());
    busy = false;
    poller.Tick();
    EXPECT_EQ(requests, 13);
    poller.Tick();
    EXPECT_TRUE(poller.GaveUp());

    // Closing and opening again also starts with a fresh count.
    poller.Stop();
    // Stop then Start clears the count: three ticks leave 3 unanswered without giving up, so
    // gaveUp stays at two emissions.
    poller.Start();
    Ticks(3);
    EXPECT_FALSE(poller.GaveUp());
    EXPECT_EQ(gaveUp.count(), 2);
}

}  // namespace
