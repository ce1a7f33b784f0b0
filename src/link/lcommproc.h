// Serial link with frame assembly, a merging send queue (one frame outstanding) and keep-alive.
#pragma once

#include "lcomm.h"
#include "lframeassembler.h"

#include <QByteArray>

#include <cstddef>
#include <deque>
#include <optional>

class QTimer;

namespace fx4::serial {
inline constexpr int kKeepAliveInterval = 2000;     // ms without a Send before a keep-alive
inline constexpr int kKeepAliveReplyTimeout = 2000;  // ms, set before each keep-alive
inline constexpr uint8_t kKeepAliveAddress = 1;
}  // namespace fx4::serial

// Stop-and-wait frame link: at most one frame outstanding; further frames wait in a queue until
// any complete frame arrives. A frame sent with noMerge = false replaces the queued frame held
// in the merge slot when both set the same parameter (same command code and same target, see
// fx4::SetsSameParameter), so a slider drag leaves at most one waiting frame per run of equal
// changes, while a change to another channel with the same code is never lost. Each complete received frame is handed to the owner
// thread synchronously (frameReceived) before the next queued frame goes out.
class LCommProc : public LComm {
    Q_OBJECT
public:
    explicit LCommProc(QObject *parent = nullptr);
    ~LCommProc() override;

    using LComm::Open;
    bool Open(const QString &device, int baud = 9600, int byteSize = 8,
              int parity = fx4::serial::NoParity, int stopBits = fx4::serial::OneStopBit) override;
    void Close() override;

    void Send(const QByteArray &frame, bool noMerge) override;
    void WriteBytes(const uint8_t *bytes, int length) override;
    void WriteFrame(const QByteArray &frame) override;

    void SetKeepAlivePaused(bool paused) override;

    bool IsBusy() const;
    int QueueLength() const;
    int FramesWaiting() const override;
    bool IsKeepAlivePaused() const { return m_paused; }

protected:
    void OnByte(uint8_t byte) override;

private:
    void KeepAlive();
    void NextSend();  // I/O thread, after each complete received frame

    // Owner thread only.
    QTimer *m_keepAliveTimer = nullptr;
    bool m_paused = false;

    // Guarded by m_lock.
    bool m_busy = false;
    std::deque<QByteArray> m_queue;
    std::optional<std::size_t> m_mergeSlot;  // index into m_queue

    // I/O thread only.
    LFrameAssembler m_rx;
};
