// A unit's discovery datagram: sender, unit address and TCP port.
#include "lannouncement.h"

#include <QList>

namespace fx4::net {

namespace {

// An IPv4 sender as a.b.c.d, not as an IPv4-mapped IPv6 address.
QString HostText(const QHostAddress &address)
{
    // toIPv4Address also succeeds for an IPv4-mapped IPv6 address, which is then written as
    // a.b.c.d.
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : address.toString();
}

bool ParsePort(const QByteArray &text, quint16 *port)
{
    bool ok = false;
    const uint v = text.toUInt(&ok);
    // An empty or non-numeric text fails toUInt, and port 0 is refused as well.
    if (!ok || v == 0 || v > 65535)
        return false;
    *port = quint16(v);
    return true;
}

}  // namespace

Announcement ReadAnnouncement(const QByteArray &datagram, const QHostAddress &sender, quint16 fallbackPort)
{
    Announcement a;
    a.host = HostText(sender);
    // Every early return below keeps the sender host and this fallback port.
    a.port = fallbackPort;

    // simplified() collapses runs of whitespace, so tabs or double spaces still split into words.
    // The matches on "FX4" and "unit" are exact.
    const QList<QByteArray> words = datagram.simplified().split(' ');
    if (words.size() < 3 || words[0] != "FX4" || words[1] != "unit")
        return a;
    bool ok = false;
    const uint address = words[2].toUInt(&ok);
    // An address that is non-numeric or above 255 leaves -1, but parsing continues.
    if (ok && address <= 255)
        a.unitAddress = int(address);
    const qsizetype tcp = words.indexOf("tcp");
    if (tcp < 0 || tcp + 1 >= words.size())
        return a;

    // HOST:PORT, [V6]:PORT or PORT.
    const QByteArray &where = words[tcp + 1];
    // Without brackets or a colon, the whole word is the port and hostText stays empty. That gives
    // a null address, so the sender is kept.
    QByteArray hostText, portText = where;
    if (where.startsWith('[')) {
        const qsizetype close = where.indexOf("]:");
        if (close < 0)
            return a;
        // For "[::1]:4001", close is 4, so the host is "::1" and the port is "4001".
        hostText = where.mid(1, close - 1);
        portText = where.mid(close + 2);
    } else if (const qsizetype colon = where.lastIndexOf(':'); colon >= 0) {
        hostText = where.left(colon);
        portText = where.mid(colon + 1);
    }
    quint16 port = 0;
    if (!ParsePort(portText, &port))
        return a;
    a.port = port;
    a.portAnnounced = true;
    const QHostAddress host(QString::fromLatin1(hostText));
    // A host name also parses as a null address here, so it is never looked up and the sender
    // stays.
    if (!host.isNull() && host != QHostAddress(QHostAddress::AnyIPv4) && host != QHostAddress(QHostAddress::AnyIPv6))
        a.host = HostText(host);
    return a;
}

}  // namespace fx4::net
