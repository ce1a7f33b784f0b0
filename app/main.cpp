// fx4-editor entry: options, the windows in start-up order, and an orderly end on SIGINT/SIGTERM.
#include "fmain.h"
#include "lnet.h"
#include "lframetrace.h"
#include "lunitsession.h"

#include "fx4version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QIcon>
#include <QMessageBox>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <exception>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void OnSignal(int sig)
{
    const char c = char(sig);
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

// SIGINT and SIGTERM close the main window, which releases the unit first, then end the program
// even while a message box, a question or another dialog is open (each runs an event loop of
// its own that would otherwise keep the program waiting for someone to press OK).
void CloseOnSignal(TfmMain *window)
{
    window->close();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
            dialog->reject();
    }
    QCoreApplication::exit(0);  // every event loop, nested ones included
}

void InstallSignalClose(TfmMain *window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char c;
        [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &c, 1);
        CloseOnSignal(window);
    });
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
}  // namespace
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("FX4 Editor"));
    QApplication::setApplicationVersion(QStringLiteral(FX4_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/fx4/fx4-editor-128.png")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor for the FX4 effects processor"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption portOption(QStringLiteral("port"),
                                  QStringLiteral("Serial device tried first when connecting (repeatable)."),
                                  QStringLiteral("device"));
    parser.addOption(portOption);
    QCommandLineOption hostOption(QStringLiteral("host"),
                                  QStringLiteral("Connect over TCP to HOST (port %1 unless given) instead of scanning "
                                                 "serial ports.").arg(fx4::net::kDefaultPort),
                                  QStringLiteral("host[:port]"));
    parser.addOption(hostOption);
    QCommandLineOption traceOption(QStringLiteral("trace"),
                                   QStringLiteral("Write every frame to and from the unit, and the link's status "
                                                  "reports, to FILE as JSON lines."),
                                   QStringLiteral("FILE"));
    parser.addOption(traceOption);
    parser.process(app);
    QString host;
    quint16 tcpPort = 0;
    if (parser.isSet(hostOption) && !fx4::net::ParseHostPort(parser.value(hostOption), &host, &tcpPort)) {
        std::fprintf(stderr, "fx4-editor: --host needs HOST or HOST:PORT with a port from 1 to 65535\n");
        return 2;
    }

    try {
        // The windows come up in the remembered language, or on a first start the system's.
        fx4::i18n::Install(TfmMain::StartLanguage());
        LFrameTrace trace;  // outlives the window: the release at the end is traced too
        TfmMain window;
        window.Session().SetPreferredPorts(parser.values(portOption));
        if (parser.isSet(traceOption)) {
            QString error;
            if (!trace.Open(parser.value(traceOption), &error)) {
                std::fprintf(stderr, "fx4-editor: %s\n", qPrintable(error));
                return 2;
            }
            trace.Attach(&window.Session());
        }
        window.CreateSecondaryWindows();
        if (!host.isEmpty())
            window.SetNetworkTarget(host, tcpPort);
        window.RestoreSettings();
#ifdef Q_OS_UNIX
        InstallSignalClose(&window);
#endif
        window.show();
        return app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("FX4 Editor"), QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
