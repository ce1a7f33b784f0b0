// The four-character password box of the lock windows: upper case, printable ASCII, no input method.
#pragma once

#include <QLineEdit>

class QDialog;
class QLabel;
class QPushButton;

class LPasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LPasswordEdit(QWidget *parent = nullptr);
    // Exactly four printable ASCII characters.
    bool Complete() const;
};

// The lock windows' form: the labelled password box (and, for a new password, a second box that
// repeats it) above OK and Cancel. OK is enabled only while the box holds a complete password that
// the second box repeats; Enter in the first box moves on to the second, Enter in the last box
// clicks OK. The caller connects both buttons.
struct LPasswordForm {
    QLabel *caption = nullptr;
    LPasswordEdit *edit = nullptr;
    QLabel *repeatCaption = nullptr;  // null without a second box
    LPasswordEdit *repeat = nullptr;
    QLabel *note = nullptr;  // says why OK is not enabled when the two boxes differ
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;

    // A complete password, repeated where the form asks for it twice.
    bool Ready() const;
    // Empty boxes, the first one focused, OK disabled: nothing typed earlier is offered again.
    void Clear() const;
};
enum class PasswordEntry { Once, Twice };
LPasswordForm BuildPasswordForm(QDialog *dialog, PasswordEntry entry = PasswordEntry::Once);
// Its captions in the installed language, with this label before the box (and repeatLabel before
// the second box).
void ApplyPasswordFormLanguage(const LPasswordForm &form, const QString &label, const QString &repeatLabel = {});
