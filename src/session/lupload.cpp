// Upload chain: header read, slot selection, packets 0..6 of each stored user preset.
#include "lupload.h"

#include "codes.h"
#include "commands.h"

namespace {
// Runs a unit upload as a chain of requests and replies. Start counts the stored user presets for
// progress, sends one header read and selects the first stored slot. OnAck answers that selection
// by asking for packet 0, and each matching OnReply stores a packet and asks for the next one.
// After packet 6 the slot's block is filed, and the next stored slot is selected or the chain
// finishes. m_slot doubles as the active flag (0 is idle) and m_packet names the packet awaited;
// Abort reports where the chain stopped and returns it to idle.
constexpr int kFirstUserSlot = 4;
constexpr int kLastUserSlot = 19;
constexpr int kReplyMs = 2000;
constexpr uint8_t kLastPacket = 6;
}  // namespace

// Returns the first unit slot at or after from, up to 19, whose user slot is stored; unit slot 4
// is user slot 0. The result 0 means none, and no user slot can be 0. Example: with only user slot
// 3 stored, NextStored(5) returns 7.
int LUpload::NextStored(int from) const
{
    for (int slot = from; slot <= kLastUserSlot; ++slot) {
        if (m_ctx.Model().SlotStored(slot - kFirstUserSlot))
            return slot;
    }
    return 0;
}

std::optional<fx4::ChainOutcome> LUpload::Start()
{
    if (!m_ctx.Connected())
        return fx4::ChainOutcome::Refuse(Kind(), fx4::Refusal::NotConnected);
    m_count = 0;
    for (int u = 0; u < int(LUnitControl::kUserSlots); ++u)
        m_count += m_ctx.Model().SlotStored(u) ? 1 : 0;
    const int first = NextStored(kFirstUserSlot);
    if (first == 0)
        return fx4::ChainOutcome::Refuse(Kind(), fx4::Refusal::NothingStored);
    m_slot = first;
    m_position = 0;
    m_ctx.Progress(Kind(), 0, m_count);
    m_ctx.Send(CM_MCS_READ_EEPROM(m_ctx.UnitAddress(), 0, uint8_t(LUnitControl::kHeaderSize)));
    SelectSlot();
    return std::nullopt;
}

void LUpload::SelectSlot()
{
    m_packet = -1;
    m_selecting = true;
    m_ctx.Send(CM_MCS_CMD(m_ctx.UnitAddress(), fx4::code::SelectSlot, uint8_t(m_slot)));
}

void LUpload::OnAck()
{
    if (!Active() || !m_selecting)
        return;
    m_selecting = false;
    m_ctx.SetReplyTimeout(kReplyMs);
    m_packet = 0;
    m_ctx.Send(CM_MCS_CMD(m_ctx.UnitAddress(), fx4::code::SlotPacket, 0));
}

void LUpload::OnReply(const LCmd &cmd)
{
    // Only the packet asked for moves the chain; anything else (a stray or repeated reply) is
    // left alone.
    if (cmd.code != fx4::code::SlotPacket || !Active() || cmd.data.empty() || cmd.data[0] != m_packet)
        return;
    const int p = cmd.data[0];
    if (!m_ctx.Model().StorePacket(p, std::span<const uint8_t>(cmd.data).subspan(1)))
        return;
    if (p < kLastPacket) {
        m_packet = p + 1;
        m_ctx.Send(CM_MCS_CMD(m_ctx.UnitAddress(), fx4::code::SlotPacket, uint8_t(m_packet)));
        return;
    }
    m_ctx.Model().SetPresetBlockFromReceive(m_slot - kFirstUserSlot, uint8_t(m_slot));
    const int next = NextStored(m_slot + 1);
    if (next != 0) {
        m_slot = next;
        ++m_position;
        m_ctx.Progress(Kind(), m_position, m_count);
        SelectSlot();
        return;
    }
    // Clearing m_slot makes Active() false, so any later reply or acknowledgement is ignored until
    // the next Start.
    m_slot = 0;
    m_packet = -1;
    m_unit = fx4::UnitFileFromModel(m_ctx.Model());
    m_stored = m_ctx.Model().SlotFlags();
    m_ctx.Progress(Kind(), m_count, m_count);
    fx4::ChainOutcome o;
    o.chain = Kind();
    m_ctx.Finish(o);
}

fx4::ChainOutcome LUpload::Abort(fx4::Interruption why)
{
    fx4::ChainOutcome o;
    o.chain = Kind();
    o.end = fx4::ChainEnd::Interrupted;
    o.interruption = why;
    o.slot = m_slot;
    o.packet = m_packet;
    m_slot = 0;
    m_packet = -1;
    m_selecting = false;
    return o;
}
