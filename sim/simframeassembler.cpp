// Frame assembly on the simulated unit's side of the line.
#include "simframeassembler.h"

#include <algorithm>

void SimFrameAssembler::Feed(std::span<const uint8_t> bytes)
{
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

std::optional<Bytes> SimFrameAssembler::Next()
{
    for (;;) {
        // Skip to the next 10 02 (a lone 10 at the very end is kept: its 02 may follow).
        std::size_t start = 0;
        while (start < m_buffer.size()) {
            if (m_buffer[start] == fx4::kDle
                && (start + 1 == m_buffer.size() || m_buffer[start + 1] == fx4::kStx))
                break;
            ++start;
        }
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + std::ptrdiff_t(start));
        if (m_buffer.size() < fx4::kHeaderSize)
            return std::nullopt;
        const std::size_t len = m_buffer[4];
        const std::size_t n = len + fx4::kFrameOverhead;
        if (len >= 1 && m_buffer.size() < n)
            return std::nullopt;
        if (len >= 1 && m_buffer[n - 3] == fx4::kDle && m_buffer[n - 2] == fx4::kEtx) {
            Bytes frame(m_buffer.begin(), m_buffer.begin() + std::ptrdiff_t(n));
            m_buffer.erase(m_buffer.begin(), m_buffer.begin() + std::ptrdiff_t(n));
            return frame;
        }
        // Not a frame after all: drop its 10 and look for the next start.
        m_buffer.erase(m_buffer.begin());
    }
}
