// TfmRecallPreset: window set-up.
#include "frecallpreset.h"

TfmRecallPreset::TfmRecallPreset(QWidget *parent)
    : LPresetListForm(QStringLiteral("fmRecallPreset"), QStringLiteral("Recall Preset"), true, parent)
{
}
