// TfmLockSetup: sets the unit's panel-lock password; the session ends 100 ms after OK.
#pragma once

#include "lpasswordedit.h"

#include <QDialog>

class LPasswordEdit;
class LUnitSession;
class QPushButton;

class TfmLockSetup : public QDialog {
    Q_OBJECT
public:
    explicit TfmLockSetup(QWidget *parent = nullptr);
    void Attach(LUnitSession *session);

signals:
    // A lock the unit did not confirm goes to the main window's message box.
    void messageRequested(const QString &text);

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage();
    void btnOKClick();

    LUnitSession *m_session = nullptr;
    LPasswordForm m_form;
    LPasswordEdit *m_edName;
    QPushButton *m_btnOK;
};
