// The band editor: rows of up-downs and edits on the unit's value grids, typed-entry checks, change events.
#include "mypeqhplp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "fftplotrenderer.h"
#include "lupdown.h"
#include "responseset.h"
#include "valuegrids.h"

namespace {

// BuildRow hands entry r to SetColor for row r, in the 0x00BBGGRR form. The last five entries are
// equal.
constexpr uint32_t kRowColours[TMyPEQHpLp::kMaxRows] = {
    0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0xFF0000, 0xF0CAA6, 0x800080,
    0x808000, 0x000080, 0xF0FBFF, 0xF0FBFF, 0xF0FBFF, 0xF0FBFF, 0xF0FBFF};

bool OnlyChars(const QString &text, QLatin1StringView allowed)
{
    // Empty text passes, because all_of over nothing is true; every caller rejects empty text
    // before this check.
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return allowed.contains(c); });
}

bool ContainsAny(const QString &text, std::initializer_list<const char *> needles)
{
    return std::any_of(needles.begin(), needles.end(), [&](const char *n) { return text.contains(QLatin1String(n)); });
}

// Common checks of the frequency and Q cells: digits and at most one point, not empty, not ".", not "0".
bool ReadUnsigned(const QString &t, double *value)
{
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("0"))
        return false;
    if (!OnlyChars(t, QLatin1StringView("0123456789.")) || t.count(QLatin1Char('.')) > 1)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // "00" or "0.0" pass the character checks but have no logarithm: refused like "0".
    if (!ok || !(v > 0.0) || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

}  // namespace

TMyPEQHpLp::TMyPEQHpLp(QWidget *parent) : QGroupBox(parent)
{
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    const char *captions[5] = {"EQ", "Frequency", "Q", "Gain", "Type"};
    for (int i = 0; i < 5; ++i) {
        m_header[std::size_t(i)] = new QLabel(QString::fromLatin1(captions[i]), this);
        m_header[std::size_t(i)]->setAlignment(Qt::AlignCenter);
    }
    for (int r = 0; r < kMaxRows; ++r)
        BuildRow(r);
    resize(490, 220);
    // Lays the rows out at once for the 490 by 220 size, without waiting for a resize event.
    LayoutRows();
}

void TMyPEQHpLp::BuildRow(int r)
{
    Row &row = m_rows[std::size_t(r)];
    row.number = new QLabel(QString::number(r + 1), this);
    row.number->setAlignment(Qt::AlignCenter);
    row.number->setAutoFillBackground(true);
    // SetColor reads row.number, so the label has to exist before this call.
    SetColor(r, kRowColours[r]);

    // Each edit carries its row and cell as dynamic properties, and eventFilter reads them back to
    // know which cell lost focus or got Enter. Each up-down's Clicked is bound to the same row and
    // cell.
    auto makeEdit = [&](QLineEdit *&edit, LUpDown *&ud, Cell cell, int min, int max, int pos) {
        edit = new QLineEdit(this);
        edit->installEventFilter(this);
        edit->setProperty("peqRow", r);
        edit->setProperty("peqCell", int(cell));
        ud = new LUpDown(this);
        ud->SetRange(min, max);
        // SetPosition emits no Clicked, so building a row raises no change event.
        ud->SetPosition(pos);
        connect(ud, &LUpDown::Clicked, this, [this, r, cell] { UpDownClicked(r, cell); });
    };
    makeEdit(row.freqEdit, row.freqUd, Cell::Freq, kFreqPosMin, kFreqPosMax, 0);
    // The Q up-down holds a Q table index directly, starting at 20. The frequency and gain
    // positions are offsets that the getters convert.
    makeEdit(row.qEdit, row.qUd, Cell::Q, fx4::kQIndexMin, fx4::kQIndexMax, 20);
    makeEdit(row.gainEdit, row.gainUd, Cell::Gain, kGainPosMin, kGainPosMax, 0);
    RefreshText(r, Cell::Freq);
    RefreshText(r, Cell::Q);
    RefreshText(r, Cell::Gain);

    row.type = new QComboBox(this);
    for (std::string_view name : fx4::kBandTypeNames)
        row.type->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
    // The index is set before the connect below, so construction raises no OnChange.
    row.type->setCurrentIndex(0);
    connect(row.type, &QComboBox::currentIndexChanged, this, [this, r] {
        // A user pick makes this row current before OnChange, and listeners find the row through
        // GetNowIndex.
        m_nowIndex = r;
        Change();
    });
    row.bypass = new QCheckBox(QStringLiteral("ByPass"), this);
    connect(row.bypass, &QCheckBox::toggled, this, [this, r] {
        m_nowIndex = r;
        Change();
    });
}

QString TMyPEQHpLp::FormatFrequency(double hz)
{
    // Below 1000 Hz the text is Hz with one decimal (20 gives "20.0Hz"). From 1000 Hz on it is kHz
    // with two decimals (1500 gives "1.50KHz").
    if (hz < 1000.0)
        return QString::asprintf("%4.1f", hz) + QStringLiteral("Hz");
    return QString::asprintf("%4.2f", hz / 1000.0) + QStringLiteral("KHz");
}

QString TMyPEQHpLp::FormatQ(double q)
{
    // Three significant digits: 0.707 stays "0.707", and 12.34 becomes "12.3".
    return QString::number(q, 'g', 3);
}

QString TMyPEQHpLp::FormatGain(double db)
{
    // Fifteen significant digits show every half step exactly: position -7 gives -3.5 and the text
    // "-3.5dB".
    return QString::number(db, 'g', 15) + QStringLiteral("dB");
}

bool TMyPEQHpLp::ParseFrequencyIndex(const QString &text, int *index)
{
    // A two-letter Hz suffix in any case is chopped, then one more character when a k or K is
    // present. For example "1.5kHz" becomes "1.5k", then "1.5" with kilo set, which is 1500 Hz.
    QString t = text;
    if (ContainsAny(t, {"HZ", "Hz", "hZ", "hz"}))
        t.chop(2);
    bool kilo = false;
    if (t.contains(QLatin1Char('k')) || t.contains(QLatin1Char('K'))) {
        t.chop(1);
        kilo = true;
    }
    double v = 0;
    if (!ReadUnsigned(t, &v))
        return false;
    *index = fx4::ClampFreqIndex(fx4::HzToFreqIndex(kilo ? v * 1000.0 : v));
    return true;
}

bool TMyPEQHpLp::ParseQIndex(const QString &text, int *index)
{
    double v = 0;
    // Q text takes no unit. The whole text must pass ReadUnsigned, and fx4::QToQIndex then maps
    // the value to a table index.
    if (!ReadUnsigned(text, &v))
        return false;
    *index = fx4::QToQIndex(v);
    return true;
}

bool TMyPEQHpLp::ParseGainPosition(const QString &text, int *position)
{
    QString t = text;
    if (ContainsAny(t, {"DB", "Db", "dB", "db"}))
        t.chop(2);
    // Only one leading minus and at most one point are accepted, and no trailing point. So "-",
    // "5." and "3-" are rejected, while ".5" gives position 1.
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("."))
        return false;
    if (!OnlyChars(t, QLatin1StringView("0123456789.-")))
        return false;
    if (t.count(QLatin1Char('.')) > 1 || t.count(QLatin1Char('-')) > 1)
        return false;
    if (t.indexOf(QLatin1Char('-')) > 0 || t.endsWith(QLatin1Char('.')))
        return false;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    v = std::clamp(v, -12.0, 12.0);
    *position = int(std::trunc(2.0 * v));
    return true;
}

double TMyPEQHpLp::GetFreqValue(int row) const
{
    // Position 0 maps to grid index fx4::kFreqIndexOneKHz, the point SetFreqValue treats as 1000
    // Hz. An invalid row reads as 0 Hz.
    return ValidRow(row) ? fx4::FreqIndexToHz(FreqUpDown(row)->Position() + fx4::kFreqIndexOneKHz) : 0.0;
}

double TMyPEQHpLp::GetQValue(int row) const
{
    return ValidRow(row) ? fx4::QIndexToQ(QUpDown(row)->Position()) : 0.0;
}

double TMyPEQHpLp::GetGainValue(int row) const
{
    return ValidRow(row) ? GainUpDown(row)->Position() * 0.5 : 0.0;
}

int TMyPEQHpLp::GetTypeValue(int row) const
{
    // An index of -1, meaning no current item, reads as type 0.
    return ValidRow(row) ? std::max(TypeBox(row)->currentIndex(), 0) : 0;
}

bool TMyPEQHpLp::GetBypassValue(int row) const
{
    return ValidRow(row) && BypassBox(row)->isChecked();
}

void TMyPEQHpLp::RefreshText(int row, Cell cell)
{
    switch (cell) {
    case Cell::Freq: FreqEdit(row)->setText(FormatFrequency(GetFreqValue(row))); break;
    case Cell::Q: QEdit(row)->setText(FormatQ(GetQValue(row))); break;
    case Cell::Gain: GainEdit(row)->setText(FormatGain(GetGainValue(row))); break;
    }
}

void TMyPEQHpLp::SetFreqValue(int row, double hertz)
{
    // Zero, negative, NaN and infinite frequencies are ignored without a change event.
    if (!ValidRow(row) || !(hertz > 0.0) || !std::isfinite(hertz))
        return;
    // v counts steps of kFreqStepRatio from 1000 Hz. The test below steps away from zero only when
    // the first decimal exceeds 5, and trunc then drops the fraction. So 2.6 gives 3, 2.55 gives 2
    // and -2.7 gives -3.
    double v = std::log(hertz / 1000.0) / std::log(fx4::kFreqStepRatio);
    const double whole = std::trunc(v);
    if (int(std::fabs(v - whole) * 10.0) > 5)  // first decimal digit above 5: one step away from zero
        v += v < 0 ? -1.0 : 1.0;
    FreqUpDown(row)->SetPosition(int(std::clamp(std::trunc(v), double(kFreqPosMin), double(kFreqPosMax))));
    RefreshText(row, Cell::Freq);
    m_nowIndex = row;
    Change();
}

void TMyPEQHpLp::SetQValue(int row, int index)
{
    if (!ValidRow(row))
        return;
    // The up-down clamps the index to the Q range. The row is not made current and no change event
    // is raised.
    QUpDown(row)->SetPosition(index);
    RefreshText(row, Cell::Q);
}

void TMyPEQHpLp::SetGainValue(int row, double db)
{
    if (!ValidRow(row) || !std::isfinite(db))
        return;
    db = std::clamp(db, -12.0, 12.0);
    GainUpDown(row)->SetPosition(int(std::trunc(2.0 * db)));
    GainEdit(row)->setText(FormatGain(db));
    m_nowIndex = row;
    Change();
}

void TMyPEQHpLp::SetTypeValue(int row, int index)
{
    if (!ValidRow(row))
        return;
    {
        // Blocking the combo's signals keeps its own handler from raising a second OnChange. The
        // single Change below is raised even when the index did not change. With five items, index
        // 9 becomes 4.
        const QSignalBlocker block(TypeBox(row));
        TypeBox(row)->setCurrentIndex(std::clamp(index, 0, TypeBox(row)->count() - 1));
    }
    m_nowIndex = row;
    Change();
}

void TMyPEQHpLp::SetBypassValue(int row, bool bypass)
{
    if (!ValidRow(row))
        return;
    {
        const QSignalBlocker block(BypassBox(row));
        BypassBox(row)->setChecked(bypass);
    }
    m_nowIndex = row;
    Change();
}

void TMyPEQHpLp::SetChannelNumber(int n)
{
    // n is held to 0..15. LayoutRows hides every row at or after n, but those rows keep their
    // values.
    m_channelNumber = std::clamp(n, 0, kMaxRows);
    LayoutRows();
}

void TMyPEQHpLp::SetColor(int row, uint32_t bgr)
{
    if (!ValidRow(row))
        return;
    QLabel *label = NumberLabel(row);
    QPalette pal = label->palette();
    const QColor chip = ColourFromBgr(bgr);
    pal.setColor(QPalette::Window, chip);
    // Black or white, whichever stands out more (white on band 6's blue and 8's purple).
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double lum = 0.2126 * linear(chip.redF()) + 0.7152 * linear(chip.greenF()) + 0.0722 * linear(chip.blueF());
    const bool blackText = (lum + 0.05) / 0.05 >= 1.05 / (lum + 0.05);
    pal.setColor(QPalette::WindowText, blackText ? Qt::black : Qt::white);
    label->setPalette(pal);
}

void TMyPEQHpLp::SetCaptions(const QStringList &headings, const QStringList &typeNames, const QString &bypass)
{
    // Only headings present in both lists are replaced; extra entries are ignored, and missing
    // ones leave the old text.
    for (int i = 0; i < int(m_header.size()) && i < headings.size(); ++i)
        m_header[std::size_t(i)]->setText(headings[i]);
    for (Row &row : m_rows) {
        // Renaming the items keeps their positions, so type indices still mean the same band
        // types. The signal blocker keeps any combo signal from reaching Change.
        const QSignalBlocker block(row.type);
        for (int i = 0; i < row.type->count() && i < typeNames.size(); ++i)
            row.type->setItemText(i, typeNames[i]);
        row.bypass->setText(bypass);
    }
}

QString TMyPEQHpLp::Heading(int column) const
{
    return column >= 0 && column < int(m_header.size()) ? m_header[std::size_t(column)]->text() : QString();
}

void TMyPEQHpLp::Change()
{
    emit OnChange(this);
}

void TMyPEQHpLp::UpDownClicked(int row, Cell cell)
{
    // The text is refreshed before OnChange, so listeners reading the edit see the new value.
    RefreshText(row, cell);
    m_nowIndex = row;
    Change();
    LUpDown *ud = cell == Cell::Freq ? FreqUpDown(row) : cell == Cell::Q ? QUpDown(row) : GainUpDown(row);
    // Focus moves to the up-down itself, because its buttons never take focus.
    ud->setFocus();
}

void TMyPEQHpLp::ValidateEntry(int row, Cell cell)
{
    // A call made while a check is already running returns at once. The flag is cleared before
    // Change, so a listener can start a fresh check.
    if (m_validating)
        return;
    m_validating = true;
    QLineEdit *edit = cell == Cell::Freq ? FreqEdit(row) : cell == Cell::Q ? QEdit(row) : GainEdit(row);
    const QString text = edit->text();
    int value = 0;
    switch (cell) {
    case Cell::Freq:
        if (ParseFrequencyIndex(text, &value))
            FreqUpDown(row)->SetPosition(value - fx4::kFreqIndexOneKHz);
        else
            value = INT32_MIN;
        break;
    case Cell::Q:
        if (ParseQIndex(text, &value))
            QUpDown(row)->SetPosition(value);
        else
            value = INT32_MIN;
        break;
    case Cell::Gain:
        if (ParseGainPosition(text, &value))
            GainUpDown(row)->SetPosition(value);
        else
            value = INT32_MIN;
        break;
    }
    RefreshText(row, cell);  // rebuilt from the stored position, whether the text passed or not
    // After a rejection the restored text gets its caret at the end.
    if (value == INT32_MIN)
        edit->setCursorPosition(int(edit->text().size()));
    m_nowIndex = row;
    m_validating = false;
    Change();
}

bool TMyPEQHpLp::eventFilter(QObject *watched, QEvent *event)
{
    // Only the cell edits tagged in BuildRow carry peqRow. Events for any other object go straight
    // to the base class.
    const QVariant rowProp = watched->property("peqRow");
    if (rowProp.isValid()) {
        const int row = rowProp.toInt();
        const Cell cell = Cell(watched->property("peqCell").toInt());
        if (event->type() == QEvent::FocusOut) {
            // A focus-out validates the cell and still passes the event on to the base class.
            ValidateEntry(row, cell);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ValidateEntry(row, cell);
                // Return and Enter are consumed after validating, so the edit never receives them.
                return true;
            }
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

QSize TMyPEQHpLp::minimumSizeHint() const
{
    // Row height h = (height - n - 30) / (n + 1): up to four rows the cells are 20 pixels high and
    // need h >= 20; with more rows the cells are h - 2 high and stay readable from h = 18.
    const int n = m_channelNumber;
    // With 4 rows the hint is 20*5+4+30 = 134 high; with 15 rows it is 18*16+15+30 = 333.
    const int h = n <= 4 ? 20 : 18;
    return {490, h * (n + 1) + n + 30};
}

void TMyPEQHpLp::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    LayoutRows();
}

void TMyPEQHpLp::LayoutRows()
{
    const int n = m_channelNumber;
    // The n rows plus the header row share the height, less 30 px and 1 px per row. At 220 high
    // with 15 rows, h = (220-15-30)/16 = 10.
    const int h = (height() - n - 30) / (n + 1);
    // Five columns share the width less 84 px: at 490 wide, w = 81.
    const int w = (width() - 84) / 5;
    const int udWidth = 14;
    // Column i starts 12 px plus one column width further than column i-1. With w = 81, column 1
    // is at 45, column 2 at 138 and column 4 at 324.
    auto columnLeft = [w](int i) { return i * 12 + (i - 1) * w + 33; };
    m_header[0]->setGeometry(8, 15, 20, std::max(h, 14));
    for (int i = 1; i <= 4; ++i)
        m_header[std::size_t(i)]->setGeometry(columnLeft(i), 15, w, std::max(h, 14));
    // Up to four rows the cells are fixed at 20 px; beyond that they are h-2 high and never below
    // 1.
    const int cellH = n <= 4 ? 20 : std::max(h - 2, 1);
    for (int r = 0; r < kMaxRows; ++r) {
        const Row &row = m_rows[std::size_t(r)];
        const bool shown = r < n;
        const QList<QWidget *> cells = {row.number, row.freqEdit, row.freqUd, row.qEdit, row.qUd,
                                        row.gainEdit, row.gainUd, row.type, row.bypass};
        for (QWidget *c : cells)
            c->setVisible(shown);
        if (!shown)
            continue;
        // Rows start under the header at 17+h and are spaced h+2 apart. With h = 10, row 0 is at
        // 27 and row 1 at 39.
        const int top = 17 + h + r * (h + 2);
        row.number->setGeometry(8, top, 20, n <= 4 ? 18 : std::max(h - 2, 1));
        const std::array<std::pair<QLineEdit *, LUpDown *>, 3> pairs = {
            std::pair{row.freqEdit, row.freqUd}, std::pair{row.qEdit, row.qUd}, std::pair{row.gainEdit, row.gainUd}};
        for (int i = 0; i < 3; ++i) {
            const int left = columnLeft(i + 1);
            // Each up-down takes the right 14 px of its column, and the edit takes the rest.
            pairs[std::size_t(i)].first->setGeometry(left, top, std::max(w - udWidth, 1), cellH);
            pairs[std::size_t(i)].second->setGeometry(left + w - udWidth, top, udWidth, cellH);
        }
        row.type->setGeometry(columnLeft(4), top, w, cellH);
        // The bypass box runs from 88+4w to 4 px short of the right edge. With w = 81 and a width
        // of 490, that is x 412 and width 74.
        row.bypass->setGeometry(88 + 4 * w, top, std::max(width() - (88 + 4 * w) - 4, 1), cellH);
    }
}
