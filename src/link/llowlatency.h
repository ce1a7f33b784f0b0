// Asks a serial port's driver for low latency, so that a USB serial adapter passes a short reply on
// at once instead of holding it for its latency timer (16 ms on common chips).
#pragma once

namespace fx4::serial {

enum class LowLatency {
    Granted,      // the driver took the request
    AlreadyOn,    // the port was in low-latency mode already
    Refused,      // the port has no such setting (a pseudo-terminal, a built-in UART) or said no
    Unsupported,  // not a platform where it can be asked for
};

// Reads the port's serial settings (TIOCGSERIAL), adds ASYNC_LOW_LATENCY and writes them back
// (TIOCSSERIAL). A port that refuses is left as it is; opening it goes on all the same.
LowLatency RequestLowLatency(int fd);

// The ioctl the request goes through. A test puts its own in place to see the requests made
// (nullptr puts the system's back); returns the one in place before.
using IoctlFunction = int (*)(int fd, unsigned long request, void *arg);
IoctlFunction SetIoctlFunction(IoctlFunction f);

}  // namespace fx4::serial
