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

// The lock windows' form: the labelled password box above OK and Cancel. OK is enabled only while the
// box holds a complete password, and Enter in the box clicks it. The caller connects both buttons.
struct LPasswordForm {
    QLabel *caption = nullptr;
    LPasswordEdit *edit = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};
LPasswordForm BuildPasswordForm(QDialog *dialog);
// Its captions in the installed language, with this label before the box.
void ApplyPasswordFormLanguage(const LPasswordForm &form, const QString &label);
