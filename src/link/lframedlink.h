// Frame assembly, the merging send queue and keep-alive, shared by the serial and the TCP link.
#pragma once

#include "codes.h"
#include "commands.h"
#include "lcmd.h"
#include "lframeassembler.h"
#include "lstreamlink.h"

#include <QByteArray>
#include <QTimer>

#include <cstddef>
#include <deque>
#include <optional>
#include <span>

namespace fx4::link {
inline constexpr int kKeepAliveInterval = 2000;  // ms without a Send before a keep-alive
inline constexpr uint8_t kKeepAliveAddress = 1;

// A queued frame may be replaced only by one that sets the same parameter (same code and target).
inline bool SameParameter(const QByteArray &queued, const QByteArray &frame)
{
    const auto bytes = [](const QByteArray &f) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(f.constData()), std::size_t(f.size()));
    };
    return fx4::SetsSameParameter(bytes(queued), bytes(frame));
}
}  // namespace fx4::link

// Stop-and-wait frame link over any link core (Base is LComm or LNet): at most one frame
// outstanding; further frames wait in a queue until any complete frame arrives. A frame sent
// with noMerge = false replaces the queued frame held in the merge slot when both set the same
// parameter (same command code and same target, see fx4::SetsSameParameter), so a slider drag
// leaves at most one waiting frame per run of equal changes, while a change to another channel
// with the same code is never lost. Each complete received frame is handed to the owner thread
// synchronously (frameReceived) before the next queued frame goes out. The derived link class
// calls BeginOpen() before opening its device and OpenFailed() when that fails.
template <class Base>
class LFramedLink : public Base {
public:
    LFramedLink(QObject *parent, int keepAliveReplyTimeout)
        : Base(parent), m_keepAliveReplyTimeout(keepAliveReplyTimeout)
    {
    }
    ~LFramedLink() override { LFramedLink::Close(); }

    void Close() override
    {
        if (m_keepAliveTimer)
            m_keepAliveTimer->stop();
        Base::Close();
        std::lock_guard lock(this->m_lock);
        m_queue.clear();
        m_mergeSlot.reset();
        m_busy = false;
    }

    void Send(const QByteArray &frame, bool noMerge) override { Enqueue(frame, noMerge, false); }
    void SendBestEffort(const QByteArray &frame) override { Enqueue(frame, false, true); }
    void SendFinal(const QByteArray &frame) override
    {
        if (!this->IsOpen() || frame.isEmpty() || frame.size() > fx4::link::kSendBufferSize)
            return;
        m_paused = true;  // nothing of the link's own after the last frame
        {
            std::lock_guard lock(this->m_lock);
            m_queue.clear();
            m_mergeSlot.reset();
            m_busy = false;
        }
        this->WriteFinal(frame);
    }

    void WriteBytes(const uint8_t *bytes, int length) override
    {
        if (!bytes || length <= 0)
            return;
        Send(QByteArray(reinterpret_cast<const char *>(bytes), length), false);
    }
    void WriteFrame(const QByteArray &frame) override { Send(frame, false); }

    void SetKeepAlivePaused(bool paused) override { m_paused = paused; }

    bool IsBusy() const
    {
        std::lock_guard lock(this->m_lock);
        return m_busy;
    }
    int QueueLength() const
    {
        std::lock_guard lock(this->m_lock);
        return int(m_queue.size());
    }
    int FramesWaiting() const override
    {
        std::lock_guard lock(this->m_lock);
        return int(m_queue.size()) + (m_busy ? 1 : 0);
    }
    QList<QByteArray> WaitingFrames() const override
    {
        std::lock_guard lock(this->m_lock);
        QList<QByteArray> out;
        if (m_busy)
            out << m_current;
        for (const Queued &q : m_queue)
            out << q.frame;
        return out;
    }
    bool IsKeepAlivePaused() const { return m_paused; }

    // More than this many received bytes without a well-formed frame end the connection as
    // a peer that does not speak the protocol; 0 (the default) never does.
    void SetGarbageLimit(int bytes) { m_garbageLimit = bytes; }

protected:
    // Owner thread, before the device opens: an empty queue and a running keep-alive clock.
    bool BeginOpen()
    {
        if (this->IsOpen())
            return false;
        if (!m_keepAliveTimer) {
            m_keepAliveTimer = new QTimer(this);
            m_keepAliveTimer->setInterval(fx4::link::kKeepAliveInterval);
            m_keepAliveTimer->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_keepAliveTimer, &QTimer::timeout, this, [this] { KeepAlive(); });
        }
        {
            std::lock_guard lock(this->m_lock);
            m_busy = false;
            m_queue.clear();
            m_mergeSlot.reset();
        }
        m_rx.Clear();  // the I/O thread is not running here
        m_sinceGoodFrame = 0;
        m_keepAliveTimer->start();
        return true;
    }
    void OpenFailed()
    {
        if (m_keepAliveTimer)
            m_keepAliveTimer->stop();
    }

    void OnByte(uint8_t byte) override
    {
        ++m_sinceGoodFrame;
        if (!m_rx.Feed(byte)) {
            CheckGarbage();
            return;
        }
        const auto f = m_rx.Frame();
        const std::size_t n = f.size();
        if (n >= fx4::kFrameOverhead && f[n - 3] == fx4::kDle && f[n - 2] == fx4::kEtx)
            m_sinceGoodFrame = 0;
        this->DeliverFrame(QByteArray(reinterpret_cast<const char *>(f.data()), qsizetype(n)));
        if (!this->IsStopping())
            NextSend();
        m_rx.Clear();
        CheckGarbage();
    }

    void OnFrameGivenUpLocked() override { StartNextLocked(); }

private:
    struct Queued {
        QByteArray frame;
        bool bestEffort = false;
    };

    void Enqueue(const QByteArray &frame, bool noMerge, bool bestEffort)
    {
        if (!this->IsOpen())
            return;
        // Frames are at most 263 bytes; anything empty or beyond the send buffer is refused
        // rather than truncated.
        if (frame.isEmpty() || frame.size() > fx4::link::kSendBufferSize)
            return;
        if (m_keepAliveTimer)
            m_keepAliveTimer->start();  // restart: keep-alives follow only 2000 ms without a Send

        std::lock_guard lock(this->m_lock);
        if (m_busy) {
            if (noMerge) {
                m_queue.push_back({frame, bestEffort});
            } else if (m_mergeSlot && fx4::link::SameParameter(m_queue[*m_mergeSlot].frame, frame)) {
                m_queue[*m_mergeSlot] = {frame, bestEffort};
            } else {
                m_queue.push_back({frame, bestEffort});
                m_mergeSlot = m_queue.size() - 1;
            }
            return;
        }
        m_busy = true;
        m_current = frame;
        this->LoadSendBuffer(reinterpret_cast<const uint8_t *>(frame.constData()), int(frame.size()), bestEffort);
        this->SignalSend();
    }

    // I/O thread, after each complete received frame.
    void NextSend()
    {
        std::lock_guard lock(this->m_lock);
        // Any complete frame answers the outstanding one: it is never written again.
        this->FrameAnsweredLocked();
        StartNextLocked();
    }

    void StartNextLocked()
    {
        if (m_queue.empty()) {
            m_busy = false;
            return;
        }
        const Queued &next = m_queue.front();
        m_current = next.frame;
        this->LoadSendBuffer(reinterpret_cast<const uint8_t *>(next.frame.constData()), int(next.frame.size()),
                             next.bestEffort);
        this->SignalSend();
        m_queue.pop_front();
        if (m_mergeSlot) {
            if (*m_mergeSlot == 0)
                m_mergeSlot.reset();
            else
                --*m_mergeSlot;
        }
    }

    void CheckGarbage()
    {
        if (m_garbageLimit > 0 && m_sinceGoodFrame > m_garbageLimit && !this->IsStopping()) {
            m_sinceGoodFrame = 0;
            this->FailFromIo(QStringLiteral("The unit sent data that is not in its protocol."));
        }
    }

    void KeepAlive()
    {
        {
            std::lock_guard lock(this->m_lock);
            if (m_busy || !m_queue.empty() || m_paused)
                return;
        }
        this->SetReplyTimeout(m_keepAliveReplyTimeout);
        const Bytes frame = BuildFrame(LCmd(fx4::link::kKeepAliveAddress, fx4::code::KeepAlive));
        Send(QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size())), false);
    }

    const int m_keepAliveReplyTimeout;

    // Owner thread only.
    QTimer *m_keepAliveTimer = nullptr;
    bool m_paused = false;

    // Guarded by m_lock.
    bool m_busy = false;
    QByteArray m_current;  // the outstanding frame while busy
    std::deque<Queued> m_queue;
    std::optional<std::size_t> m_mergeSlot;  // index into m_queue

    // I/O thread only (set while it is not running).
    LFrameAssembler m_rx;
    std::atomic<int> m_garbageLimit{0};
    int m_sinceGoodFrame = 0;
};
