// fx4ctl: command-line tool for FX4 preset and whole-unit files.
#include "ctlcommand.h"
#include "fx4version.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    // Drawing a plot needs fonts, that is a GUI application; a command-line tool draws off screen.
    bool draws = false;
    for (int i = 1; i < argc; ++i)
        draws = draws || std::strcmp(argv[i], "--png") == 0 || std::strncmp(argv[i], "--png=", 6) == 0;
    std::unique_ptr<QCoreApplication> app;
    if (draws) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The off-screen platform's notes (no runtime folder, fonts) are not the user's business:
        // only the tool's own messages and real failures go to standard error.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) {
                const QByteArray line = ("fx4ctl: " + message.simplified() + "\n").toUtf8();
                std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
            }
        });
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("fx4ctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FX4_VERSION));
    return fx4ctl::Dispatch(QCoreApplication::arguments());
}
