// Cuts the simulator's received byte stream into frames: resync on 10 02, size from the length byte.
#pragma once

#include "lcmd.h"

#include <optional>
#include <span>

class SimFrameAssembler {
public:
    // Appends received bytes.
    void Feed(std::span<const uint8_t> bytes);
    // The next complete frame, if one is buffered. Bytes before a 10 02 start, and a candidate
    // whose end markers are not 10 03 where its length byte puts them, are dropped one byte at
    // a time so that a real start hidden behind them is still found.
    std::optional<Bytes> Next();
    // Bytes held back waiting for the rest of a frame.
    std::size_t Pending() const { return m_buffer.size(); }
    void Clear() { m_buffer.clear(); }

private:
    Bytes m_buffer;
};
