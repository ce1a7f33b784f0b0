// Serial link base: the serial port endpoint of the link core and the port naming.
#include "lcomm.h"

#include "llowlatency.h"

#include <QSerialPort>

namespace fx4::serial {

QString PortName(int portNumber)
{
    if (!IsValidPortNumber(portNumber))
        return {};
    if (portNumber < 10)
        return QStringLiteral("COM%1").arg(portNumber);
    return QStringLiteral("\\\\.\\COM%1").arg(portNumber);
}

}  // namespace fx4::serial

namespace {

bool ValidSettings(int baud, int byteSize, int parity, int stopBits)
{
    return fx4::serial::IsValidBaud(baud) && byteSize >= 5 && byteSize <= 8
           && parity >= fx4::serial::NoParity && parity <= fx4::serial::SpaceParity
           && stopBits >= fx4::serial::OneStopBit && stopBits <= fx4::serial::TwoStopBits;
}

QSerialPort::Parity ToQtParity(int parity)
{
    switch (parity) {
    case fx4::serial::OddParity: return QSerialPort::OddParity;
    case fx4::serial::EvenParity: return QSerialPort::EvenParity;
    case fx4::serial::MarkParity: return QSerialPort::MarkParity;
    case fx4::serial::SpaceParity: return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits ToQtStopBits(int stopBits)
{
    switch (stopBits) {
    case fx4::serial::OneAndHalfStopBits: return QSerialPort::OneAndHalfStop;
    case fx4::serial::TwoStopBits: return QSerialPort::TwoStop;
    default: return QSerialPort::OneStop;
    }
}

// A serial port at fixed settings, ready as soon as it is open.
class SerialEndpoint : public LLinkEndpoint {
public:
    SerialEndpoint(QString device, int baud, int byteSize, int parity, int stopBits)
        : m_device(std::move(device)), m_baud(baud), m_byteSize(byteSize), m_parity(parity), m_stopBits(stopBits)
    {
    }

    QIODevice *Start(QObject *parent, const Hooks &hooks, QString *error) override
    {
        auto *port = new QSerialPort(parent);
        port->setPortName(m_device);
        if (!port->open(QIODevice::ReadWrite)) {
            *error = port->errorString();
            delete port;
            return nullptr;
        }
        const bool ok = port->setBaudRate(m_baud) && port->setDataBits(QSerialPort::DataBits(m_byteSize))
                        && port->setParity(ToQtParity(m_parity)) && port->setStopBits(ToQtStopBits(m_stopBits))
                        && port->setFlowControl(QSerialPort::NoFlowControl);
        if (!ok) {
            *error = port->errorString();
            port->close();
            delete port;
            return nullptr;
        }
        // A USB adapter would otherwise hold every short reply for its latency timer: 16 ms on each
        // of the many stop-and-wait exchanges of a read-out. A port without the setting is fine.
        fx4::serial::RequestLowLatency(int(port->handle()));
        port->clear(QSerialPort::AllDirections);
        QObject::connect(port, &QSerialPort::errorOccurred, port, [port, failed = hooks.failed](QSerialPort::SerialPortError e) {
            switch (e) {
            case QSerialPort::NoError:
            case QSerialPort::TimeoutError:
            case QSerialPort::UnsupportedOperationError:
                return;
            default:
                // A vanished device keeps raising errors while the port stays open: the core
                // stops listening at the first one.
                failed(port->errorString());
            }
        });
        hooks.ready({});
        return port;
    }

    void Flush(QIODevice *device) override { static_cast<QSerialPort *>(device)->flush(); }

    void Stop(QIODevice *device) override
    {
        auto *port = static_cast<QSerialPort *>(device);
        QObject::disconnect(port, &QSerialPort::errorOccurred, nullptr, nullptr);
        if (port->isOpen()) {
            port->clear(QSerialPort::AllDirections);
            port->close();
        }
    }

private:
    QString m_device;
    int m_baud, m_byteSize, m_parity, m_stopBits;
};

}  // namespace

LComm::LComm(QObject *parent) : LStreamLink(parent) {}

LComm::~LComm()
{
    Close();  // the I/O thread ends while this object is still whole
}

bool LComm::Open(int portNumber, int baud, int byteSize, int parity, int stopBits)
{
    if (!fx4::serial::IsValidPortNumber(portNumber))
        return false;
    return Open(fx4::serial::PortName(portNumber), baud, byteSize, parity, stopBits);
}

bool LComm::Open(const QString &device, int baud, int byteSize, int parity, int stopBits)
{
    if (device.isEmpty() || !ValidSettings(baud, byteSize, parity, stopBits) || IsOpen())
        return false;
    return OpenEndpoint(std::make_unique<SerialEndpoint>(device, baud, byteSize, parity, stopBits));
}
