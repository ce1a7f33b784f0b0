// TfmBbe: the window for the music enhancer settings; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmBbe : public QDialog {
    Q_OBJECT
public:
    explicit TfmBbe(QWidget *parent = nullptr);
};
