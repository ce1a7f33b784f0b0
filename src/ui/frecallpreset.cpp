// TfmRecallPreset: window set-up.
#include "frecallpreset.h"

TfmRecallPreset::TfmRecallPreset(QWidget *parent)
    //% "Recall Preset"
    : LPresetListForm(QStringLiteral("fmRecallPreset"), QT_TRID_NOOP("30524"), true, parent)
{
}
