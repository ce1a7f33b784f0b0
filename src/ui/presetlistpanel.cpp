// PresetListPanel: three columns (mark, number, name); the mark and a bold row show the current preset.
#include "presetlistpanel.h"

#include "lpresetlist.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace {
// The columns in order: the mark, the slot number and the name. The name column is the last one
// and stretches.
constexpr int kMarkColumn = 0;
constexpr int kNumberColumn = 1;
constexpr int kNameColumn = 2;
// Rows 0..3 are the factory presets; the user presets follow from row 4.
constexpr int kFactorySlots = 4;
const QString kMark = QStringLiteral("\u25B6");
}  // namespace

PresetListPanel::PresetListPanel(QWidget *parent) : QTableWidget(kSlots, 3, parent)
{
    setObjectName(QStringLiteral("tblPresets"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    horizontalHeader()->setStretchLastSection(true);
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool factory = slot < kFactorySlots;
        setItem(slot, kMarkColumn, new QTableWidgetItem);
        setItem(slot, kNumberColumn,
                new QTableWidgetItem(factory ? QString::asprintf("F%02d", slot + 1)
                                             : QString::asprintf("U%02d", slot - kFactorySlots + 1)));
        setItem(slot, kNameColumn, new QTableWidgetItem(factory ? FactoryPresetName(slot) : DefaultUserPresetName()));
    }
    // The fixed columns are sized from the current font: the mark plus 16 pixels, and the widest
    // number "U00" plus 32.
    setColumnWidth(kMarkColumn, fontMetrics().horizontalAdvance(kMark) + 16);
    setColumnWidth(kNumberColumn, fontMetrics().horizontalAdvance(QStringLiteral("U00")) + 32);
    resizeRowsToContents();
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { emit recallRequested(row); });
    // Sets the header labels and the mark's spoken word for the first time.
    ApplyLanguage();
}

void PresetListPanel::ApplyLanguage()
{
    //% "Presets on the unit"
    setAccessibleName(qtTrId("31503"));
    //% "Double-click a preset to recall it."
    setToolTip(qtTrId("31504"));
    //% " Number"
    const QString number = qtTrId("30526").trimmed();
    //% "         Name"
    const QString name = qtTrId("30527").trimmed();
    setHorizontalHeaderLabels({QString(), number, name});
    // The "Current" word read out for the mark is set there, so it has to be applied again in the
    // new language.
    SetCurrentSlot(m_current);  // the mark's spoken word
}

void PresetListPanel::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QTableWidget::changeEvent(e);
}

void PresetListPanel::keyPressEvent(QKeyEvent *e)
{
    // Enter recalls only when a row is selected. Otherwise the key goes to the table as usual.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && SelectedSlot() >= 0) {
        emit recallRequested(SelectedSlot());
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void PresetListPanel::SetUserName(int userIndex, const QString &name)
{
    // User indexes run from 0 to 15 (rows 4..19). Other values are ignored.
    if (userIndex < 0 || userIndex >= kSlots - kFactorySlots)
        return;
    item(kFactorySlots + userIndex, kNameColumn)->setText(name.trimmed());
}

void PresetListPanel::ResetUserNames()
{
    for (int u = 0; u < kSlots - kFactorySlots; ++u)
        SetUserName(u, DefaultUserPresetName());
}

void PresetListPanel::SetCurrentSlot(int slot)
{
    // A slot outside 0..19 becomes -1, which clears the mark and the bold from every row.
    m_current = slot >= 0 && slot < kSlots ? slot : -1;
    //% "Current"
    const QString current = qtTrId("30908");
    for (int row = 0; row < kSlots; ++row) {
        const bool marked = row == m_current;
        QTableWidgetItem *mark = item(row, kMarkColumn);
        mark->setText(marked ? kMark : QString());
        mark->setData(Qt::AccessibleTextRole, marked ? current : QString());
        // Every column of the marked row is made bold, and every other row is set back to normal
        // weight.
        for (int column = 0; column < columnCount(); ++column) {
            QFont f = item(row, column)->font();
            f.setBold(marked);
            item(row, column)->setFont(f);
        }
    }
}

int PresetListPanel::SelectedSlot() const
{
    const QList<QTableWidgetItem *> items = selectedItems();
    // With row selection and single selection, all selected items lie in one row, so the first
    // item's row is the selected slot.
    return items.isEmpty() ? -1 : items.first()->row();
}

QString PresetListPanel::SlotNumber(int slot) const
{
    return slot >= 0 && slot < kSlots ? item(slot, kNumberColumn)->text() : QString();
}

QString PresetListPanel::SlotName(int slot) const
{
    return slot >= 0 && slot < kSlots ? item(slot, kNameColumn)->text() : QString();
}

bool PresetListPanel::IsMarked(int slot) const
{
    // True only when the slot is the current one and its mark cell actually shows the mark.
    return slot >= 0 && slot == m_current && item(slot, kMarkColumn)->text() == kMark;
}
