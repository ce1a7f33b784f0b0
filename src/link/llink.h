// The link interface the session talks to: one frame transport (serial or TCP) to one unit.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// Window-message numbers of the system, kept for reference in logs and tests.
inline constexpr int WM_COMM_BYTE = 1359;
inline constexpr int WM_COMM_FRAME = 1360;
inline constexpr int WM_COMM_STATUS = 1361;

// Link status codes reported through statusReported().
namespace fx4::linkstatus {
inline constexpr int NoReply = 0;      // no reply after all resends and waits
inline constexpr int PortFailed = 1;   // waiting for a port event failed; the I/O thread has ended
inline constexpr int CloseTimeout = 5; // the I/O thread did not end within 5000 ms of a close request
inline constexpr int WaitFailed = 6;   // the wait itself failed; the I/O thread has ended
}  // namespace fx4::linkstatus

// A link lives on its owner's thread. frameReceived is emitted on that thread for every complete
// frame, in arrival order, while the link's I/O thread waits for the handler to return (the
// synchronous WM_COMM_FRAME). statusReported is posted (WM_COMM_STATUS) and may arrive after
// Close(); receivers must tolerate that.
class LLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LLink() override = default;

    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Queues or writes one frame; noMerge = false lets it replace a still-queued frame of the
    // same command code.
    virtual void Send(const QByteArray &frame, bool noMerge) = 0;
    virtual void SetReplyTimeout(int ms) = 0;
    virtual void SetRetries(int n) = 0;
    virtual void SetKeepAlivePaused(bool paused) = 0;
    // Frames handed to Send and not yet answered: the outstanding one and those still queued.
    virtual int FramesWaiting() const = 0;
    // Those frames themselves, the outstanding one first.
    virtual QList<QByteArray> WaitingFrames() const { return {}; }
    // Queues a frame whose reply may never come (a request the unit is free to ignore): when
    // unanswered after its resends it is given up with bestEffortUnanswered instead of a
    // status report, and the link goes on with the next frame.
    virtual void SendBestEffort(const QByteArray &frame) { Send(frame, true); }
    // Writes a last frame now (the release at the end of a session): frames still queued are
    // dropped and a frame the unit has not answered is given up, so that this one goes out
    // even when the unit stopped answering.
    virtual void SendFinal(const QByteArray &frame) { Send(frame, true); }
    // Why the link's device failed (after a status 1 report, or a failed open); empty if unknown.
    virtual QString ErrorText() const { return {}; }

signals:
    void frameReceived(const QByteArray &frame);
    // Posted: these bytes were handed to the device (a frame, a resend, a keep-alive). Writes of
    // a link being closed are delivered by Close() itself.
    void frameWritten(const QByteArray &frame);
    void statusReported(int code);
    // Posted like statusReported: true when the outstanding frame has gone one whole reply
    // time-out without an answer, false when a frame arrives after such a report.
    void answerOverdue(bool overdue);
    // Posted: the device now carries bytes to the peer at this address (a TCP link once connected).
    void connected(const QString &peer);
    // Posted: a frame sent with SendBestEffort went unanswered and was given up.
    void bestEffortUnanswered(quint8 code);
};
