// Preset list form: slot rows "     F01" / "     U01" with their names indented by two spaces.
#include "lpresetlist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Names of the four factory rows F01 to F04; FactoryPresetName returns an empty string for any
// other index.
const char *const kFactoryNames[4] = {"VOX1", "VOX2", "VOX3", "VOX4"};
constexpr int kUserPresets = 16;
const QString kDefaultName = QStringLiteral("Default");
}  // namespace

QString FactoryPresetName(int factoryIndex)
{
    return factoryIndex >= 0 && factoryIndex < 4 ? QString::fromLatin1(kFactoryNames[factoryIndex]) : QString();
}

QString DefaultUserPresetName()
{
    return kDefaultName;
}

// User rows follow the factory rows. With factory presets, user slot 0 is row 4 (U01); without
// them it is row 0. The table has 20 or 16 rows.
LPresetListForm::LPresetListForm(const QString &objectName, const char *selectCaptionId, bool withFactory,
                                 QWidget *parent)
    : QDialog(parent), m_selectCaptionId(selectCaptionId), m_firstUserRow(withFactory ? 4 : 0)
{
    setObjectName(objectName);
    auto *layout = new QVBoxLayout(this);
    m_lPresetSelect = new QLabel(this);
    m_lPresetSelect->setObjectName(QStringLiteral("lPresetSelect"));
    layout->addWidget(m_lPresetSelect);

    m_table = new QTableWidget(m_firstUserRow + kUserPresets, 2, this);
    m_table->setObjectName(QStringLiteral("vledPresetName"));
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setColumnWidth(0, 90);
    // A fixed-width font keeps the space-padded keys and names aligned in their columns.
    QFont mono = m_table->font();
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("Monospace"));
    m_table->setFont(mono);
    for (int i = 0; i < m_firstUserRow; ++i)
        SetRow(i, QString::asprintf("F%02d", i + 1), QString::fromLatin1(kFactoryNames[i]));
    for (int u = 0; u < kUserPresets; ++u)
        SetRow(m_firstUserRow + u, QString::asprintf("U%02d", u + 1), kDefaultName);
    m_table->resizeRowsToContents();
    layout->addWidget(m_table);
    // Rows are passed on 1-based: a click on table row 0 chooses row 1.
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int) { ChooseRow(row + 1); });
    // Enter on the current row chooses it as a click does.
    m_table->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("bnCancel"));
    m_bnCancel = cancel;
    // Cancel rejects the dialog; choosing a row only emits rowChosen and does not close the dialog
    // itself.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(300, 480);
    ApplyLanguage();
}

void LPresetListForm::ApplyLanguage()
{
    //% "Preset Select"
    setWindowTitle(qtTrId("30522"));
    setAccessibleName(windowTitle());
    // The select caption comes from the id given at construction, so each use of the form shows
    // its own prompt.
    m_lPresetSelect->setText(qtTrId(m_selectCaptionId));
    //% "Presets"
    m_table->setAccessibleName(qtTrId("30525"));
    //% " Number"
    const QString number = qtTrId("30526");
    //% "         Name"
    const QString name = qtTrId("30527");
    m_table->setHorizontalHeaderLabels({number, name});
    //% "Cancel"
    m_bnCancel->setText(qtTrId("30677"));
}

void LPresetListForm::changeEvent(QEvent *e)
{
    // A language change re-applies every caption before the base class handles the event.
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

bool LPresetListForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_table && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_table->currentRow() >= 0) {
            ChooseRow(m_table->currentRow() + 1);
            // Returning true consumes Enter so the table does not also act on it. With no current
            // row (-1) the key passes on to the base class.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void LPresetListForm::showEvent(QShowEvent *e)
{
    // Re-read on each show so the caption is the current translation of the id.
    m_lPresetSelect->setText(qtTrId(m_selectCaptionId));
    QDialog::showEvent(e);
}

void LPresetListForm::SetRow(int row, const QString &key, const QString &name)
{
    // Keys get five leading spaces and names two; ChooseRow strips those two again with mid(2).
    auto *k = new QTableWidgetItem(QStringLiteral("     ") + key);
    auto *v = new QTableWidgetItem(QStringLiteral("  ") + name);
    m_table->setItem(row, 0, k);
    m_table->setItem(row, 1, v);
}

int LPresetListForm::RowCount() const
{
    return m_table->rowCount();
}

QString LPresetListForm::RowKey(int row) const
{
    const QTableWidgetItem *i = m_table->item(row, 0);
    // A row without an item yields an empty string rather than a null dereference.
    return i ? i->text() : QString();
}

QString LPresetListForm::RowName(int row) const
{
    const QTableWidgetItem *i = m_table->item(row, 1);
    return i ? i->text() : QString();
}

void LPresetListForm::SetUserName(int userIndex, const QString &name)
{
    // Indexes outside 0 to 15 are ignored. Within range the item exists, because the constructor
    // filled every row.
    if (userIndex < 0 || userIndex >= kUserPresets)
        return;
    const int row = m_firstUserRow + userIndex;
    m_table->item(row, 1)->setText(QStringLiteral("  ") + name);
}

void LPresetListForm::ResetUserNames()
{
    // Resets every user row to "Default"; factory rows keep their names.
    for (int u = 0; u < kUserPresets; ++u)
        SetUserName(u, kDefaultName);
}

void LPresetListForm::ChooseRow(int row)
{
    // row is 1-based, so 0 or anything past RowCount is ignored.
    if (row < 1 || row > RowCount())
        return;
    // For example, a name cell "  VOX1 " becomes "VOX1" once the two-space indent and the trailing
    // spaces, CR or LF are dropped.
    QString name = RowName(row - 1).mid(2);
    name.remove(QRegularExpression(QStringLiteral("[ \\r\\n]+$")));
    emit rowChosen(row, name);
}
