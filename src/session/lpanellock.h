// The panel lock: setting the lock password (the session ends 100 ms later) and unlocking a
// locked unit with the result checked every 100 ms, four times at most. Widget-free: the lock
// windows and the command-line tool drive them through the session.
#pragma once

#include "lchain.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

namespace fx4 {
inline constexpr char kMsgPasswordError[] = "Password Error!!";
inline constexpr char kMsgCheckTimeOut[] = "Check Time Out!";
inline constexpr int kPasswordLength = 4;
// The four bytes sent for a typed password: exactly four printable ASCII characters, letters
// upper-cased. Empty when the text is not such a password.
QByteArray PasswordBytes(const QString &text);
}  // namespace fx4

// Sets the lock password. The session ends 100 ms after the password went out; the outcome is
// done only when the unit acknowledged it. An acknowledgement is awaited up to ackWaitMs (at
// least the 100 ms), then the lock has failed and the session ends all the same.
class LPanelLock : public LChain {
public:
    static constexpr int kCloseMs = 100;

    explicit LPanelLock(LChainContext &context);
    fx4::ChainKind Kind() const override { return fx4::ChainKind::Lock; }
    void SetAckWait(int ms) { m_ackWaitMs = ms; }

    std::optional<fx4::ChainOutcome> Start(const QString &password);
    void OnAck() override;
    fx4::ChainOutcome Abort(fx4::Interruption why) override;

private:
    void End(bool acknowledged);

    QTimer m_tmClose;
    QTimer m_tmGiveUp;
    int m_ackWaitMs = kCloseMs;
    bool m_acknowledged = false;
    bool m_closeDue = false;
};

// Gives the unlock password: the unit's answer is checked every 100 ms. Accepted: 100 ms later
// the list request lets the read-out go on and the chain is done. Wrong: failed (another try
// may follow). No answer within four checks: failed, and the session ends.
class LPanelUnlock : public LChain {
public:
    static constexpr uint8_t kNoAnswer = 255;

    explicit LPanelUnlock(LChainContext &context);
    fx4::ChainKind Kind() const override { return fx4::ChainKind::Unlock; }

    std::optional<fx4::ChainOutcome> Start(const QString &password);
    // The password result (reply 45).
    void OnReply(const LCmd &cmd) override;
    fx4::ChainOutcome Abort(fx4::Interruption why) override;

    int UnlockResult() const { return m_unlockResult; }
    int CheckCount() const { return m_checkCount; }
    bool Checking() const { return m_tmCheck.isActive() || m_tmCmd.isActive(); }

private:
    void OnCheck();
    void Stop();

    QTimer m_tmCheck;
    QTimer m_tmCmd;
    int m_unlockResult = kNoAnswer;
    int m_checkCount = 0;
};
