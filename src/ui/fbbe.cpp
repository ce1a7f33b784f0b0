// TfmBbe: window set-up.
#include "fbbe.h"

TfmBbe::TfmBbe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmBbe"));
    setWindowTitle(QStringLiteral("音樂激勵設定"));
}
