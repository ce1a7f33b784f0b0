// Test helpers: an fx4-sim process on a pseudo-terminal, and a bare pseudo-terminal with no unit.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include <sys/types.h>

// Runs fx4-sim with the given options and a frame log; the device is its first output line.
class SimProcess {
public:
    explicit SimProcess(const QStringList &options = {});
    ~SimProcess();
    bool Ok() const { return !m_device.isEmpty(); }
    QString Device() const { return m_device; }
    // The frames logged so far: direction '<' (received by the unit) or '>' (sent by it), as bytes.
    QList<QByteArray> Frames(char direction) const;
    bool Running() const;
    void Stop();

private:
    QTemporaryDir m_dir;
    // Started with plain fork and exec: ThreadSanitizer follows that, not QProcess's launch.
    pid_t m_pid = -1;
    int m_out = -1;
    mutable bool m_exited = false;
    QString m_device;
};

// A pseudo-terminal whose master side this object holds: nothing answers; bytes written by the
// editor can be read back, or echoed.
class BarePty {
public:
    BarePty();
    ~BarePty();
    bool Ok() const { return m_master >= 0; }
    QString Device() const { return m_slave; }
    int MasterFd() const { return m_master; }
    // Reads everything available on the master side now.
    QByteArray ReadAll();

private:
    int m_master = -1;
    QString m_slave;
};

// Spins the event loop until pred() holds or ms pass; returns pred().
bool WaitFor(const std::function<bool()> &pred, int ms);
