// Low latency on a serial port: TIOCGSERIAL, ASYNC_LOW_LATENCY, TIOCSSERIAL (Linux only).
#include "llowlatency.h"

#include <atomic>

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace fx4::serial {

namespace {

// The default call; on a platform other than Linux it returns -1, so every request counts as
// failed.
int SystemIoctl(int fd, unsigned long request, void *arg)
{
#ifdef __linux__
    return ::ioctl(fd, request, arg);
#else
    (void)fd, (void)request, (void)arg;
    return -1;
#endif
}

std::atomic<IoctlFunction> g_ioctl{&SystemIoctl};

}  // namespace

IoctlFunction SetIoctlFunction(IoctlFunction f)
{
    // A null function puts SystemIoctl back, so g_ioctl never holds a null pointer.
    return g_ioctl.exchange(f ? f : &SystemIoctl);
}

LowLatency RequestLowLatency(int fd)
{
#ifdef __linux__
    const IoctlFunction call = g_ioctl.load();
    serial_struct s{};
    // A negative descriptor or a failed settings read gives Refused, and nothing is written.
    if (fd < 0 || call(fd, TIOCGSERIAL, &s) != 0)
        return LowLatency::Refused;
    if (s.flags & ASYNC_LOW_LATENCY)
        return LowLatency::AlreadyOn;
    // Only this flag changes; the other settings just read are written back as they were.
    s.flags |= ASYNC_LOW_LATENCY;
    return call(fd, TIOCSSERIAL, &s) == 0 ? LowLatency::Granted : LowLatency::Refused;
#else
    (void)fd;
    return LowLatency::Unsupported;
#endif
}

}  // namespace fx4::serial
