// fx4ctl's connection layer: options, session open and read-out, waiting, progress, release.
#include "online.h"

#include "lframetrace.h"
#include "lpanellock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <memory>
#include <cstdio>
#include <unistd.h>

namespace fx4ctl {

namespace {

constexpr int kOpenTimeoutMs = 60'000;  // a scan of many ports, each dropped after its probe time-out
constexpr int kIdleWaitMs = 3000;       // how long Close lets outstanding frames finish
constexpr int kReleaseWaitMs = 200;     // the release is 9 bytes: about 10 ms at 9600 baud
constexpr int kSignalPollMs = 20;

volatile std::sig_atomic_t g_signal = 0;

void OnSignal(int signal)
{
    g_signal = signal;
}

void InstallSignalHandlers()
{
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

void PrintError(const QString &message)
{
    const QByteArray line = ("fx4ctl: " + message.simplified() + "\n").toUtf8();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
}

// Spins the event loop for ms milliseconds.
void Spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int InterruptSignal()
{
    return g_signal;
}

void AddOnlineOptions(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(QStringLiteral("port"),
                                        QStringLiteral("Serial device or pseudo-terminal of the unit; without it "
                                                       "the system's serial ports are scanned."),
                                        QStringLiteral("DEVICE")));
    parser.addOption(QCommandLineOption(QStringLiteral("password"),
                                        QStringLiteral("Panel-lock password: a locked unit is unlocked with it "
                                                       "first (four printable characters)."),
                                        QStringLiteral("XXXX")));
    parser.addOption(QCommandLineOption(QStringLiteral("quiet"), QStringLiteral("No progress on standard error.")));
    parser.addOption(QCommandLineOption(QStringLiteral("trace"),
                                        QStringLiteral("Write every frame to and from the unit, and the link's "
                                                       "status reports, to FILE as JSON lines."),
                                        QStringLiteral("FILE")));
}

namespace {
// The frame trace of this run: one file for every session the command opens (a restore with
// --verify opens two). Created by the first call with a path; nullptr with a message on failure.
LFrameTrace *RunTrace(const QString &path, QString *error)
{
    static std::unique_ptr<LFrameTrace> trace;
    if (!trace && !path.isEmpty()) {
        auto t = std::make_unique<LFrameTrace>();
        if (!t->Open(path, error))
            return nullptr;
        trace = std::move(t);
    }
    return trace.get();
}
}  // namespace

bool ReadOnlineOptions(const QCommandLineParser &parser, OnlineOptions *options, QString *error)
{
    options->port = parser.value(QStringLiteral("port"));
    options->quiet = parser.isSet(QStringLiteral("quiet"));
    if (parser.isSet(QStringLiteral("password"))) {
        options->password = parser.value(QStringLiteral("password"));
        if (fx4::PasswordBytes(options->password).isEmpty()) {
            *error = QStringLiteral("--password takes exactly four printable characters");
            return false;
        }
    }
    if (parser.isSet(QStringLiteral("port")) && options->port.isEmpty()) {
        *error = QStringLiteral("--port needs a device");
        return false;
    }
    if (parser.isSet(QStringLiteral("trace"))) {
        options->trace = parser.value(QStringLiteral("trace"));
        if (options->trace.isEmpty()) {
            *error = QStringLiteral("--trace needs a file");
            return false;
        }
        if (!RunTrace(options->trace, error))
            return false;
    }
    return true;
}

// --- progress ------------------------------------------------------------------------------------

Progress::Progress(bool quiet) : m_quiet(quiet), m_terminal(isatty(STDERR_FILENO) == 1) {}

Progress::~Progress()
{
    Finish();
}

void Progress::Update(const QString &what, int position, int maximum)
{
    if (m_quiet)
        return;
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
    m_barOpen = m_terminal;
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void Progress::Finish()
{
    if (m_barOpen) {
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    m_barOpen = false;
    m_lastLine.clear();
}

void Progress::Note(const QString &line)
{
    if (m_quiet)
        return;
    Finish();
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// --- the session ---------------------------------------------------------------------------------

OnlineUnit::OnlineUnit(const OnlineOptions &options)
    : m_options(options), m_session(std::make_unique<LUnitSession>()), m_progress(options.quiet)
{
    InstallSignalHandlers();
    LUnitSession &s = *m_session;
    // Relative paths on the command line stay relative to where the command was started.
    s.SetEnterProgramFolder(false);
    if (!options.port.isEmpty()) {
        s.SetPreferredPorts({options.port});
        s.SetSystemPortSource([] { return QStringList(); });
    }
    LUnitSession::Timing t;
    t.releaseWaitMs = kReleaseWaitMs;
    s.SetTiming(t);
    if (!options.trace.isEmpty()) {
        if (LFrameTrace *trace = RunTrace(options.trace, nullptr))
            trace->Attach(&s);
    }

    QObject::connect(&s, &LUnitSession::messageRequested, &s, [this](const QString &text) {
        m_lastMessage = text;
        if (text == QLatin1String(fx4::kMsgTypeMismatch) || text == QLatin1String(fx4::kMsgVersionMismatch))
            m_refused = true;
        else if (text == QLatin1String(fx4::kMsgComPortError))
            m_scanFailed = true;  // the scan stops at a port that cannot be opened
    });
    QObject::connect(&s, &LUnitSession::scanFinished, &s, [this](bool found) {
        if (!found)
            m_scanFailed = true;
    });
    QObject::connect(&s, &LUnitSession::modelChanged, &s, [this] { m_readOut = true; });
    QObject::connect(&s, &LUnitSession::lockPromptRequested, &s, [this] {
        m_wasLocked = true;
        if (m_options.password.isEmpty()) {
            m_refused = true;
            m_lastMessage = QStringLiteral("the unit is locked; give its password with --password");
            return;
        }
        m_session->SubmitPassword(m_options.password);
    });
    QObject::connect(&s, &LUnitSession::unlockRefused, &s, [this] {
        m_refused = true;
        m_unlockFailed = true;
        m_lastMessage = QStringLiteral("the unit refused the password (%1)").arg(QLatin1String(fx4::kMsgPasswordError));
    });
    QObject::connect(&s, &LUnitSession::unlockTimedOut, &s, [this] {
        m_unlockFailed = true;
        m_lastMessage = QStringLiteral("no answer to the password (%1)").arg(QLatin1String(fx4::kMsgCheckTimeOut));
    });
    QObject::connect(&s, &LUnitSession::chainFailed, &s, [this](const QString &text) { m_chainFailure = text; });
    QObject::connect(&s, &LUnitSession::connectionLost, &s, [this](int, int) { m_linkLost = true; });
    QObject::connect(&s, &LUnitSession::onlineChanged, &s, [this](bool online) {
        if (!online && m_opened)
            m_dropped = true;
    });
}

OnlineUnit::~OnlineUnit()
{
    Close();
}

int OnlineUnit::Open()
{
    const QString where = m_options.port.isEmpty() ? QStringLiteral("on the system's serial ports")
                                                   : QStringLiteral("on %1").arg(m_options.port);
    const auto Report = [this](const QString &text) {
        if (m_reportErrors)
            PrintError(text);
    };
    m_session->ConnectClicked();
    const int code = WaitUntil(
        [this] { return m_readOut || m_refused || m_scanFailed || m_unlockFailed || m_linkLost; }, kOpenTimeoutMs,
        QStringLiteral("connecting"));
    if (code != 0)
        return code;
    if (m_refused) {
        Report(m_lastMessage);
        return kExitRefused;
    }
    if (m_unlockFailed || m_linkLost) {
        Report(m_lastMessage.isEmpty() ? QStringLiteral("the unit stopped answering") : m_lastMessage);
        return kExitNoUnit;
    }
    if (m_scanFailed || !m_readOut) {
        Report(m_lastMessage == QLatin1String(fx4::kMsgComPortError)
                       ? QStringLiteral("cannot open %1 (%2)").arg(m_options.port, m_lastMessage)
                       : QStringLiteral("no unit found %1").arg(where));
        return kExitNoUnit;
    }
    m_opened = true;
    return 0;
}

int OnlineUnit::WaitUntil(const std::function<bool()> &done, int timeoutMs, const QString &what)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (g_signal || done() || (m_opened && m_dropped))
            loop.quit();
        else if (timeoutMs > 0 && clock.elapsed() > timeoutMs) {
            timedOut = true;
            loop.quit();
        }
    });
    // Checked after every frame as well, so that a step ends as soon as its reply is in.
    const auto conn = QObject::connect(m_session.get(), &LUnitSession::frameHandled, &loop, [&] {
        if (done())
            loop.quit();
    });
    if (!done()) {
        poll.start(kSignalPollMs);
        loop.exec();
    }
    QObject::disconnect(conn);
    m_progress.Finish();
    if (done())
        return 0;
    if (g_signal) {
        PrintError(QStringLiteral("interrupted while %1").arg(what));
        return 128 + g_signal;
    }
    if (m_opened && m_dropped) {
        QString text = m_chainFailure;
        if (text.isEmpty())
            text = m_linkLost ? QStringLiteral("the unit stopped answering") : QStringLiteral("the session ended");
        PrintError(QStringLiteral("%1 while %2").arg(text, what));
        return kExitNoUnit;
    }
    if (timedOut) {
        PrintError(QStringLiteral("no answer from the unit while %1").arg(what));
        return kExitNoUnit;
    }
    return 0;
}

void OnlineUnit::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    LUnitSession &s = *m_session;
    // Let what was sent finish first, so that the release is not queued behind a long chain.
    QElapsedTimer clock;
    clock.start();
    while (s.HasLink() && s.Link()->FramesWaiting() > 0 && clock.elapsed() < kIdleWaitMs && !g_signal)
        Spin(5);
    if (!s.HasLink() && s.UnitFound()) {
        // Already off line: the release went to a link that stays open a moment to send it.
        Spin(LUnitSession::Timing().releaseGraceMs + 50);
    }
    s.Shutdown();
}

}  // namespace fx4ctl
