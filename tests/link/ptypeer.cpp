// Pseudo-terminal test peer: raw master side, whole-frame reads and writes.
#include "ptypeer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

PtyPeer::PtyPeer()
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    const int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0)
        return;
    termios tio{};
    // Any failed step closes the descriptor and returns with m_fd still -1, so IsOk() reports
    // false and every read and write does nothing.
    if (grantpt(fd) != 0 || unlockpt(fd) != 0 || tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return;
    }
    // Raw mode turns off echo, line editing and byte translation, so frame bytes such as 0x10 or
    // 0x03 pass unchanged.
    cfmakeraw(&tio);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        ::close(fd);
        return;
    }
    const char *name = ptsname(fd);
    if (!name) {
        ::close(fd);
        return;
    }
    m_slave = QString::fromLocal8Bit(name);
    m_fd = fd;
}

PtyPeer::~PtyPeer()
{
    CloseMaster();
}

void PtyPeer::CloseMaster()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void PtyPeer::Write(const Bytes &bytes)
{
    std::size_t done = 0;
    // A write may take only part of the buffer, so the loop resumes at done; EINTR retries, while
    // an error or zero return quietly drops the rest.
    while (m_fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

bool PtyPeer::Fill(int waitMs)
{
    if (m_fd < 0)
        return false;
    pollfd p{m_fd, POLLIN, 0};
    // Returns false on timeout, error, or a wakeup without readable data; otherwise appends at
    // most 512 bytes per call.
    if (::poll(&p, 1, waitMs) <= 0 || !(p.revents & POLLIN))
        return false;
    uint8_t buf[512];
    const ssize_t n = ::read(m_fd, buf, sizeof buf);
    if (n <= 0)
        return false;
    m_pending.insert(m_pending.end(), buf, buf + n);
    return true;
}

std::optional<Bytes> PtyPeer::ReadFrame(int timeoutMs, bool processEvents)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        // Drop anything before a 0x10 0x02 so a frame always starts the pending bytes.
        while (!m_pending.empty()
               && !(m_pending[0] == 0x10 && (m_pending.size() < 2 || m_pending[1] == 0x02))) {
            m_stray.push_back(m_pending.front());
            m_pending.erase(m_pending.begin());
        }
        // Frame length is the byte at index 4 plus 8 bytes of overhead, so length 3 gives 11
        // bytes; a shorter buffer keeps waiting for the tail.
        if (m_pending.size() >= 5) {
            const std::size_t n = std::size_t(m_pending[4]) + 8;
            if (m_pending.size() >= n) {
                Bytes frame(m_pending.begin(), m_pending.begin() + long(n));
                m_pending.erase(m_pending.begin(), m_pending.begin() + long(n));
                return frame;
            }
        }
        // The timeout is checked only after trying to cut a frame, so a frame already buffered is
        // returned even with timeoutMs 0.
        if (t.elapsed() > timeoutMs)
            return std::nullopt;
        if (processEvents)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        // A 2 ms wait while turning the event loop keeps queued link writes flowing between polls.
        Fill(processEvents ? 2 : 20);
    }
}

Bytes PtyPeer::ReadFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        Fill(2);
    }
    // Stray bytes are not included; clear() makes sure the moved-from buffer is empty.
    Bytes all = std::move(m_pending);
    m_pending.clear();
    return all;
}

QByteArray ToQ(const Bytes &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

Bytes FromQ(const QByteArray &q)
{
    return Bytes(reinterpret_cast<const uint8_t *>(q.constData()),
                 reinterpret_cast<const uint8_t *>(q.constData()) + q.size());
}

Bytes CmdFrame(uint8_t code, Bytes data)
{
    LCmd c(1, code);
    c.data = std::move(data);
    return BuildFrame(c);
}

Bytes ReplyFrame(uint8_t code, Bytes data)
{
    return BuildReplyFrame(1, 0, code, data);
}
