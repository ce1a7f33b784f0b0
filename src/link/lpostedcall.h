// Function calls posted to an object on another thread through a mutex-guarded mailbox.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// Each call is handed over through a std::mutex, so the hand-over (and everything the posting
// thread wrote before it) is ordered for the receiving thread and for ThreadSanitizer alike;
// the posted event only wakes the receiver and carries nothing. One wake event is posted per
// call, so calls run in order, one per event, also inside nested event loops. Clear() drops
// every call not yet run. The receiver's event() passes events to Dispatch().
class LCallQueue {
    struct State {
        std::mutex mutex;
        std::deque<std::function<void()>> calls;
    };

    // The wake event shares the queue's state, so that a wake deleted unrun (its receiver was
    // destroyed first) still passes through the mutex its poster released.
    class Wake : public QEvent {
    public:
        explicit Wake(std::shared_ptr<State> state) : QEvent(WakeType()), m_state(std::move(state)) {}
        ~Wake() override { std::lock_guard lock(m_state->mutex); }

    private:
        std::shared_ptr<State> m_state;
    };

public:
    LCallQueue() = default;
    LCallQueue(const LCallQueue &) = delete;
    LCallQueue &operator=(const LCallQueue &) = delete;

    // Any thread. target must own this queue and stay alive for the duration of the call.
    void Post(QObject *target, std::function<void()> fn)
    {
        QEvent *wake = nullptr;
        {
            std::lock_guard lock(m_state->mutex);
            m_state->calls.push_back(std::move(fn));
            wake = new Wake(m_state);  // created under the lock: Dispatch reads it under the lock
        }
        QCoreApplication::postEvent(target, wake);
    }

    // Receiver's thread: runs the next call if e is a wake event; returns whether it was one.
    // The call may destroy the receiver (and this queue).
    bool Dispatch(QEvent *e)
    {
        std::function<void()> fn;
        {
            std::lock_guard lock(m_state->mutex);
            if (e->type() != WakeType())
                return false;
            if (m_state->calls.empty())
                return true;  // dropped by Clear()
            fn = std::move(m_state->calls.front());
            m_state->calls.pop_front();
        }
        fn();
        return true;
    }

    // Drops the calls not yet run; their wake events find nothing.
    void Clear()
    {
        std::deque<std::function<void()>> dropped;  // destroyed after the lock is released
        {
            std::lock_guard lock(m_state->mutex);
            dropped.swap(m_state->calls);
        }
    }

    // Number of calls posted and not yet run or dropped.
    int Pending() const
    {
        std::lock_guard lock(m_state->mutex);
        return int(m_state->calls.size());
    }

private:
    static QEvent::Type WakeType()
    {
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};
