// LProgressBar lighting, zones and colours; LMyTrackBar defaults, orientation and page size.
#include "lmytrackbar.h"
#include "lprogressbar.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The level window's bar: one red, two yellow, five green segments, full scale 9.
void MakeLevelBar(LProgressBar &bar)
{
    bar.SetSecondNum(2);
    bar.SetThirdNum(5);
    bar.SetMax(9);
}

TEST(LProgressBar, LitSegmentsForPositions)
{
    const struct {
        int value;
        int lit;
        int stored;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {5, 4, 5}, {8, 7, 8}, {9, 8, 9}, {50, 8, 9}, {-3, 0, 0}, {3, 2, 3}};
    for (const auto &c : cases) {
        LProgressBar bar;
        MakeLevelBar(bar);
        bar.SetPosition(c.value == 0 ? 1 : 0);  // start from a different value so the change applies
        bar.SetPosition(c.value);
        EXPECT_EQ(bar.LitCount(), c.lit) << c.value;
        EXPECT_EQ(bar.Position(), c.stored) << c.value;
        for (int k = 0; k < bar.SegmentCount(); ++k) {
            const bool lit = k >= bar.SegmentCount() - c.lit;
            const QColor want = lit ? (k == 0 ? bar.LFirstColor() : k < 3 ? bar.LSecondColor() : bar.LThirdColor())
                                    : (k == 0 ? bar.FirstColor() : k < 3 ? bar.SecondColor() : bar.ThirdColor());
            EXPECT_EQ(bar.SegmentColor(k), want) << "value " << c.value << " segment " << k;
        }
    }
}

TEST(LProgressBar, ZonesNamesAndDefaults)
{
    LProgressBar bar;
    EXPECT_EQ(bar.SegmentCount(), 5);
    EXPECT_EQ(bar.size(), QSize(14, 132));
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.FirstColor(), QColor(0x80, 0, 0));      // maroon
    EXPECT_EQ(bar.LSecondColor(), QColor(0xFF, 0xFF, 0));  // yellow
    MakeLevelBar(bar);
    ASSERT_EQ(bar.SegmentCount(), 8);
    // Named from the top; the red one on top, five green at the bottom.
    for (int k = 0; k < 8; ++k) {
        QWidget *s = bar.findChild<QWidget *>(QStringLiteral("shape%1").arg(k + 1));
        ASSERT_NE(s, nullptr) << k;
        EXPECT_EQ(bar.ZoneOf(k), k == 0 ? 0 : k < 3 ? 1 : 2);
        EXPECT_EQ(s->geometry().top(), bar.contentsRect().top() + k * (bar.contentsRect().height() / 8));
    }
    EXPECT_EQ(bar.findChild<QWidget *>(QStringLiteral("shape9")), nullptr);
    EXPECT_EQ(bar.SegmentColor(0), bar.FirstColor());
    EXPECT_EQ(bar.SegmentColor(7), bar.ThirdColor());
    // Fewer segments again: the extra ones are gone.
    bar.SetThirdNum(1);
    EXPECT_EQ(bar.SegmentCount(), 4);
    EXPECT_EQ(bar.findChild<QWidget *>(QStringLiteral("shape5")), nullptr);
}

TEST(LProgressBar, SamePositionTwiceDoesNotRecolour)
{
    LProgressBar bar;
    MakeLevelBar(bar);
    QSignalSpy recoloured(&bar, &LProgressBar::segmentsRecoloured);
    bar.SetPosition(6);
    EXPECT_EQ(recoloured.size(), 1);
    bar.SetPosition(6);
    EXPECT_EQ(recoloured.size(), 1);
    bar.SetPosition(7);
    EXPECT_EQ(recoloured.size(), 2);
}

TEST(LProgressBar, ColourChanges)
{
    LProgressBar bar;
    MakeLevelBar(bar);
    bar.SetPosition(9);  // all lit
    const QColor blue(0, 0, 255);
    bar.SetLThirdColor(blue);
    EXPECT_EQ(bar.SegmentColor(7), blue);
    EXPECT_EQ(bar.SegmentColor(0), bar.LFirstColor());
    bar.SetPosition(2);  // lowest segment lit only
    const QColor grey(50, 50, 50);
    bar.SetThirdColor(grey);
    EXPECT_EQ(bar.SegmentColor(6), grey);
    EXPECT_EQ(bar.SegmentColor(7), blue) << "a lit segment keeps its lit colour";
    EXPECT_EQ(LProgressBar::FromBgr(0x0000FF), QColor(255, 0, 0));
}

TEST(LMyTrackBar, DefaultsAndProperties)
{
    LMyTrackBar tb;
    EXPECT_EQ(tb.minimum(), 0);
    EXPECT_EQ(tb.maximum(), 10);
    EXPECT_EQ(tb.value(), 5);
    EXPECT_EQ(tb.orientation(), Qt::Vertical);
    EXPECT_EQ(tb.tickPosition(), QSlider::TicksBothSides);
    EXPECT_EQ(tb.ThumbColor(), QColor(255, 0, 0));
    EXPECT_EQ(tb.ThumbCrossColor(), QColor(0, 0, 0));
    EXPECT_EQ(tb.LineLength(), 10);
    EXPECT_EQ(tb.pageStep(), 10);
    tb.SetLineLength(20);
    EXPECT_EQ(tb.pageStep(), 20);
    tb.SetThumbLength(25);
    tb.resize(40, 200);
    EXPECT_EQ(tb.ThumbRect().height(), 25);
    tb.SetEnableRange(true);
    tb.SetSelection(8, 2);
    EXPECT_EQ(tb.SelStart(), 2);
    EXPECT_EQ(tb.SelEnd(), 8);
    // Painting with every option on does not fail.
    const QImage img = tb.grab().toImage();
    EXPECT_FALSE(img.isNull());
}

TEST(LMyTrackBar, VerticalMinimumAtTheTop)
{
    LMyTrackBar tb;
    tb.setRange(-24, 90);
    tb.resize(40, 300);
    tb.setValue(-24);
    const int topY = tb.ThumbRect().center().y();
    tb.setValue(90);
    const int bottomY = tb.ThumbRect().center().y();
    EXPECT_LT(topY, bottomY);
    // The Down key moves the thumb down, towards the maximum.
    tb.setValue(0);
    QTest::keyClick(&tb, Qt::Key_Down);
    EXPECT_EQ(tb.value(), 1);
    QTest::keyClick(&tb, Qt::Key_Up);
    EXPECT_EQ(tb.value(), 0);
    QTest::keyClick(&tb, Qt::Key_PageDown);
    EXPECT_EQ(tb.value(), 10);
    // A horizontal slider runs left to right as usual.
    tb.SetOrientation(Qt::Horizontal);
    tb.resize(300, 40);
    tb.setValue(-24);
    const int leftX = tb.ThumbRect().center().x();
    tb.setValue(90);
    EXPECT_LT(leftX, tb.ThumbRect().center().x());
}

TEST(LMyTrackBar, FillRunsFromTheBottomToTheThumb)
{
    // A level fader: +12 dB at the top, -60 dB at the bottom.
    LMyTrackBar tb;
    LMyTrackBar::ApplyWindowLook(&tb);
    tb.setRange(-24, 90);
    tb.resize(40, 300);
    const int x = tb.FillRect().center().x();
    auto filled = [&](int y) { return tb.grab().toImage().pixelColor(x, y) == tb.FillColor(); };

    tb.setValue(90);  // -60 dB: nothing above the thumb is filled
    const QRect thumbLow = tb.ThumbRect();
    EXPECT_GE(tb.FillRect().top(), thumbLow.top());
    for (int y : {10, 100, 200, thumbLow.top() - 3})
        EXPECT_FALSE(filled(y)) << "y " << y << " at -60 dB";

    tb.setValue(-24);  // +12 dB: filled from below the thumb to the bottom
    const QRect thumbHigh = tb.ThumbRect();
    EXPECT_LE(tb.FillRect().top(), thumbHigh.center().y());
    EXPECT_GE(tb.FillRect().bottom(), 290);
    for (int y : {thumbHigh.bottom() + 3, 150, 280})
        EXPECT_TRUE(filled(y)) << "y " << y << " at +12 dB";
    EXPECT_EQ(thumbHigh.top(), 0) << "at the top end";

    // The window's look: silver thumb, 25 pixels long, page size 10; the pointer grabs the whole
    // painted thumb (a press on its lower edge does not page).
    EXPECT_EQ(tb.ThumbColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(tb.ThumbRect().height(), 25);
    EXPECT_EQ(tb.pageStep(), 10);
    tb.setValue(30);
    const QRect t = tb.ThumbRect();
    QTest::mousePress(&tb, Qt::LeftButton, {}, QPoint(t.center().x(), t.bottom() - 1));
    QTest::mouseRelease(&tb, Qt::LeftButton, {}, QPoint(t.center().x(), t.bottom() - 1));
    EXPECT_EQ(tb.value(), 30);
}

}  // namespace
