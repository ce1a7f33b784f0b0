// Byte-by-byte frame assembly by the length byte, resynchronising on 0x10 0x02.
#include "lframeassembler.h"

bool LFrameAssembler::Feed(uint8_t byte)
{
    if (m_complete) {
        // The previous frame has been taken; this byte starts the search for the next one.
        m_complete = false;
        m_size = 0;
    }
    if (m_size == 0 && byte != fx4::kDle)
        return false;
    if (m_size == 1 && byte != fx4::kStx)
        return false;  // the 0x10 already held stays
    m_buffer[m_size++] = byte;
    if (m_size < fx4::kHeaderSize)
        return false;
    // The smallest claimed size (length 0) is 8, never below the 5 header bytes already held,
    // and the largest (length 255) is the buffer's capacity.
    const std::size_t claimed = fx4::FrameSizeFromHeader(Frame());
    if (m_size < claimed)
        return false;
    m_complete = true;
    return true;
}
