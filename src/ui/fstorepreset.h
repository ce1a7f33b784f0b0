// TfmStorePreset: the list of the 16 user slots to choose one to store into.
#pragma once

#include "lpresetlist.h"

class TfmStorePreset : public LPresetListForm {
    Q_OBJECT
public:
    explicit TfmStorePreset(QWidget *parent = nullptr);
};
