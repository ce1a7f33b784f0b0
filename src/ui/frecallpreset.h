// TfmRecallPreset: the window for the preset list for recalling; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmRecallPreset : public QDialog {
    Q_OBJECT
public:
    explicit TfmRecallPreset(QWidget *parent = nullptr);
};
