// Band editor: typed entry (accepted, limited, refused), setters and their change events, rows, up-downs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

#include "lupdown.h"
#include "responseset.h"
#include "mypeqhplp.h"
#include "peqresponse.h"

namespace {

// Each test gets a new editor with nine rows. SetUp shows it, so the row visibility checks in
// RowCount can pass and the cells can take focus.
class PeqEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Nine rows is the state the later tests depend on: RowCount's layout numbers and the nine
        // placed markers in RowsToResponseSetAndRawCodes both assume it.
        editor.SetChannelNumber(9);
        editor.show();
    }
    // Types into a cell and presses Enter, as the user would.
    void Type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    TMyPEQHpLp editor;
};

}  // namespace

TEST_F(PeqEditor, DefaultsAndFormats)
{
    // Every row starts at 1.00KHz, Q 1.26 and 0dB, and row 0 starts as the current row.
    EXPECT_EQ(editor.FreqEdit(0)->text(), QStringLiteral("1.00KHz"));
    EXPECT_EQ(editor.QEdit(0)->text(), QStringLiteral("1.26"));
    EXPECT_EQ(editor.GainEdit(0)->text(), QStringLiteral("0dB"));
    EXPECT_EQ(editor.GetNowIndex(), 0);
    struct F { double hz; const char *text; };
    // Below 1000 Hz the text has one decimal and "Hz" (999.0Hz). From 1000 Hz on it has two
    // decimals and "KHz", so 1515.72 shows as 1.52KHz.
    for (const F &f : {F{19.686, "19.7Hz"}, F{999.0, "999.0Hz"}, F{1515.72, "1.52KHz"}, F{20158.7, "20.16KHz"},
                       F{100.0, "100.0Hz"}})
        EXPECT_EQ(TMyPEQHpLp::FormatFrequency(f.hz).toStdString(), f.text);
    // Q keeps one decimal below 128 (0.4, 12.7) but shows 128 as a whole number. Gain drops a zero
    // decimal (12dB) and keeps a half (-3.5dB).
    EXPECT_EQ(TMyPEQHpLp::FormatQ(0.4f), QStringLiteral("0.4"));
    EXPECT_EQ(TMyPEQHpLp::FormatQ(12.7f), QStringLiteral("12.7"));
    EXPECT_EQ(TMyPEQHpLp::FormatQ(128.0f), QStringLiteral("128"));
    EXPECT_EQ(TMyPEQHpLp::FormatGain(-3.5), QStringLiteral("-3.5dB"));
    EXPECT_EQ(TMyPEQHpLp::FormatGain(12), QStringLiteral("12dB"));
}

// Position counts grid steps from 1 kHz. Typed values snap to the grid, so 1500 shows the grid
// value 1.52KHz at step 18. Out-of-range values are clamped: 25000 goes to step 130 and 5 goes to
// step -170. Suffixes k, KHz and Hz are accepted in either case.
TEST_F(PeqEditor, TypedFrequency)
{
    struct Case { const char *typed; const char *shown; int position; };
    // Each refused case is checked against the value left by the case before it, 99.2Hz at step
    // -100, so the order of the cases matters.
    const Case cases[] = {
        {"1.5k", "1.52KHz", 18}, {"1.5KHz", "1.52KHz", 18}, {"1500", "1.52KHz", 18}, {"1500Hz", "1.52KHz", 18},
        {"25000", "20.16KHz", 130}, {"5", "19.7Hz", -170}, {"100hz", "99.2Hz", -100},
        // Refused: the previous value (100.4 Hz) comes back.
        {"0", "99.2Hz", -100}, {"1..2", "99.2Hz", -100}, {"", "99.2Hz", -100}, {".", "99.2Hz", -100},
        {"-5", "99.2Hz", -100}, {"1k5", "99.2Hz", -100}, {"00", "99.2Hz", -100}, {"abc", "99.2Hz", -100},
    };
    // Every Return raises exactly one OnChange, even when the text is refused and the old value is
    // shown again.
    QSignalSpy changes(&editor, &TMyPEQHpLp::OnChange);
    for (const Case &c : cases) {
        changes.clear();
        Type(editor.FreqEdit(3), QString::fromLatin1(c.typed));
        EXPECT_EQ(editor.FreqEdit(3)->text().toStdString(), c.shown) << "typed " << c.typed;
        EXPECT_EQ(editor.FreqUpDown(3)->Position(), c.position) << "typed " << c.typed;
        EXPECT_EQ(changes.size(), 1) << "typed " << c.typed;  // refused input still raises the event
        EXPECT_EQ(editor.GetNowIndex(), 3);
    }
    // After all the refusals the row still holds the grid value at step -100.
    EXPECT_NEAR(editor.GetFreqValue(3), 99.21, 0.01);
}

TEST_F(PeqEditor, TypedGainAndQ)
{
    struct Case { const char *typed; const char *shown; int position; };
    // Gain steps by 0.5 dB, and position is twice the gain, from -24 to 24. A value between steps
    // is cut toward zero: 3.6 becomes 3.5 (step 7), -3.6 becomes -3.5 (step -7) and 4.75 becomes
    // 4.5 (step 9). Text such as "5." or "-" is refused.
    const Case gains[] = {
        {"-20", "-12dB", -24}, {"4.75dB", "4.5dB", 9}, {"3.4", "3dB", 6}, {"3.6db", "3.5dB", 7},
        {"-3.6", "-3.5dB", -7}, {"99", "12dB", 24}, {"0.5", "0.5dB", 1},
        {"-", "0.5dB", 1}, {"5.", "0.5dB", 1}, {"1-", "0.5dB", 1}, {"--1", "0.5dB", 1}, {"1.2.3", "0.5dB", 1},
        {"x", "0.5dB", 1}, {"", "0.5dB", 1},
    };
    for (const Case &c : gains) {
        Type(editor.GainEdit(1), QString::fromLatin1(c.typed));
        EXPECT_EQ(editor.GainEdit(1)->text().toStdString(), c.shown) << "typed " << c.typed;
        EXPECT_EQ(editor.GainUpDown(1)->Position(), c.position) << "typed " << c.typed;
    }
    // Q positions run from 0 (0.4) through 16 (1) and 32 (2.5) to 100 (128). Values past either
    // end are clamped, but 0 and -1 are refused.
    const Case qs[] = {
        {"128", "128", 100}, {"0.4", "0.4", 0}, {"1", "1", 16}, {"300", "128", 100}, {"0.1", "0.4", 0},
        {"2.5", "2.5", 32}, {"1..2", "2.5", 32}, {"0", "2.5", 32}, {"-1", "2.5", 32},
    };
    for (const Case &c : qs) {
        Type(editor.QEdit(2), QString::fromLatin1(c.typed));
        EXPECT_EQ(editor.QEdit(2)->text().toStdString(), c.shown) << "typed " << c.typed;
        EXPECT_EQ(editor.QUpDown(2)->Position(), c.position) << "typed " << c.typed;
    }
}

TEST_F(PeqEditor, FocusLossValidatesLikeEnter)
{
    QSignalSpy changes(&editor, &TMyPEQHpLp::OnChange);
    QLineEdit *edit = editor.GainEdit(5);
    edit->setText(QStringLiteral("7.25"));
    // setText changes the cell without key events. A FocusOut sent straight to the cell then runs
    // the same check as Return: 7.25 is cut to 7dB, raises one event and makes row 5 current.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);  // focus leaves the gain cell
    QApplication::sendEvent(edit, &leave);
    EXPECT_EQ(edit->text(), QStringLiteral("7dB"));
    EXPECT_EQ(editor.GetGainValue(5), 7.0);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(editor.GetNowIndex(), 5);
}

TEST_F(PeqEditor, SettersAndTheirEvents)
{
    QSignalSpy changes(&editor, &TMyPEQHpLp::OnChange);
    // SetQValue raises no OnChange; the gain, frequency, type and bypass setters below each raise
    // one.
    editor.SetQValue(4, 100);
    EXPECT_EQ(editor.QEdit(4)->text(), QStringLiteral("128"));
    EXPECT_EQ(changes.size(), 0);

    editor.SetGainValue(4, -7);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(editor.GetGainValue(4), -7.0);
    EXPECT_EQ(editor.GainEdit(4)->text(), QStringLiteral("-7dB"));
    // The signal's only argument checked here is the editor itself.
    EXPECT_EQ(changes.takeFirst().at(0).value<TMyPEQHpLp *>(), &editor);

    // Rounding of SetFreqValue: by the first decimal of the step count, above 5 away from zero.
    struct Case { double hz; int position; };
    // The step count is rounded to a whole number, as the comment above describes: 1014 Hz rounds
    // to step 1, 1013 Hz to 0 and 985 Hz to -1. 50000 Hz and 1 Hz clamp to the ends, 130 and -170.
    for (const Case &c : {Case{1000, 0}, Case{19.7, -170}, Case{1515, 18}, Case{1014, 1}, Case{1013, 0},
                          Case{985, -1}, Case{20160, 130}, Case{50000, 130}, Case{1, -170}}) {
        changes.clear();
        editor.SetFreqValue(6, c.hz);
        EXPECT_EQ(editor.FreqUpDown(6)->Position(), c.position) << c.hz << " Hz";
        EXPECT_EQ(changes.size(), 1);
        EXPECT_EQ(editor.GetNowIndex(), 6);
    }
    changes.clear();
    editor.SetTypeValue(7, 3);
    editor.SetBypassValue(7, true);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(editor.GetTypeValue(7), 3);
    EXPECT_TRUE(editor.GetBypassValue(7));

    // User changes of type and bypass make their row current and raise the event.
    changes.clear();
    // A change made through the combo box or the check box counts as a user change. The last one,
    // on row 8, decides which row is current.
    editor.TypeBox(2)->setCurrentIndex(4);
    editor.BypassBox(8)->click();
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(editor.GetNowIndex(), 8);
}

TEST_F(PeqEditor, UpDownsStepOnTheGrids)
{
    QSignalSpy changes(&editor, &TMyPEQHpLp::OnChange);
    // One click up from 1.00KHz moves one frequency step, to 1.02KHz, and makes row 1 current.
    QTest::mouseClick(editor.FreqUpDown(1)->UpButton(), Qt::LeftButton);
    EXPECT_EQ(editor.FreqEdit(1)->text(), QStringLiteral("1.02KHz"));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(editor.GetNowIndex(), 1);
    editor.GainUpDown(0)->StepDown();
    EXPECT_EQ(editor.GainEdit(0)->text(), QStringLiteral("-0.5dB"));
    // Setting the Q position to 100 and then stepping up at the end of the range adds only one
    // event between them; the other two come from the click and from StepDown.
    editor.QUpDown(0)->SetPosition(100);
    editor.QUpDown(0)->StepUp();  // held at the end of the range
    EXPECT_EQ(editor.QEdit(0)->text(), QStringLiteral("128"));
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(PeqEditor, RowCount)
{
    struct Case { int set; int rows; };
    // The row count is clamped to 0..15. Rows past the count are hidden, and a negative count
    // hides every row.
    for (const Case &c : {Case{20, 15}, Case{4, 4}, Case{9, 9}, Case{-3, 0}}) {
        editor.SetChannelNumber(c.set);
        EXPECT_EQ(editor.GetChannelNumber(), c.rows);
        for (int r = 0; r < TMyPEQHpLp::kMaxRows; ++r)
            EXPECT_EQ(editor.FreqEdit(r)->isVisible(), r < c.rows) << "set " << c.set << " row " << r;
    }
    // Layout of nine rows in the default 490 x 220: row height (220 - 9 - 30) / 10 = 18.
    editor.SetChannelNumber(9);
    // The column width is (490 - 84) / 5 = 81 with integer division. Row 2's number label
    // therefore sits at y = 17 + 18 + 2 * 20 = 75, with height 16.
    const int h = 18, w = (490 - 84) / 5;
    EXPECT_EQ(editor.NumberLabel(2)->geometry(), QRect(8, 17 + h + 2 * (h + 2), 20, h - 2));
    // With w = 81 the type box starts at x = 48 + 243 + 33 = 324, and the bypass box at 88 + 324 =
    // 412.
    EXPECT_EQ(editor.TypeBox(0)->geometry().left(), 4 * 12 + 3 * w + 33);
    EXPECT_EQ(editor.BypassBox(0)->geometry().left(), 88 + 4 * w);
}

// Each band's number stands out on its chip (contrast of at least 4.5:1, the usual floor for text),
// dark chips such as band 6's blue included.
TEST_F(PeqEditor, BandNumbersReadableOnTheirChips)
{
    // lin turns a colour channel from 0..1 into linear light. The weighted sum gives relative
    // luminance, and the contrast ratio is (lighter + 0.05) / (darker + 0.05).
    auto luminance = [](const QColor &c) {
        auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    // Ten rows are shown so that each of the ten chips gets its marker colour before its palette
    // is read.
    editor.SetChannelNumber(10);
    for (int row = 0; row < 10; ++row) {
        editor.SetColor(row, fx4::MarkerColour(row));
        const QPalette pal = editor.NumberLabel(row)->palette();
        const double a = luminance(pal.color(QPalette::Window)), b = luminance(pal.color(QPalette::WindowText));
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << "band " << row + 1;
    }
}

TEST_F(PeqEditor, RowsToResponseSetAndRawCodes)
{
    editor.SetFreqValue(0, fx4::FreqIndexToHz(100));
    editor.SetGainValue(0, -4.5);
    // The Q code sent out is the up-down position itself, 21.
    editor.QUpDown(0)->SetPosition(21);  // Q 1.3: sent as index 21, not re-derived from 1.3
    editor.SetTypeValue(0, 3);           // "Low Cut", bypassed
    editor.SetBypassValue(0, true);
    const fx4::RawBand raw = fx4::RawBandFromEditor(editor, 0);
    EXPECT_EQ(raw.freqIndex, 100);
    // The gain code is the position shifted to start at zero: -4.5 dB is position -9, and -9 + 24
    // = 15.
    EXPECT_EQ(raw.gainCode, 15);
    EXPECT_EQ(raw.qCode, 21);
    EXPECT_EQ(raw.type, 3);
    EXPECT_TRUE(raw.bypass);

    fx4::ResponseSet set;
    // A single-row edit treats a bypassed cut as flat, while a full refresh keeps its cut. The
    // marker still takes the row's gain either way.
    fx4::ApplyEditorRow(set, editor, 0);  // an edit in the table: the bypassed cut is flat
    EXPECT_EQ(set.Curve(0).Type(), fx4::kSectionFlat);
    EXPECT_EQ(set.Marker(0).y, -4.5);
    fx4::RefreshBands(set, editor);  // a full refresh: it keeps its cut
    EXPECT_EQ(set.Curve(0).Type(), fx4::kSectionLowCut);
    // The low cut at index 100 pulls the total response at bin 1500 below -20 dB.
    EXPECT_LT(set.Total()[1500], -20.0);
    // SetUp showed nine rows, so markers 0 to 8 are placed and marker 9 is not.
    EXPECT_TRUE(set.Marker(8).placed);
    EXPECT_FALSE(set.Marker(9).placed);  // nine rows shown, nine bands placed
}

TEST(FilterFrequencyText, HighPassSwitchesToKHzLowPassNever)
{
    struct Case { int index; const char *hp; const char *lp; };
    // Index 170 is 1 kHz, matching the editor's step 0, so index = step + 170. High-pass text
    // switches to KHz from 1 kHz on, and its Hz values carry a leading space. Low-pass text always
    // stays in Hz with one decimal and a leading space.
    for (const Case &c : {Case{0, " 19.7Hz", " 19.7Hz"}, Case{170, "1.00KHz", " 1000.0Hz"},
                          Case{240, "5.04KHz", " 5039.7Hz"}, Case{300, "20.16KHz", " 20158.7Hz"}}) {
        EXPECT_EQ(fx4::HighPassFrequencyText(fx4::FreqIndexToHz(c.index)).toStdString(), c.hp);
        EXPECT_EQ(fx4::LowPassFrequencyText(fx4::FreqIndexToHz(c.index)).toStdString(), c.lp);
    }
}
