// TfmStoreName: the preset name window, in store mode (name editable) or recall mode (name shown).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfmStoreName : public QDialog {
    Q_OBJECT
public:
    enum Mode { StoreMode, RecallMode };
    static constexpr int kNameLength = 7;

    explicit TfmStoreName(QWidget *parent = nullptr);

    // Sets the mode, the title ("U05 : "), the name shown and the slot chosen: the user index in
    // store mode, the slot number in recall mode.
    void Prepare(Mode mode, const QString &title, const QString &name, int slot);
    Mode CurrentMode() const { return m_mode; }
    int Slot() const { return m_slot; }
    // The edit text padded with spaces to 7 characters.
    QString PaddedName() const;
    // The note under the name box that says which characters the unit takes; shown once a
    // typed character was refused.
    QString NameNote() const;
    bool NameNoteShown() const;

signals:
    // OK: the operation of the mode runs with this slot and padded name.
    void confirmed(TfmStoreName::Mode mode, int slot, const QString &paddedName);

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void ApplyLanguage();
    Mode m_mode = StoreMode;
    int m_slot = 0;
    QLabel *m_lTitle;
    QLineEdit *m_edName;
    QLabel *m_lNameNote;
    QPushButton *m_btnOK;
    QPushButton *m_bnCancel;
};
