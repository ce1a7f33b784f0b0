// Upload chain: header read, slot selection, packets 0..6 of each stored user preset.
#include "lupload.h"

#include "ltranslation.h"

#include "codes.h"
#include "commands.h"
#include "lunitsession.h"

namespace {
constexpr int kFirstUserSlot = 4;
constexpr int kLastUserSlot = 19;
constexpr int kReplyMs = 2000;
constexpr uint8_t kLastPacket = 6;
}  // namespace

LUpload::LUpload(LUnitSession &session, QObject *parent) : QObject(parent), m_s(session) {}

int LUpload::NextStored(int from) const
{
    for (int slot = from; slot <= kLastUserSlot; ++slot) {
        if (m_s.Model().SlotStored(slot - kFirstUserSlot))
            return slot;
    }
    return 0;
}

bool LUpload::Start()
{
    if (!m_s.IsOnline() || !m_s.HasLink()) {
        emit m_s.messageRequested(QString::fromLatin1(fx4::kMsgConnectFirst));
        return false;
    }
    m_count = 0;
    for (int u = 0; u < fx4::kUserPresets; ++u)
        m_count += m_s.Model().SlotStored(u) ? 1 : 0;
    const int first = NextStored(kFirstUserSlot);
    if (first == 0) {
        emit m_s.messageRequested(QString::fromLatin1(fx4::kMsgNoStoredPreset));
        return false;
    }
    m_slot = first;
    m_position = 0;
    emit progress(0, m_count);
    m_s.SendCmd(CM_MCS_READ_EEPROM(m_s.UnitAddress(), 0, uint8_t(LUnitControl::kHeaderSize)), true);
    SelectSlot();
    return true;
}

void LUpload::SelectSlot()
{
    m_packet = -1;
    m_s.SetPendingOperation(LUnitSession::PendingUpload);
    m_s.SendCmd(CM_MCS_CMD(m_s.UnitAddress(), fx4::code::SelectSlot, uint8_t(m_slot)), true);
}

void LUpload::OnAck()
{
    if (!Active())
        return;
    m_s.SetReplyTimeout(kReplyMs);
    m_packet = 0;
    m_s.SendCmd(CM_MCS_CMD(m_s.UnitAddress(), fx4::code::SlotPacket, 0), true);
}

void LUpload::OnPacket(const LCmd &cmd)
{
    // Only the packet asked for moves the chain; anything else (a stray or repeated reply) is
    // left alone.
    if (!Active() || cmd.data.empty() || cmd.data[0] != m_packet)
        return;
    const int p = cmd.data[0];
    if (!m_s.Model().StorePacket(p, std::span<const uint8_t>(cmd.data).subspan(1)))
        return;
    if (p < kLastPacket) {
        m_packet = p + 1;
        m_s.SendCmd(CM_MCS_CMD(m_s.UnitAddress(), fx4::code::SlotPacket, uint8_t(m_packet)), true);
        return;
    }
    m_s.Model().SetPresetBlockFromReceive(m_slot - kFirstUserSlot, uint8_t(m_slot));
    const int next = NextStored(m_slot + 1);
    if (next != 0) {
        m_slot = next;
        ++m_position;
        emit progress(m_position, m_count);
        SelectSlot();
        return;
    }
    m_slot = 0;
    m_packet = -1;
    m_unit = fx4::UnitFileFromModel(m_s.Model());
    m_stored = m_s.Model().SlotFlags();
    emit progress(m_count, m_count);
    emit finished();
}

QString LUpload::Abort()
{
    if (!Active())
        return {};
    //% "The upload stopped: U%1 was not completed. Nothing was saved."
    const QString message = fx4::i18n::Text(QT_TRID_NOOP("30618"))
                                .arg(m_slot - kFirstUserSlot + 1, 2, 10, QLatin1Char('0'));
    m_slot = 0;
    m_packet = -1;
    return message;
}
