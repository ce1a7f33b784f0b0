// The four-character password box of the lock windows: upper case, printable ASCII, no input method.
#pragma once

#include <QLineEdit>

class LPasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LPasswordEdit(QWidget *parent = nullptr);
    // Exactly four printable ASCII characters.
    bool Complete() const;
};
