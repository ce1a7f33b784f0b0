// fx4ctl's connection layer: the options every online command takes, opening a session on the
// unit (scan or given port, identity, unlock, read-out), running a chain to its outcome,
// progress and notes on standard error, and on every way out the panel locked again (when the
// command unlocked it) and the unit released.
#pragma once

#include "ctlcommand.h"
#include "lunitsession.h"
#include "unittask.h"

#include <QCommandLineParser>
#include <QString>

#include <functional>
#include <memory>

class LFrameTrace;

namespace fx4ctl {

inline constexpr int kExitUsage = kExitError;

// The options of every online command. A new way to reach the unit adds its field here and its
// handling in OnlineUnit::Open.
struct OnlineOptions {
    QString port;      // serial device or pseudo-terminal; empty: scan the system's ports
    // --host HOST[:PORT]: the unit over TCP instead of a serial port. hosts holds every --host
    // given; host and tcpPort are the unit this options value is aimed at (the first).
    QStringList hosts;
    QString host;
    quint16 tcpPort = 0;
    // --venue FILE and its --room names: the units of a venue file (venueunits.h picks them).
    QString venuePath;
    QStringList rooms;
    QString password;    // unlock a locked unit first; empty: a locked unit is refused
    bool keepUnlocked = false;  // leave a unit unlocked with the password unlocked
    bool force = false;  // replace output files (and the trace), overwrite what --force names
    bool quiet = false;
    bool json = false;   // --json: the command's result as JSON
    QString tracePath;   // --trace FILE: every frame and link report of the run (JSON lines)
    // The trace of this run, opened by OpenTrace; shared by every session the command opens.
    std::shared_ptr<LFrameTrace> trace;
    QString traceTag;    // names the unit on every trace line when one trace holds several
};

// Adds --port, --host, --venue, --room, --password, --keep-unlocked, --force, --quiet, --json
// and --trace to a command's parser, and reads them back (false with a message for a malformed
// value, for --port, --host and --venue mixed, for --room without --venue, and for a unit given
// twice). Nothing is opened or written.
void AddOnlineOptions(QCommandLineParser &parser);
bool ReadOnlineOptions(const QCommandLineParser &parser, OnlineOptions *options, QString *error);
// Opens the trace file once every other argument has been checked: an existing file is replaced
// only with --force. False with a message.
bool OpenTrace(OnlineOptions *options, QString *error);
// The exit code, made worse (2) when the trace could not be written in full (said so).
int CheckTrace(const OnlineOptions &options, int code);
// The same options aimed at the i-th --host.
OnlineOptions ForHost(const OnlineOptions &options, int i);
// The address of a --host as it is printed: "h:4001", "[::1]:4001".
QString HostText(const OnlineOptions &options);

// Where one unit's progress, notes and failures go: standard error for a command on one unit,
// the unit's row of the venue display when several run at once.
class UnitOutput {
public:
    virtual ~UnitOutput() = default;
    // What the unit is doing now: "connecting", "on line", "releasing".
    virtual void Stage(const QString &what) { (void)what; }
    virtual void Update(const QString &what, int position, int maximum) = 0;
    // Ends a progress bar's line (a no-op for plain lines).
    virtual void Finish() {}
    virtual void Note(const QString &line) = 0;
    // A warning is shown even when quiet.
    virtual void Warn(const QString &line) = 0;
    // Why something failed, in plain words; returns kExitError.
    virtual int Error(const QString &message) = 0;
};

// Progress of a long command on standard error: a bar on a terminal, plain lines otherwise,
// nothing when quiet; failures as "fx4ctl: ..." lines.
class Progress : public UnitOutput {
public:
    explicit Progress(bool quiet);
    ~Progress() override;
    void Update(const QString &what, int position, int maximum) override;
    void Finish() override;
    void Note(const QString &line) override;
    void Warn(const QString &line) override;
    int Error(const QString &message) override;

private:
    bool m_quiet;
    bool m_terminal;
    bool m_barOpen = false;
    QString m_lastLine;
};

// One session with one unit for the life of a command. Several live side by side in one process
// on one event loop: every step that waits is a coroutine (unittask.h), so no unit holds up
// another. Whatever way the command ends (return, error, SIGINT, SIGTERM or SIGHUP), Close locks
// the panel again when Open unlocked it (unless --keep-unlocked) and releases the unit (17 to
// 0xFF) before the process exits.
class OnlineUnit {
public:
    // output: where progress and failures go (kept by the caller); nullptr: standard error.
    explicit OnlineUnit(const OnlineOptions &options, UnitOutput *output = nullptr);
    ~OnlineUnit();
    OnlineUnit(const OnlineUnit &) = delete;
    OnlineUnit &operator=(const OnlineUnit &) = delete;

    // Finds the unit, checks its identity, unlocks it when asked to and waits for the read-out of
    // its names and current settings. Yields 0 when on line, else the exit code (the reason was
    // said unless SetReportErrors(false)).
    Task<int> Open();
    // Starts a chain with start() and waits for its outcome: done, refused, failed, or
    // interrupted by the unit, the line, the end of the session or a signal (the chain is then
    // cancelled and its outcome says how far it got).
    Task<fx4::ChainOutcome> RunChain(fx4::ChainKind kind, std::function<bool()> start);
    // Waits until done() holds. Yields 0, or the exit code when the line dropped, the session
    // ended, a signal arrived, or timeoutMs passed (0: no limit); `what` names the step in the
    // message.
    Task<int> WaitUntil(std::function<bool()> done, int timeoutMs, QString what);
    // co_await unit.Until(condition): a plain wait, checked on every frame and event of the
    // session and every 20 ms.
    Waits::Awaiter Until(std::function<bool()> condition) { return m_waits.Until(std::move(condition)); }
    // Open says why it failed unless this is turned off (a caller that retries reports itself).
    void SetReportErrors(bool on) { m_reportErrors = on; }
    // Locks the panel again if the command unlocked it, then ends the session: release to 0xFF,
    // link closed. Yields 0, or the exit code of a panel that could not be locked again (said
    // so). Idempotent; the destructor ends a session that was not closed at once, without the
    // relock.
    Task<int> Close();
    bool Closed() const { return m_closed; }
    // The session ended with the command's work (a restore restarts the unit): locking the panel
    // again is left to the next session, which SetRelockAtEnd tells.
    void HandOnRelock() { m_relockHandedOn = true; }
    void SetRelockAtEnd(bool on) { m_relockForced = on; }
    // Open unlocked the panel with --password (so Close locks it again unless --keep-unlocked).
    bool UnlockedForCommand() const { return m_unlockedByUs; }

    LUnitSession &Session() { return *m_session; }
    UnitOutput &Bar() { return *m_output; }
    // Says why something failed and yields kExitError.
    int Error(const QString &message) { return m_output->Error(message); }
    const OnlineOptions &Options() const { return m_options; }
    // Where the unit is reached: "/dev/pts/3", "[::1]:4001".
    QString Where() const;
    // Why Open failed (or the last session report): what was said, in plain words.
    QString LastError() const { return m_lastError; }
    // The unit reported its panel locked when this session started (it may be unlocked since).
    bool WasLocked() const { return m_wasLocked; }
    // True once the session went off line (release sent or link lost) after Open.
    bool Dropped() const { return m_dropped; }

private:
    bool RelockDue() const;

    OnlineOptions m_options;
    std::unique_ptr<LUnitSession> m_session;
    std::unique_ptr<Progress> m_ownOutput;
    UnitOutput *m_output;
    Waits m_waits;
    QString m_lastError;
    int m_openCode = 0;  // the exit code a failure seen while opening stands for
    bool m_dropped = false;
    bool m_linkLost = false;
    bool m_failed = false;
    bool m_readOut = false;
    bool m_opened = false;
    bool m_closed = false;
    int m_closeCode = 0;
    bool m_reportErrors = true;
    bool m_wasLocked = false;
    bool m_unlockedByUs = false;
    bool m_relockHandedOn = false;
    bool m_relockForced = false;
    bool m_answering = true;
};

// The work of a command on one unit that is on line: it yields the command's exit code.
using UnitWork = std::function<Task<int>(OnlineUnit &unit)>;
// Opens the unit, runs work on it unless Open failed, and closes it: the exit code is the worst
// of the work's and the close's.
Task<int> OpenWorkClose(OnlineUnit &unit, UnitWork work);
// The same for one unit on its own, on a local event loop, with the trace checked at the end.
int RunOnline(const OnlineOptions &options, const UnitWork &work);

// Set by SIGINT, SIGTERM or SIGHUP once an OnlineUnit has installed its handlers (0: none).
int InterruptSignal();
// 128 + the signal, for the exit code.
int SignalExitCode();

}  // namespace fx4ctl
