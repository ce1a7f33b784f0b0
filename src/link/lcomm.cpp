// Serial link base: port I/O thread, send buffer, resend counting and status reports.
#include "lcomm.h"

#include <QEventLoop>
#include <QPointer>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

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

}  // namespace

namespace fx4::serial {

struct PortSettings {
    QString device;
    int baud = 9600;
    int byteSize = 8;
    int parity = fx4::serial::NoParity;
    int stopBits = fx4::serial::OneStopBit;
};

}  // namespace fx4::serial

using fx4::serial::PortSettings;

// Lives in the I/O thread and owns the port and the reply-time-out clock there. Every slot runs
// on the I/O thread; a wait is replyTimeout ms without a port event (bytes read, bytes written)
// or a send request.
class LCommWorker : public QObject {
public:
    LCommWorker(LComm *link, QEventLoop *loop) : m_link(link), m_loop(loop) {}

    void Quit() { m_loop->quit(); }

    bool event(QEvent *e) override { return m_calls.Dispatch(e) || QObject::event(e); }

    // Any thread, while the worker exists: runs fn on the I/O thread.
    void Post(std::function<void()> fn) { m_calls.Post(this, std::move(fn)); }

    bool OpenPort(const PortSettings &s)
    {
        m_port = new QSerialPort(this);
        m_port->setPortName(s.device);
        if (!m_port->open(QIODevice::ReadWrite)) {
            DropPort();
            return false;
        }
        const bool ok = m_port->setBaudRate(s.baud)
                        && m_port->setDataBits(QSerialPort::DataBits(s.byteSize))
                        && m_port->setParity(ToQtParity(s.parity))
                        && m_port->setStopBits(ToQtStopBits(s.stopBits))
                        && m_port->setFlowControl(QSerialPort::NoFlowControl);
        if (!ok) {
            DropPort();
            return false;
        }
        m_port->clear(QSerialPort::AllDirections);
        connect(m_port, &QSerialPort::readyRead, this, [this] { OnReadyRead(); });
        connect(m_port, &QSerialPort::bytesWritten, this, [this] { RestartWait(); });
        connect(m_port, &QSerialPort::errorOccurred, this,
                [this](QSerialPort::SerialPortError e) { OnError(e); });
        m_wait = new QTimer(this);
        m_wait->setSingleShot(true);
        m_wait->setTimerType(Qt::PreciseTimer);
        connect(m_wait, &QTimer::timeout, this, [this] { OnTimeout(); });
        RestartWait();
        return true;
    }

    // Purges and closes the port; runs on the I/O thread as it ends.
    void ClosePort()
    {
        delete m_wait;
        m_wait = nullptr;
        DropPort();
    }

    // The send event: write the send buffer as it is now.
    void OnSendEvent()
    {
        m_link->m_sendSignalled.store(false);
        if (m_failed || m_link->IsStopping())
            return;
        m_resendCount = 0;
        {
            std::lock_guard lock(m_link->m_lock);
            WriteSendBufferLocked();
        }
        RestartWait();
    }

    // A frame arrived for the outstanding one: its counts end, and an overdue report is taken
    // back. I/O thread.
    void Answered()
    {
        m_resendCount = 0;
        m_extraWait = 0;
        if (m_overdue) {
            m_overdue = false;
            m_link->PostOverdue(false);
        }
    }

private:
    void DropPort()
    {
        if (!m_port)
            return;
        QObject::disconnect(m_port, nullptr, this, nullptr);
        if (m_port->isOpen()) {
            m_port->clear(QSerialPort::AllDirections);
            m_port->close();
        }
        delete m_port;
        m_port = nullptr;
    }

    void RestartWait()
    {
        if (m_wait && !m_failed)
            m_wait->start(std::max(1, m_link->m_replyTimeout.load()));
    }

    void WriteSendBufferLocked()
    {
        if (!m_port || m_failed || m_link->m_sendLength <= 0)
            return;
        m_port->write(reinterpret_cast<const char *>(m_link->m_sendBuffer.data()), m_link->m_sendLength);
        m_port->flush();  // hand the bytes to the driver now rather than on the next loop turn
    }

    void OnReadyRead()
    {
        if (m_failed || !m_port)
            return;
        const QByteArray bytes = m_port->readAll();
        for (char c : bytes) {
            if (m_link->IsStopping())
                return;
            m_link->OnByte(uint8_t(c));
        }
        RestartWait();
    }

    void OnTimeout()
    {
        if (m_failed)
            return;
        bool noReply = false;
        {
            std::lock_guard lock(m_link->m_lock);
            // Time-outs count only while a frame is outstanding: with nothing in the send
            // buffer there is nothing to resend and no missing reply to report.
            if (m_link->m_sendBuffer[0] != 0) {
                if (!m_overdue) {
                    m_overdue = true;
                    m_link->PostOverdue(true);
                }
                if (m_resendCount < m_link->m_retries.load()) {
                    m_extraWait = 0;
                    WriteSendBufferLocked();
                    ++m_resendCount;
                } else if (m_extraWait > 3) {
                    m_resendCount = 0;
                    m_extraWait = 0;
                    m_link->m_sendBuffer[0] = 0;
                    noReply = true;
                } else {
                    ++m_extraWait;
                }
            }
        }
        if (noReply)
            m_link->OnStatus(fx4::linkstatus::NoReply);
        RestartWait();
    }

    void OnError(QSerialPort::SerialPortError error)
    {
        switch (error) {
        case QSerialPort::NoError:
        case QSerialPort::TimeoutError:
        case QSerialPort::UnsupportedOperationError:
            return;
        default:
            break;
        }
        if (m_failed)
            return;
        // A vanished device keeps raising errors while the port stays open: stop listening
        // at the first one, then close the port and end the thread from the event loop
        // (not from inside the port's own notification).
        m_failed = true;
        if (m_wait)
            m_wait->stop();
        QObject::disconnect(m_port, nullptr, this, nullptr);
        Post([this] {
            ClosePort();
            m_link->OnStatus(fx4::linkstatus::PortFailed);
            Quit();
        });
    }

    LComm *m_link;
    QEventLoop *m_loop;
    QSerialPort *m_port = nullptr;
    QTimer *m_wait = nullptr;
    LCallQueue m_calls;
    int m_resendCount = 0;
    int m_extraWait = 0;
    bool m_overdue = false;  // answerOverdue(true) posted for the outstanding frame
    bool m_failed = false;
};

// Open/end handshake between the owner thread and the I/O thread.
struct LCommIo {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false;
    bool openOk = false;
    bool ended = false;
};

// Body of the I/O thread: opens the port, reports the result to Open(), runs an event loop
// until Close() or a port failure, and closes the port on its way out. The worker is created
// and destroyed here so that it and its port belong to this thread.
void LComm::RunIo(LCommIo *io, const PortSettings &settings)
{
    {
        QEventLoop loop;
        auto *worker = new LCommWorker(this, &loop);
        const bool ok = worker->OpenPort(settings);
        if (ok) {
            std::lock_guard lock(m_workerMutex);
            m_worker = worker;
            m_isOpen.store(true);
        }
        {
            std::lock_guard lock(io->mutex);
            io->opened = true;
            io->openOk = ok;
        }
        io->changed.notify_all();
        if (ok && !IsStopping())
            loop.exec();
        worker->ClosePort();
        {
            std::lock_guard lock(m_workerMutex);
            m_worker = nullptr;
        }
        delete worker;
    }
    m_isOpen.store(false);
    {
        std::lock_guard lock(io->mutex);
        io->ended = true;
    }
    io->changed.notify_all();
}

LComm::LComm(QObject *parent) : LLink(parent) {}

LComm::~LComm()
{
    LComm::Close();
}

bool LComm::event(QEvent *e)
{
    return m_ownerCalls.Dispatch(e) || LLink::event(e);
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
    if (m_io)
        LComm::Close();  // the previous I/O thread ended on a port failure: collect it

    ++m_epoch;
    m_postEpoch.store(m_epoch);
    m_stopping.store(false);
    m_sendSignalled.store(false);
    {
        std::lock_guard lock(m_lock);
        m_sendBuffer[0] = 0;
        m_sendLength = 0;
    }
    {
        std::lock_guard lock(m_deliveryMutex);
        m_deliveryPosted = m_deliveryHandled = 0;
        m_deliveryFrame.clear();
    }

    auto io = std::make_unique<LCommIo>();
    try {
        io->thread = std::thread([this, raw = io.get(), settings = PortSettings{device, baud, byteSize, parity, stopBits}] {
            RunIo(raw, settings);
        });
    } catch (const std::system_error &) {
        return false;  // the thread could not be started
    }
    bool ok = false;
    {
        std::unique_lock lock(io->mutex);
        io->changed.wait(lock, [&] { return io->opened; });
        ok = io->openOk;
    }
    if (!ok) {
        io->thread.join();
        return false;
    }
    m_io = std::move(io);
    return true;
}

void LComm::Close()
{
    ++m_epoch;  // a hand-over whose handler is running now no longer counts when it returns
    if (!m_io) {
        m_ownerCalls.Clear();
        m_isOpen.store(false);
        return;
    }
    {
        std::lock_guard lock(m_deliveryMutex);
        m_stopping.store(true);
    }
    m_deliveryDone.notify_all();
    {
        std::lock_guard lock(m_workerMutex);
        if (m_worker) {
            LCommWorker *worker = m_worker;
            worker->Post([worker] { worker->Quit(); });
        }
    }
    bool timedOut = false;
    {
        std::unique_lock lock(m_io->mutex);
        if (!m_io->changed.wait_for(lock, std::chrono::milliseconds(fx4::serial::kCloseWait),
                                    [&] { return m_io->ended; })) {
            timedOut = true;
            // The thread only runs link code that returns once a stop is requested, so this is
            // reached only by an OnByte override that ignores the stop; the port and the
            // worker must not outlive this object, so wait for it.
            m_io->changed.wait(lock, [&] { return m_io->ended; });
        }
    }
    m_io->thread.join();
    m_io.reset();
    m_isOpen.store(false);
    // Hand-overs, bytes and reports the thread posted and the owner has not run yet are
    // dropped: nothing of this connection reaches the owner after Close.
    m_ownerCalls.Clear();
    if (timedOut)
        m_ownerCalls.Post(this, [this] { emit statusReported(fx4::linkstatus::CloseTimeout); });
}

void LComm::WriteBytes(const uint8_t *bytes, int length)
{
    if (!IsOpen() || !bytes || length <= 0)
        return;
    {
        std::lock_guard lock(m_lock);
        if (!LoadSendBuffer(bytes, length))
            return;
    }
    SignalSend();
}

void LComm::WriteFrame(const QByteArray &frame)
{
    WriteBytes(reinterpret_cast<const uint8_t *>(frame.constData()), int(frame.size()));
}

void LComm::Send(const QByteArray &frame, bool /*noMerge*/)
{
    WriteFrame(frame);
}

void LComm::OnByte(uint8_t byte)
{
    PostByte(byte);
}

void LComm::PostByte(uint8_t byte)
{
    const quint64 epoch = m_postEpoch.load();
    m_ownerCalls.Post(this, [this, byte, epoch] {
        if (epoch == m_epoch)
            emit byteReceived(byte);
    });
}

void LComm::PostOverdue(bool overdue)
{
    const quint64 epoch = m_postEpoch.load();
    m_ownerCalls.Post(this, [this, overdue, epoch] {
        if (epoch == m_epoch)
            emit answerOverdue(overdue);
    });
}

void LComm::FrameAnsweredLocked()
{
    // Byte 0 = 0: nothing to resend, no missing reply to count.
    m_sendBuffer[0] = 0;
    // The worker exists while the I/O thread runs, and this is that thread.
    std::lock_guard lock(m_workerMutex);
    if (m_worker)
        m_worker->Answered();
}

int LComm::FramesWaiting() const
{
    std::lock_guard lock(m_lock);
    return m_sendBuffer[0] != 0 ? 1 : 0;
}

void LComm::OnStatus(int code)
{
    const quint64 epoch = m_postEpoch.load();
    m_ownerCalls.Post(this, [this, code, epoch] {
        if (epoch == m_epoch)
            emit statusReported(code);
    });
}

void LComm::DeliverFrame(QByteArray frame)
{
    quint64 seq = 0;
    {
        std::lock_guard lock(m_deliveryMutex);
        if (m_stopping.load())
            return;
        // Moved, not shared: a copy would leave the two threads releasing one buffer, with the
        // last release inside Qt where ThreadSanitizer cannot see its ordering.
        m_deliveryFrame = std::move(frame);
        seq = ++m_deliveryPosted;
    }
    const quint64 epoch = m_postEpoch.load();
    m_ownerCalls.Post(this, [this, seq, epoch] {
        if (epoch != m_epoch)
            return;  // closed (and perhaps reopened) since: the old I/O thread has ended
        QByteArray f;
        {
            std::lock_guard lock(m_deliveryMutex);
            f.swap(m_deliveryFrame);
        }
        QPointer<LComm> self(this);
        emit frameReceived(f);
        if (!self)
            return;  // the handler destroyed the link; its destructor ended the I/O thread
        if (epoch != m_epoch)
            return;  // the handler closed the link (and perhaps opened it again): the thread
                     // this hand-over came from has ended, and its count means nothing now
        {
            std::lock_guard lock(m_deliveryMutex);
            m_deliveryHandled = std::max(m_deliveryHandled, seq);
        }
        m_deliveryDone.notify_all();
    });

    std::unique_lock lock(m_deliveryMutex);
    m_deliveryDone.wait(lock, [&] { return m_deliveryHandled >= seq || m_stopping.load(); });
}

bool LComm::LoadSendBuffer(const uint8_t *bytes, int length)
{
    if (!bytes || length <= 0 || length > int(m_sendBuffer.size()))
        return false;
    std::memcpy(m_sendBuffer.data(), bytes, std::size_t(length));
    m_sendLength = length;
    return true;
}

void LComm::SignalSend()
{
    if (m_sendSignalled.exchange(true))
        return;
    std::lock_guard lock(m_workerMutex);
    if (!m_worker) {
        m_sendSignalled.store(false);
        return;
    }
    LCommWorker *worker = m_worker;
    worker->Post([worker] { worker->OnSendEvent(); });
}
