// TfmLockPassword: OK submits the password and the session checks the answer; Cancel disconnects.
#include "flockpassword.h"

#include "lpanellock.h"
#include "lpasswordedit.h"
#include "lunitsession.h"

#include <QEvent>
#include <QPushButton>

TfmLockPassword::TfmLockPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLockPassword"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_form = BuildPasswordForm(this);
    const LPasswordForm &form = m_form;
    m_edName = form.edit;
    m_btnOK = form.ok;
    connect(m_btnOK, &QPushButton::clicked, this, &TfmLockPassword::btnOKClick);
    connect(form.cancel, &QPushButton::clicked, this, &TfmLockPassword::reject);
    ApplyLanguage();
}

void TfmLockPassword::ApplyLanguage()
{
    //% "UnLock"
    setWindowTitle(qtTrId("30542"));
    setAccessibleName(windowTitle());
    //% "UnLock Password"
    ApplyPasswordFormLanguage(m_form, qtTrId("30543"));
}

void TfmLockPassword::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmLockPassword::Attach(LUnitSession *session)
{
    m_session = session;
    connect(session, &LUnitSession::chainFinished, this, [this](const fx4::ChainOutcome &o) {
        if (o.chain != fx4::ChainKind::Unlock)
            return;
        if (o.Done()) {
            m_closing = true;
            accept();
            m_closing = false;
        } else if (o.failure == fx4::Failure::WrongPassword) {
            emit messageRequested(QString::fromLatin1(fx4::kMsgPasswordError));
            FreshEntry();
        } else if (o.failure == fx4::Failure::NoAnswer || o.end == fx4::ChainEnd::Interrupted) {
            if (o.failure == fx4::Failure::NoAnswer)
                emit messageRequested(QString::fromLatin1(fx4::kMsgCheckTimeOut));
            // The session has already ended; the window only closes.
            m_closing = true;
            QDialog::reject();
            m_closing = false;
        } else {
            // Refused (not four characters) or an answer of no known meaning: another try.
            m_btnOK->setEnabled(m_form.Ready());
        }
    });
}

void TfmLockPassword::FreshEntry()
{
    // An empty box: only what the user typed is ever sent as a password.
    m_form.Clear();
}

void TfmLockPassword::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FreshEntry();
}

void TfmLockPassword::btnOKClick()
{
    if (m_session && m_form.Ready() && m_session->SubmitPassword(m_edName->text()))
        m_btnOK->setEnabled(false);  // until the answer is known
}

void TfmLockPassword::reject()
{
    if (!m_closing && m_session)
        m_session->CancelUnlock();
    QDialog::reject();
}
