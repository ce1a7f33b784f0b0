// Frame assembler: resynchronisation, cutting by the length byte, and a seeded random stream check.
#include "lframeassembler.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Feeds a stream and returns every frame the assembler yields.
std::vector<Bytes> Assemble(LFrameAssembler &a, const Bytes &stream)
{
    std::vector<Bytes> frames;
    for (uint8_t b : stream) {
        if (a.Feed(b)) {
            const auto f = a.Frame();
            frames.emplace_back(f.begin(), f.end());
        }
    }
    return frames;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(FrameAssembler, ResynchronisesAndCutsByLength)
{
    const Bytes ack = BuildReplyFrame(1, 0, 1, Bytes{});
    const Bytes inner = BuildReplyFrame(1, 0, 52, Bytes{0x10, 0x03, 0x10, 0x02, 0x10});  // markers inside the data
    Bytes ackTail(ack.begin() + 2, ack.end());  // the ack without its 0x10 0x02

    struct Case {
        const char *what;
        Bytes stream;
        std::vector<Bytes> frames;
    };
    const Case cases[] = {
        {"plain frame", ack, {ack}},
        {"noise before the start is dropped", Concat({{0x00, 0x55, 0x02, 0x03, 0xFF}, ack}), {ack}},
        {"10 55 02 keeps the 10", Concat({{0x10, 0x55, 0x02}, ackTail}), {ack}},
        {"10 10 02 keeps one 10", Concat({{0x10, 0x10, 0x02}, ackTail}), {ack}},
        {"inner 10 03 does not end the frame", inner, {inner}},
        {"back-to-back frames", Concat({ack, inner, ack}), {ack, inner, ack}},
        {"incomplete frame yields nothing", Bytes(inner.begin(), inner.end() - 1), {}},
    };
    for (const Case &c : cases) {
        LFrameAssembler a;
        EXPECT_EQ(Assemble(a, c.stream), c.frames) << c.what;
    }
}

TEST(FrameAssembler, ClaimedLengthDecidesTheSize)
{
    // Length 0 and length 255 are the extremes: 8 and 263 bytes, end markers or not.
    LFrameAssembler a;
    const Bytes zero{0x10, 0x02, 0x01, 0x00, 0x00, 0xAA, 0xBB, 0xCC};
    ASSERT_EQ(Assemble(a, zero), std::vector<Bytes>{zero});

    Bytes big{0x10, 0x02, 0x01, 0x00, 0xFF};
    big.resize(263, 0x10);
    const auto frames = Assemble(a, big);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].size(), 263u);
}

// Seeded, so a failure is reproducible; runs in every test run.
TEST(FrameAssembler, RandomStreamsNeverOverrunAndYieldClaimedLengths)
{
    std::mt19937 rng(20261212);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> noiseLen(0, 40);
    std::uniform_int_distribution<int> dataLen(0, 254);

    for (int round = 0; round < 300; ++round) {
        // Random frames, each preceded by noise that holds no 0x10 (so it cannot start a
        // false frame), must all come out whole and in order.
        Bytes stream;
        std::vector<Bytes> sent;
        const bool cleanNoise = round % 2 == 0;
        for (int i = 0; i < 20; ++i) {
            const int n = noiseLen(rng);
            for (int k = 0; k < n; ++k) {
                int b = byte(rng);
                if (cleanNoise && b == 0x10)
                    b = 0x11;
                stream.push_back(uint8_t(b));
            }
            Bytes data(std::size_t(dataLen(rng)));
            for (auto &d : data)
                d = uint8_t(byte(rng));
            sent.push_back(BuildReplyFrame(uint8_t(byte(rng)), 0, uint8_t(byte(rng)), data));
            stream.insert(stream.end(), sent.back().begin(), sent.back().end());
        }
        // And pure random bytes, with 0x10 0x02 pairs sprinkled in to start many frames.
        for (int k = 0; k < 3000; ++k) {
            stream.push_back(uint8_t(byte(rng)));
            if (k % 97 == 0) {
                stream.push_back(0x10);
                stream.push_back(0x02);
            }
        }

        LFrameAssembler a;
        std::vector<Bytes> got;
        for (uint8_t b : stream) {
            const bool complete = a.Feed(b);
            ASSERT_LE(a.Size(), fx4::kMaxFrame);
            if (complete) {
                const auto f = a.Frame();
                ASSERT_GE(f.size(), 5u);
                ASSERT_EQ(f[0], 0x10);
                ASSERT_EQ(f[1], 0x02);
                ASSERT_EQ(f.size(), std::size_t(f[4]) + 8);
                got.emplace_back(f.begin(), f.end());
            }
        }
        if (cleanNoise) {
            ASSERT_GE(got.size(), sent.size());
            EXPECT_EQ(std::vector<Bytes>(got.begin(), got.begin() + long(sent.size())), sent)
                << "round " << round;
        }
    }
}

}  // namespace
