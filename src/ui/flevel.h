// TfmLevel: the window for the level meter; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmLevel : public QDialog {
    Q_OBJECT
public:
    explicit TfmLevel(QWidget *parent = nullptr);
};
