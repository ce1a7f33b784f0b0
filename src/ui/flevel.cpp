// TfmLevel: window set-up.
#include "flevel.h"

TfmLevel::TfmLevel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLevel"));
    setWindowTitle(QStringLiteral("Level Meter"));
}
