// Panel lock: lock password with its acknowledgement, unlock with result checks.
#include "lpanellock.h"

#include "codes.h"
#include "commands.h"

namespace {
// Interval of the unlock result checks and of the pause before the follow-up preset list request.
constexpr int kTickMs = 100;
// Checks run at 100, 200, 300 and 400 ms; the fourth without an answer fails, about 400 ms after
// sending.
constexpr int kMaxChecks = 3;  // the fourth check without an answer gives up
// Sent with the password, and expected as the first byte of the unit's answer.
constexpr uint8_t kPanelLockSelector = 0;

fx4::ChainOutcome Failed(fx4::ChainKind kind, fx4::Failure why)
{
    fx4::ChainOutcome o;
    o.chain = kind;
    o.end = fx4::ChainEnd::Failed;
    o.failure = why;
    return o;
}
}  // namespace

// An empty array means refused: wrong length or a character outside 0x20..0x7E. Letters are sent
// in upper case, so "a" and "A" give the same byte.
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

// --- lock --------------------------------------------------------------------------------------

LPanelLock::LPanelLock(LChainContext &context) : LChain(context)
{
    m_tmClose.setObjectName(QStringLiteral("tmClose"));
    for (QTimer *t : {&m_tmClose, &m_tmGiveUp})
        t->setSingleShot(true);
    // When the close time comes, the lock ends at once if acknowledged or if no longer wait is
    // running. Otherwise it waits for OnAck or the give-up timer.
    QObject::connect(&m_tmClose, &QTimer::timeout, &m_tmClose, [this] {
        m_closeDue = true;
        if (m_acknowledged || !m_tmGiveUp.isActive())
            End(m_acknowledged);
    });
    QObject::connect(&m_tmGiveUp, &QTimer::timeout, &m_tmGiveUp, [this] {
        // If the close time has not come yet, the close timer ends the chain instead.
        if (m_closeDue)
            End(m_acknowledged);
    });
}

std::optional<fx4::ChainOutcome> LPanelLock::Start(const QString &password)
{
    // Here the password is checked before the connection, so a bad password is refused even off
    // line.
    const QByteArray bytes = fx4::PasswordBytes(password);
    if (bytes.isEmpty())
        return fx4::ChainOutcome::Refuse(Kind(), fx4::Refusal::BadPassword);
    if (!m_ctx.Connected())
        return fx4::ChainOutcome::Refuse(Kind(), fx4::Refusal::NotConnected);
    m_acknowledged = false;
    m_closeDue = false;
    m_ctx.Send(CM_MCS_SET_LOCK(m_ctx.UnitAddress(), bytes.toStdString()));
    m_tmClose.start(kCloseMs);
    // Without a wait longer than kCloseMs, the chain ends at kCloseMs, acknowledged or not.
    if (m_ackWaitMs > kCloseMs)
        m_tmGiveUp.start(m_ackWaitMs);
    return std::nullopt;
}

void LPanelLock::OnAck()
{
    m_acknowledged = true;
    if (m_closeDue)
        End(true);
}

void LPanelLock::End(bool acknowledged)
{
    m_tmClose.stop();
    m_tmGiveUp.stop();
    // Finish comes before EndSession, since the context expects the chain to have finished when
    // the session ends.
    fx4::ChainOutcome o = acknowledged ? fx4::ChainOutcome{} : Failed(Kind(), fx4::Failure::NoAnswer);
    o.chain = Kind();
    m_ctx.Finish(o);
    // Setting a lock always ends the session.
    m_ctx.EndSession();
}

fx4::ChainOutcome LPanelLock::Abort(fx4::Interruption why)
{
    // Aborting stops both timers and does not end the session itself.
    m_tmClose.stop();
    m_tmGiveUp.stop();
    fx4::ChainOutcome o;
    o.chain = Kind();
    o.end = fx4::ChainEnd::Interrupted;
    o.interruption = why;
    return o;
}

// --- unlock ------------------------------------------------------------------------------------

LPanelUnlock::LPanelUnlock(LChainContext &context) : LChain(context)
{
    m_tmCheck.setObjectName(QStringLiteral("tmCheck"));
    m_tmCmd.setObjectName(QStringLiteral("tmCmd"));
    for (QTimer *t : {&m_tmCheck, &m_tmCmd}) {
        t->setSingleShot(true);
        t->setInterval(kTickMs);
    }
    QObject::connect(&m_tmCheck, &QTimer::timeout, &m_tmCheck, [this] { OnCheck(); });
    // One tick after the unit accepted the password, a preset list request is queued (merging
    // allowed), and the chain ends Done.
    QObject::connect(&m_tmCmd, &QTimer::timeout, &m_tmCmd, [this] {
        m_ctx.Send(CM_MCS_CMD(m_ctx.UnitAddress(), fx4::code::PresetList), false);
        fx4::ChainOutcome o;
        o.chain = Kind();
        m_ctx.Finish(o);
    });
}

std::optional<fx4::ChainOutcome> LPanelUnlock::Start(const QString &password)
{
    const QByteArray bytes = fx4::PasswordBytes(password);
    if (bytes.isEmpty())
        return fx4::ChainOutcome::Refuse(Kind(), fx4::Refusal::BadPassword);
    if (!m_ctx.Connected())
        return fx4::ChainOutcome::Refuse(Kind(), fx4::Refusal::NotConnected);
    m_ctx.Send(CM_MCS_PASS_SUBMIT(m_ctx.UnitAddress(), kPanelLockSelector, bytes.toStdString()));
    m_checkCount = 0;
    m_unlockResult = kNoAnswer;
    m_tmCmd.stop();
    m_tmCheck.start();
    return std::nullopt;
}

void LPanelUnlock::OnReply(const LCmd &cmd)
{
    // Only an answer echoing the panel-lock selector counts. Its second byte is the result: 0
    // wrong, 1 accepted.
    if (cmd.code == fx4::code::PassSubmit && cmd.data.size() >= 2 && cmd.data[0] == kPanelLockSelector)
        m_unlockResult = cmd.data[1];
}

void LPanelUnlock::OnCheck()
{
    ++m_checkCount;
    // A result of 1 does not finish here; the follow-up timer finishes one tick later.
    switch (m_unlockResult) {
    case 0:
        m_ctx.Finish(Failed(Kind(), fx4::Failure::WrongPassword));
        break;
    case 1:
        m_tmCmd.start();
        break;
    case kNoAnswer:
        if (m_checkCount > kMaxChecks) {
            m_ctx.Finish(Failed(Kind(), fx4::Failure::NoAnswer));
            m_ctx.EndSession();  // as if the user had given up
        } else {
            m_tmCheck.start();
        }
        break;
    default:
        // An answer of no known meaning: nothing more happens; another password may follow.
        m_ctx.Finish(Failed(Kind(), fx4::Failure::Unexpected));
        break;
    }
}

void LPanelUnlock::Stop()
{
    // Stopping both timers means no pending check or follow-up request can fire after an abort.
    m_tmCheck.stop();
    m_tmCmd.stop();
}

fx4::ChainOutcome LPanelUnlock::Abort(fx4::Interruption why)
{
    Stop();
    fx4::ChainOutcome o;
    o.chain = Kind();
    o.end = fx4::ChainEnd::Interrupted;
    o.interruption = why;
    return o;
}
