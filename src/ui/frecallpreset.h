// TfmRecallPreset: the list of all 20 slots (F01..F04, U01..U16) to choose one to recall.
#pragma once

#include "lpresetlist.h"

class TfmRecallPreset : public LPresetListForm {
    Q_OBJECT
public:
    explicit TfmRecallPreset(QWidget *parent = nullptr);
};
