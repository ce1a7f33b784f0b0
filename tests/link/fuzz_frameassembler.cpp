// libFuzzer target for the frame assembler (built with clang only): no overrun, every frame its claimed length.
#include "lframeassembler.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LFrameAssembler a;
    for (size_t i = 0; i < size; ++i) {
        const bool complete = a.Feed(data[i]);
        if (a.Size() > fx4::kMaxFrame)
            std::abort();
        if (complete) {
            const auto f = a.Frame();
            if (f.size() < fx4::kHeaderSize || f[0] != fx4::kDle || f[1] != fx4::kStx
                || f.size() != std::size_t(f[4]) + fx4::kFrameOverhead)
                std::abort();
        }
    }
    return 0;
}
