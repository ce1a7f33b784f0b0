// TfmAbout: window set-up.
#include "fabout.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmAbout::TfmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("About"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("FX4 Editor"), this);
    title->setObjectName(QStringLiteral("lblProduct"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    title->setFont(f);
    auto *version = new QLabel(QStringLiteral("Version %1").arg(QCoreApplication::applicationVersion()), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto *text = new QLabel(QStringLiteral("Editor for the four-channel karaoke effects processor\n"
                                           "Serial link: 9600 baud, 8 data bits, no parity, 1 stop bit"),
                            this);
    text->setObjectName(QStringLiteral("lblComments"));
    m_connection = new QLabel(this);
    m_connection->setObjectName(QStringLiteral("lblConnection"));
    m_connection->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(text);
    layout->addWidget(m_connection);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmAbout::SetConnectionText(const QString &text)
{
    m_connection->setText(text);
}

QString TfmAbout::ConnectionText() const
{
    return m_connection->text();
}
