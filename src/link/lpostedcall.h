// A function call posted to another thread's object as an event, with the hand-over visible to ThreadSanitizer.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include <functional>

#if defined(__SANITIZE_THREAD__)
#define FX4_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define FX4_TSAN 1
#endif
#endif

#ifdef FX4_TSAN
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#endif

// Qt's event queue synchronises through primitives ThreadSanitizer cannot see, so the call
// marks the hand-over itself: released by the posting thread, acquired by whichever thread
// runs or deletes the event. The receiver's event() passes events to Dispatch().
class LPostedCall : public QEvent {
public:
    static void Post(QObject *target, std::function<void()> fn)
    {
        auto *call = new LPostedCall(std::move(fn));
        Release(call);
        QCoreApplication::postEvent(target, call);
    }

    // Runs e if it is a posted call; returns whether it was one.
    static bool Dispatch(QEvent *e)
    {
        if (e->type() != CallType())
            return false;
        auto *call = static_cast<LPostedCall *>(e);
        Acquire(call);
        call->m_fn();
        return true;
    }

    ~LPostedCall() override { Acquire(this); }

private:
    explicit LPostedCall(std::function<void()> fn) : QEvent(CallType()), m_fn(std::move(fn)) {}

    static QEvent::Type CallType()
    {
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

#ifdef FX4_TSAN
    static void Acquire(void *p) { __tsan_acquire(p); }
    static void Release(void *p) { __tsan_release(p); }
#else
    static void Acquire(void *) {}
    static void Release(void *) {}
#endif

    std::function<void()> m_fn;
};
