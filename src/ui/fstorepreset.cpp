// TfmStorePreset: window set-up.
#include "fstorepreset.h"

TfmStorePreset::TfmStorePreset(QWidget *parent)
    //% "Store Preset"
    : LPresetListForm(QStringLiteral("fmStorePreset"), QT_TRID_NOOP("30523"), false, parent)
{
}
