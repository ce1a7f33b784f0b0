// TfmStoreName: window set-up.
#include "fstorename.h"

TfmStoreName::TfmStoreName(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmStoreName"));
    setWindowTitle(QStringLiteral("Preset Name"));
}
