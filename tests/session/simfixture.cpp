// Test helpers: fx4-sim process and bare pseudo-terminal.
#include "simfixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// Polls pred, handling queued events for up to 5 ms per pass with 1 ms sleeps. After the deadline
// pred is tested once more, so a condition that became true at the last moment still counts.
bool WaitFor(const std::function<bool()> &pred, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

SimProcess::SimProcess(const QStringList &options)
{
    QStringList args = options;
    // The simulator logs each frame to frames.log in m_dir, and Frames() reads that file back.
    args << QStringLiteral("--log") << m_dir.filePath(QStringLiteral("frames.log"));
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral(FX4_SIM_PATH), args);
    if (!m_process.waitForStarted(5000))
        return;
    QDeadlineTimer deadline(5000);
    // The simulator's first stdout line is taken as its device path. If no line comes within 5 s,
    // m_device is not set.
    while (!m_process.canReadLine() && !deadline.hasExpired())
        m_process.waitForReadyRead(100);
    if (m_process.canReadLine())
        m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

SimProcess::~SimProcess()
{
    Stop();
}

void SimProcess::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the process to end first, and kills it only after 3 s without exit.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

QList<QByteArray> SimProcess::Frames(char direction) const
{
    QList<QByteArray> out;
    QFile f(m_dir.filePath(QStringLiteral("frames.log")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // A log line is a direction character, a separator, then hex bytes that may be split by
        // spaces. The first two characters are dropped before decoding.
        if (line.size() > 2 && line.at(0) == direction)
            out.append(QByteArray::fromHex(line.mid(2).replace(' ', "")));
    }
    return out;
}

BarePty::BarePty()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        close(m_master);
        m_master = -1;
        return;
    }
    // Raw before the editor opens the other side, so nothing is echoed or cooked.
    termios t{};
    tcgetattr(m_master, &t);
    cfmakeraw(&t);
    tcsetattr(m_master, TCSANOW, &t);
    // Non-blocking, so ReadAll() returns once the buffered bytes are drained instead of waiting
    // for more.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slave = QString::fromLocal8Bit(ptsname(m_master));
}

BarePty::~BarePty()
{
    if (m_master >= 0)
        close(m_master);
}

QByteArray BarePty::ReadAll()
{
    QByteArray out;
    char buf[256];
    for (;;) {
        // Ends on 0 or -1; for this non-blocking descriptor that includes having nothing left to
        // read.
        const ssize_t n = read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, qsizetype(n));
    }
    return out;
}
