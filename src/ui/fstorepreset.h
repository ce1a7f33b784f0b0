// TfmStorePreset: the window for the preset list for storing; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmStorePreset : public QDialog {
    Q_OBJECT
public:
    explicit TfmStorePreset(QWidget *parent = nullptr);
};
