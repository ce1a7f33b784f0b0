// Frame building and the receive rule for LCmd.
#include "lcmd.h"

namespace fx4 {

uint8_t Checksum(std::span<const uint8_t> bytes)
{
    uint8_t x = 0;
    for (uint8_t b : bytes)
        x ^= b;
    return x;
}

}  // namespace fx4

LCmd::~LCmd() = default;

LCmd::LCmd(const uint8_t *frame, std::size_t size) : valid(false)
{
    // The frame size is what the length byte says; the receive rule then looks for the two
    // start bytes and the two end markers where that size puts them. A length of 0 has no
    // room for a code, and a buffer shorter than the claimed size is never read past.
    if (!frame || size < fx4::kHeaderSize + 1)
        return;
    const std::size_t len = frame[4];
    const std::size_t n = len + fx4::kFrameOverhead;
    if (len < 1 || size < n)
        return;
    if (frame[0] != fx4::kDle || frame[1] != fx4::kStx || frame[n - 3] != fx4::kDle
        || frame[n - 2] != fx4::kEtx)
        return;
    address = frame[2];
    code = frame[5];
    data.assign(frame + 6, frame + 6 + (len - 1));
    valid = true;
}

std::optional<LCmd> LCmd::Parse(std::span<const uint8_t> frame)
{
    LCmd cmd(frame.data(), frame.size());
    if (!cmd.IsValid())
        return std::nullopt;
    return cmd;
}

void LCmd::AppendBytes(const uint8_t *bytes, std::size_t n)
{
    if (bytes)
        data.insert(data.end(), bytes, bytes + n);
}

Bytes BuildReplyFrame(uint8_t sender, uint8_t addressee, uint8_t code, std::span<const uint8_t> data)
{
    // Data beyond what the length byte can count is not sent.
    const std::size_t d = std::min(data.size(), fx4::kMaxData);
    Bytes f;
    f.reserve(d + fx4::kFrameOverhead);
    f.push_back(fx4::kDle);
    f.push_back(fx4::kStx);
    f.push_back(sender);
    f.push_back(addressee);
    f.push_back(uint8_t(d + 1));
    f.push_back(code);
    f.insert(f.end(), data.begin(), data.begin() + d);
    f.push_back(fx4::kDle);
    f.push_back(fx4::kEtx);
    f.push_back(fx4::Checksum(f));
    return f;
}

Bytes BuildFrame(const LCmd &cmd)
{
    return BuildReplyFrame(0x00, cmd.address, cmd.code, cmd.data);
}
