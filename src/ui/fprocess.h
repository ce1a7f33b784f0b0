// TfmProcess: the window for the whole-unit transfer progress; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmProcess : public QDialog {
    Q_OBJECT
public:
    explicit TfmProcess(QWidget *parent = nullptr);
};
