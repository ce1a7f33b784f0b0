// TfmLockSetup: password box with the default password, OK sends it, Cancel closes.
#include "flocksetup.h"

#include "lpanellock.h"
#include "lpasswordedit.h"
#include "lunitsession.h"

#include <QEvent>
#include <QPushButton>

TfmLockSetup::TfmLockSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLockSetup"));
    m_form = BuildPasswordForm(this);
    const LPasswordForm &form = m_form;
    m_edName = form.edit;
    m_btnOK = form.ok;
    connect(m_btnOK, &QPushButton::clicked, this, &TfmLockSetup::btnOKClick);
    connect(form.cancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyLanguage();
}

void TfmLockSetup::ApplyLanguage()
{
    //% "Operation Lock"
    setWindowTitle(qtTrId("30101"));
    setAccessibleName(windowTitle());
    //% "Lock Password"
    ApplyPasswordFormLanguage(m_form, qtTrId("30541"));
}

void TfmLockSetup::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmLockSetup::Attach(LUnitSession *session)
{
    m_session = session;
    // Setting the lock ends the session 100 ms later; the window closes with it.
    connect(session, &LUnitSession::lockSet, this, [this] {
        if (isVisible())
            accept();
    });
}

void TfmLockSetup::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    m_edName->setText(QString::fromLatin1(fx4::kDefaultLockPassword));
    m_edName->setFocus();
    m_edName->selectAll();
}

void TfmLockSetup::btnOKClick()
{
    if (!m_session || !m_session->SetLockPassword(m_edName->text()))
        return;
    m_btnOK->setEnabled(false);
}
