// TfmLockSetup: password box with the default password, OK sends it, Cancel closes.
#include "flocksetup.h"

#include "lpanellock.h"
#include "lpasswordedit.h"
#include "lunitsession.h"

#include <QPushButton>

TfmLockSetup::TfmLockSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLockSetup"));
    setWindowTitle(QStringLiteral("Lock Setup"));
    setAccessibleName(windowTitle());
    const LPasswordForm form = BuildPasswordForm(this, QStringLiteral("Lock Password"));
    m_edName = form.edit;
    m_btnOK = form.ok;
    connect(m_btnOK, &QPushButton::clicked, this, &TfmLockSetup::btnOKClick);
    connect(form.cancel, &QPushButton::clicked, this, &QDialog::reject);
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
