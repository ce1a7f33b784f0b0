// Test helper: loopback TCP peer that assembles the frames it receives.
#include "tcppeer.h"

#include <QHostAddress>

TcpPeer::TcpPeer()
{
    // Port 0 lets the system pick a free port, which Port() then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            // Only one client is taken: later connections are aborted and deleted, until Drop
            // clears m_client and the next one is accepted.
            if (m_client) {
                s->abort();
                s->deleteLater();
                continue;
            }
            m_client = s;
            s->setParent(this);
            // LowDelayOption turns off Nagle's algorithm, so small frames go out at once.
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            connect(s, &QTcpSocket::readyRead, this, &TcpPeer::OnBytes);
        }
    });
}

void TcpPeer::Write(const QByteArray &bytes)
{
    if (m_client) {
        m_client->write(bytes);
        m_client->flush();
    }
}

void TcpPeer::Drop()
{
    if (m_client) {
        m_client->disconnectFromHost();
        m_client->deleteLater();
        m_client = nullptr;
    }
}

void TcpPeer::OnBytes()
{
    if (!m_client)
        return;
    const QByteArray bytes = m_client->readAll();
    m_received += bytes;
    m_pending += bytes;
    for (;;) {
        // Bytes before the 10 02 marker are dropped; with no marker only a trailing 0x10 is kept,
        // since it may be the first half of a marker split across reads.
        const auto start = m_pending.indexOf(QByteArrayLiteral("\x10\x02"));
        if (start < 0) {
            m_pending = m_pending.right(1) == QByteArray(1, '\x10') ? QByteArray(1, '\x10') : QByteArray();
            return;
        }
        m_pending.remove(0, start);
        if (m_pending.size() < 5)
            return;
        // The length byte is the fifth byte, and the frame is 8 bytes longer: a length byte of 3
        // means 11 bytes. A partial frame waits in m_pending for more bytes, and onFrame may
        // answer with Write inside this loop.
        const int size = uint8_t(m_pending.at(4)) + 8;
        if (m_pending.size() < size)
            return;
        const QByteArray frame = m_pending.left(size);
        m_pending.remove(0, size);
        m_frames.append(frame);
        if (onFrame)
            onFrame(frame);
    }
}
