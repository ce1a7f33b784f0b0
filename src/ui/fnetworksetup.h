// TfmNetworkSetup: the window for the network address entry; created at start-up, its controls come with their feature.
#pragma once

#include <QDialog>

class TfmNetworkSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfmNetworkSetup(QWidget *parent = nullptr);
};
