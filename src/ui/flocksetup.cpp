// TfmLockSetup: window set-up.
#include "flocksetup.h"

TfmLockSetup::TfmLockSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLockSetup"));
    setWindowTitle(QStringLiteral("Lock Setup"));
}
