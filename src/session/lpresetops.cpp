// Recall, store, factory default and the preset load, as chains the session runs.
#include "lpresetops.h"

#include "codes.h"
#include "commands.h"
#include "lunitcontrol.h"
#include "presetcheck.h"

namespace {
// The recall reply may take up to 3 s; the later steps of each chain wait 2 s.
constexpr int kRecallReplyMs = 3000;
constexpr int kOperationReplyMs = 2000;
// User preset index 0 is slot 4 of the 20 slots, so index 15 is slot 19.
constexpr int kFirstUserSlot = 4;
constexpr int kSlots = 20;
constexpr int kUserSlots = 16;
constexpr int kNameLength = 7;
// Settings packets are numbered 0..6; the session asks for each next one itself, so packet 6 marks
// the end of the read-back.
constexpr int kLastPacket = 6;

using fx4::ChainEnd;
using fx4::ChainKind;
using fx4::ChainOutcome;
using fx4::Refusal;

// Interrupted outcome shared by recall, store and factory default; -1 stands for no slot.
ChainOutcome Interrupted(ChainKind kind, fx4::Interruption why, int slot)
{
    ChainOutcome o;
    o.chain = kind;
    o.end = ChainEnd::Interrupted;
    o.interruption = why;
    o.slot = slot;
    return o;
}

// The last packet of the settings read back after a recall or a factory reset.
bool IsLastSettingsPacket(const LCmd &cmd)
{
    // data[0] is the packet number the reply carries.
    return cmd.code == fx4::code::CurrentPacketReply && !cmd.data.empty() && cmd.data[0] == kLastPacket;
}
}  // namespace

// --- recall ------------------------------------------------------------------------------------

std::optional<ChainOutcome> LRecall::Start(int slot)
{
    // Refusals are returned before anything is sent, so a refused recall changes no state. The
    // current slot is set before the command goes out.
    if (slot < 0 || slot >= kSlots)
        return ChainOutcome::Refuse(Kind(), Refusal::BadSlot);
    if (!m_ctx.Connected())
        return ChainOutcome::Refuse(Kind(), Refusal::NotConnected);
    m_slot = slot;
    m_acknowledged = false;
    m_ctx.SetReplyTimeout(kRecallReplyMs);
    m_ctx.SetCurrentSlot(slot);
    m_ctx.Send(CM_MCS_CMD(m_ctx.UnitAddress(), fx4::code::Recall, uint8_t(slot)));
    return std::nullopt;
}

// Only the first acknowledgement counts; it asks for packet 0, and the session then asks for
// packets 1..6 in turn as each arrives.
void LRecall::OnAck()
{
    if (m_acknowledged)
        return;
    m_acknowledged = true;
    m_ctx.SetReplyTimeout(kOperationReplyMs);
    m_ctx.Send(CM_MCS_CMD(m_ctx.UnitAddress(), fx4::code::CurrentPacket, 0));
}

void LRecall::OnReply(const LCmd &cmd)
{
    // A packet 6 that arrives before the recall was acknowledged belongs to another read-out and
    // does not end the chain.
    if (!m_acknowledged || !IsLastSettingsPacket(cmd))
        return;
    ChainOutcome o;
    o.chain = Kind();
    o.slot = m_slot;
    m_ctx.Finish(o);
}

ChainOutcome LRecall::Abort(fx4::Interruption why)
{
    return Interrupted(Kind(), why, m_slot);
}

// --- store -------------------------------------------------------------------------------------

std::optional<ChainOutcome> LStore::Start(int userIndex, const QString &name)
{
    // userIndex 3 becomes slot 7. A refused name still reports that slot so the caller can tell
    // which preset was meant.
    if (userIndex < 0 || userIndex >= kUserSlots)
        return ChainOutcome::Refuse(Kind(), Refusal::BadSlot);
    if (!fx4::IsStorableName(name)) {
        ChainOutcome o = ChainOutcome::Refuse(Kind(), Refusal::BadName);
        o.slot = userIndex + kFirstUserSlot;
        return o;
    }
    if (!m_ctx.Connected())
        return ChainOutcome::Refuse(Kind(), Refusal::NotConnected);
    // The name is padded to seven characters: "Live" becomes "Live" followed by three spaces.
    const QString padded = name.leftJustified(kNameLength, QLatin1Char(' '));
    m_slot = userIndex + kFirstUserSlot;
    m_nameAcknowledged = false;
    m_ctx.SetCurrentSlot(m_slot);
    // The session marks the preset stored and named, and the model takes the name, before the unit
    // has answered.
    m_ctx.MarkStored(userIndex, padded);
    m_ctx.Model().SetPresetName(padded.toLatin1().toStdString());
    m_ctx.SetReplyTimeout(kOperationReplyMs);
    m_ctx.Send(m_ctx.Model().PresetNameCommand());
    return std::nullopt;
}

// Two acknowledgements are expected in turn: the first answers the name command and sends the
// store, the second answers the store.
void LStore::OnAck()
{
    if (!m_nameAcknowledged) {
        m_nameAcknowledged = true;
        m_ctx.SetReplyTimeout(kOperationReplyMs);
        m_ctx.Send(CM_MCS_CMD(m_ctx.UnitAddress(), fx4::code::Store, uint8_t(m_slot)));
        return;
    }
    // The store command is acknowledged: the preset is in the slot.
    ChainOutcome o;
    o.chain = Kind();
    o.slot = m_slot;
    m_ctx.Finish(o);
}

ChainOutcome LStore::Abort(fx4::Interruption why)
{
    return Interrupted(Kind(), why, m_slot);
}

// --- factory default -----------------------------------------------------------------------------

std::optional<ChainOutcome> LFactoryDefault::Start()
{
    if (!m_ctx.Connected())
        return ChainOutcome::Refuse(Kind(), Refusal::NotConnected);
    m_acknowledged = false;
    m_ctx.SetReplyTimeout(kOperationReplyMs);
    m_ctx.Send(CM_MCS_CMD(m_ctx.UnitAddress(), fx4::code::FactoryDefault));
    return std::nullopt;
}

// After the first acknowledgement the preset list is requested. The session's handlers then ask
// for the current slot, the names and packets 0..6, and OnReply ends the chain on packet 6.
void LFactoryDefault::OnAck()
{
    if (m_acknowledged)
        return;
    m_acknowledged = true;
    m_ctx.SetReplyTimeout(kOperationReplyMs);
    m_ctx.Send(CM_MCS_CMD(m_ctx.UnitAddress(), fx4::code::PresetList));
}

void LFactoryDefault::OnReply(const LCmd &cmd)
{
    // Done once the read-out that follows the list has brought the settings back.
    if (!m_acknowledged || !IsLastSettingsPacket(cmd))
        return;
    ChainOutcome o;
    o.chain = Kind();
    m_ctx.Finish(o);
}

ChainOutcome LFactoryDefault::Abort(fx4::Interruption why)
{
    return Interrupted(Kind(), why, -1);
}

// --- preset load ---------------------------------------------------------------------------------

ChainOutcome LPresetLoad::Outcome(ChainEnd end) const
{
    ChainOutcome o;
    o.chain = Kind();
    o.end = end;
    o.acknowledged = m_done;
    o.total = m_total;
    return o;
}

// The number of commands to confirm is counted, not assumed: the session counts only frames handed
// to a link, so the difference in FramesSent across ApplyPresetImage is what the unit must
// acknowledge. With no link this is 0 and the load ends at once.
std::optional<ChainOutcome> LPresetLoad::Start(std::span<const uint8_t> image)
{
    if (const auto problem = fx4::CheckPresetImage(image)) {
        ChainOutcome o = ChainOutcome::Refuse(Kind(), Refusal::BadImage);
        o.problem = *problem;
        return o;
    }
    const quint64 before = m_ctx.FramesSent();
    m_ctx.Model().ApplyPresetImage(image);
    m_done = 0;
    m_total = int(m_ctx.FramesSent() - before);
    if (m_total == 0)
        return Outcome(ChainEnd::Done);  // off line: the editor's model holds it, nothing to confirm
    // Progress starts at 0 of the total; each acknowledgement moves it on by one.
    m_ctx.Progress(Kind(), 0, m_total);
    return std::nullopt;
}

void LPresetLoad::OnAck()
{
    // With a total of 88, the chain finishes on the 88th acknowledgement; after Finish the session
    // no longer passes acknowledgements to it.
    ++m_done;
    m_ctx.Progress(Kind(), m_done, m_total);
    if (m_done >= m_total)
        m_ctx.Finish(Outcome(ChainEnd::Done));
}

ChainOutcome LPresetLoad::Abort(fx4::Interruption why)
{
    ChainOutcome o = Outcome(ChainEnd::Interrupted);
    o.interruption = why;
    return o;
}
