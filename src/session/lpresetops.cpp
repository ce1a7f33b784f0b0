// Recall, store, factory default, working status and the preset load, as the session drives them.
#include "lpresetops.h"

#include "ltranslation.h"

#include "codes.h"
#include "commands.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "presetcheck.h"

namespace {
constexpr int kRecallReplyMs = 3000;
constexpr int kOperationReplyMs = 2000;
constexpr int kFirstUserSlot = 4;
constexpr int kNameLength = 7;
}  // namespace

LPresetOps::LPresetOps(LUnitSession &session, QObject *parent) : QObject(parent), m_s(session) {}

void LPresetOps::Recall(int slot)
{
    if (slot < 0 || slot >= kFirstUserSlot + fx4::kUserPresets)
        return;
    m_s.SetPendingOperation(LUnitSession::PendingRecall);
    if (!m_s.IsOnline())
        return;
    m_s.SetReplyTimeout(kRecallReplyMs);
    m_s.SetCurrentSlot(slot);
    m_s.SendCmd(CM_MCS_CMD(m_s.UnitAddress(), fx4::code::Recall, uint8_t(slot)), true);
}

void LPresetOps::Store(int userIndex, const QString &name)
{
    if (userIndex < 0 || userIndex >= fx4::kUserPresets)
        return;
    m_s.SetPendingOperation(LUnitSession::PendingStore);
    if (!m_s.IsOnline())
        return;
    const QString padded = name.left(kNameLength).leftJustified(kNameLength, QLatin1Char(' '));
    m_storeSlot = userIndex + kFirstUserSlot;
    m_s.SetCurrentSlot(m_storeSlot);
    m_s.MarkStored(userIndex, padded);
    m_s.Model().SetPresetName(padded.toLatin1().toStdString());
    m_s.SetReplyTimeout(kOperationReplyMs);
    m_s.SendCmd(m_s.Model().PresetNameCommand(), true);
}

bool LPresetOps::FactoryDefault()
{
    if (!m_s.HasLink()) {
        emit m_s.messageRequested(QString::fromLatin1(fx4::kMsgConnectFirst));
        return false;
    }
    m_s.SetPendingOperation(LUnitSession::PendingFactoryDefault);
    m_s.SetReplyTimeout(kOperationReplyMs);
    m_s.SendCmd(CM_MCS_CMD(m_s.UnitAddress(), fx4::code::FactoryDefault), true);
    return true;
}

bool LPresetOps::SetWorkingStatus(int value)
{
    if (value < 0 || value > 2 || m_s.UpdatingControls() || m_s.Model().WorkingStatus() == value)
        return false;
    m_s.Model().SetWorkingStatus(uint8_t(value));
    m_s.SendCmd(CM_MCS_CMD(m_s.UnitAddress(), fx4::code::WorkingStatus, uint8_t(value)), true);
    return true;
}

bool LPresetOps::StartLoad(std::span<const uint8_t> image, QString *message)
{
    const QString problem = fx4::CheckPresetImage(image);
    if (!problem.isEmpty()) {
        if (message)
            *message = problem;
        return false;
    }
    const quint64 before = m_s.FramesSentCount();
    m_s.Model().ApplyPresetImage(image);
    const int sent = int(m_s.FramesSentCount() - before);
    m_loadDone = 0;
    m_loadTotal = m_s.HasLink() ? sent : 0;
    if (m_loadTotal > 0)
        emit loadProgress(0, m_loadTotal);
    return true;
}

void LPresetOps::OnAck(int pendingOp)
{
    switch (pendingOp) {
    case LUnitSession::PendingRecall:
        m_s.SetReplyTimeout(kOperationReplyMs);
        m_s.SendCmd(CM_MCS_CMD(m_s.UnitAddress(), fx4::code::CurrentPacket, 0), true);
        return;
    case LUnitSession::PendingStore:
        m_s.SetReplyTimeout(kOperationReplyMs);
        m_s.SendCmd(CM_MCS_CMD(m_s.UnitAddress(), fx4::code::Store, uint8_t(m_storeSlot)), true);
        m_storeAwaited = m_storeSlot;
        return;
    case LUnitSession::PendingFactoryDefault:
        m_s.SetReplyTimeout(kOperationReplyMs);
        m_s.SendCmd(CM_MCS_CMD(m_s.UnitAddress(), fx4::code::PresetList), true);
        return;
    default: break;
    }
    if (m_storeAwaited != 0) {
        const int slot = m_storeAwaited;
        m_storeAwaited = 0;
        emit stored(slot);
        return;
    }
    if (m_loadTotal == 0)
        return;
    ++m_loadDone;
    emit loadProgress(m_loadDone, m_loadTotal);
    if (m_loadDone >= m_loadTotal) {
        m_loadTotal = 0;
        m_loadDone = 0;
        emit loadFinished();
    }
}

QString LPresetOps::Abort()
{
    m_storeAwaited = 0;
    if (m_loadTotal == 0)
        return {};
    //% "The preset load stopped after %1 of %2 commands were acknowledged."
    const QString message = fx4::i18n::Text(QT_TRID_NOOP("30611"))
                                .arg(m_loadDone)
                                .arg(m_loadTotal);
    m_loadTotal = 0;
    m_loadDone = 0;
    return message;
}
