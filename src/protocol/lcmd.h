// Command objects and the frame they travel in: building, checksumming and taking apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace fx4 {

// Frame layout: 10 02 sender addressee L code data... 10 03 xor
inline constexpr uint8_t kDle = 0x10;
inline constexpr uint8_t kStx = 0x02;
inline constexpr uint8_t kEtx = 0x03;
inline constexpr std::size_t kFrameOverhead = 8;   // frame size = length byte + 8 (= data + 9)
inline constexpr std::size_t kHeaderSize = 5;      // 10 02 sender addressee L
inline constexpr std::size_t kMaxData = 254;       // L is one byte and counts the code
inline constexpr std::size_t kMaxFrame = 255 + kFrameOverhead;  // largest length byte, 263 bytes
inline constexpr uint8_t kBroadcast = 0xFF;

// XOR of every byte given.
uint8_t Checksum(std::span<const uint8_t> bytes);

// Size a frame claims by its length byte (b[4] + 8); needs at least the 5 header bytes.
inline std::size_t FrameSizeFromHeader(std::span<const uint8_t> header)
{
    return header.size() < kHeaderSize ? 0 : std::size_t(header[4]) + kFrameOverhead;
}

}  // namespace fx4

// One command: unit address, code and data bytes.
class LCmd {
public:
    LCmd() = default;
    LCmd(uint8_t address, uint8_t code) : address(address), code(code) {}
    // Parsing constructor for a received frame. A frame that does not pass the receive rule
    // leaves the object invalid (IsValid() false, code 0, no data).
    LCmd(const uint8_t *frame, std::size_t size);
    explicit LCmd(std::span<const uint8_t> frame) : LCmd(frame.data(), frame.size()) {}
    virtual ~LCmd();

    LCmd(const LCmd &) = default;
    LCmd &operator=(const LCmd &) = default;
    LCmd(LCmd &&) = default;
    LCmd &operator=(LCmd &&) = default;

    bool IsValid() const { return valid; }

    // Parses a received frame; empty when the frame is discarded.
    static std::optional<LCmd> Parse(std::span<const uint8_t> frame);

    uint8_t address = 0;
    uint8_t code = 0;
    Bytes data;

protected:
    void Append(uint8_t b) { data.push_back(b); }
    void AppendU16(uint16_t v)
    {
        data.push_back(uint8_t(v & 0xFF));
        data.push_back(uint8_t(v >> 8));
    }
    void AppendBytes(const uint8_t *bytes, std::size_t n);

private:
    bool valid = true;
};

// Frame bytes of a command as the editor sends it (sender 0).
Bytes BuildFrame(const LCmd &cmd);

// Frame bytes with a given sender address: what a unit (or the simulator) sends back.
Bytes BuildReplyFrame(uint8_t sender, uint8_t addressee, uint8_t code, std::span<const uint8_t> data);
