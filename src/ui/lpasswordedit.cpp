// Password box: letters become upper case as typed; anything but printable ASCII is not taken.
#include "lpasswordedit.h"

#include "lpanellock.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

LPasswordEdit::LPasswordEdit(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("edName"));
    setAccessibleName(QStringLiteral("Password"));
    setMaxLength(fx4::kPasswordLength);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,4}")), this));
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = cursorPosition();
            setText(upper);
            setCursorPosition(pos);
        }
    });
}

bool LPasswordEdit::Complete() const
{
    return !fx4::PasswordBytes(text()).isEmpty();
}

LPasswordForm BuildPasswordForm(QDialog *dialog, const QString &label)
{
    LPasswordForm form;
    auto *layout = new QVBoxLayout(dialog);
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(label, dialog);
    caption->setObjectName(QStringLiteral("lblLockPassword"));
    form.edit = new LPasswordEdit(dialog);
    row->addWidget(caption);
    row->addWidget(form.edit);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    form.ok = new QPushButton(QStringLiteral("OK"), dialog);
    form.ok->setObjectName(QStringLiteral("btnOK"));
    form.cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    form.cancel->setObjectName(QStringLiteral("bnCancel"));
    form.ok->setAutoDefault(false);
    form.cancel->setAutoDefault(false);
    buttons->addWidget(form.ok);
    buttons->addWidget(form.cancel);
    layout->addLayout(buttons);
    LPasswordEdit *edit = form.edit;
    QPushButton *ok = form.ok;
    QObject::connect(edit, &QLineEdit::textChanged, ok, [edit, ok] { ok->setEnabled(edit->Complete()); });
    QObject::connect(edit, &QLineEdit::returnPressed, ok, &QPushButton::click);
    return form;
}
