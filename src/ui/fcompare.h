// TfmCompare: the parameters in which the current settings differ from a preset file, with a
// button that applies the selected rows.
#pragma once

#include "lunitcontrol.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

class TfmCompare : public QDialog {
    Q_OBJECT
public:
    // Applies the parameters with these keys ("mic.gain") from the file image.
    using ApplyFn = std::function<void(const QStringList &keys)>;

    explicit TfmCompare(QWidget *parent = nullptr);

    // Fills the table: one row per differing parameter (name, current value, file value).
    void ShowDifferences(const QString &fileName, const LUnitControl::Image &current,
                         const LUnitControl::Image &file);
    void SetApply(ApplyFn apply) { m_apply = std::move(apply); }
    // Captions and rows in the installed language (also on QEvent::LanguageChange).
    void ApplyLanguage();

    QTableWidget *Table() const { return m_table; }
    // The keys of the selected rows, in table order.
    QStringList SelectedKeys() const;
    // Applies the selected rows (the button).
    void ApplySelected();

protected:
    void changeEvent(QEvent *e) override;

private:
    QLabel *m_title;
    QTableWidget *m_table;
    QPushButton *m_bnApply;
    QPushButton *m_bnClose;
    ApplyFn m_apply;
    QString m_fileName;
    LUnitControl::Image m_current{};
    LUnitControl::Image m_file{};
};
