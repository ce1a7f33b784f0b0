// Panel lock: lock password, unlock with result checks, cancel.
#include "lpanellock.h"

#include "codes.h"
#include "commands.h"
#include "lunitsession.h"

namespace {
constexpr int kTickMs = 100;
constexpr int kMaxChecks = 3;  // the fourth check without an answer gives up
constexpr uint8_t kPanelLockSelector = 0;
}  // namespace

QByteArray fx4::PasswordBytes(const QString &text)
{
    if (text.size() != kPasswordLength)
        return {};
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7E)
            return {};
        out.append(char(QChar(u).toUpper().unicode()));
    }
    return out;
}

LPanelLock::LPanelLock(LUnitSession &session, QObject *parent) : QObject(parent), m_s(session)
{
    m_tmClose.setObjectName(QStringLiteral("tmClose"));
    m_tmCheck.setObjectName(QStringLiteral("tmCheck"));
    m_tmCmd.setObjectName(QStringLiteral("tmCmd"));
    for (QTimer *t : {&m_tmClose, &m_tmCheck, &m_tmCmd}) {
        t->setSingleShot(true);
        t->setInterval(kTickMs);
    }
    connect(&m_tmClose, &QTimer::timeout, this, [this] {
        m_s.GoOffline();
        emit lockSet();
    });
    connect(&m_tmCheck, &QTimer::timeout, this, &LPanelLock::OnCheck);
    connect(&m_tmCmd, &QTimer::timeout, this, [this] {
        m_s.SendCmd(CM_MCS_CMD(m_s.UnitAddress(), fx4::code::PresetList), false);
        emit unlockAccepted();
    });
}

bool LPanelLock::SetLockPassword(const QString &password)
{
    const QByteArray bytes = fx4::PasswordBytes(password);
    if (bytes.isEmpty())
        return false;
    m_s.SendCmd(CM_MCS_SET_LOCK(m_s.UnitAddress(), bytes.toStdString()), true);
    m_tmClose.start();
    return true;
}

bool LPanelLock::SubmitPassword(const QString &password)
{
    const QByteArray bytes = fx4::PasswordBytes(password);
    if (bytes.isEmpty())
        return false;
    m_s.SendCmd(CM_MCS_PASS_SUBMIT(m_s.UnitAddress(), kPanelLockSelector, bytes.toStdString()), true);
    m_checkCount = 0;
    m_unlockResult = kNoAnswer;
    m_tmCmd.stop();
    m_tmCheck.start();
    return true;
}

void LPanelLock::OnResult(int result)
{
    m_unlockResult = result;
}

void LPanelLock::OnCheck()
{
    ++m_checkCount;
    switch (m_unlockResult) {
    case 0: emit unlockRefused(); break;
    case 1: m_tmCmd.start(); break;
    case kNoAnswer:
        if (m_checkCount > kMaxChecks) {
            CancelUnlock();
            emit unlockTimedOut();
        } else {
            m_tmCheck.start();
        }
        break;
    default: break;  // an answer of no known meaning: nothing more happens
    }
}

void LPanelLock::CancelUnlock()
{
    m_tmCheck.stop();
    m_tmCmd.stop();
    m_s.GoOffline();
}

void LPanelLock::Reset()
{
    m_tmClose.stop();
    m_tmCheck.stop();
    m_tmCmd.stop();
    m_unlockResult = kNoAnswer;
    m_checkCount = 0;
}
