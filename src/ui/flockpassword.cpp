// TfmLockPassword: window set-up.
#include "flockpassword.h"

TfmLockPassword::TfmLockPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLockPassword"));
    setWindowTitle(QStringLiteral("Lock Password"));
}
