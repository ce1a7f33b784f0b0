// The two-column preset list shared by the recall and store windows: slot labels and names.
#pragma once

#include <QDialog>

class QLabel;
class QTableWidget;

// The names a slot shows before the unit has said otherwise: the factory presets' own names, and
// "Default" for a user preset.
QString FactoryPresetName(int factoryIndex);
QString DefaultUserPresetName();

class LPresetListForm : public QDialog {
    Q_OBJECT
public:
    // withFactory: the factory slots F01..F04 come first (20 rows), otherwise U01..U16 only.
    // selectCaptionId: the caption id of the line above the list ("Store Preset", "Recall Preset").
    LPresetListForm(const QString &objectName, const char *selectCaptionId, bool withFactory, QWidget *parent);

    int RowCount() const;
    // Key and value texts of a row (0-based), as shown.
    QString RowKey(int row) const;
    QString RowName(int row) const;
    // A user preset's name changed: its row shows the new name.
    void SetUserName(int userIndex, const QString &name);
    // Every user row back to "Default" (a new preset list from the unit).
    void ResetUserNames();
    // Chooses a row as a click would (row counted from 1).
    void ChooseRow(int row);

signals:
    // A row was chosen (counted from 1) with its name, trailing spaces and line ends removed.
    void rowChosen(int row, const QString &name);

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void SetRow(int row, const QString &key, const QString &name);
    void ApplyLanguage();

    const char *m_selectCaptionId;
    class QPushButton *m_bnCancel = nullptr;
    int m_firstUserRow;
    QLabel *m_lPresetSelect;
    QTableWidget *m_table;
};
