// Test helper: runs the built fx4ctl and collects what it printed and how it ended.
#pragma once

#include <QByteArray>
#include <QStringList>

class QProcess;

#include <string>

class SimProcess;

struct CtlRun {
    int code = -1;        // exit code; -1 when it did not end normally
    bool crashed = true;  // killed by a signal or never finished
    QByteArray out, err;
};

// fx4ctl with these arguments, given timeoutMs to finish (killed after that).
CtlRun Ctl(const QStringList &args, int timeoutMs = 60000);
// fx4ctl with the arguments and --port set to the simulator's device.
CtlRun OnUnit(const SimProcess &sim, QStringList args, int timeoutMs = 60000);
// The run in words, for a failing assertion.
std::string Text(const CtlRun &run);
// The path of the built fx4ctl.
QString CtlPath();

// fx4ctl running on its own, for a test that acts while it runs (a signal, a look at what it has
// printed so far).
class CtlProcess {
public:
    explicit CtlProcess(const QStringList &args);
    ~CtlProcess();
    CtlProcess(const CtlProcess &) = delete;
    CtlProcess &operator=(const CtlProcess &) = delete;

    bool Started() const;
    bool Running() const;
    // Standard error so far.
    QByteArray Err();
    void Signal(int signal);
    // Waits for the end (killed after timeoutMs) and returns the whole run.
    CtlRun Finish(int timeoutMs = 30000);

private:
    QProcess *m_process;
    QByteArray m_out, m_err;
};
