// TfmExciter: the window for the microphone exciter settings; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmExciter : public QDialog {
    Q_OBJECT
public:
    explicit TfmExciter(QWidget *parent = nullptr);
};
