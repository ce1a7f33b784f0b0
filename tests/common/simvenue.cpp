// Test helper: fx4-sim serving several units at once.
#include "simvenue.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// The log path passes "%n" through unchanged; Frames reads unit<k>.log for unit k.
SimVenue::SimVenue(int units, const QStringList &options) : m_units(units)
{
    // The log folder goes before the options so that a test's own --unit K options stay last.
    QStringList args{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--units"), QString::number(units),
                     QStringLiteral("--log"), m_dir.filePath(QStringLiteral("unit%n.log"))};
    args << options;
    // store owns the argument bytes that argv points into, so it outlives execv; argv ends with
    // nullptr.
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
    // Plain fork and exec, as SimProcess does (ThreadSanitizer follows that).
    m_pid = ::fork();
    // The child sends its stdout into the pipe and becomes the simulator; _exit(127) runs only if
    // execv fails.
    if (m_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // On fork failure m_pid stays negative, so Ok is false and Stop returns -1.
    if (m_pid < 0) {
        ::close(out[0]);
        return;
    }
    m_out = out[0];
    QByteArray text;
    QDeadlineTimer deadline(10000);
    // Reads up to 512 bytes at a time until one newline per unit has arrived or 10 s pass: with 3
    // units, the third newline ends the loop. End-of-file or an error stops early, and Ok then
    // sees fewer lines than units.
    while (text.count('\n') < units && !deadline.hasExpired()) {
        pollfd p{m_out, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char buf[512];
        const ssize_t n = ::read(m_out, buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, qsizetype(n));
    }
    // Blank pieces, such as the empty one after the last newline, are dropped, so m_lines keeps
    // the printed lines in order and Line(k) reads entry k-1.
    for (const QByteArray &line : text.split('\n'))
        if (!line.trimmed().isEmpty())
            m_lines << QString::fromLocal8Bit(line.trimmed());
}

SimVenue::~SimVenue()
{
    Stop();
    if (m_out >= 0)
        ::close(m_out);
}

// The reaping waitpid stores the status in m_status, so Stop can still report the exit code when
// the exit was first seen here.
bool SimVenue::Running() const
{
    if (m_pid <= 0 || m_exited)
        return false;
    if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        m_exited = true;
    return !m_exited;
}

// SIGTERM and up to 5 s of 5 ms polls; a process still there then gets SIGKILL and the result is
// -1. Without a fork, or after death by a signal, the result is also -1; exit(3) gives 3.
int SimVenue::Stop()
{
    if (Running()) {
        ::kill(m_pid, SIGTERM);
        QDeadlineTimer deadline(5000);
        while (::waitpid(m_pid, &m_status, WNOHANG) == 0) {
            if (deadline.hasExpired()) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &m_status, 0);
                m_exited = true;
                return -1;
            }
            QThread::msleep(5);
        }
        m_exited = true;
    }
    if (m_pid <= 0 || !WIFEXITED(m_status))
        return -1;
    return WEXITSTATUS(m_status);
}

// Same line format as SimProcess::Frames; a unit with no log file gives an empty list.
QList<QByteArray> SimVenue::Frames(int unit, char direction) const
{
    QList<QByteArray> out;
    QFile f(m_dir.filePath(QStringLiteral("unit%1.log").arg(unit)));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.size() > 2 && line.at(0) == direction)
            out.append(QByteArray::fromHex(line.mid(2).replace(' ', "")));
    }
    return out;
}
