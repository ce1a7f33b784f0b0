// Graphical editing on a real plot: selecting markers, hover, dragging with limits and snapping.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "eqdragcontroller.h"
#include "lupdown.h"
#include "lmyfftdraw.h"
#include "mypeqhplp.h"
#include "valuegrids.h"

namespace {

// A plot and editor wired the way the main window wires them: a drag updates the editor, the
// band's curve and marker and the total.
class EqDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        plot.resize(500, 250);
        SetupResponsePlot(plot);
        editor.SetChannelNumber(4);
        QObject::connect(&ctl, &EqDragController::BandDragged, [this](int band, double hz, double db) {
            editor.SetFreqValue(band, hz);
            editor.SetGainValue(band, db);
            PlaceBand(band);
        });
        QObject::connect(&ctl, &EqDragController::CutFilterDragged, [this](int slot, int index) {
            set.PlaceCutFilter(slot == 14 ? fx4::CutFilterKind::HighPass : fx4::CutFilterKind::LowPass, 3,
                               fx4::FreqIndexToHz(index));
            set.TotalAndDraw();
        });
        for (int b = 0; b < 4; ++b)
            PlaceBand(b);
        set.PlaceCutFilter(fx4::CutFilterKind::HighPass, 3, fx4::FreqIndexToHz(60));
        set.PlaceCutFilter(fx4::CutFilterKind::LowPass, 3, fx4::FreqIndexToHz(250));
        set.TotalAndDraw();
        plot.show();
    }
    void SetBand(int band, int freqIndex, double db)
    {
        editor.SetFreqValue(band, fx4::FreqIndexToHz(freqIndex));
        editor.SetGainValue(band, db);
        PlaceBand(band);
    }
    void PlaceBand(int band)
    {
        set.PlaceBand(band, {editor.GetFreqValue(band), editor.GetGainValue(band), editor.GetQValue(band),
                             editor.GetTypeValue(band), editor.GetBypassValue(band)},
                      fx4::BypassPlacement::ZeroGainOwnType);
        set.TotalAndDraw();
    }
    // Control coordinates of a marker.
    QPoint At(int slot) const { return QPoint(plot.PlotLeft(), plot.PlotTop()) + plot.GetBlockPos(slot); }

    LMyFFTDraw plot;
    TMyPEQHpLp editor;
    fx4::ResponseSet set{&plot};
    EqDragController ctl{&plot, &editor, true, true};
};

}  // namespace

TEST_F(EqDrag, PressSelectsTheLowerBandWhenMarkersOverlap)
{
    SetBand(1, 150, 4);
    SetBand(3, 150, 4);
    QTest::mousePress(&plot, Qt::LeftButton, {}, At(3));
    EXPECT_EQ(ctl.Selected(), 1);
    QTest::mouseRelease(&plot, Qt::LeftButton, {}, At(3));
    EXPECT_EQ(ctl.Selected(), -1);
    // Off by more than 2 dB: no hit; a negative band is hit at its own height.
    SetBand(2, 220, -5.5);
    QTest::mousePress(&plot, Qt::LeftButton, {}, At(2) + QPoint(0, int(plot.GetPlotHeight() * 3.0 / 36)));
    EXPECT_EQ(ctl.Selected(), -1);
    QTest::mousePress(&plot, Qt::LeftButton, {}, At(2));
    EXPECT_EQ(ctl.Selected(), 2);
    QTest::mousePress(&plot, Qt::LeftButton, {}, At(2) + QPoint(6, 0));  // 6 px aside: a miss clears it
    EXPECT_EQ(ctl.Selected(), -1);
}

TEST_F(EqDrag, DragIsCappedAt12dBAndFloorsAt19_7Hz)
{
    SetBand(0, 120, 3);
    QSignalSpy drags(&ctl, &EqDragController::BandDragged);
    QTest::mousePress(&plot, Qt::LeftButton, {}, At(0));
    ASSERT_EQ(ctl.Selected(), 0);
    QTest::mouseMove(&plot, QPoint(plot.PlotLeft() + 1, plot.PlotTop() + 1));
    ASSERT_EQ(drags.size(), 1);
    EXPECT_EQ(drags[0][2].toDouble(), 12.0);            // top of the plot is +18: limited
    EXPECT_NEAR(drags[0][1].toDouble(), 19.7, 1e-9);    // far left is 15 Hz: floored
    EXPECT_EQ(editor.GetGainValue(0), 12.0);
    EXPECT_EQ(editor.FreqUpDown(0)->Position(), -170);  // frequency index 0
    EXPECT_EQ(set.Marker(0).y, 12.0);

    // Bottom right: -12 dB and the top of the grid.
    QTest::mouseMove(&plot, QPoint(plot.PlotLeft() + plot.GetPlotWidth() - 1, plot.PlotTop() + plot.GetPlotHeight() - 1));
    ASSERT_EQ(drags.size(), 2);
    EXPECT_EQ(drags[1][2].toDouble(), -12.0);
    EXPECT_LE(drags[1][1].toDouble(), 20160.0);
    EXPECT_EQ(editor.FreqUpDown(0)->Position(), 130);

    // In the middle the frequency snaps to the 30-per-octave grid: a whole index.
    QTest::mouseMove(&plot, At(0) + QPoint(-150, 0));
    const double hz = drags.last()[1].toDouble();
    EXPECT_FLOAT_EQ(float(hz), fx4::FreqIndexToHz(fx4::HzToFreqIndex(hz)));
    QTest::mouseRelease(&plot, Qt::LeftButton, {}, At(0));
    const int before = int(drags.size());
    QTest::mouseMove(&plot, At(0) + QPoint(40, 0));  // no selection: no drag
    EXPECT_EQ(drags.size(), before);
}

TEST_F(EqDrag, FilterMarkerMovesOnlyInFrequency)
{
    QSignalSpy cuts(&ctl, &EqDragController::CutFilterDragged);
    QSignalSpy bands(&ctl, &EqDragController::BandDragged);
    // Pressed well above 0 dB, on the high-pass circle's x.
    QTest::mousePress(&plot, Qt::LeftButton, {}, QPoint(At(14).x(), plot.PlotTop() + 5));
    ASSERT_EQ(ctl.Selected(), 14);
    QTest::mouseMove(&plot, QPoint(At(14).x(), plot.PlotTop() + plot.GetPlotHeight() - 5));
    ASSERT_EQ(cuts.size(), 1);
    EXPECT_EQ(cuts[0][0].toInt(), 14);
    EXPECT_NEAR(cuts[0][1].toInt(), 60, 1);  // same place: only the truncation of the pixel differs
    EXPECT_EQ(set.Marker(14).y, 0.0);
    const int x60 = At(14).x();
    QTest::mouseMove(&plot, QPoint(x60 + 60, plot.PlotTop() + 5));
    EXPECT_GT(cuts.last()[1].toInt(), 65);
    EXPECT_EQ(set.Marker(14).y, 0.0);
    EXPECT_EQ(bands.size(), 0);
    QTest::mouseRelease(&plot, Qt::LeftButton, {}, At(14));

    // The low-pass circle (slot 20) too.
    QTest::mousePress(&plot, Qt::LeftButton, {}, QPoint(At(20).x(), plot.PlotTop() + plot.GetPlotHeight() - 3));
    EXPECT_EQ(ctl.Selected(), 20);
}

TEST_F(EqDrag, RightButtonNeverSelects)
{
    SetBand(2, 200, 0);
    QTest::mousePress(&plot, Qt::LeftButton, {}, At(2));
    ASSERT_EQ(ctl.Selected(), 2);
    QTest::mousePress(&plot, Qt::RightButton, {}, At(2));
    EXPECT_EQ(ctl.Selected(), -1);  // cleared, and not selected again
    QTest::mouseRelease(&plot, Qt::RightButton, {}, At(2));
    QTest::mousePress(&plot, Qt::RightButton, {}, At(14));
    EXPECT_EQ(ctl.Selected(), -1);
}

TEST_F(EqDrag, HoverShowsCrossHair)
{
    SetBand(1, 100, -3);
    QTest::mouseMove(&plot, At(1));
    EXPECT_EQ(plot.cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(&plot, At(1) + QPoint(0, plot.GetPlotHeight() / 4));  // 9 dB away
    EXPECT_EQ(plot.cursor().shape(), Qt::ArrowCursor);
    // Bands beyond the editor's row count have no marker to hit.
    editor.SetChannelNumber(1);
    QTest::mouseMove(&plot, At(1));
    EXPECT_EQ(plot.cursor().shape(), Qt::ArrowCursor);
}
