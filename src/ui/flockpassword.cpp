// TfmLockPassword: OK submits the password and the session checks the answer; Cancel disconnects.
#include "flockpassword.h"

#include "lpanellock.h"
#include "lpasswordedit.h"
#include "lunitsession.h"

#include <QPushButton>

TfmLockPassword::TfmLockPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLockPassword"));
    setWindowTitle(QStringLiteral("UnLock"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const LPasswordForm form = BuildPasswordForm(this, QStringLiteral("UnLock Password"));
    m_edName = form.edit;
    m_btnOK = form.ok;
    connect(m_btnOK, &QPushButton::clicked, this, &TfmLockPassword::btnOKClick);
    connect(form.cancel, &QPushButton::clicked, this, &TfmLockPassword::reject);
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
            m_btnOK->setEnabled(true);
        }
    });
}

void TfmLockPassword::FreshEntry()
{
    m_edName->setText(QStringLiteral("****"));
    m_edName->setFocus();
    m_edName->selectAll();
    m_btnOK->setEnabled(true);
}

void TfmLockPassword::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FreshEntry();
}

void TfmLockPassword::btnOKClick()
{
    if (m_session && m_session->SubmitPassword(m_edName->text()))
        m_btnOK->setEnabled(false);  // until the answer is known
}

void TfmLockPassword::reject()
{
    if (!m_closing && m_session)
        m_session->CancelUnlock();
    QDialog::reject();
}
