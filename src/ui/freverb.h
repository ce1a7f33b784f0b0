// TfmReverb: the window for the reverb tank settings; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmReverb : public QDialog {
    Q_OBJECT
public:
    explicit TfmReverb(QWidget *parent = nullptr);
};
