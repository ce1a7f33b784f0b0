// The simulator's event loop: every unit's descriptors in one epoll set, one thread for all units,
// woken by an event or by the earliest moment some unit has work due.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <unordered_map>

class SimLoop {
public:
    using Clock = std::chrono::steady_clock;
    // Called with the epoll events (EPOLLIN, EPOLLOUT, EPOLLHUP, ...) of its descriptor.
    using Handler = std::function<void(uint32_t events)>;

    SimLoop();
    ~SimLoop();
    SimLoop(const SimLoop &) = delete;
    SimLoop &operator=(const SimLoop &) = delete;

    bool Ok() const { return m_epoll >= 0; }
    void Watch(int fd, uint32_t events, Handler handler);
    void Modify(int fd, uint32_t events);
    // Before the descriptor is closed; a handler may unwatch any descriptor, its own too.
    void Unwatch(int fd);

    // Waits for events until `until` (Clock::time_point::max(): no limit) and runs the handlers of
    // what happened. False when the wait itself failed.
    bool RunOnce(Clock::time_point until);

private:
    struct Entry {
        uint32_t generation;
        Handler handler;
    };
    int m_epoll = -1;
    uint32_t m_generation = 0;
    std::unordered_map<int, Entry> m_entries;
};
