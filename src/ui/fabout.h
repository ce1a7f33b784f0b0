// TfmAbout: the about window (product name, version, OK).
#pragma once

#include <QDialog>

class TfmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget *parent = nullptr);
};
