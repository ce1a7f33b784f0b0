// TfmExciter: window set-up.
#include "fexciter.h"

TfmExciter::TfmExciter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmExciter"));
    setWindowTitle(QStringLiteral("話筒激勵設定"));
}
