// Serial link with frame assembly, a merging send queue (one frame outstanding) and keep-alive.
#pragma once

#include "lcomm.h"
#include "lframedlink.h"

namespace fx4::serial {
using fx4::link::kKeepAliveInterval;
inline constexpr int kKeepAliveReplyTimeout = 2000;  // ms, set before each keep-alive
using fx4::link::kKeepAliveAddress;
}  // namespace fx4::serial

// The serial link the editor uses: the queue, merge rule, assembly and keep-alive of
// LFramedLink over a serial port.
class LCommProc : public LFramedLink<LComm> {
    Q_OBJECT
public:
    explicit LCommProc(QObject *parent = nullptr);
    ~LCommProc() override;

    using LComm::Open;
    bool Open(const QString &device, int baud = 9600, int byteSize = 8,
              int parity = fx4::serial::NoParity, int stopBits = fx4::serial::OneStopBit) override;
};
