// TfmLockSetup: the window for the panel lock password setup; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmLockSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfmLockSetup(QWidget *parent = nullptr);
};
