// TfmLockSetup: password box with the default password, OK sends it, Cancel closes.
#include "flocksetup.h"

#include "lpanellock.h"
#include "lpasswordedit.h"
#include "lunitsession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmLockSetup::TfmLockSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmLockSetup"));
    setWindowTitle(QStringLiteral("Lock Setup"));
    setAccessibleName(windowTitle());
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Lock Password"), this);
    label->setObjectName(QStringLiteral("lblLockPassword"));
    m_edName = new LPasswordEdit(this);
    row->addWidget(label);
    row->addWidget(m_edName);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("bnCancel"));
    m_btnOK->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(m_btnOK);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_edName, &QLineEdit::textChanged, this, [this] { m_btnOK->setEnabled(m_edName->Complete()); });
    connect(m_edName, &QLineEdit::returnPressed, m_btnOK, &QPushButton::click);
    connect(m_btnOK, &QPushButton::clicked, this, &TfmLockSetup::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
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
