// Password box: letters become upper case as typed; anything but printable ASCII is not taken.
#include "lpasswordedit.h"

#include "lpanellock.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

LPasswordEdit::LPasswordEdit(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("edName"));
    setMaxLength(fx4::kPasswordLength);
    // With input methods off, each key reaches the validator directly instead of arriving as
    // composed text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Accepts zero to four printable ASCII characters, so a partly typed password stays editable
    // and a fifth character is refused.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,4}")), this));
    // textEdited fires only for user edits, not for the setText below, so the upper-casing does
    // not re-enter itself.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int pos = cursorPosition();
            setText(upper);
            // setText moves the cursor to the end. Upper-casing keeps the length, so the saved
            // position is still valid and typing in the middle stays in place.
            setCursorPosition(pos);
        }
    });
}

bool LPasswordEdit::Complete() const
{
    // Complete means PasswordBytes gives a non-empty result for the text; Ready and the Enter
    // handling both depend on it.
    return !fx4::PasswordBytes(text()).isEmpty();
}

bool LPasswordForm::Ready() const
{
    // Without a second box only completeness counts. With one, "ABCD" and "ABCD" are ready, while
    // "ABCD" and "ABCE" are not.
    return edit->Complete() && (!repeat || repeat->text() == edit->text());
}

void LPasswordForm::Clear() const
{
    edit->clear();
    if (repeat)
        repeat->clear();
    note->hide();
    ok->setEnabled(false);
    edit->setFocus();
}

LPasswordForm BuildPasswordForm(QDialog *dialog, PasswordEntry entry)
{
    LPasswordForm form;
    auto *layout = new QVBoxLayout(dialog);
    auto *rows = new QGridLayout;
    form.caption = new QLabel(dialog);
    form.caption->setObjectName(QStringLiteral("lblLockPassword"));
    form.edit = new LPasswordEdit(dialog);
    form.caption->setBuddy(form.edit);
    rows->addWidget(form.caption, 0, 0);
    rows->addWidget(form.edit, 0, 1);
    if (entry == PasswordEntry::Twice) {
        form.repeatCaption = new QLabel(dialog);
        form.repeatCaption->setObjectName(QStringLiteral("lblRepeatPassword"));
        form.repeat = new LPasswordEdit(dialog);
        form.repeat->setObjectName(QStringLiteral("edRepeat"));
        form.repeatCaption->setBuddy(form.repeat);
        rows->addWidget(form.repeatCaption, 1, 0);
        rows->addWidget(form.repeat, 1, 1);
    }
    layout->addLayout(rows);
    form.note = new QLabel(dialog);
    form.note->setObjectName(QStringLiteral("lblPasswordNote"));
    form.note->hide();
    layout->addWidget(form.note);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    form.ok = new QPushButton(dialog);
    form.ok->setObjectName(QStringLiteral("btnOK"));
    form.cancel = new QPushButton(dialog);
    form.cancel->setObjectName(QStringLiteral("bnCancel"));
    // With auto-default off, Enter in a box does not press a button by itself; the returnPressed
    // connections below decide what Enter does.
    form.ok->setAutoDefault(false);
    form.ok->setEnabled(false);
    form.cancel->setAutoDefault(false);
    buttons->addWidget(form.ok);
    buttons->addWidget(form.cancel);
    layout->addLayout(buttons);
    // Captures the form by value. Its pointers stay valid while the dialog's children live, and
    // the connections use OK as context, so they end with it.
    const auto refresh = [form] {
        form.ok->setEnabled(form.Ready());
        // Two complete passwords that differ: say so, OK stays off.
        form.note->setVisible(form.repeat && form.edit->Complete() && form.repeat->Complete() && !form.Ready());
    };
    QObject::connect(form.edit, &QLineEdit::textChanged, form.ok, refresh);
    if (form.repeat) {
        QObject::connect(form.repeat, &QLineEdit::textChanged, form.ok, refresh);
        QObject::connect(form.edit, &QLineEdit::returnPressed, form.repeat, [form] {
            // An incomplete first password keeps the focus, so Enter cannot skip ahead with a
            // short entry.
            if (form.edit->Complete())
                form.repeat->setFocus();
        });
        QObject::connect(form.repeat, &QLineEdit::returnPressed, form.ok, &QPushButton::click);
    } else {
        QObject::connect(form.edit, &QLineEdit::returnPressed, form.ok, &QPushButton::click);
    }
    return form;
}

void ApplyPasswordFormLanguage(const LPasswordForm &form, const QString &label, const QString &repeatLabel)
{
    form.caption->setText(label);
    // The accessible name follows the caption, so assistive tools read the same label in the
    // installed language.
    form.edit->setAccessibleName(label);
    if (form.repeat) {
        form.repeatCaption->setText(repeatLabel);
        form.repeat->setAccessibleName(repeatLabel);
    }
    //% "The two passwords differ."
    form.note->setText(qtTrId("31501"));
    //% "OK"
    form.ok->setText(qtTrId("30676"));
    //% "Cancel"
    form.cancel->setText(qtTrId("30677"));
}
