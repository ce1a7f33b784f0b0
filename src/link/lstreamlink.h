// Frame transport core shared by the serial and the TCP link: the device in its own I/O thread,
// the single send buffer with resend on time-out, status reports and the frame hand-over.
#pragma once

#include "llink.h"
#include "lpostedcall.h"

#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QIODevice;
class LStreamWorker;
struct LStreamIo;

namespace fx4::link {
inline constexpr int kSendBufferSize = 1024;
inline constexpr int kDefaultReplyTimeout = 800;  // ms
inline constexpr int kDefaultRetries = 2;
inline constexpr int kCloseWait = 5000;  // ms the I/O thread is given to end on Close
// A best-effort frame (see SendBestEffort) waits at most this long per time-out.
inline constexpr int kBestEffortReplyTimeout = 300;  // ms
}  // namespace fx4::link

// The byte device a link runs over. Created by the owner thread, then used only on the link's
// I/O thread, where Start() creates the device (a serial port, a TCP socket).
class LLinkEndpoint {
public:
    struct Hooks {
        std::function<void(const QString &peer)> ready;  // the device now carries bytes
        std::function<void(const QString &text)> failed;  // the device failed or the peer left
    };
    virtual ~LLinkEndpoint() = default;
    // Creates and opens the device as a child of parent. Returns nullptr with *error set when it
    // cannot be opened at all. ready may be called from inside Start (a port is ready at once)
    // or later (a socket is ready once connected).
    virtual QIODevice *Start(QObject *parent, const Hooks &hooks, QString *error) = 0;
    // Hands bytes just written to the operating system now rather than on the next loop turn.
    virtual void Flush(QIODevice *device) = 0;
    // Before the device is deleted: drop unsent and unread bytes and close it.
    virtual void Stop(QIODevice *device) = 0;
};

// Runs one device in a private I/O thread. The thread waits for bytes or a send request for
// replyTimeout ms at a time; on time-out it resends the send buffer up to `retries` times, then
// waits four more time-outs and reports status 0. Frames and bytes are handed to the owner
// thread (the thread this object lives in); all public functions are for the owner thread.
class LStreamLink : public LLink {
    Q_OBJECT
public:
    explicit LStreamLink(QObject *parent = nullptr);
    ~LStreamLink() override;

    void Close() override;
    bool IsOpen() const override { return m_isOpen.load(); }

    // Loads the send buffer and asks the I/O thread to write it (no queue at this level).
    virtual void WriteBytes(const uint8_t *bytes, int length);
    virtual void WriteFrame(const QByteArray &frame);
    void Send(const QByteArray &frame, bool noMerge) override;

    void SetReplyTimeout(int ms) override { m_replyTimeout.store(ms); }
    void SetRetries(int n) override { m_retries.store(n); }
    void SetKeepAlivePaused(bool) override {}
    int FramesWaiting() const override;
    int ReplyTimeout() const { return m_replyTimeout.load(); }
    int Retries() const { return m_retries.load(); }
    QString ErrorText() const override;

signals:
    // One received byte, posted to the owner thread (base-class OnByte only).
    void byteReceived(quint8 byte);

protected:
    bool event(QEvent *e) override;

    // Starts the I/O thread on this endpoint and waits until it has opened the device (or
    // failed to). Fails when the link is already open.
    bool OpenEndpoint(std::unique_ptr<LLinkEndpoint> endpoint);

    // Called on the I/O thread for each received byte; this class posts it as byteReceived.
    virtual void OnByte(uint8_t byte);
    // Posts statusReported to the owner thread. Reports not yet delivered when Close() is
    // called are dropped.
    virtual void OnStatus(int code);
    // I/O thread, caller holds m_lock: a best-effort frame went unanswered after its resends
    // and has been given up; a queue moves on to its next frame here.
    virtual void OnFrameGivenUpLocked() {}

    // I/O thread: hands one frame to the owner thread as frameReceived and waits until the
    // handler has returned, or until Close() asks the thread to stop (a hand-over not yet run
    // then is dropped). No lock is held meanwhile. The frame's bytes move to the owner thread,
    // which alone releases them.
    void DeliverFrame(QByteArray frame);
    // I/O thread: gives up on the device (the peer talks nonsense): the thread ends with
    // status 1 and this text.
    void FailFromIo(const QString &text);
    // Owner thread: passes bytes to OnByte on the I/O thread, in order, as if the device had
    // received them. Dropped when the link is not open.
    void FeedBytes(const QByteArray &bytes);
    // True once Close() has asked the I/O thread to end.
    bool IsStopping() const { return m_stopping.load(); }
    // Runs fn on the owner thread unless the link is closed (or reopened) first.
    void PostToOwner(std::function<void()> fn);

    // I/O thread, after a complete frame has been received: the outstanding frame is answered,
    // so it is not written again at later time-outs and its resend and extra-wait counts end.
    // Caller holds m_lock. A following LoadSendBuffer starts the next frame as usual.
    void FrameAnsweredLocked();

    // Copies a frame into the send buffer (caller holds m_lock). False when it does not fit.
    // A best-effort frame is given up quietly when unanswered instead of reporting status 0.
    bool LoadSendBuffer(const uint8_t *bytes, int length, bool bestEffort = false);
    // Tells the I/O thread the send buffer holds a new frame; repeated signals before the
    // thread runs collapse into one, as with an auto-reset event.
    void SignalSend();
    // Gives up the outstanding frame (no resend, no report of a missing answer) and has the I/O
    // thread write this frame at once, outside the send buffer: a late answer to the frame given
    // up cannot cancel it, and none is awaited for it.
    void WriteFinal(const QByteArray &frame);

    // Guards the send buffer (and, in derived classes, their send state).
    mutable std::mutex m_lock;

private:
    friend class LStreamWorker;

    void PostByte(uint8_t byte);
    // I/O thread: these bytes were just written; the owner hears of it from DrainWritten.
    void NoteWritten(const QByteArray &bytes);
    // Owner thread: frameWritten for every write noted so far, in order.
    void DrainWritten();
    void PostOverdue(bool overdue);  // I/O thread
    void SetErrorText(const QString &text);
    void RunIo(LStreamIo *io, LLinkEndpoint *endpoint);

    std::array<uint8_t, fx4::link::kSendBufferSize> m_sendBuffer{};  // byte 0 = 0: nothing to resend
    int m_sendLength = 0;
    std::atomic<bool> m_sendBestEffort{false};  // written under m_lock; the wait reads it without
    std::atomic<int> m_replyTimeout{fx4::link::kDefaultReplyTimeout};
    std::atomic<int> m_retries{fx4::link::kDefaultRetries};

    std::atomic<bool> m_isOpen{false};
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_sendSignalled{false};
    std::unique_ptr<LStreamIo> m_io;         // owner thread
    std::mutex m_workerMutex;                // guards m_worker, set and cleared by the I/O thread
    LStreamWorker *m_worker = nullptr;

    std::mutex m_writtenMutex;
    std::vector<QByteArray> m_written;  // guarded by m_writtenMutex

    mutable std::mutex m_errorMutex;
    QString m_errorText;

    // Calls posted by the I/O thread to run on the owner thread; emptied by Close().
    LCallQueue m_ownerCalls;
    // Owner-thread generation: bumped by Open and Close so that a hand-over whose handler
    // outlives a Close() (or a Close() and a new Open()) does not count for the new thread.
    // m_postEpoch is the I/O thread's copy.
    quint64 m_epoch = 0;
    std::atomic<quint64> m_postEpoch{0};

    // Synchronous frame hand-over between the I/O thread and the owner thread.
    std::mutex m_deliveryMutex;
    std::condition_variable m_deliveryDone;
    QByteArray m_deliveryFrame;
    quint64 m_deliveryPosted = 0;
    quint64 m_deliveryHandled = 0;
};
