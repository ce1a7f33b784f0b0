// The waits of a unit's coroutine: conditions checked on a poke and on a shared tick.
#include "unittask.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace fx4ctl {

namespace {

constexpr int kTickMs = 20;  // how soon a signal or a time-out is noticed

// Every Waits with a pending condition; one timer ticks them all, however many units run.
std::vector<Waits *> &Ticked()
{
    static std::vector<Waits *> waits;
    return waits;
}

QTimer &Ticker()
{
    static QTimer *timer = [] {
        auto *t = new QTimer(QCoreApplication::instance());
        t->setInterval(kTickMs);
        QObject::connect(t, &QTimer::timeout, [] {
            // Check resumes nothing here (it posts the resumptions), so no Waits goes away
            // while the copy is walked.
            const std::vector<Waits *> now = Ticked();
            for (Waits *w : now)
                w->Check();
        });
        return t;
    }();
    return *timer;
}

void Register(Waits *w)
{
    auto &all = Ticked();
    if (std::find(all.begin(), all.end(), w) == all.end())
        all.push_back(w);
    if (!Ticker().isActive())
        Ticker().start();
}

void Unregister(Waits *w)
{
    auto &all = Ticked();
    all.erase(std::remove(all.begin(), all.end(), w), all.end());
    if (all.empty() && QCoreApplication::instance())
        Ticker().stop();
}

}  // namespace

Waits::Waits() = default;

Waits::~Waits()
{
    Unregister(this);
}

void Waits::Poke()
{
    if (m_checkPosted || m_pending.empty())
        return;
    m_checkPosted = true;
    QMetaObject::invokeMethod(
        &m_context,
        [this] {
            m_checkPosted = false;
            Check();
        },
        Qt::QueuedConnection);
}

void Waits::Add(std::function<bool()> condition, std::coroutine_handle<> handle)
{
    m_pending.push_back(Pending{std::move(condition), handle});
    Register(this);
}

void Waits::Check()
{
    for (std::size_t i = 0; i < m_pending.size();) {
        if (!m_pending[i].condition()) {
            ++i;
            continue;
        }
        const std::coroutine_handle<> h = m_pending[i].handle;
        m_pending.erase(m_pending.begin() + std::ptrdiff_t(i));
        // Resumed from the event loop, so that what the coroutine does next (close a session,
        // start another) never runs inside a handler of the session that woke it.
        QMetaObject::invokeMethod(&m_context, [h] { h.resume(); }, Qt::QueuedConnection);
    }
    if (m_pending.empty())
        Unregister(this);
}

void Sleep::await_suspend(std::coroutine_handle<> h) const
{
    QTimer::singleShot(ms, [h] { h.resume(); });
}

}  // namespace fx4ctl
