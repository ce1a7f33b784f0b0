// fx4ctl's connection layer: options, session open and read-out, chains, progress, relock and
// release.
#include "online.h"

#include "ctlwords.h"
#include "lframetrace.h"
#include "llink.h"
#include "lnet.h"
#include "lpanellock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace fx4ctl {

namespace {

constexpr int kOpenTimeoutMs = 60'000;  // a scan of many ports, each dropped after its probe time-out
constexpr int kChainTimeoutMs = 180'000;  // far beyond the longest chain; the link gives up long before
constexpr int kIdleWaitMs = 3000;       // how long Close lets outstanding frames finish
constexpr int kReleaseWaitMs = 200;     // the release is 9 bytes: about 10 ms at 9600 baud
constexpr int kLockAckWaitMs = 3000;    // how long setting the lock waits for the unit's acknowledgement

// The one piece of process-wide state: which signal arrived, and how many so far.
volatile std::sig_atomic_t g_signal = 0;
std::atomic<int> g_signalCount{0};

// Only stores the signal number and bumps the counter. Everything that reacts to a signal happens
// later, when the waits in the event loop read these values.
void OnSignal(int signal)
{
    g_signal = signal;
    g_signalCount.fetch_add(1, std::memory_order_relaxed);
}

void InstallSignalHandlers()
{
    // The structure is zeroed, so sa_flags is 0 and SA_RESTART is not set. The same handler serves
    // all three signals, and sa_mask blocks no other signal while it runs.
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // A dropped SSH session hangs up the terminal: the unit is released all the same.
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &sa, nullptr);
    // Writing to a terminal or pipe that has gone away must not end the process before the
    // release: the write fails instead.
    std::signal(SIGPIPE, SIG_IGN);
}

// The host is lower-cased for the key, so "Unit.local:4001" and "unit.local:4001" count as the
// same unit.
QString HostKey(const QString &host, quint16 port)
{
    return fx4::net::HostPortText(host.toLower(), port);
}

}  // namespace

// Zero until a handled signal arrives; afterwards, the number of the most recent one.
int InterruptSignal()
{
    return g_signal;
}

// Follows the shell convention of 128 plus the signal number: SIGINT (2) gives 130, SIGTERM (15)
// gives 143. Called before any signal, it would return 128.
int SignalExitCode()
{
    return 128 + g_signal;
}

// Registers the connection, password, output and trace options shared by every online command.
// ReadOnlineOptions below reads and checks them.
void AddOnlineOptions(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(QStringLiteral("port"),
                                        QStringLiteral("Serial device or pseudo-terminal of the unit; without it "
                                                       "the system's serial ports are scanned."),
                                        QStringLiteral("DEVICE")));
    parser.addOption(QCommandLineOption(QStringLiteral("host"),
                                        QStringLiteral("Reach the unit over TCP at HOST (port %1 unless given; an "
                                                       "IPv6 address as [ADDR]:PORT) instead of a serial port. "
                                                       "Repeat it for several units: they are all worked on at "
                                                       "once, with a table of the results.")
                                            .arg(fx4::net::kDefaultPort),
                                        QStringLiteral("HOST[:PORT]")));
    parser.addOption(QCommandLineOption(QStringLiteral("venue"),
                                        QStringLiteral("Every room of a venue file (a JSON file listing each room's "
                                                       "name, host, port and panel password), all at once; with "
                                                       "--room only the rooms named."),
                                        QStringLiteral("FILE")));
    parser.addOption(QCommandLineOption(QStringLiteral("room"),
                                        QStringLiteral("With --venue: this room only (repeat it for several rooms)."),
                                        QStringLiteral("NAME")));
    parser.addOption(QCommandLineOption(QStringLiteral("password"),
                                        QStringLiteral("Panel-lock password: a locked unit is unlocked with it for "
                                                       "the command and locked again at its end (four printable "
                                                       "characters). A room of a venue file with its own password "
                                                       "uses that one."),
                                        QStringLiteral("XXXX")));
    parser.addOption(QCommandLineOption(QStringLiteral("keep-unlocked"),
                                        QStringLiteral("Leave a unit that --password unlocked unlocked.")));
    parser.addOption(QCommandLineOption(QStringLiteral("force"),
                                        QStringLiteral("Replace existing output files and the trace file; see the "
                                                       "command's description for what else it allows.")));
    parser.addOption(QCommandLineOption(QStringLiteral("quiet"), QStringLiteral("No progress on standard error.")));
    parser.addOption(QCommandLineOption(QStringLiteral("json"),
                                        QStringLiteral("Print the result as JSON instead of text (with several units "
                                                       "the table of every unit's result).")));
    parser.addOption(QCommandLineOption(QStringLiteral("trace"),
                                        QStringLiteral("Write every frame to and from the unit, and the link's "
                                                       "status reports, to FILE as JSON lines (an existing file is "
                                                       "replaced only with --force)."),
                                        QStringLiteral("FILE")));
}

// Fills options and checks them in order, stopping at the first problem with *error set and false
// returned. Fields read before the problem are already filled at that point.
bool ReadOnlineOptions(const QCommandLineParser &parser, OnlineOptions *options, QString *error)
{
    options->hosts = parser.values(QStringLiteral("host"));
    options->venuePath = parser.value(QStringLiteral("venue"));
    options->rooms = parser.values(QStringLiteral("room"));
    // Counts how many of the three ways of reaching a unit were given; --port with two --host
    // options counts as 2 and is refused.
    const int ways = int(parser.isSet(QStringLiteral("port"))) + int(!options->hosts.isEmpty())
                     + int(parser.isSet(QStringLiteral("venue")));
    if (ways > 1) {
        *error = parser.isSet(QStringLiteral("venue"))
                     ? QStringLiteral("give either --venue or --host/--port, not both")
                     : QStringLiteral("give either --port or --host, not both");
        return false;
    }
    if (parser.isSet(QStringLiteral("venue")) && options->venuePath.isEmpty()) {
        *error = QStringLiteral("--venue needs a venue file");
        return false;
    }
    if (!options->rooms.isEmpty() && options->venuePath.isEmpty()) {
        *error = QStringLiteral("--room picks rooms of a venue file: give the file with --venue");
        return false;
    }
    // Every --host is parsed and keyed to catch duplicates. The first one also fills options->host
    // and tcpPort for the single-unit path, and ForHost replaces them per unit when there are
    // several.
    if (!options->hosts.isEmpty()) {
        QStringList seen;
        for (const QString &h : options->hosts) {
            QString host;
            quint16 port = 0;
            if (!fx4::net::ParseHostPort(h, &host, &port)) {
                *error = h.contains(QLatin1String("://"))
                             ? QStringLiteral("--host takes an address, not a URL: give '%1' as HOST or HOST:PORT, "
                                              "for example 192.168.1.20:4001")
                                   .arg(h)
                             : QStringLiteral("--host takes HOST, HOST:PORT or [IPV6]:PORT with a port from 1 to "
                                              "65535, not '%1'")
                                   .arg(h);
                return false;
            }
            const QString key = HostKey(host, port);
            if (seen.contains(key)) {
                *error = QStringLiteral("the unit at %1 is given twice").arg(fx4::net::HostPortText(host, port));
                return false;
            }
            seen << key;
        }
        // Parses the first host again into the single-unit fields; the loop above has already
        // shown that it parses.
        fx4::net::ParseHostPort(options->hosts.first(), &options->host, &options->tcpPort);
    }
    options->port = parser.value(QStringLiteral("port"));
    options->quiet = parser.isSet(QStringLiteral("quiet"));
    options->force = parser.isSet(QStringLiteral("force"));
    options->json = parser.isSet(QStringLiteral("json"));
    options->keepUnlocked = parser.isSet(QStringLiteral("keep-unlocked"));
    if (parser.isSet(QStringLiteral("password"))) {
        options->password = parser.value(QStringLiteral("password"));
        // PasswordBytes returns empty for anything that is not four printable ASCII characters,
        // which is the only check made here.
        if (fx4::PasswordBytes(options->password).isEmpty()) {
            *error = QStringLiteral("--password takes exactly four printable ASCII characters");
            return false;
        }
    }
    if (parser.isSet(QStringLiteral("port")) && options->port.isEmpty()) {
        *error = QStringLiteral("--port needs a device");
        return false;
    }
    if (parser.isSet(QStringLiteral("trace"))) {
        options->tracePath = parser.value(QStringLiteral("trace"));
        if (options->tracePath.isEmpty()) {
            *error = QStringLiteral("--trace needs a file");
            return false;
        }
        // The trace path is checked here, before any unit is contacted, under the same overwrite
        // rule as output files.
        if (const auto problem = OutputPathProblem(options->tracePath, options->force)) {
            *error = QStringLiteral("--trace: %1").arg(*problem);
            return false;
        }
    }
    return true;
}

// Does nothing without --trace or when a trace is already open, so several units built from copies
// of the options share one trace. On failure, options->trace stays empty and *error holds the
// reason.
bool OpenTrace(OnlineOptions *options, QString *error)
{
    if (options->tracePath.isEmpty() || options->trace)
        return true;
    auto trace = std::make_shared<LFrameTrace>();
    if (!trace->Open(options->tracePath, error, options->force))
        return false;
    options->trace = std::move(trace);
    return true;
}

// An incomplete trace raises the exit code to at least kExitError but never lowers a higher code
// already returned.
int CheckTrace(const OnlineOptions &options, int code)
{
    if (!options.trace || options.trace->WriteError().isEmpty())
        return code;
    Fail(QStringLiteral("The trace %1 could not be written in full: %2.")
             .arg(options.tracePath, options.trace->WriteError()));
    return std::max(code, int(kExitError));
}

// Copies the options and narrows them to the i-th host; i must be a valid index into hosts.
OnlineOptions ForHost(const OnlineOptions &options, int i)
{
    OnlineOptions o = options;
    o.hosts = QStringList{options.hosts.at(i)};
    fx4::net::ParseHostPort(o.hosts.first(), &o.host, &o.tcpPort);
    return o;
}

QString HostText(const OnlineOptions &options)
{
    return fx4::net::HostPortText(options.host, options.tcpPort);
}

// --- progress ------------------------------------------------------------------------------------

Progress::Progress(bool quiet) : m_quiet(quiet), m_terminal(isatty(STDERR_FILENO) == 1) {}

Progress::~Progress()
{
    Finish();
}

// On a terminal, redraws one line in place with "\r" and a 30-character bar; elsewhere, writes a
// full line each time. A line identical to the last one written is skipped, so repeated updates
// with the same numbers print once.
void Progress::Update(const QString &what, int position, int maximum)
{
    if (m_quiet)
        return;
    // Raising the maximum to at least 1 avoids dividing by zero. Position 7 of 20 fills 7*30/20 =
    // 10 characters of the bar.
    maximum = std::max(maximum, 1);
    position = std::clamp(position, 0, maximum);
    QString line;
    if (m_terminal) {
        constexpr int kWidth = 30;
        const int filled = position * kWidth / maximum;
        line = QStringLiteral("\r%1 [%2%3] %4/%5")
                   .arg(what, QString(filled, QLatin1Char('#')), QString(kWidth - filled, QLatin1Char('.')))
                   .arg(position)
                   .arg(maximum);
    } else {
        line = QStringLiteral("%1 %2/%3\n").arg(what).arg(position).arg(maximum);
    }
    if (line == m_lastLine)
        return;
    m_lastLine = line;
    // Only a terminal bar is left without a line end; Finish adds it.
    m_barOpen = m_terminal;
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Ends an open bar with a newline so the next message starts on its own line. Clearing the last
// line means the same progress text is printed again after a message.
void Progress::Finish()
{
    if (m_barOpen) {
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    m_barOpen = false;
    m_lastLine.clear();
}

// Note is silenced by --quiet. Warn always writes, so warnings and errors still appear.
void Progress::Note(const QString &line)
{
    if (m_quiet)
        return;
    Warn(line);
}

void Progress::Warn(const QString &line)
{
    Finish();
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Closes any open bar before Fail prints, so the error is not glued to the bar, and returns Fail's
// code.
int Progress::Error(const QString &message)
{
    Finish();
    return Fail(message);
}

// --- the session ---------------------------------------------------------------------------------

OnlineUnit::OnlineUnit(const OnlineOptions &options, UnitOutput *output)
    : m_options(options),
      m_session(std::make_unique<LUnitSession>()),
      m_ownOutput(output ? nullptr : std::make_unique<Progress>(options.quiet)),
      m_output(output ? output : m_ownOutput.get())
{
    // Run for each unit that is made; installing again sets the same handlers.
    InstallSignalHandlers();
    LUnitSession &s = *m_session;
    // Relative paths on the command line stay relative to where the command was started.
    s.SetEnterProgramFolder(false);
    // With --port, that device is the preferred port and the system port source returns an empty
    // list, so the scan has no other ports to try.
    if (!options.port.isEmpty()) {
        s.SetPreferredPorts({options.port});
        s.SetSystemPortSource([] { return QStringList(); });
    }
    if (!options.host.isEmpty())
        s.SetNetworkTarget(options.host, options.tcpPort);
    LUnitSession::Timing t;
    t.releaseWaitMs = kReleaseWaitMs;
    t.releaseGraceMs = kReleaseWaitMs;
    t.lockAckWaitMs = kLockAckWaitMs;
    s.SetTiming(t);
    if (options.trace)
        options.trace->Attach(&s, options.traceTag);

    // Keeps only the first failure's text and code. networkError can still change m_lastError
    // afterwards, but it does not mark a failure.
    const auto fail = [this](const QString &text, int code) {
        if (m_failed)
            return;
        m_failed = true;
        m_lastError = text;
        m_openCode = code;
    };
    QObject::connect(&s, &LUnitSession::portOpenFailed, &s, [fail](const QString &port, fx4::PortProblem p) {
        fail(PortWords(port, p), kExitNoUnit);
    });
    QObject::connect(&s, &LUnitSession::identityRefused, &s,
                     [this, fail](fx4::IdentityProblem p, const QString &identity) {
                         fail(IdentityWords(p, identity, Where()), kExitRefused);
                     });
    // Refused, unreachable, no unit, dropped: the text says which.
    QObject::connect(&s, &LUnitSession::networkError, &s, [this](const QString &text) { m_lastError = text; });
    QObject::connect(&s, &LUnitSession::scanFinished, &s, [this, fail](bool found) {
        if (found)
            return;
        // For a TCP target, the stored network error says more than the generic "no unit answered"
        // text, so it is used when present.
        if (!m_options.host.isEmpty() && !m_lastError.isEmpty())
            fail(m_lastError, kExitNoUnit);
        else
            fail(m_options.port.isEmpty() ? QStringLiteral("No unit answered on the system's serial ports.")
                                          : QStringLiteral("No unit answered on %1.").arg(Where()),
                 kExitNoUnit);
    });
    // modelChanged is taken as the sign that the unit has been read out; Open waits for it.
    QObject::connect(&s, &LUnitSession::modelChanged, &s, [this] { m_readOut = true; });
    // A locked panel without --password fails the open with kExitRefused. With a password, it is
    // submitted, and the result comes back as an Unlock chain in chainFinished.
    QObject::connect(&s, &LUnitSession::lockPromptRequested, &s, [this, fail] {
        m_wasLocked = true;
        if (m_options.password.isEmpty()) {
            fail(QStringLiteral("The unit's panel is locked; give its password with --password."), kExitRefused);
            return;
        }
        m_session->SubmitPassword(m_options.password);
    });
    QObject::connect(&s, &LUnitSession::chainFinished, &s, [this, fail](const fx4::ChainOutcome &o) {
        // A successful unlock marks the panel for relocking in Close. An unlock that fails before
        // the open completes ends the open with the outcome's words and exit code.
        if (o.chain == fx4::ChainKind::Unlock) {
            if (o.Done())
                m_unlockedByUs = true;
            else if (!m_opened)
                fail(OutcomeWords(o), ExitCodeFor(o));
        } else if (o.chain == fx4::ChainKind::Lock && o.Done()) {
            // The panel is locked with the command's own password now: nothing to lock again.
            m_unlockedByUs = false;
            m_relockForced = false;
        }
    });
    QObject::connect(&s, &LUnitSession::connectionLost, &s, [this](int, int) { m_linkLost = true; });
    // Going off line counts as a drop only after Open succeeded. Before that, failures arrive
    // through the other signals.
    QObject::connect(&s, &LUnitSession::onlineChanged, &s, [this](bool online) {
        if (!online && m_opened)
            m_dropped = true;
    });
    // Said within one reply time-out (2 s) rather than after the link's resends have run out.
    QObject::connect(&s, &LUnitSession::unitAnswering, &s, [this](bool answering) {
        // Only changes of state are announced, so a run of "not answering" reports prints one
        // warning.
        if (answering == m_answering)
            return;
        m_answering = answering;
        m_output->Warn(answering ? QStringLiteral("fx4ctl: the unit answers again")
                                 : QStringLiteral("fx4ctl: the unit is not answering; retrying…"));
    });
    // Whatever a wait of this unit waits for changes with one of these.
    const auto poke = [this] { m_waits.Poke(); };
    QObject::connect(&s, &LUnitSession::frameHandled, &s, poke);
    QObject::connect(&s, &LUnitSession::chainFinished, &s, poke);
    QObject::connect(&s, &LUnitSession::onlineChanged, &s, poke);
    QObject::connect(&s, &LUnitSession::scanFinished, &s, poke);
    QObject::connect(&s, &LUnitSession::modelChanged, &s, poke);
    QObject::connect(&s, &LUnitSession::connectionLost, &s, poke);
    QObject::connect(&s, &LUnitSession::networkError, &s, poke);
    QObject::connect(&s, &LUnitSession::portOpenFailed, &s, poke);
    QObject::connect(&s, &LUnitSession::identityRefused, &s, poke);
    QObject::connect(&s, &LUnitSession::lockPromptRequested, &s, poke);
}

OnlineUnit::~OnlineUnit()
{
    // Every command closes its units on its way out; this is the last resort of a unit that was
    // not (the release still goes out, the relock does not).
    if (!m_closed) {
        m_closed = true;
        m_session->Shutdown();
    }
}

// Prefers the TCP host, then the port given on the command line, then whatever port the session
// found while scanning.
QString OnlineUnit::Where() const
{
    if (!m_options.host.isEmpty())
        return HostText(m_options);
    if (!m_options.port.isEmpty())
        return m_options.port;
    return m_session->PortName();
}

// ConnectClicked starts the search. The wait ends on a read-out, a recorded failure or a lost
// link, within kOpenTimeoutMs. A non-zero code from the wait itself, such as an interrupting
// signal, is returned as it is.
Task<int> OnlineUnit::Open()
{
    m_output->Stage(QStringLiteral("connecting"));
    m_session->ConnectClicked();
    const int code = co_await WaitUntil([this] { return m_readOut || m_failed || m_linkLost; }, kOpenTimeoutMs,
                                        QStringLiteral("connecting"));
    if (code != 0)
        co_return code;
    // A lost link without a read-out becomes a failure with kExitNoUnit. The generic text is used
    // only if no more specific error was stored.
    if (!m_failed && !m_readOut) {
        m_failed = true;
        m_openCode = kExitNoUnit;
        if (m_lastError.isEmpty())
            m_lastError = QStringLiteral("The unit on %1 stopped answering while it was read.").arg(Where());
    }
    if (m_failed) {
        // m_reportErrors decides whether the failure is printed here; the code is returned either
        // way.
        if (m_reportErrors)
            m_output->Error(m_lastError);
        co_return m_openCode;
    }
    // Set only after a successful read-out; from here on, going off line counts as a drop in
    // WaitUntil and in the onlineChanged handler.
    m_opened = true;
    m_output->Stage(QStringLiteral("on line"));
    co_return 0;
}

// done and what are taken by value so they live in the coroutine frame after the caller's
// temporaries are gone. After the wait, done() is checked first and wins over a signal or drop
// seen at the same moment. The rest are reported in this order: signal, drop, time-out. A
// timeoutMs of 0 or less means no limit.
Task<int> OnlineUnit::WaitUntil(std::function<bool()> done, int timeoutMs, QString what)
{
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    co_await m_waits.Until([&] {
        if (g_signal || done() || (m_opened && m_dropped))
            return true;
        if (timeoutMs > 0 && clock.elapsed() > timeoutMs) {
            timedOut = true;
            return true;
        }
        return false;
    });
    m_output->Finish();
    if (done())
        co_return 0;
    if (g_signal) {
        m_output->Error(QStringLiteral("Interrupted while %1.").arg(what));
        co_return SignalExitCode();
    }
    if (m_opened && m_dropped) {
        QString text = m_linkLost ? QStringLiteral("The unit stopped answering") : QStringLiteral("The session ended");
        // For a TCP unit whose link was lost, the stored network error replaces the generic
        // wording. A trailing period is removed so the text reads "... while connecting.".
        if (m_linkLost && !m_options.host.isEmpty() && !m_lastError.isEmpty())
            text = m_lastError;  // how the TCP connection broke
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        m_output->Error(QStringLiteral("%1 while %2.").arg(text, what));
        co_return kExitNoUnit;
    }
    if (timedOut) {
        m_output->Error(QStringLiteral("No answer from the unit while %1.").arg(what));
        co_return kExitNoUnit;
    }
    co_return 0;
}

// Listens for the first chainFinished of this kind, starts the chain, and waits. A new signal or
// the kChainTimeoutMs limit cancels the chain, and the outcome then comes from the session. If no
// chain is active and no outcome arrived, a NotConnected refusal is used as the outcome.
Task<fx4::ChainOutcome> OnlineUnit::RunChain(fx4::ChainKind kind, std::function<bool()> start)
{
    LUnitSession &s = *m_session;
    std::optional<fx4::ChainOutcome> got;
    QObject scope;  // the connection ends with this wait
    QObject::connect(&s, &LUnitSession::chainFinished, &scope, [&](const fx4::ChainOutcome &o) {
        if (o.chain == kind && !got)
            got = o;
    });
    // A signal that arrived before (a relock on the way out) does not cancel this chain; a new one does.
    const int signalsBefore = g_signalCount.load();
    start();
    QElapsedTimer clock;
    clock.start();
    co_await m_waits.Until([&] {
        if (!got && (g_signalCount.load() != signalsBefore || clock.elapsed() > kChainTimeoutMs))
            s.CancelChain();  // the outcome says how far it got
        if (!got && !s.ActiveChain()) {
            // Ended without a word (cannot happen while the session keeps its promise).
            got = fx4::ChainOutcome::Refuse(kind, fx4::Refusal::NotConnected);
        }
        return got.has_value();
    });
    m_output->Finish();
    co_return *got;
}

// A relock is due only when this command unlocked the panel or a relock was forced,
// --keep-unlocked was not given, and a password is known to lock it with.
bool OnlineUnit::RelockDue() const
{
    return (m_unlockedByUs || m_relockForced) && !m_options.keepUnlocked && !m_options.password.isEmpty();
}

// Can be called more than once: later calls return the first call's code without repeating
// anything. Steps run in order: let queued frames finish, relock if due, send the release, then
// shut the session down.
Task<int> OnlineUnit::Close()
{
    if (m_closed)
        co_return m_closeCode;
    m_closed = true;
    m_output->Stage(QStringLiteral("releasing"));
    LUnitSession &s = *m_session;
    int code = kExitOk;
    // Let what was sent finish first, unless the unit is not answering or a signal asks to stop.
    QElapsedTimer clock;
    clock.start();
    co_await m_waits.Until([&] {
        // Keeps waiting only while frames are queued, the unit answers, less than kIdleWaitMs has
        // passed and no signal has arrived; any one of these changing ends the wait.
        return !(s.HasLink() && s.Link()->FramesWaiting() > 0 && m_answering && clock.elapsed() < kIdleWaitMs
                 && !g_signal);
    });
    if (RelockDue()) {
        // The relock needs the unit on line and a link. Without them, an error is reported unless
        // the relock was handed on.
        if (s.IsOnline() && s.HasLink()) {
            const fx4::ChainOutcome o =
                co_await RunChain(fx4::ChainKind::Lock, [&] { return s.SetLockPassword(m_options.password); });
            if (o.Done()) {
                m_output->Note(QStringLiteral("locked the unit's panel again"));
            } else {
                m_output->Error(QStringLiteral("The panel was unlocked for this command and may still be unlocked. %1")
                                    .arg(OutcomeWords(o)));
                // A failed relock gives at least kExitNoUnit, even if the outcome's own code is
                // lower.
                code = std::max(ExitCodeFor(o), int(kExitNoUnit));
            }
        } else if (!m_relockHandedOn) {
            m_output->Error(QStringLiteral("The panel was unlocked for this command and stays unlocked: the session "
                                           "ended before it could be locked again. Lock it with 'fx4ctl unit lock "
                                           "--password XXXX'."));
            code = kExitNoUnit;
        }
    }
    // The release goes out now and the link closes a moment later, without holding up the event
    // loop (other units' sessions go on meanwhile).
    if (s.HasLink() && s.UnitFound())
        s.GoOffline();
    // If the link is already gone here, Close sleeps kReleaseWaitMs + 50 = 250 ms before Shutdown.
    // The sleep is awaited, so other units' coroutines keep running.
    if (!s.HasLink() && s.UnitFound())
        co_await Sleep{kReleaseWaitMs + 50};
    s.Shutdown();
    m_closeCode = code;
    co_return code;
}

// The work runs only after a successful open, but Close runs in every case and the larger code is
// returned. A command that succeeded but whose relock failed ends with the relock's code.
Task<int> OpenWorkClose(OnlineUnit &unit, UnitWork work)
{
    int code = co_await unit.Open();
    if (code == kExitOk) {
        Task<int> body = work(unit);
        code = co_await body;
    }
    const int closed = co_await unit.Close();
    co_return std::max(code, closed);
}

// The unit lives in its own block, so its destructor (the last-resort shutdown) has run before
// CheckTrace looks for trace write errors.
int RunOnline(const OnlineOptions &options, const UnitWork &work)
{
    int code = kExitOk;
    {
        OnlineUnit unit(options);
        Task<int> task = OpenWorkClose(unit, work);
        code = RunToEnd(task);
    }
    return CheckTrace(options, code);
}

}  // namespace fx4ctl
