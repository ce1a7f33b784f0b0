// Serial link base: the port in its own I/O thread, the single send buffer with resend on time-out.
#pragma once

#include "llink.h"
#include "lpostedcall.h"

#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class LCommWorker;
struct LCommIo;
namespace fx4::serial { struct PortSettings; }

namespace fx4::serial {

// Serial settings as the editor passes them (the platform's own numbering).
inline constexpr int NoParity = 0;
inline constexpr int OddParity = 1;
inline constexpr int EvenParity = 2;
inline constexpr int MarkParity = 3;
inline constexpr int SpaceParity = 4;
inline constexpr int OneStopBit = 0;
inline constexpr int OneAndHalfStopBits = 1;
inline constexpr int TwoStopBits = 2;

inline constexpr int kMinPort = 1;
inline constexpr int kMaxPort = 98;
inline constexpr int kMinBaud = 1200;
inline constexpr int kMaxBaud = 128000;

inline constexpr int kSendBufferSize = 1024;
inline constexpr int kDefaultReplyTimeout = 800;  // ms
inline constexpr int kDefaultRetries = 2;
inline constexpr int kCloseWait = 5000;  // ms the I/O thread is given to end on Close

inline bool IsValidPortNumber(int port) { return port >= kMinPort && port <= kMaxPort; }
inline bool IsValidBaud(int baud) { return baud >= kMinBaud && baud <= kMaxBaud; }

// Device name of a numbered port: "COM1".."COM9", and "\\.\COM10" upward (the form Windows
// needs for two-digit ports). Empty for a number outside 1..98.
QString PortName(int portNumber);

}  // namespace fx4::serial

// Owns one serial port, opened in and served by a private I/O thread. The thread waits for port
// events or a send request for replyTimeout ms at a time; on time-out it resends the send
// buffer up to `retries` times, then waits four more time-outs and reports status 0.
// Frames and bytes are handed to the owner thread (the thread this object lives in); all public
// functions are for the owner thread.
class LComm : public LLink {
    Q_OBJECT
public:
    explicit LComm(QObject *parent = nullptr);
    ~LComm() override;

    // Numbered port (1..98, "COM%d" naming) and baud 1200..128000; byte size 5..8, parity and
    // stop bits in the fx4::serial numbering. Fails when already open.
    virtual bool Open(int portNumber, int baud, int byteSize, int parity, int stopBits);
    // A device path (/dev/ttyUSB0, a pseudo-terminal, a symbolic link) with the same checks.
    virtual bool Open(const QString &device, int baud = 9600, int byteSize = 8,
                      int parity = fx4::serial::NoParity, int stopBits = fx4::serial::OneStopBit);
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

signals:
    // One received byte, posted to the owner thread (base-class OnByte only).
    void byteReceived(quint8 byte);

protected:
    bool event(QEvent *e) override;

    // Called on the I/O thread for each received byte; this class posts it as byteReceived.
    virtual void OnByte(uint8_t byte);
    // Posts statusReported to the owner thread. Reports not yet delivered when Close() is
    // called are dropped.
    virtual void OnStatus(int code);

    // I/O thread: hands one frame to the owner thread as frameReceived and waits until the
    // handler has returned, or until Close() asks the thread to stop (a hand-over not yet run
    // then is dropped). No lock is held meanwhile. The frame's bytes move to the owner thread,
    // which alone releases them.
    void DeliverFrame(QByteArray frame);
    // True once Close() has asked the I/O thread to end.
    bool IsStopping() const { return m_stopping.load(); }

    // I/O thread, after a complete frame has been received: the outstanding frame is answered,
    // so it is not written again at later time-outs and its resend and extra-wait counts end.
    // Caller holds m_lock. A following LoadSendBuffer starts the next frame as usual.
    void FrameAnsweredLocked();

    // Copies a frame into the send buffer (caller holds m_lock). False when it does not fit.
    bool LoadSendBuffer(const uint8_t *bytes, int length);
    // Tells the I/O thread the send buffer holds a new frame; repeated signals before the
    // thread runs collapse into one, as with an auto-reset event.
    void SignalSend();

    // Guards the send buffer (and, in derived classes, their send state).
    mutable std::mutex m_lock;

private:
    friend class LCommWorker;

    void PostByte(uint8_t byte);
    void PostOverdue(bool overdue);  // I/O thread
    void RunIo(LCommIo *io, const fx4::serial::PortSettings &settings);

    std::array<uint8_t, fx4::serial::kSendBufferSize> m_sendBuffer{};  // byte 0 = 0: nothing to resend
    int m_sendLength = 0;
    std::atomic<int> m_replyTimeout{fx4::serial::kDefaultReplyTimeout};
    std::atomic<int> m_retries{fx4::serial::kDefaultRetries};

    std::atomic<bool> m_isOpen{false};
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_sendSignalled{false};
    std::unique_ptr<LCommIo> m_io;           // owner thread
    std::mutex m_workerMutex;                // guards m_worker, set and cleared by the I/O thread
    LCommWorker *m_worker = nullptr;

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
