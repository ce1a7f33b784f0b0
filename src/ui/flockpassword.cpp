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
    connect(session, &LUnitSession::unlockAccepted, this, [this] {
        m_closing = true;
        accept();
        m_closing = false;
    });
    connect(session, &LUnitSession::unlockRefused, this, [this] {
        emit messageRequested(QString::fromLatin1(fx4::kMsgPasswordError));
        FreshEntry();
    });
    connect(session, &LUnitSession::unlockTimedOut, this, [this] {
        emit messageRequested(QString::fromLatin1(fx4::kMsgCheckTimeOut));
        // The session has already ended; the window only closes.
        m_closing = true;
        QDialog::reject();
        m_closing = false;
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
