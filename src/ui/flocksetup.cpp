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
    // Setting the lock ends the session 100 ms later; the window closes with it. Only a lock the
    // unit acknowledged is a lock.
    connect(session, &LUnitSession::chainFinished, this, [this](const fx4::ChainOutcome &o) {
        if (o.chain != fx4::ChainKind::Lock)
            return;
        m_btnOK->setEnabled(true);
        if (o.end == fx4::ChainEnd::Refused)
            return;
        if (o.end == fx4::ChainEnd::Failed)
            emit messageRequested(tr("The unit did not confirm the new lock password; its panel may not be "
                                     "locked. Connect again and check."));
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
    if (!m_session)
        return;
    m_btnOK->setEnabled(false);  // until the unit answered
    if (!m_session->SetLockPassword(m_edName->text()))
        m_btnOK->setEnabled(true);
}
