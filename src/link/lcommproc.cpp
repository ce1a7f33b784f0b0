// Serial link frame assembly, merging send queue and keep-alive timer.
#include "lcommproc.h"

#include "codes.h"
#include "commands.h"
#include "lcmd.h"

#include <QTimer>

namespace {

// A queued frame may be replaced only by one that sets the same parameter (same code and target).
bool SameParameter(const QByteArray &queued, const QByteArray &frame)
{
    const auto bytes = [](const QByteArray &f) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(f.constData()), std::size_t(f.size()));
    };
    return fx4::SetsSameParameter(bytes(queued), bytes(frame));
}

}  // namespace

LCommProc::LCommProc(QObject *parent) : LComm(parent) {}

LCommProc::~LCommProc()
{
    LCommProc::Close();
}

bool LCommProc::Open(const QString &device, int baud, int byteSize, int parity, int stopBits)
{
    if (IsOpen())
        return false;
    if (!m_keepAliveTimer) {
        m_keepAliveTimer = new QTimer(this);
        m_keepAliveTimer->setInterval(fx4::serial::kKeepAliveInterval);
        m_keepAliveTimer->setTimerType(Qt::PreciseTimer);
        connect(m_keepAliveTimer, &QTimer::timeout, this, &LCommProc::KeepAlive);
    }
    {
        std::lock_guard lock(m_lock);
        m_busy = false;
        m_queue.clear();
        m_mergeSlot.reset();
    }
    m_rx.Clear();  // the I/O thread is not running here
    m_keepAliveTimer->start();
    if (!LComm::Open(device, baud, byteSize, parity, stopBits)) {
        m_keepAliveTimer->stop();
        return false;
    }
    return true;
}

void LCommProc::Close()
{
    if (m_keepAliveTimer)
        m_keepAliveTimer->stop();
    LComm::Close();
    std::lock_guard lock(m_lock);
    m_queue.clear();
    m_mergeSlot.reset();
    m_busy = false;
}

void LCommProc::Send(const QByteArray &frame, bool noMerge)
{
    if (!IsOpen())
        return;
    // Frames are at most 263 bytes; anything empty or beyond the send buffer is refused
    // rather than truncated.
    if (frame.isEmpty() || frame.size() > fx4::serial::kSendBufferSize)
        return;
    if (m_keepAliveTimer)
        m_keepAliveTimer->start();  // restart: keep-alives follow only 2000 ms without a Send

    std::lock_guard lock(m_lock);
    if (m_busy) {
        if (noMerge) {
            m_queue.push_back(frame);
        } else if (m_mergeSlot && SameParameter(m_queue[*m_mergeSlot], frame)) {
            m_queue[*m_mergeSlot] = frame;
        } else {
            m_queue.push_back(frame);
            m_mergeSlot = m_queue.size() - 1;
        }
        return;
    }
    m_busy = true;
    LoadSendBuffer(reinterpret_cast<const uint8_t *>(frame.constData()), int(frame.size()));
    SignalSend();
}

void LCommProc::WriteBytes(const uint8_t *bytes, int length)
{
    if (!bytes || length <= 0)
        return;
    Send(QByteArray(reinterpret_cast<const char *>(bytes), length), false);
}

void LCommProc::WriteFrame(const QByteArray &frame)
{
    Send(frame, false);
}

void LCommProc::SetKeepAlivePaused(bool paused)
{
    m_paused = paused;
}

bool LCommProc::IsBusy() const
{
    std::lock_guard lock(m_lock);
    return m_busy;
}

int LCommProc::QueueLength() const
{
    std::lock_guard lock(m_lock);
    return int(m_queue.size());
}

int LCommProc::FramesWaiting() const
{
    std::lock_guard lock(m_lock);
    return int(m_queue.size()) + (m_busy ? 1 : 0);
}

void LCommProc::OnByte(uint8_t byte)
{
    if (!m_rx.Feed(byte))
        return;
    const auto f = m_rx.Frame();
    DeliverFrame(QByteArray(reinterpret_cast<const char *>(f.data()), qsizetype(f.size())));
    if (!IsStopping())
        NextSend();
    m_rx.Clear();
}

void LCommProc::NextSend()
{
    std::lock_guard lock(m_lock);
    // Any complete frame answers the outstanding one: it is never written again.
    FrameAnsweredLocked();
    if (m_queue.empty()) {
        m_busy = false;
        return;
    }
    const QByteArray &next = m_queue.front();
    LoadSendBuffer(reinterpret_cast<const uint8_t *>(next.constData()), int(next.size()));
    SignalSend();
    m_queue.pop_front();
    if (m_mergeSlot) {
        if (*m_mergeSlot == 0)
            m_mergeSlot.reset();
        else
            --*m_mergeSlot;
    }
}

void LCommProc::KeepAlive()
{
    {
        std::lock_guard lock(m_lock);
        if (m_busy || !m_queue.empty() || m_paused)
            return;
    }
    SetReplyTimeout(fx4::serial::kKeepAliveReplyTimeout);
    const Bytes frame = BuildFrame(LCmd(fx4::serial::kKeepAliveAddress, fx4::code::KeepAlive));
    Send(QByteArray(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size())), false);
}
