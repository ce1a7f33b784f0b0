// Network link base: the TCP endpoint of the link core, with one clear message per failure.
#include "lnet.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace fx4::net {

bool ParseHostPort(const QString &text, QString *host, quint16 *port)
{
    QString h = text.trimmed();
    quint16 p = kDefaultPort;
    QString portText;
    if (h.contains(QLatin1String("://")) || h.contains(QLatin1Char('/')))
        return false;  // a URL or a path, not an address
    bool bracketed = false;
    if (h.startsWith(QLatin1Char('['))) {
        const int close = int(h.indexOf(QLatin1Char(']')));
        if (close < 0)
            return false;
        const QString rest = h.mid(close + 1);
        h = h.mid(1, close - 1);
        bracketed = true;
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            portText = rest.mid(1);
        }
    } else if (h.count(QLatin1Char(':')) == 1) {
        const int colon = int(h.indexOf(QLatin1Char(':')));
        portText = h.mid(colon + 1);
        h = h.left(colon);
    }
    if (!portText.isNull()) {
        bool ok = false;
        const uint v = portText.toUInt(&ok);
        if (!ok || v == 0 || v > 65535)
            return false;
        p = quint16(v);
    }
    if (h.isEmpty())
        return false;
    // Colons left in the host: only an IPv6 address has them (and one in brackets must be one).
    if (h.contains(QLatin1Char(':')) || bracketed) {
        QHostAddress address;
        if (!address.setAddress(h) || address.protocol() != QAbstractSocket::IPv6Protocol)
            return false;
    } else {
        for (const QChar c : h) {
            if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('.') && c != QLatin1Char('-')
                && c != QLatin1Char('_'))
                return false;
        }
    }
    *host = h;
    *port = p;
    return true;
}

QString HostPortText(const QString &host, quint16 port)
{
    return host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2").arg(host).arg(port)
                                           : QStringLiteral("%1:%2").arg(host).arg(port);
}

}  // namespace fx4::net

namespace {

// A TCP client socket, ready once connected. Nagle's delay is turned off: every frame is small
// and waits for its answer.
class TcpEndpoint : public LLinkEndpoint {
public:
    TcpEndpoint(QString host, quint16 port, int connectTimeoutMs)
        : m_host(std::move(host)), m_port(port), m_connectTimeout(connectTimeoutMs)
    {
    }

    QIODevice *Start(QObject *parent, const Hooks &hooks, QString *) override
    {
        auto *socket = new QTcpSocket(parent);
        const QString where = fx4::net::HostPortText(m_host, m_port);
        auto *timer = new QTimer(socket);
        timer->setSingleShot(true);
        auto connectedOnce = std::make_shared<bool>(false);
        QObject::connect(timer, &QTimer::timeout, socket, [failed = hooks.failed, where] {
            //% "%1 cannot be reached: no answer within the connection time."
            failed(Caption(QT_TRID_NOOP("30647"), "%1 cannot be reached: no answer within the connection time.")
                       .arg(where));
        });
        QObject::connect(socket, &QTcpSocket::connected, socket, [socket, timer, ready = hooks.ready, connectedOnce] {
            timer->stop();
            *connectedOnce = true;
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            ready(socket->peerAddress().toString());
        });
        QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                         [socket, timer, failed = hooks.failed, where, connectedOnce](QAbstractSocket::SocketError e) {
                             timer->stop();
                             failed(Describe(e, where, *connectedOnce, socket->errorString()));
                         });
        timer->start(m_connectTimeout);
        socket->connectToHost(m_host, m_port);
        return socket;
    }

    void Flush(QIODevice *device) override { static_cast<QTcpSocket *>(device)->flush(); }

    void Stop(QIODevice *device) override
    {
        auto *socket = static_cast<QTcpSocket *>(device);
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->abort();
    }

    // A link error in the installed language; the English beside it where no catalogue is
    // installed (the command line and the simulator install none).
    static QString Caption(const char *id, const char *english)
    {
        const QString text = qtTrId(id);
        return text == QLatin1String(id) ? QString::fromUtf8(english) : text;
    }

    static QString Describe(QAbstractSocket::SocketError e, const QString &where, bool wasConnected,
                            const QString &detail)
    {
        switch (e) {
        case QAbstractSocket::ConnectionRefusedError:
            //% "%1 refused the connection: nothing is listening on that port."
            return Caption(QT_TRID_NOOP("30642"), "%1 refused the connection: nothing is listening on that port.")
                .arg(where);
        case QAbstractSocket::HostNotFoundError:
            //% "%1: the host name is not known."
            return Caption(QT_TRID_NOOP("30643"), "%1: the host name is not known.").arg(where);
        case QAbstractSocket::RemoteHostClosedError:
            //% "The connection to %1 was closed by the other end."
            return Caption(QT_TRID_NOOP("30644"), "The connection to %1 was closed by the other end.").arg(where);
        case QAbstractSocket::NetworkError:
        case QAbstractSocket::SocketTimeoutError:
            if (!wasConnected) {
                //% "%1 cannot be reached: %2"
                return Caption(QT_TRID_NOOP("30645"), "%1 cannot be reached: %2").arg(where, detail);
            }
            //% "The connection to %1 was lost: %2"
            return Caption(QT_TRID_NOOP("30646"), "The connection to %1 was lost: %2").arg(where, detail);
        default:
            return QStringLiteral("%1: %2").arg(where, detail);
        }
    }

private:
    QString m_host;
    quint16 m_port;
    int m_connectTimeout;
};

}  // namespace

LNet::LNet(QObject *parent) : LStreamLink(parent) {}

LNet::~LNet()
{
    Close();  // the I/O thread ends while this object is still whole
}

bool LNet::Open(const QString &host, quint16 port, int connectTimeoutMs)
{
    if (host.isEmpty() || port == 0 || IsOpen())
        return false;
    m_host = host;
    m_port = port;
    return OpenEndpoint(std::make_unique<TcpEndpoint>(host, port, connectTimeoutMs));
}

void LNet::DeliverChunk(const uint8_t *bytes, int n)
{
    if (!bytes || n <= 0)
        return;
    FeedBytes(QByteArray(reinterpret_cast<const char *>(bytes), n));
}
