// TfmStoreName: title, name box (7 characters), OK and Cancel; Enter in the box presses OK.
#include "fstorename.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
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
    // The unit stores 7 bytes of ASCII: anything else would come back as "?".
    m_edName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,%1}").arg(kNameLength)), m_edName));
    row->addWidget(m_lTitle);
    row->addWidget(m_edName, 1);
    layout->addLayout(row);
    m_lNameNote = new QLabel(this);
    m_lNameNote->setObjectName(QStringLiteral("lNameNote"));
    m_lNameNote->setWordWrap(true);
    m_lNameNote->hide();
    layout->addWidget(m_lNameNote);
    connect(m_edName, &QLineEdit::inputRejected, m_lNameNote, &QLabel::show);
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
    //% "The unit keeps up to 7 characters: letters A-Z and a-z, digits, space and ASCII punctuation."
    m_lNameNote->setText(qtTrId("30707"));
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
    m_lNameNote->hide();
}

QString TfmStoreName::NameNote() const
{
    return m_lNameNote->text();
}

bool TfmStoreName::NameNoteShown() const
{
    return !m_lNameNote->isHidden();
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
