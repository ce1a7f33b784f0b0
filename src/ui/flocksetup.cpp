// TfmLockSetup: the new password typed twice, OK sends it, Cancel closes.
#include "flocksetup.h"

#include "lpanellock.h"
#include "lpasswordedit.h"
#include "lunitsession.h"

#include <QEvent>
#include <QPushButton>

TfmLockSetup::TfmLockSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLockSetup"));
    m_form = BuildPasswordForm(this, PasswordEntry::Twice);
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
    const QString label = qtTrId("30541");
    //% "Confirm Password"
    ApplyPasswordFormLanguage(m_form, label, qtTrId("31500"));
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
    // Setting the lock ends the session 100 ms later; the window closes with it. Only a lock the
    // unit acknowledged is a lock.
    connect(session, &LUnitSession::chainFinished, this, [this](const fx4::ChainOutcome &o) {
        if (o.chain != fx4::ChainKind::Lock)
            return;
        m_btnOK->setEnabled(m_form.Ready());
        if (o.end == fx4::ChainEnd::Refused)
            return;
        if (o.end == fx4::ChainEnd::Failed) {
            //% "The unit did not confirm the new lock password; its panel may not be locked. Connect again and check."
            emit messageRequested(qtTrId("30706"));
        }
        if (isVisible())
            accept();
    });
}

void TfmLockSetup::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // No password is offered: a lock nobody chose would shut the installer out of the room.
    m_form.Clear();
}

void TfmLockSetup::btnOKClick()
{
    if (!m_session || !m_form.Ready())
        return;
    m_btnOK->setEnabled(false);  // until the unit answered
    if (!m_session->SetLockPassword(m_edName->text()))
        m_btnOK->setEnabled(m_form.Ready());
}
