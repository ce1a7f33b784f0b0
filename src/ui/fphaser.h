// TfmPhaser: the window for the phaser settings; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmPhaser : public QDialog {
    Q_OBJECT
public:
    explicit TfmPhaser(QWidget *parent = nullptr);
};
