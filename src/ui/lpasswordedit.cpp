// Password box: letters become upper case as typed; anything but printable ASCII is not taken.
#include "lpasswordedit.h"

#include "lpanellock.h"

#include <QRegularExpressionValidator>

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
