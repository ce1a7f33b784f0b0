// Test helper: fx4ctl as a child process.
#include "ctlrunner.h"

#include "simfixture.h"

#include <QProcess>

#include <signal.h>

QString CtlPath()
{
    // The path comes from the FX4CTL_PATH macro, which must be defined when this file is compiled.
    return QStringLiteral(FX4CTL_PATH);
}

CtlRun Ctl(const QStringList &args, int timeoutMs)
{
    QProcess p;
    p.start(CtlPath(), args);
    CtlRun r;
    // On timeout the child is killed and reaped. The result keeps its defaults, code -1 and
    // crashed true, along with whatever output was captured.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }
    // crashed and code are set only when the child finished within the time limit.
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.code = r.crashed ? -1 : p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

CtlRun OnUnit(const SimProcess &sim, QStringList args, int timeoutMs)
{
    // --port and the simulator's device are appended after the caller's arguments. args is taken
    // by value, so the caller's list is unchanged.
    args << QStringLiteral("--port") << sim.Device();
    return Ctl(args, timeoutMs);
}

std::string Text(const CtlRun &r)
{
    return ("exit " + QByteArray::number(r.code) + "\nstdout: " + r.out + "\nstderr: " + r.err).toStdString();
}

CtlProcess::CtlProcess(const QStringList &args) : m_process(new QProcess)
{
    m_process->start(CtlPath(), args);
    // The constructor waits only for the start. A failed start shows as Started returning false,
    // because the process id stays 0.
    m_process->waitForStarted();
}

CtlProcess::~CtlProcess()
{
    // A child still running is killed and reaped here, so it does not outlive the test object.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished();
    }
    delete m_process;
}

bool CtlProcess::Started() const
{
    return m_process->processId() > 0;
}

bool CtlProcess::Running() const
{
    return m_process->state() == QProcess::Running;
}

QByteArray CtlProcess::Err()
{
    // readAllStandardError drains the process buffer, so what is read accumulates in m_err. Finish
    // appends the rest, so the whole stream is kept.
    m_err += m_process->readAllStandardError();
    return m_err;
}

void CtlProcess::Signal(int signal)
{
    // The signal goes straight to the child's pid through POSIX kill. Nothing is sent when the
    // child never started.
    if (m_process->processId() > 0)
        ::kill(pid_t(m_process->processId()), signal);
}

CtlRun CtlProcess::Finish(int timeoutMs)
{
    CtlRun r;
    // A timeout is handled as in Ctl: the child is killed, and code -1 and crashed true stay as
    // set by default.
    if (!m_process->waitForFinished(timeoutMs)) {
        m_process->kill();
        m_process->waitForFinished();
    } else {
        r.crashed = m_process->exitStatus() != QProcess::NormalExit;
        r.code = r.crashed ? -1 : m_process->exitCode();
    }
    m_out += m_process->readAllStandardOutput();
    m_err += m_process->readAllStandardError();
    r.out = m_out;
    r.err = m_err;
    return r;
}
