// Link core: device I/O thread, send buffer, resend counting, status reports and hand-over.
#include "lstreamlink.h"

#include <QEventLoop>
#include <QIODevice>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

// Lives in the I/O thread and owns the device and the reply-time-out clock there. Every slot
// runs on the I/O thread; a wait is replyTimeout ms without a device event (bytes read, bytes
// written) or a send request. Nothing is written, and no wait runs, before the device is ready.
class LStreamWorker : public QObject {
public:
    LStreamWorker(LStreamLink *link, QEventLoop *loop) : m_link(link), m_loop(loop) {}

    void Quit() { m_loop->quit(); }

    bool event(QEvent *e) override { return m_calls.Dispatch(e) || QObject::event(e); }

    // Any thread, while the worker exists: runs fn on the I/O thread.
    void Post(std::function<void()> fn) { m_calls.Post(this, std::move(fn)); }

    bool OpenDevice(LLinkEndpoint *endpoint, QString *error)
    {
        m_endpoint = endpoint;
        LLinkEndpoint::Hooks hooks;
        hooks.ready = [this](const QString &peer) { OnReady(peer); };
        hooks.failed = [this](const QString &text) { Fail(text); };
        m_wait = new QTimer(this);
        m_wait->setSingleShot(true);
        m_wait->setTimerType(Qt::PreciseTimer);
        connect(m_wait, &QTimer::timeout, this, [this] { OnTimeout(); });
        m_device = endpoint->Start(this, hooks, error);
        if (!m_device) {
            delete m_wait;
            m_wait = nullptr;
            return false;
        }
        connect(m_device, &QIODevice::readyRead, this, [this] { OnReadyRead(); });
        connect(m_device, &QIODevice::bytesWritten, this, [this] { RestartWait(); });
        if (m_ready)
            RestartWait();
        return true;
    }

    // Purges and closes the device; runs on the I/O thread as it ends.
    void CloseDevice()
    {
        delete m_wait;
        m_wait = nullptr;
        if (!m_device)
            return;
        QObject::disconnect(m_device, nullptr, this, nullptr);
        m_endpoint->Stop(m_device);
        delete m_device;
        m_device = nullptr;
    }

    // The send event: write the send buffer as it is now.
    void OnSendEvent()
    {
        m_link->m_sendSignalled.store(false);
        if (m_failed || m_link->IsStopping())
            return;
        m_resendCount = 0;
        if (!m_ready) {
            m_writeWhenReady = true;
            return;
        }
        {
            std::lock_guard lock(m_link->m_lock);
            WriteSendBufferLocked();
        }
        RestartWait();
    }

    // A last frame, written now and not kept for resending (WriteFinal).
    void OnFinal(const QByteArray &frame)
    {
        if (m_failed || !m_device || !m_ready || m_link->IsStopping())
            return;
        m_device->write(frame);
        m_endpoint->Flush(m_device);
        m_link->NoteWritten(frame);
    }

    // Bytes handed in by the owner thread take the path of received bytes.
    void Feed(const QByteArray &bytes)
    {
        if (!m_failed)
            Receive(bytes);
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

    // The device failed or the peer went away: stop listening at once, then close the device
    // and end the thread from the event loop (not from inside the device's own notification).
    void Fail(const QString &text)
    {
        if (m_failed)
            return;
        m_failed = true;
        if (m_wait)
            m_wait->stop();
        if (m_device)
            QObject::disconnect(m_device, nullptr, this, nullptr);
        Post([this, text] {
            CloseDevice();
            m_link->SetErrorText(text);
            m_link->OnStatus(fx4::linkstatus::PortFailed);
            Quit();
        });
    }

private:
    void OnReady(const QString &peer)
    {
        if (m_failed || m_ready)
            return;
        m_ready = true;
        if (!peer.isEmpty())
            m_link->PostToOwner([link = m_link, peer] { emit link->connected(peer); });
        if (m_writeWhenReady && m_device) {
            m_writeWhenReady = false;
            std::lock_guard lock(m_link->m_lock);
            WriteSendBufferLocked();
        }
        RestartWait();
    }

    void RestartWait()
    {
        if (!m_wait || m_failed || !m_ready)
            return;
        // No lock here: a socket reports bytes written from inside the write under m_lock.
        int ms = m_link->m_replyTimeout.load();
        if (m_link->m_sendBestEffort.load())
            ms = std::min(ms, fx4::link::kBestEffortReplyTimeout);
        m_wait->start(std::max(1, ms));
    }

    void WriteSendBufferLocked()
    {
        if (!m_device || m_failed || !m_ready || m_link->m_sendLength <= 0)
            return;
        const QByteArray bytes(reinterpret_cast<const char *>(m_link->m_sendBuffer.data()), m_link->m_sendLength);
        m_device->write(bytes);
        m_endpoint->Flush(m_device);
        m_link->NoteWritten(bytes);
    }

    void OnReadyRead()
    {
        if (m_failed || !m_device)
            return;
        Receive(m_device->readAll());
    }

    void Receive(const QByteArray &bytes)
    {
        for (char c : bytes) {
            if (m_link->IsStopping() || m_failed)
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
        bool givenUp = false;
        uint8_t givenUpCode = 0;
        {
            std::lock_guard lock(m_link->m_lock);
            // Time-outs count only while a frame is outstanding: with nothing in the send
            // buffer there is nothing to resend and no missing reply to report.
            if (m_link->m_sendBuffer[0] != 0) {
                const bool bestEffort = m_link->m_sendBestEffort;
                if (!m_overdue && !bestEffort) {
                    m_overdue = true;
                    m_link->PostOverdue(true);
                }
                if (m_resendCount < m_link->m_retries.load()) {
                    m_extraWait = 0;
                    WriteSendBufferLocked();
                    ++m_resendCount;
                } else if (bestEffort) {
                    // Given up after its resends, without the extra waits: the link moves on.
                    givenUpCode = m_link->m_sendLength > 5 ? m_link->m_sendBuffer[5] : 0;
                    m_resendCount = 0;
                    m_extraWait = 0;
                    m_link->m_sendBuffer[0] = 0;
                    m_link->m_sendBestEffort = false;
                    givenUp = true;
                    m_link->OnFrameGivenUpLocked();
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
        if (givenUp)
            m_link->PostToOwner([link = m_link, givenUpCode] { emit link->bestEffortUnanswered(givenUpCode); });
        if (noReply)
            m_link->OnStatus(fx4::linkstatus::NoReply);
        RestartWait();
    }

    LStreamLink *m_link;
    QEventLoop *m_loop;
    LLinkEndpoint *m_endpoint = nullptr;
    QIODevice *m_device = nullptr;
    QTimer *m_wait = nullptr;
    LCallQueue m_calls;
    int m_resendCount = 0;
    int m_extraWait = 0;
    bool m_overdue = false;  // answerOverdue(true) posted for the outstanding frame
    bool m_failed = false;
    bool m_ready = false;
    bool m_writeWhenReady = false;
};

// Open/end handshake between the owner thread and the I/O thread.
struct LStreamIo {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false;
    bool openOk = false;
    bool ended = false;
    QString error;
    std::unique_ptr<LLinkEndpoint> endpoint;
};

// Body of the I/O thread: opens the device, reports the result to Open(), runs an event loop
// until Close() or a device failure, and closes the device on its way out. The worker is
// created and destroyed here so that it and its device belong to this thread.
void LStreamLink::RunIo(LStreamIo *io, LLinkEndpoint *endpoint)
{
    {
        QEventLoop loop;
        auto *worker = new LStreamWorker(this, &loop);
        QString error;
        const bool ok = worker->OpenDevice(endpoint, &error);
        if (ok) {
            std::lock_guard lock(m_workerMutex);
            m_worker = worker;
            m_isOpen.store(true);
        }
        {
            std::lock_guard lock(io->mutex);
            io->opened = true;
            io->openOk = ok;
            io->error = error;
        }
        io->changed.notify_all();
        if (ok && !IsStopping())
            loop.exec();
        worker->CloseDevice();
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

LStreamLink::LStreamLink(QObject *parent) : LLink(parent) {}

LStreamLink::~LStreamLink()
{
    LStreamLink::Close();
}

bool LStreamLink::event(QEvent *e)
{
    return m_ownerCalls.Dispatch(e) || LLink::event(e);
}

bool LStreamLink::OpenEndpoint(std::unique_ptr<LLinkEndpoint> endpoint)
{
    if (!endpoint || IsOpen())
        return false;
    if (m_io)
        LStreamLink::Close();  // the previous I/O thread ended on a device failure: collect it

    ++m_epoch;
    m_postEpoch.store(m_epoch);
    m_stopping.store(false);
    m_sendSignalled.store(false);
    SetErrorText({});
    {
        std::lock_guard lock(m_lock);
        m_sendBuffer[0] = 0;
        m_sendLength = 0;
        m_sendBestEffort = false;
    }
    {
        std::lock_guard lock(m_deliveryMutex);
        m_deliveryPosted = m_deliveryHandled = 0;
        m_deliveryFrame.clear();
    }

    auto io = std::make_unique<LStreamIo>();
    io->endpoint = std::move(endpoint);
    try {
        io->thread = std::thread([this, raw = io.get()] { RunIo(raw, raw->endpoint.get()); });
    } catch (const std::system_error &) {
        return false;  // the thread could not be started
    }
    bool ok = false;
    {
        std::unique_lock lock(io->mutex);
        io->changed.wait(lock, [&] { return io->opened; });
        ok = io->openOk;
        if (!ok)
            SetErrorText(io->error);
    }
    if (!ok) {
        io->thread.join();
        return false;
    }
    m_io = std::move(io);
    return true;
}

void LStreamLink::Close()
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
            LStreamWorker *worker = m_worker;
            worker->Post([worker] { worker->Quit(); });
        }
    }
    bool timedOut = false;
    {
        std::unique_lock lock(m_io->mutex);
        if (!m_io->changed.wait_for(lock, std::chrono::milliseconds(fx4::link::kCloseWait),
                                    [&] { return m_io->ended; })) {
            timedOut = true;
            // The thread only runs link code that returns once a stop is requested, so this is
            // reached only by an OnByte override that ignores the stop; the device and the
            // worker must not outlive this object, so wait for it.
            m_io->changed.wait(lock, [&] { return m_io->ended; });
        }
    }
    m_io->thread.join();
    m_io.reset();
    m_isOpen.store(false);
    // What went out before the thread ended is still told, even though nothing else of this
    // connection is.
    DrainWritten();
    // Hand-overs, bytes and reports the thread posted and the owner has not run yet are
    // dropped: nothing of this connection reaches the owner after Close.
    m_ownerCalls.Clear();
    if (timedOut)
        m_ownerCalls.Post(this, [this] { emit statusReported(fx4::linkstatus::CloseTimeout); });
}

void LStreamLink::WriteBytes(const uint8_t *bytes, int length)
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

void LStreamLink::WriteFrame(const QByteArray &frame)
{
    WriteBytes(reinterpret_cast<const uint8_t *>(frame.constData()), int(frame.size()));
}

void LStreamLink::Send(const QByteArray &frame, bool /*noMerge*/)
{
    WriteFrame(frame);
}

void LStreamLink::OnByte(uint8_t byte)
{
    PostByte(byte);
}

void LStreamLink::PostToOwner(std::function<void()> fn)
{
    const quint64 epoch = m_postEpoch.load();
    m_ownerCalls.Post(this, [this, epoch, fn = std::move(fn)] {
        if (epoch == m_epoch)
            fn();
    });
}

void LStreamLink::NoteWritten(const QByteArray &bytes)
{
    bool first = false;
    {
        std::lock_guard lock(m_writtenMutex);
        first = m_written.empty();
        m_written.push_back(bytes);
    }
    if (first)
        m_ownerCalls.Post(this, [this] { DrainWritten(); });
}

void LStreamLink::DrainWritten()
{
    std::vector<QByteArray> written;
    {
        std::lock_guard lock(m_writtenMutex);
        written.swap(m_written);
    }
    for (const QByteArray &frame : written)
        emit frameWritten(frame);
}

void LStreamLink::PostByte(uint8_t byte)
{
    PostToOwner([this, byte] { emit byteReceived(byte); });
}

void LStreamLink::PostOverdue(bool overdue)
{
    PostToOwner([this, overdue] { emit answerOverdue(overdue); });
}

void LStreamLink::FrameAnsweredLocked()
{
    // Byte 0 = 0: nothing to resend, no missing reply to count.
    m_sendBuffer[0] = 0;
    m_sendBestEffort = false;
    // The worker exists while the I/O thread runs, and this is that thread.
    std::lock_guard lock(m_workerMutex);
    if (m_worker)
        m_worker->Answered();
}

void LStreamLink::FeedBytes(const QByteArray &bytes)
{
    std::lock_guard lock(m_workerMutex);
    if (m_worker && !bytes.isEmpty()) {
        LStreamWorker *worker = m_worker;
        worker->Post([worker, bytes] { worker->Feed(bytes); });
    }
}

void LStreamLink::FailFromIo(const QString &text)
{
    std::lock_guard lock(m_workerMutex);
    if (m_worker)
        m_worker->Fail(text);
}

int LStreamLink::FramesWaiting() const
{
    std::lock_guard lock(m_lock);
    return m_sendBuffer[0] != 0 ? 1 : 0;
}

QString LStreamLink::ErrorText() const
{
    std::lock_guard lock(m_errorMutex);
    return m_errorText;
}

void LStreamLink::SetErrorText(const QString &text)
{
    std::lock_guard lock(m_errorMutex);
    m_errorText = text;
}

void LStreamLink::OnStatus(int code)
{
    PostToOwner([this, code] { emit statusReported(code); });
}

void LStreamLink::DeliverFrame(QByteArray frame)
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
        QPointer<LStreamLink> self(this);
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

bool LStreamLink::LoadSendBuffer(const uint8_t *bytes, int length, bool bestEffort)
{
    if (!bytes || length <= 0 || length > int(m_sendBuffer.size()))
        return false;
    std::memcpy(m_sendBuffer.data(), bytes, std::size_t(length));
    m_sendLength = length;
    m_sendBestEffort = bestEffort;
    return true;
}

void LStreamLink::WriteFinal(const QByteArray &frame)
{
    if (!IsOpen() || frame.isEmpty())
        return;
    {
        std::lock_guard lock(m_lock);
        m_sendBuffer[0] = 0;  // the outstanding frame is given up
        m_sendBestEffort = false;
    }
    std::lock_guard lock(m_workerMutex);
    if (m_worker) {
        LStreamWorker *worker = m_worker;
        worker->Post([worker, frame] { worker->OnFinal(frame); });
    }
}

void LStreamLink::SignalSend()
{
    if (m_sendSignalled.exchange(true))
        return;
    std::lock_guard lock(m_workerMutex);
    if (!m_worker) {
        m_sendSignalled.store(false);
        return;
    }
    LStreamWorker *worker = m_worker;
    worker->Post([worker] { worker->OnSendEvent(); });
}
