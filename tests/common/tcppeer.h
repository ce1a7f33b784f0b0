// Test helper: the far end of a TCP link on loopback, served by the test's own event loop.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <optional>

// Listens on 127.0.0.1 at a free port and takes one client. Bytes arrive while the test's event
// loop turns (WaitFor, QTest::qWaitFor). Complete frames (by their length byte, after 10 02) go
// to onFrame, which may answer with Write().
class TcpPeer : public QObject {
public:
    TcpPeer();
    quint16 Port() const { return m_server.serverPort(); }
    bool Connected() const { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }
    void Write(const QByteArray &bytes);
    // Closes the client connection (the link sees the peer leave).
    void Drop();
    // Stops listening: later connection attempts are refused.
    void StopListening() { m_server.close(); }
    QByteArray Received() const { return m_received; }
    const QList<QByteArray> &Frames() const { return m_frames; }

    std::function<void(const QByteArray &frame)> onFrame;

private:
    void OnBytes();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_received;
    QByteArray m_pending;
    QList<QByteArray> m_frames;
};
