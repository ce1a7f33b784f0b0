// TfmLockPassword: the window for the panel lock password prompt; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmLockPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfmLockPassword(QWidget *parent = nullptr);
};
