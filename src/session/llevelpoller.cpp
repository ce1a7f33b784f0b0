// Level scale and the level poller.
#include "llevelpoller.h"

namespace fx4::level {

int Position(uint32_t value)
{
    int p = 0;
    while (p < int(kThresholds.size()) && kThresholds[std::size_t(p)] < value)
        ++p;
    return p;
}

Range PositionRange(int position)
{
    Range r;
    const int n = int(kThresholdDb.size());
    if (position > 0 && position <= n) {
        r.hasLow = true;
        r.lowDb = kThresholdDb[std::size_t(position - 1)];
    }
    if (position >= 0 && position < n) {
        r.hasHigh = true;
        r.highDb = kThresholdDb[std::size_t(position)];
    }
    return r;
}

}  // namespace fx4::level

LLevelPoller::LLevelPoller(QObject *parent) : QObject(parent)
{
    m_timer.setObjectName(QStringLiteral("tmLevel"));
    m_timer.setInterval(fx4::level::kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &LLevelPoller::Tick);
}

void LLevelPoller::Start()
{
    m_unanswered = 0;
    m_gaveUp = false;
    m_timer.start();
    emit started();
}

void LLevelPoller::Stop()
{
    m_timer.stop();
}

void LLevelPoller::OnLevelsReceived()
{
    m_unanswered = 0;
}

void LLevelPoller::Tick()
{
    if (!m_timer.isActive())
        return;
    if (!m_address || m_address() == 0)
        return;
    // Off line or busy with a transfer: skip this tick. Requests sent before the pause may have
    // been dropped with the link's queue, so the count starts again afterwards.
    if (!m_canPoll || !m_canPoll()) {
        m_unanswered = 0;
        return;
    }
    if (m_unanswered >= fx4::level::kMaxUnanswered) {
        GiveUp();
        return;
    }
    // Other frames (or the last request) still on the way: wait for the next tick.
    if (m_busy && m_busy())
        return;
    ++m_unanswered;
    if (m_send)
        m_send();
}

void LLevelPoller::GiveUp()
{
    m_timer.stop();
    m_gaveUp = true;
    emit gaveUp();
}
