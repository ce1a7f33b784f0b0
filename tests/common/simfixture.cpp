// Test helpers: fx4-sim process and bare pseudo-terminal.
#include "simfixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

// Lets events run for up to 5 ms and sleeps 1 ms between checks; after the deadline pred is
// checked once more, so a change in the last slice still counts.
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
    args << QStringLiteral("--log") << m_dir.filePath(QStringLiteral("frames.log"));
    // store owns the bytes argv points into and so outlives execv; argv[0] is the simulator path
    // and a nullptr ends the list, as execv needs.
    std::vector<QByteArray> store;
    store.push_back(QByteArrayLiteral(FX4_SIM_PATH));
    for (const QString &a : args)
        store.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : store)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0)
        return;
    // In the child, stdout goes into the pipe and both pipe ends are closed before the simulator
    // replaces the process; _exit(127) runs only if execv fails and skips the parent's destructors
    // and atexit handlers.
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its write end, so a read sees end-of-file once the child's stdout
    // closes; on fork failure m_pid stays negative, Ok is false and Stop does nothing.
    if (m_pid < 0) {
        ::close(out[0]);
        return;
    }
    m_out = out[0];
    // The device path is the first line of the simulator's output.
    QByteArray line;
    QDeadlineTimer deadline(5000);
    // One byte per read, so nothing past the first newline is taken from the pipe; an empty 100 ms
    // poll just loops until the 5 s deadline, and end-of-file or an error ends the wait with
    // m_device empty.
    while (!line.contains('\n') && !deadline.hasExpired()) {
        pollfd p{m_out, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char c;
        if (::read(m_out, &c, 1) != 1)
            break;
        line.append(c);
    }
    if (line.contains('\n'))
        m_device = QString::fromLocal8Bit(line).trimmed();
}

SimProcess::~SimProcess()
{
    Stop();
    if (m_out >= 0)
        ::close(m_out);
}

// WNOHANG reaps the child only once it has exited; m_exited remembers that, since a pid can be
// reaped only once.
bool SimProcess::Running() const
{
    if (m_pid <= 0 || m_exited)
        return false;
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_exited = true;
    return !m_exited;
}

// SIGTERM, then polling every 5 ms for up to 3 s; a child still there then gets SIGKILL and a
// blocking wait.
void SimProcess::Stop()
{
    if (!Running())
        return;
    ::kill(m_pid, SIGTERM);
    QDeadlineTimer deadline(3000);
    int status = 0;
    while (::waitpid(m_pid, &status, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            break;
        }
        QThread::msleep(5);
    }
    m_exited = true;
}

// Each kept line starts with the direction character; the character after it is skipped and the
// rest, spaces removed, is read as hex. Lines of two characters or fewer are skipped, and a
// missing log gives an empty list.
QList<QByteArray> SimProcess::Frames(char direction) const
{
    QList<QByteArray> out;
    QFile f(m_dir.filePath(QStringLiteral("frames.log")));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.size() > 2 && line.at(0) == direction)
            out.append(QByteArray::fromHex(line.mid(2).replace(' ', "")));
    }
    return out;
}

BarePty::BarePty()
{
    // grantpt and unlockpt must succeed before the slave side can be opened; if either fails the
    // master is closed and Ok is false.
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
    // A non-blocking master lets ReadAll return when nothing is waiting instead of blocking.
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
        // Reads 256-byte chunks until read returns 0 or fails, as it does on the non-blocking
        // master once nothing is left, so only bytes already there are returned.
        const ssize_t n = read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, qsizetype(n));
    }
    return out;
}
