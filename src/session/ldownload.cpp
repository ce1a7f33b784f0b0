// Download chain: the unit's header read and compared, the header written, then packets 0..6 of
// each block whose record is marked stored, then the controller reset.
#include "ldownload.h"

#include "codes.h"
#include "commands.h"
#include "presetcheck.h"

#include <algorithm>
#include <cstring>

namespace {
// User indexes in outcomes and packet commands are a block's slot byte minus this, so slot 4 is
// user index 0 and slot 19 is user index 15.
constexpr int kFirstUserSlot = 4;
constexpr int kReplyMs = 2000;
// Each stored block goes out as packets 0..6; every packet but the last carries kPacketSize bytes,
// and the last carries kLastPacketBytes.
constexpr int kLastPacket = 6;
constexpr int kBlocks = int(LUnitControl::kUserSlots);
}  // namespace

// A block counts as stored when its first record byte (index 1, after the slot byte) is the stored
// marker. Blocks without it are skipped and never written.
bool LDownload::Stored(int block) const
{
    return m_unit.blocks[std::size_t(block)][1] == LUnitControl::kStoredMarker;
}

// The connection is checked before the file, so a session off line refuses without examining the
// file. All per-run state is reset below so the same object can run again.
std::optional<fx4::ChainOutcome> LDownload::Start(const fx4::LUnitFile &unit, bool replaceHeader)
{
    if (!m_ctx.Connected())
        return fx4::ChainOutcome::Refuse(Kind(), fx4::Refusal::NotConnected);
    if (const auto problem = fx4::CheckUnitFile(unit)) {
        fx4::ChainOutcome o = fx4::ChainOutcome::Refuse(Kind(), fx4::Refusal::BadFile);
        o.problem = *problem;
        return o;
    }
    m_unit = unit;
    m_replaceHeader = replaceHeader;
    m_step = Step::ReadingHeader;
    m_headerWritten = false;
    m_block = 0;
    // -1 means no packet is in flight, so a stray packet receipt is ignored until SendPacket sets
    // it.
    m_packet = -1;
    m_written.clear();
    m_ctx.SetReplyTimeout(kReplyMs);
    // The reply to this read arrives as a ReadEeprom reply and is handled by OnHeader.
    m_ctx.Send(CM_MCS_READ_EEPROM(m_ctx.UnitAddress(), 0, uint8_t(LUnitControl::kHeaderSize)));
    m_ctx.Progress(Kind(), 0, kBlocks);
    return std::nullopt;
}

void LDownload::OnReply(const LCmd &cmd)
{
    if (cmd.code == fx4::code::ReadEeprom)
        OnHeader(cmd);
    else if (cmd.code == fx4::code::Download)
        OnPacketAck(cmd);
}

void LDownload::OnHeader(const LCmd &cmd)
{
    if (m_step != Step::ReadingHeader)
        return;
    LUnitControl::Header unitHeader{};
    std::copy_n(cmd.data.begin(), std::min(cmd.data.size(), unitHeader.size()), unitHeader.begin());
    const bool same = cmd.data.size() >= unitHeader.size() && unitHeader == m_unit.header;
    // Nothing has been written yet, so every stored block is reported as untouched. The step goes
    // Idle before Finish so late replies are ignored.
    if (!same && !m_replaceHeader) {
        fx4::ChainOutcome o = fx4::ChainOutcome::Refuse(Kind(), fx4::Refusal::HeaderDiffers);
        o.unitHeader = unitHeader;
        o.fileHeader = m_unit.header;
        for (int b = 0; b < kBlocks; ++b) {
            if (Stored(b))
                o.untouched.append(m_unit.blocks[std::size_t(b)][0] - kFirstUserSlot);
        }
        m_step = Step::Idle;
        m_ctx.Finish(o);
        return;
    }
    m_step = Step::WritingHeader;
    // The header is written whether it matched or replaceHeader allowed the difference. Its plain
    // acknowledgement arrives in OnAck.
    m_ctx.Send(CM_MCS_WRITE_EEPROM(m_ctx.UnitAddress(), 0, uint8_t(LUnitControl::kHeaderSize), m_unit.header.data()));
}

void LDownload::OnAck()
{
    // Only the header write is confirmed by a plain acknowledgement; packets are confirmed by
    // their own reply code.
    if (m_step != Step::WritingHeader)
        return;
    m_headerWritten = true;
    m_step = Step::Blocks;
    NextBlock();
}

void LDownload::NextBlock()
{
    // Each skipped block still advances the progress, so the bar reaches kBlocks. A file with no
    // stored block finishes right after the header.
    while (m_block < kBlocks && !Stored(m_block)) {
        ++m_block;
        m_ctx.Progress(Kind(), m_block, kBlocks);
    }
    if (m_block >= kBlocks) {
        Finish();
        return;
    }
    SendPacket(0);
}

void LDownload::SendPacket(int packet)
{
    const LUnitControl::Block &b = m_unit.blocks[size_t(m_block)];
    // For example, packet 2 starts at byte 1 + 2 × kPacketSize of the block.
    const size_t from = 1 + size_t(packet) * LUnitControl::kPacketSize;  // record bytes follow the slot byte
    const size_t n = packet == kLastPacket ? size_t(kLastPacketBytes) : LUnitControl::kPacketSize;
    m_packet = packet;
    m_ctx.Send(CM_MCS_DOWNLOAD(m_ctx.UnitAddress(), uint8_t(packet), uint8_t(b[0] - kFirstUserSlot), b.data() + from, n));
}

void LDownload::OnPacketAck(const LCmd &cmd)
{
    // Only the receipt of the packet just sent moves the chain on.
    if (m_step != Step::Blocks || m_packet < 0 || cmd.data.empty() || cmd.data[0] != m_packet)
        return;
    if (m_packet < kLastPacket) {
        SendPacket(m_packet + 1);
        return;
    }
    // A block is listed as written only once its last packet is confirmed.
    m_written.append(m_unit.blocks[std::size_t(m_block)][0] - kFirstUserSlot);
    ++m_block;
    m_packet = -1;
    m_ctx.Progress(Kind(), m_block, kBlocks);
    if (m_block >= kBlocks) {
        Finish();
        return;
    }
    NextBlock();
}

void LDownload::Finish()
{
    // The step goes Idle before the outcome is built, so Outcome reports no block in progress and,
    // being Done, no untouched blocks. The controller reset is queued before the session is told.
    m_step = Step::Idle;
    m_packet = -1;
    m_ctx.Send(CM_MCS_MCU_RESET(m_ctx.UnitAddress()));
    m_ctx.Finish(Outcome(fx4::ChainEnd::Done));
}

fx4::ChainOutcome LDownload::Outcome(fx4::ChainEnd end) const
{
    fx4::ChainOutcome o;
    o.chain = Kind();
    o.end = end;
    o.headerWritten = m_headerWritten;
    o.written = m_written;
    // Suppose blocks 0, 2 and 5 are stored and an abort comes while block 2 has packet 3
    // unconfirmed. Then slot is block 2's slot byte, incomplete is that minus 4, packet is 3, and
    // from becomes 3, so only block 5 is untouched. During the header steps every stored block is
    // untouched.
    int from = m_block;
    if (m_step == Step::Blocks && m_block < kBlocks) {
        o.slot = m_unit.blocks[std::size_t(m_block)][0];
        if (m_packet >= 0) {
            o.incomplete = o.slot - kFirstUserSlot;
            o.packet = m_packet;
            ++from;
        }
    } else if (m_step == Step::ReadingHeader || m_step == Step::WritingHeader) {
        from = 0;
    }
    if (end != fx4::ChainEnd::Done) {
        for (int b = from; b < kBlocks; ++b) {
            if (Stored(b))
                o.untouched.append(m_unit.blocks[std::size_t(b)][0] - kFirstUserSlot);
        }
    }
    return o;
}

fx4::ChainOutcome LDownload::Abort(fx4::Interruption why)
{
    // The outcome is taken before the reset below, so it still sees the block and packet in
    // flight. Abort does not call Finish; the session receives the returned outcome.
    fx4::ChainOutcome o = Outcome(fx4::ChainEnd::Interrupted);
    o.interruption = why;
    m_step = Step::Idle;
    m_packet = -1;
    return o;
}
