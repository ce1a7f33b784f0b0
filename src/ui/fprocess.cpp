// TfmProcess: window set-up.
#include "fprocess.h"

TfmProcess::TfmProcess(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmProcess"));
    setWindowTitle(QStringLiteral("Process"));
}
