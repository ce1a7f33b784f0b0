// PresetListPanel: the Preset page's list of the unit's factory and user presets, the current one marked.
#pragma once

#include <QTableWidget>

class PresetListPanel : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kSlots = 20;  // F01..F04, then U01..U16

    explicit PresetListPanel(QWidget *parent = nullptr);

    // A user preset's name (userIndex 0..15), as the unit reported it.
    void SetUserName(int userIndex, const QString &name);
    // Every user preset back to "Default" (a new preset list from the unit).
    void ResetUserNames();
    // The preset the unit plays (slot 0..19) is marked; -1 marks none.
    void SetCurrentSlot(int slot);
    int CurrentSlot() const { return m_current; }
    // The selected slot (0..19), or -1.
    int SelectedSlot() const;
    // What a row shows: the slot's number ("U03") and name.
    QString SlotNumber(int slot) const;
    QString SlotName(int slot) const;
    bool IsMarked(int slot) const;

    void ApplyLanguage();

signals:
    // Double-click or Enter on a row.
    void recallRequested(int slot);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    int m_current = -1;
};
