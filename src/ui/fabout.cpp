// TfmAbout: window set-up and its captions in the installed language.
#include "fabout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmAbout::TfmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblProduct"));
    QFont f = m_title->font();
    // The title font is four points larger than the label's default font, and bold.
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    m_title->setFont(f);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_comments = new QLabel(this);
    m_comments->setObjectName(QStringLiteral("lblComments"));
    m_connection = new QLabel(this);
    m_connection->setObjectName(QStringLiteral("lblConnection"));
    // Only the connection line can be selected with the mouse, so its text can be copied.
    m_connection->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    // As the default button, OK is also triggered by Enter, and it accepts the dialog.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_title);
    layout->addWidget(m_version);
    layout->addWidget(m_comments);
    layout->addWidget(m_connection);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_ok);
    layout->addLayout(row);
    // SetFixedSize sizes the dialog to its contents and keeps the user from resizing it. The size
    // follows the texts whenever they change.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Captions are set last, because ApplyLanguage writes into the labels created above.
    ApplyLanguage();
}

void TfmAbout::ApplyLanguage()
{
    //% "About"
    setWindowTitle(qtTrId("30015"));
    // The accessible name copies the translated title and is refreshed on every language change.
    setAccessibleName(windowTitle());
    //% "FX4 Editor"
    m_title->setText(qtTrId("30655"));
    //% "Version %1"
    m_version->setText(qtTrId("30674").arg(QCoreApplication::applicationVersion()));
    //% "Editor for the four-channel karaoke effects processor"
    m_comments->setText(qtTrId("31000"));
    //% "OK"
    m_ok->setText(qtTrId("30676"));
}

void TfmAbout::changeEvent(QEvent *e)
{
    // On a language change all captions are set again; the connection text is left as the caller
    // set it.
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmAbout::SetConnectionText(const QString &text)
{
    m_connection->setText(text);
}

QString TfmAbout::ConnectionText() const
{
    return m_connection->text();
}
