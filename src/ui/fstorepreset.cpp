// TfmStorePreset: window set-up.
#include "fstorepreset.h"

TfmStorePreset::TfmStorePreset(QWidget *parent)
    : LPresetListForm(QStringLiteral("fmStorePreset"), QStringLiteral("Store Preset"), false, parent)
{
}
