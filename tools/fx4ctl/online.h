// fx4ctl's connection layer: the options every online command takes, opening a session on the
// unit (scan or given port, identity, unlock, read-out), waiting on it, progress on standard
// error, and the release before exit on every path.
#pragma once

#include "lunitsession.h"

#include <QCommandLineParser>
#include <QString>

#include <functional>
#include <memory>

namespace fx4ctl {

// Exit codes of the online commands (0 and 1 as for the offline ones).
inline constexpr int kExitUsage = 2;      // usage or file error
inline constexpr int kExitNoUnit = 3;     // no unit found, no answer, or the line dropped
inline constexpr int kExitRefused = 4;    // locked, wrong password, unit of another type or version

// The options of every online command. A new way to reach the unit adds its field here and its
// handling in OnlineUnit::Open.
struct OnlineOptions {
    QString port;      // serial device or pseudo-terminal; empty: scan the system's ports
    // --host HOST[:PORT]: the unit over TCP instead of a serial port. hosts holds every --host
    // given (only `unit backup` takes several); host and tcpPort are the first.
    QStringList hosts;
    QString host;
    quint16 tcpPort = 0;
    QString password;  // unlock a locked unit first; empty: a locked unit is refused
    bool quiet = false;
    QString trace;     // write every frame and link report of the run to this file (JSON lines)
};

// Adds --port, --host, --password, --quiet and --trace to a command's parser, and reads them back
// (false with a message for a malformed value, for --port together with --host, and for several
// --host values unless manyHosts).
void AddOnlineOptions(QCommandLineParser &parser);
bool ReadOnlineOptions(const QCommandLineParser &parser, OnlineOptions *options, QString *error,
                       bool manyHosts = false);
// The same options aimed at the i-th --host.
OnlineOptions ForHost(const OnlineOptions &options, int i);

// Progress of a long command on standard error: a bar on a terminal, plain lines otherwise,
// nothing when quiet.
class Progress {
public:
    explicit Progress(bool quiet);
    ~Progress();
    void Update(const QString &what, int position, int maximum);
    // Ends the bar's line (a no-op for plain lines).
    void Finish();
    void Note(const QString &line);

private:
    bool m_quiet;
    bool m_terminal;
    bool m_barOpen = false;
    QString m_lastLine;
};

// One session with one unit for the life of a command. Whatever way the command ends (return,
// error, SIGINT or SIGTERM), the unit is released (17 to 0xFF) before the process exits.
class OnlineUnit {
public:
    explicit OnlineUnit(const OnlineOptions &options);
    ~OnlineUnit();

    // Finds the unit, checks its identity, unlocks it when asked to and waits for the read-out of
    // its names and current settings. Returns 0 when on line, else the exit code (the reason was
    // printed).
    int Open();
    // Runs the event loop until done() holds. Returns 0, or the exit code when the line dropped,
    // the session ended, a signal arrived, or timeoutMs passed (0: no limit); `what` names the
    // step in the message.
    int WaitUntil(const std::function<bool()> &done, int timeoutMs, const QString &what);
    // Open prints why it failed unless this is turned off (a caller that retries reports itself).
    void SetReportErrors(bool on) { m_reportErrors = on; }
    // Ends the session: release to 0xFF, link closed. Idempotent; the destructor calls it.
    void Close();

    LUnitSession &Session() { return *m_session; }
    fx4ctl::Progress &Bar() { return m_progress; }
    const OnlineOptions &Options() const { return m_options; }
    // The last message the session asked to show, and the last chain failure, as printed.
    QString LastMessage() const { return m_lastMessage; }
    QString LastChainFailure() const { return m_chainFailure; }
    // Why a chain was refused or stopped: the chain's own words, else the session's last message.
    QString RefusalReason() const { return m_chainFailure.isEmpty() ? m_lastMessage : m_chainFailure; }
    // The unit reported its panel locked when this session started (it may be unlocked since).
    bool WasLocked() const { return m_wasLocked; }
    // True once the session went off line (release sent or link lost) after Open.
    bool Dropped() const { return m_dropped; }

private:
    OnlineOptions m_options;
    std::unique_ptr<LUnitSession> m_session;
    fx4ctl::Progress m_progress;
    QString m_lastMessage;
    QString m_chainFailure;
    bool m_dropped = false;
    bool m_linkLost = false;
    bool m_refused = false;
    bool m_scanFailed = false;
    bool m_readOut = false;
    bool m_unlockFailed = false;
    bool m_opened = false;
    bool m_closed = false;
    bool m_reportErrors = true;
    bool m_wasLocked = false;
};

// Set by SIGINT or SIGTERM once OnlineUnit has installed its handlers.
int InterruptSignal();

}  // namespace fx4ctl
