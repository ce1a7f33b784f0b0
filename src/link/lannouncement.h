// A unit's discovery datagram read by the editor: the sender is the unit; the datagram may add the
// unit's address and the TCP port it is served on ("FX4 unit 1 tcp 192.168.1.20:4001").
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace fx4::net {

struct Announcement {
    QString host;                // where to connect
    quint16 port = 0;            // the TCP port: the announced one, or the fallback
    bool portAnnounced = false;  // the port came from the datagram
    int unitAddress = -1;        // the unit address the datagram names, -1 when it names none
};

// Reads a datagram received from sender. Whatever it holds, it names its sender as a unit at
// fallbackPort; "FX4 unit A" adds the unit address A, and " tcp HOST:PORT" (or " tcp PORT") the
// port and, unless HOST is the unspecified address, the host. HOST must be an address: a name
// is not looked up, the sender is taken instead.
Announcement ReadAnnouncement(const QByteArray &datagram, const QHostAddress &sender, quint16 fallbackPort);

}  // namespace fx4::net
