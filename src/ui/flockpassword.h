// TfmLockPassword: the unlock window the editor shows when the unit reports its panel locked.
#pragma once

#include "lpasswordedit.h"

#include <QDialog>

class LPasswordEdit;
class LUnitSession;
class QPushButton;

class TfmLockPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfmLockPassword(QWidget *parent = nullptr);
    void Attach(LUnitSession *session);

signals:
    // "Password Error!!" and "Check Time Out!" go to the main window's message box.
    void messageRequested(const QString &text);

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    // Escape and the window's close act as Cancel: the session ends.
    void reject() override;

private:
    void ApplyLanguage();
    void btnOKClick();
    void FreshEntry();

    LUnitSession *m_session = nullptr;
    LPasswordForm m_form;
    LPasswordEdit *m_edName;
    QPushButton *m_btnOK;
    bool m_closing = false;
};
