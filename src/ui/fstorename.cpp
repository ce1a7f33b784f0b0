// TfmStoreName: title, name box (7 characters), OK and Cancel; Enter in the box presses OK.
#include "fstorename.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmStoreName::TfmStoreName(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmStoreName"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_lTitle = new QLabel(this);
    m_lTitle->setObjectName(QStringLiteral("lTitle"));
    m_edName = new QLineEdit(QStringLiteral("Default"), this);
    m_edName->setObjectName(QStringLiteral("edName"));
    m_edName->setMaxLength(kNameLength);
    row->addWidget(m_lTitle);
    row->addWidget(m_edName, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnOK = new QPushButton(this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_bnCancel = new QPushButton(this);
    QPushButton *cancel = m_bnCancel;
    cancel->setObjectName(QStringLiteral("bnCancel"));
    buttons->addWidget(m_btnOK);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        emit confirmed(m_mode, m_slot, PaddedName());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter presses OK, from the name box in store mode and anywhere in recall mode.
    m_btnOK->setDefault(true);
    cancel->setAutoDefault(false);
    ApplyLanguage();
}

void TfmStoreName::ApplyLanguage()
{
    //% "Preset Name"
    setWindowTitle(qtTrId("30520"));
    setAccessibleName(windowTitle());
    //% "Preset name"
    m_edName->setAccessibleName(qtTrId("30521"));
    //% "OK"
    m_btnOK->setText(qtTrId("30676"));
    //% "Cancel"
    m_bnCancel->setText(qtTrId("30677"));
}

void TfmStoreName::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmStoreName::Prepare(Mode mode, const QString &title, const QString &name, int slot)
{
    m_mode = mode;
    m_slot = slot;
    m_lTitle->setText(title);
    m_edName->setText(name);
    m_edName->setEnabled(mode == StoreMode);
}

QString TfmStoreName::PaddedName() const
{
    return m_edName->text().leftJustified(kNameLength, QLatin1Char(' '), true);
}

void TfmStoreName::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mode == StoreMode) {
        m_edName->setFocus();
        m_edName->selectAll();
    } else {
        m_btnOK->setFocus();
    }
}
