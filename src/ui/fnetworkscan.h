// TfmNetwork: the port scan window; shows the port being tried and the scan's progress.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class LUnitSession;

class TfmNetwork : public QDialog {
    Q_OBJECT
public:
    explicit TfmNetwork(QWidget *parent = nullptr);

    // Follows the session's scan reports; the buttons start and end scans through it.
    void Attach(LUnitSession *session);

public slots:
    // Escape and the close box end the scan window in any state.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage();
    void OnScanStarted();
    void OnScanProgress(int index, int count, const QString &port);
    void OnScanFinished(bool found);
    void ShowNoDevice();
    void OnPortOpenFailed();

    LUnitSession *m_session = nullptr;
    QLabel *m_lblDeviceID;
    QLabel *m_lblScan;
    QProgressBar *m_pbScan;
    QPushButton *m_btnOK;
    QPushButton *m_btnExit;
    QComboBox *m_cbCOM;
    bool m_showsNoDevice = true;  // the scan line says no device was found
};
