// The panel lock: setting the lock password (the session ends 100 ms later) and unlocking a
// locked unit with the result checked every 100 ms, four times at most. Widget-free: the lock
// windows and the command-line tool drive it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class LUnitSession;

namespace fx4 {
inline constexpr char kMsgPasswordError[] = "Password Error!!";
inline constexpr char kMsgCheckTimeOut[] = "Check Time Out!";
inline constexpr char kDefaultLockPassword[] = "7593";
inline constexpr int kPasswordLength = 4;
// The four bytes sent for a typed password: exactly four printable ASCII characters, letters
// upper-cased. Empty when the text is not such a password.
QByteArray PasswordBytes(const QString &text);
}  // namespace fx4

class LPanelLock : public QObject {
    Q_OBJECT
public:
    static constexpr uint8_t kNoAnswer = 255;

    explicit LPanelLock(LUnitSession &session, QObject *parent = nullptr);

    // Sends the lock password and ends the session 100 ms later, answered or not.
    // False (nothing sent) for a password that is not four printable characters.
    bool SetLockPassword(const QString &password);
    // Sends the unlock password and starts checking for the unit's answer.
    bool SubmitPassword(const QString &password);
    // Gives up unlocking: the session ends, the unit stays locked.
    void CancelUnlock();
    // The unit's answer to a submitted password (0 wrong, 1 accepted).
    void OnResult(int result);
    // Stops the timers of a session that has ended.
    void Reset();

    int UnlockResult() const { return m_unlockResult; }
    int CheckCount() const { return m_checkCount; }
    bool Checking() const { return m_tmCheck.isActive() || m_tmCmd.isActive(); }

signals:
    // Accepted: the read-out goes on (code 34 sent).
    void unlockAccepted();
    // Wrong password: another try may follow.
    void unlockRefused();
    // No answer within four checks: the session has ended.
    void unlockTimedOut();
    // The lock password went out and the session has ended.
    void lockSet();

private:
    void OnCheck();

    LUnitSession &m_s;
    QTimer m_tmClose;
    QTimer m_tmCheck;
    QTimer m_tmCmd;
    int m_unlockResult = kNoAnswer;
    int m_checkCount = 0;
};
