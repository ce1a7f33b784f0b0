// Network link base: a TCP connection served by the shared link core (I/O thread, send buffer,
// resend, status reports), the twin of the serial LComm.
#pragma once

#include "lstreamlink.h"

#include <QString>

namespace fx4::net {
// TCP port of a unit behind a serial-to-Ethernet converter unless another is given; converters
// commonly serve their serial port on this "raw TCP" port.
inline constexpr quint16 kDefaultPort = 4001;
// UDP port a unit (or the simulator) announces itself to.
inline constexpr quint16 kAnnouncePort = 30303;
// How long a connection attempt may take before the host counts as unreachable.
inline constexpr int kConnectTimeout = 5000;  // ms

// Splits "HOST", "HOST:PORT", "V6ADDR" or "[V6ADDR]:PORT"; the port defaults to kDefaultPort.
// False for an empty host, a port outside 1..65535, a URL ("http://h:4001"), a host with
// further colons that is not an IPv6 address ("h:1:2") and characters no host name has.
bool ParseHostPort(const QString &text, QString *host, quint16 *port);
// The address as it is written back: "h:4001", "[::1]:4001".
QString HostPortText(const QString &host, quint16 port);
}  // namespace fx4::net

// Owns one TCP connection, made and served by the link's I/O thread. Open starts connecting
// and returns at once: the link is open while it connects, a frame sent meanwhile goes out
// once connected (connected() is posted then), and a connection that cannot be made, or that
// breaks, ends the I/O thread with status 1 and a clear ErrorText().
class LNet : public LStreamLink {
    Q_OBJECT
public:
    explicit LNet(QObject *parent = nullptr);
    ~LNet() override;

    // Fails for an empty host, port 0, or when already open.
    virtual bool Open(const QString &host, quint16 port, int connectTimeoutMs = fx4::net::kConnectTimeout);

    // Bytes received by other means (a socket the owner holds) are passed to the link here,
    // in order, and assembled like bytes from its own connection.
    void DeliverChunk(const uint8_t *bytes, int n);

    QString Host() const { return m_host; }
    quint16 Port() const { return m_port; }

private:
    QString m_host;
    quint16 m_port = 0;
};
