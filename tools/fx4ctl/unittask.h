// Work on a unit written as a coroutine on the event loop: each co_await suspends it until what
// it waits for has happened, so that the work on many units goes on side by side in one thread
// and a unit that is slow or silent holds up nobody else.
#pragma once

#include <QEventLoop>
#include <QObject>

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace fx4ctl {

// A coroutine that yields one value. It starts when it is awaited (by another coroutine) or
// started (by plain code, with a function called at its end), and it is destroyed with its Task.
template <typename T>
class Task {
public:
    struct promise_type {
        std::optional<T> value;
        std::coroutine_handle<> continuation;
        std::function<void()> onDone;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                promise_type &p = h.promise();
                if (p.continuation)
                    return p.continuation;
                if (p.onDone) {
                    auto done = std::move(p.onDone);
                    done();
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        template <typename U>
        void return_value(U &&v)
        {
            value.emplace(std::forward<U>(v));
        }
        void unhandled_exception() { std::terminate(); }
    };

    Task() = default;
    Task(Task &&other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task &operator=(Task &&other) noexcept
    {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task &) = delete;
    Task &operator=(const Task &) = delete;
    ~Task() { Reset(); }

    // Runs the coroutine up to its first wait; done() is called once it has ended.
    void Start(std::function<void()> done)
    {
        m_handle.promise().onDone = std::move(done);
        m_handle.resume();
    }
    bool Finished() const { return m_handle && m_handle.done(); }
    T &Result() { return *m_handle.promise().value; }

    // Awaiting a task runs it and resumes the awaiting coroutine at its end.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept
    {
        m_handle.promise().continuation = awaiting;
        return m_handle;
    }
    T await_resume() { return std::move(*m_handle.promise().value); }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    void Reset()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    std::coroutine_handle<promise_type> m_handle;
};

// Runs a task to its end on a local event loop (one unit on its own) and returns its value.
template <typename T>
T RunToEnd(Task<T> &task);

// The conditions one unit's coroutine waits for. A condition is checked when Poke() says that
// something may have changed (a frame, a signal of the session) and on a shared tick every
// 20 ms (a signal that arrived, a time-out); it is always checked from the event loop, never in
// the middle of a handler, so it may act (cancel a chain) when it finds its time has come.
class Waits {
public:
    Waits();
    ~Waits();
    Waits(const Waits &) = delete;
    Waits &operator=(const Waits &) = delete;

    // Something may have changed: the pending conditions are checked soon.
    void Poke();

    // co_await waits.Until(condition): suspends until condition() holds (not at all when it
    // holds already).
    struct Awaiter {
        Waits &waits;
        std::function<bool()> condition;
        bool await_ready() { return condition(); }
        void await_suspend(std::coroutine_handle<> h) { waits.Add(std::move(condition), h); }
        void await_resume() const noexcept {}
    };
    Awaiter Until(std::function<bool()> condition) { return Awaiter{*this, std::move(condition)}; }

    // Checks every pending condition now and resumes the coroutines whose condition holds.
    void Check();

private:
    struct Pending {
        std::function<bool()> condition;
        std::coroutine_handle<> handle;
    };
    void Add(std::function<bool()> condition, std::coroutine_handle<> handle);

    QObject m_context;  // posted checks and resumptions end with this object
    std::vector<Pending> m_pending;
    bool m_checkPosted = false;
};

// co_await Sleep(ms): resumes from the event loop after ms milliseconds.
struct Sleep {
    int ms;
    bool await_ready() const noexcept { return ms < 0; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// --- implementation of the template ------------------------------------------------------------

template <typename T>
T RunToEnd(Task<T> &task)
{
    QEventLoop loop;
    bool done = false;
    task.Start([&] {
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec();
    return task.Result();
}

}  // namespace fx4ctl
