// Download chain: header write, then packets 0..6 of each block whose record is marked stored.
#include "ldownload.h"

#include "ltranslation.h"

#include "codes.h"
#include "commands.h"
#include "lunitsession.h"
#include "presetcheck.h"

namespace {
constexpr int kFirstUserSlot = 4;
constexpr int kReplyMs = 2000;
constexpr int kLastPacket = 6;
constexpr int kBlocks = int(LUnitControl::kUserSlots);
}  // namespace

LDownload::LDownload(LUnitSession &session, QObject *parent) : QObject(parent), m_s(session) {}

bool LDownload::Start(const fx4::LUnitFile &unit, QString *message)
{
    if (!m_s.IsOnline() || !m_s.HasLink()) {
        const QString text = QString::fromLatin1(fx4::kMsgConnectFirst);
        if (message)
            *message = text;
        emit m_s.messageRequested(text);
        return false;
    }
    const QString problem = fx4::CheckUnitFile(unit);
    if (!problem.isEmpty()) {
        if (message)
            *message = problem;
        return false;
    }
    m_unit = unit;
    m_active = true;
    m_block = 0;
    m_packet = -1;
    m_s.SetPendingOperation(LUnitSession::PendingDownload);
    m_s.SetReplyTimeout(kReplyMs);
    m_s.SendCmd(CM_MCS_WRITE_EEPROM(m_s.UnitAddress(), 0, uint8_t(LUnitControl::kHeaderSize), m_unit.header.data()),
                true);
    emit progress(0, kBlocks);
    return true;
}

void LDownload::OnAck()
{
    if (m_active && m_packet < 0)
        NextBlock();
}

void LDownload::NextBlock()
{
    while (m_block < kBlocks && m_unit.blocks[size_t(m_block)][1] != LUnitControl::kStoredMarker) {
        ++m_block;
        emit progress(m_block, kBlocks);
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
    const size_t from = 1 + size_t(packet) * LUnitControl::kPacketSize;  // record bytes follow the slot byte
    const size_t n = packet == kLastPacket ? size_t(kLastPacketBytes) : LUnitControl::kPacketSize;
    m_packet = packet;
    m_s.SendCmd(CM_MCS_DOWNLOAD(m_s.UnitAddress(), uint8_t(packet), uint8_t(b[0] - kFirstUserSlot), b.data() + from, n),
                true);
}

void LDownload::OnPacketAck(const LCmd &cmd)
{
    // Only the receipt of the packet just sent moves the chain on.
    if (!m_active || m_packet < 0 || cmd.data.empty() || cmd.data[0] != m_packet)
        return;
    if (m_packet < kLastPacket) {
        SendPacket(m_packet + 1);
        return;
    }
    ++m_block;
    m_packet = -1;
    emit progress(m_block, kBlocks);
    if (m_block >= kBlocks) {
        Finish();
        return;
    }
    NextBlock();
}

void LDownload::Finish()
{
    m_active = false;
    m_packet = -1;
    m_s.SendCmd(CM_MCS_MCU_RESET(m_s.UnitAddress()), true);
    emit finished();
}

QString LDownload::Abort()
{
    if (!m_active)
        return {};
    m_active = false;
    QString message;
    if (m_packet < 0 && m_block == 0)
        //% "The download stopped while the unit header was written; no preset was written."
        message = fx4::i18n::Text(QT_TRID_NOOP("30648"));
    else
        //% "The download stopped: U%1 was not completed."
        message = fx4::i18n::Text(QT_TRID_NOOP("30649"))
                      .arg(m_unit.blocks[size_t(std::min(m_block, kBlocks - 1))][0] - kFirstUserSlot + 1, 2, 10,
                           QLatin1Char('0'));
    m_packet = -1;
    return message;
}
