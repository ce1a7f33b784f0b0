// The simulator's frame assembler: resync, split input, false starts, markers inside the data.
#include "simframeassembler.h"
#include "simtesthelpers.h"

using namespace simtest;

namespace {

TEST(SimFrameAssembler, CutsFramesFromTheStream)
{
    const char *probe = "10 02 00 01 01 10 10 03 11";
    const char *name = "10 02 00 01 02 29 00 10 03 2B";
    // Each case feeds its chunks one at a time and lists the frames expected, in order. Pending is
    // the number of bytes still held for a frame that is not yet complete, so the 7-byte half
    // frame leaves all 7 waiting.
    struct Case {
        const char *what;
        std::vector<const char *> chunks;
        std::vector<const char *> frames;
        std::size_t pending;
    };
    const std::vector<Case> cases = {
        {"one frame", {probe}, {probe}, 0},
        {"garbage before", {"00 FF 03 02", probe}, {probe}, 0},
        {"lone 10 before", {"10", probe}, {probe}, 0},
        {"10 10 02 start", {"10 10 02 00 01 01 10 10 03 11"}, {probe}, 0},
        {"byte by byte", {"10", "02", "00", "01", "01", "10", "10", "03", "11"}, {probe}, 0},
        {"two frames in one read", {"10 02 00 01 01 10 10 03 11 10 02 00 01 02 29 00 10 03 2B"}, {probe, name}, 0},
        {"half a frame waits", {"10 02 00 01 02 29 00"}, {}, 7},
        {"false start with wrong end markers, then a frame",
         {"10 02 00 01 01 10 10 04 11", name}, {name}, 0},
        {"length 0 is not a frame", {"10 02 00 01 00", probe}, {probe}, 0},
        {"10 03 inside the data", {"10 02 01 00 05 24 10 03 10 03 10 03 25"}, {"10 02 01 00 05 24 10 03 10 03 10 03 25"}, 0},
    };
    for (const auto &c : cases) {
        // A fresh assembler per case, so bytes left over by one case cannot complete or shift a
        // frame in the next.
        SimFrameAssembler a;
        std::vector<Bytes> got;
        for (const char *chunk : c.chunks) {
            a.Feed(Hex(chunk));
            // Frames are drained after every chunk rather than once at the end. That way the
            // byte-by-byte case checks that nothing comes out before the last byte, and the
            // two-frames case checks that both come out of one read.
            while (auto f = a.Next())
                got.push_back(*f);
        }
        std::vector<Bytes> want;
        for (const char *f : c.frames)
            want.push_back(Hex(f));
        EXPECT_EQ(got, want) << c.what;
        EXPECT_EQ(a.Pending(), c.pending) << c.what;
    }
}

}  // namespace
