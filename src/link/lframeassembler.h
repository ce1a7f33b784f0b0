// Receive-side frame assembly: turns a byte stream into complete frames by their length byte.
#pragma once

#include "lcmd.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Pure byte-by-byte assembler with no I/O. Bytes that cannot start a frame are dropped one by
// one (anything before 0x10, anything but 0x02 after it), so the stream resynchronises on the
// next 0x10 0x02. A frame is complete when it holds byte[4] + 8 bytes; the buffer never holds
// more than one frame (at most 263 bytes).
class LFrameAssembler {
public:
    // Feeds one byte. Returns true when the buffer now holds a complete frame, which stays
    // readable through Frame() until the next Feed() or Clear().
    bool Feed(uint8_t byte);
    void Clear() { m_size = 0; }

    std::span<const uint8_t> Frame() const { return {m_buffer.data(), m_size}; }
    std::size_t Size() const { return m_size; }

private:
    std::array<uint8_t, fx4::kMaxFrame> m_buffer{};
    std::size_t m_size = 0;
    bool m_complete = false;
};
