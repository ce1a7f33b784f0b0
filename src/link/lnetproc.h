// Network link with frame assembly, a merging send queue (one frame outstanding) and keep-alive.
#pragma once

#include "lframedlink.h"
#include "lnet.h"

namespace fx4::net {
inline constexpr int kKeepAliveReplyTimeout = 5000;  // ms, set before each keep-alive
// A peer that sends this many bytes without one well-formed frame is not a unit.
inline constexpr int kGarbageLimit = 1024;
}  // namespace fx4::net

// The TCP link the editor uses: the same queue, merge rule, assembly and keep-alive as the
// serial LCommProc, over a TCP connection.
class LNetProc : public LFramedLink<LNet> {
    Q_OBJECT
public:
    explicit LNetProc(QObject *parent = nullptr);
    ~LNetProc() override;

    bool Open(const QString &host, quint16 port, int connectTimeoutMs = fx4::net::kConnectTimeout) override;
};
