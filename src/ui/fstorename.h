// TfmStoreName: the window for the preset name entry; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmStoreName : public QDialog {
    Q_OBJECT
public:
    explicit TfmStoreName(QWidget *parent = nullptr);
};
