// TfmRecallPreset: window set-up.
#include "frecallpreset.h"

TfmRecallPreset::TfmRecallPreset(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmRecallPreset"));
    setWindowTitle(QStringLiteral("Preset Select"));
}
