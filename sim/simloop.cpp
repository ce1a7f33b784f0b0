// The simulator's event loop: epoll for the descriptors, a nanosecond wait for the line timing.
#include "simloop.h"

#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

namespace {

// The event's payload: the descriptor and the generation it was watched under, so that an event
// of a descriptor closed (and perhaps reused) by an earlier handler of the same batch is dropped.
uint64_t Pack(int fd, uint32_t generation)
{
    return (uint64_t(generation) << 32) | uint32_t(fd);
}

}  // namespace

SimLoop::SimLoop() : m_epoll(epoll_create1(EPOLL_CLOEXEC)) {}

SimLoop::~SimLoop()
{
    if (m_epoll >= 0)
        close(m_epoll);
}

void SimLoop::Watch(int fd, uint32_t events, Handler handler)
{
    const uint32_t generation = ++m_generation;
    m_entries[fd] = Entry{generation, std::move(handler)};
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = Pack(fd, generation);
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) != 0 && errno == EEXIST)
        epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &ev);
}

void SimLoop::Modify(int fd, uint32_t events)
{
    const auto it = m_entries.find(fd);
    if (it == m_entries.end())
        return;
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = Pack(fd, it->second.generation);
    epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &ev);
}

void SimLoop::Unwatch(int fd)
{
    if (m_entries.erase(fd) > 0)
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
}

bool SimLoop::RunOnce(Clock::time_point until)
{
    // epoll_wait counts in milliseconds, too coarse for a byte at 9600 baud (1.04 ms): the wait
    // itself is a ppoll on the epoll descriptor, which takes nanoseconds.
    timespec wait{};
    timespec *timeout = nullptr;
    if (until != Clock::time_point::max()) {
        const auto ns = std::max<int64_t>(
            0, std::chrono::duration_cast<std::chrono::nanoseconds>(until - Clock::now()).count());
        wait.tv_sec = ns / 1'000'000'000;
        wait.tv_nsec = ns % 1'000'000'000;
        timeout = &wait;
    }
    pollfd p{m_epoll, POLLIN, 0};
    const int ready = ppoll(&p, 1, timeout, nullptr);
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return true;
    epoll_event events[64];
    const int n = epoll_wait(m_epoll, events, 64, 0);
    if (n < 0)
        return errno == EINTR;
    for (int i = 0; i < n; ++i) {
        const int fd = int(uint32_t(events[i].data.u64));
        const uint32_t generation = uint32_t(events[i].data.u64 >> 32);
        const auto it = m_entries.find(fd);
        if (it == m_entries.end() || it->second.generation != generation)
            continue;
        // A copy: the handler may unwatch its own descriptor.
        const Handler handler = it->second.handler;
        handler(events[i].events);
    }
    return true;
}
