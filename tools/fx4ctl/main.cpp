// fx4ctl: command-line tool for FX4 preset and whole-unit files.
#include "ctlcommand.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fx4ctl"));
    return fx4ctl::Dispatch(QCoreApplication::arguments());
}
