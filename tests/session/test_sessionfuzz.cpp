// The session fuzz driver run on seeded random scripts: every state, long and short scripts.
#include "sessionfuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(SessionFuzz, StatesAreReachedBeforeTheScript)
{
    // With an empty script, the frames each state's set-up draws from the session: the probe
    // alone while scanning, the identity request after the probe answer, and the whole read-out
    // (44, 34, 20, sixteen 41, seven 39) for the states on line after it.
    std::vector<int> sent;
    for (int state = 0; state < fx4fuzz::SessionStateCount(); ++state) {
        const uint8_t input[1] = {uint8_t(state)};
        sent.push_back(fx4fuzz::RunSessionInput(input, 1));
    }
    EXPECT_EQ(sent.at(0), 1);
    EXPECT_EQ(sent.at(1), 2);
    ASSERT_GE(sent.size(), 12u);
    for (std::size_t s = 5; s < 12; ++s)
        EXPECT_GE(sent[s], 2 + 1 + 1 + 1 + 16 + 7) << "state " << s;
    // The chain states start a chain on top of that: at least one more frame.
    for (std::size_t s = 12; s < sent.size(); ++s)
        EXPECT_GE(sent[s], 4) << "state " << s;
}

TEST(SessionFuzz, SeededRandomScriptsInEveryState)
{
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 600);
    constexpr int kRuns = 20000;
    long sent = 0;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<uint8_t> input(std::size_t(length(random)));
        for (uint8_t &b : input)
            b = uint8_t(byte(random));
        input[0] = uint8_t(i % fx4fuzz::SessionStateCount());  // every state in turn
        sent += fx4fuzz::RunSessionInput(input.data(), input.size());
    }
    // Every state sends at least the probe; the scripts draw further frames from the session.
    EXPECT_GT(sent, 2L * kRuns);
}

}  // namespace
