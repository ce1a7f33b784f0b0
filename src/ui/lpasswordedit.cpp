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

LPasswordForm BuildPasswordForm(QDialog *dialog)
{
    LPasswordForm form;
    auto *layout = new QVBoxLayout(dialog);
    auto *row = new QHBoxLayout;
    form.caption = new QLabel(dialog);
    form.caption->setObjectName(QStringLiteral("lblLockPassword"));
    form.edit = new LPasswordEdit(dialog);
    form.caption->setBuddy(form.edit);
    row->addWidget(form.caption);
    row->addWidget(form.edit);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    form.ok = new QPushButton(dialog);
    form.ok->setObjectName(QStringLiteral("btnOK"));
    form.cancel = new QPushButton(dialog);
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

void ApplyPasswordFormLanguage(const LPasswordForm &form, const QString &label)
{
    form.caption->setText(label);
    form.edit->setAccessibleName(label);
    //% "OK"
    form.ok->setText(qtTrId("30676"));
    //% "Cancel"
    form.cancel->setText(qtTrId("30677"));
}
