// TfmCompare: table of differences to a preset file and the apply button.
#include "fcompare.h"

#include "limagediff.h"
#include "parametertext.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace {
QString Human(const fx4::LParam &p, unsigned raw, const LUnitControl::Image &image)
{
    // A name parameter ignores raw: its text is read from the whole image with ReadName, trimmed
    // of spaces and shown in quotes. Every other parameter is formatted from raw in the current
    // language.
    if (p.kind == fx4::LParamKind::Name)
        return QStringLiteral("\"%1\"").arg(QString::fromLatin1(fx4::ReadName(image)).trimmed());
    return fx4::text::ValueText(p, raw, fx4::LWords::Current);
}
}  // namespace

TfmCompare::TfmCompare(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmCompare"));
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lbCompareFile"));
    layout->addWidget(m_title);
    // There are three columns (name, current value, file value) and no rows until ShowDifferences
    // runs.
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("tblCompare"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Whole-row, extended selection lets the user pick several differences at once for Apply.
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    m_bnApply = new QPushButton(this);
    m_bnApply->setObjectName(QStringLiteral("bnCompareApply"));
    m_bnClose = new QPushButton(this);
    m_bnClose->setObjectName(QStringLiteral("bnCompareClose"));
    row->addWidget(m_bnApply);
    row->addWidget(m_bnClose);
    layout->addLayout(row);
    connect(m_bnApply, &QPushButton::clicked, this, &TfmCompare::ApplySelected);
    connect(m_bnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Apply is enabled only while at least one row is selected, and it starts disabled.
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            [this] { m_bnApply->setEnabled(!SelectedKeys().isEmpty()); });
    m_bnApply->setEnabled(false);
    resize(560, 420);
    ApplyLanguage();
}

void TfmCompare::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmCompare::ApplyLanguage()
{
    //% "Compare with file"
    setWindowTitle(qtTrId("30906"));
    setAccessibleName(windowTitle());
    //% "Parameter"
    const QString parameter = qtTrId("30907");
    //% "Current"
    const QString current = qtTrId("30908");
    //% "File"
    const QString file = qtTrId("30909");
    m_table->setHorizontalHeaderLabels({parameter, current, file});
    //% "Differences"
    m_table->setAccessibleName(qtTrId("30671"));
    //% "Apply selected"
    m_bnApply->setText(qtTrId("30910"));
    m_bnApply->setAccessibleName(m_bnApply->text());
    //% "Close"
    m_bnClose->setText(qtTrId("30911"));
    m_bnClose->setAccessibleName(m_bnClose->text());
    //% "No differences"
    const QString same = qtTrId("30912");
    //% "%1: %2"
    m_title->setText(m_table->rowCount() == 0 && !m_fileName.isEmpty() ? qtTrId("30443").arg(m_fileName, same)
                                                                       : m_fileName);
    // The rows name the parameters and read their values in the language of the moment.
    for (int r = 0; r < m_table->rowCount(); ++r) {
        // Each row's parameter is found again by the key kept in UserRole. A row whose key no
        // longer resolves keeps its old texts.
        const fx4::LParam *p = fx4::FindParameter(m_table->item(r, 0)->data(Qt::UserRole).toString().toStdString());
        if (!p)
            continue;
        m_table->item(r, 0)->setText(fx4::text::ParamName(*p, fx4::LWords::Current));
        // Values are read again from the stored images rather than from the raw values given to
        // the rows earlier.
        m_table->item(r, 1)->setText(Human(*p, fx4::ReadRaw(*p, m_current), m_current));
        m_table->item(r, 2)->setText(Human(*p, fx4::ReadRaw(*p, m_file), m_file));
    }
}

void TfmCompare::ShowDifferences(const QString &fileName, const LUnitControl::Image &current,
                                 const LUnitControl::Image &file)
{
    m_fileName = fileName;
    // The images are kept in members so that later language changes can format the values again.
    m_current = current;
    m_file = file;
    const std::vector<fx4::LParamDifference> rows = fx4::ImageDifferences(current, file);
    // clearContents deletes the old items before the row count is set to the number of
    // differences.
    m_table->clearContents();
    m_table->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const fx4::LParamDifference &d = rows[std::size_t(i)];
        auto *key = new QTableWidgetItem(fx4::text::ParamName(*d.param, fx4::LWords::Current));
        key->setData(Qt::UserRole, QString::fromStdString(d.param->Key()));
        m_table->setItem(i, 0, key);
        m_table->setItem(i, 1, new QTableWidgetItem(Human(*d.param, d.rawA, current)));
        m_table->setItem(i, 2, new QTableWidgetItem(Human(*d.param, d.rawB, file)));
    }
    m_table->resizeColumnsToContents();
    // ApplyLanguage sets the title, which depends on the new row count, and writes the row texts
    // again.
    ApplyLanguage();
}

QStringList TfmCompare::SelectedKeys() const
{
    // selectedRows lists rows in selection order; the std::set removes repeats and sorts them. For
    // example, selecting row 4 and then row 1 yields the key of row 1 first.
    std::set<int> rows;
    for (const QModelIndex &i : m_table->selectionModel()->selectedRows())
        rows.insert(i.row());
    QStringList keys;
    for (int r : rows)
        keys << m_table->item(r, 0)->data(Qt::UserRole).toString();
    return keys;
}

void TfmCompare::ApplySelected()
{
    const QStringList keys = SelectedKeys();
    // Nothing happens when no row is selected or no apply function was set.
    if (!keys.isEmpty() && m_apply)
        m_apply(keys);
}
