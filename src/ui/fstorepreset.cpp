// TfmStorePreset: window set-up.
#include "fstorepreset.h"

TfmStorePreset::TfmStorePreset(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmStorePreset"));
    setWindowTitle(QStringLiteral("Preset Select"));
}
