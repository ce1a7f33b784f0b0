// Marker hit testing, selection, hover cursor and drag limits for a response plot and its band editor.
#include "eqdragcontroller.h"

#include <cmath>

#include "lmyfftdraw.h"
#include "mypeqhplp.h"
#include "responsecurve.h"
#include "valuegrids.h"

EqDragController::EqDragController(LMyFFTDraw *plot, TMyPEQHpLp *editor, bool hasHighPass, bool hasLowPass,
                                   QObject *parent, bool connectPlot)
    : QObject(parent), m_plot(plot), m_editor(editor), m_hasHighPass(hasHighPass), m_hasLowPass(hasLowPass)
{
    if (!connectPlot)
        return;
    // The lambdas drop the plot pointer and the modifiers; MouseMove also ignores which buttons
    // are held, since the selection alone decides whether a move drags.
    connect(plot, &LMyFFTDraw::OnMouseDown, this,
            [this](LMyFFTDraw *, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { MouseDown(b, x, y); });
    connect(plot, &LMyFFTDraw::OnMouseMove, this,
            [this](LMyFFTDraw *, Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y) { MouseMove(x, y); });
    connect(plot, &LMyFFTDraw::OnMouseUp, this,
            [this](LMyFFTDraw *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { MouseUp(); });
}

void EqDragController::ClearSelection()
{
    // Emits only when a selection really ends, so a release or a press with nothing selected sends
    // no signal.
    if (m_selected == -1)
        return;
    m_selected = -1;
    emit SelectionChanged(-1);
}

double EqDragController::PointerFrequency(int x) const
{
    const double w = m_plot->GetPlotWidth();
    // x maps linearly onto the plot's grid axis between XMin and XMax. The grid index then maps
    // logarithmically, f = 10^(log10(kGridTopHz) * gridX / kGridPoints), so gridX 0 gives 1 Hz and
    // gridX kGridPoints gives kGridTopHz.
    const double gridX = m_plot->XMin() + (x - m_plot->PlotLeft()) / w * (m_plot->XMax() - m_plot->XMin());
    return std::pow(10.0, std::log10(fx4::kGridTopHz) * gridX / fx4::kGridPoints);
}

int EqDragController::PointerGain(int y, double bandGain) const
{
    const double h = m_plot->GetPlotHeight();
    // Example with YMin -12, YMax 12 and a plot height of 240: at PlotTop, r is 0 and p is -12,
    // giving +12 dB; halfway down, r is 12 and p is 0, giving 0 dB. For a band already below 0 dB
    // the result is one dB lower.
    const int r = int(std::trunc((y - m_plot->PlotTop()) / h * (m_plot->YMax() - m_plot->YMin())));
    int p = r + int(m_plot->YMin());
    if (bandGain < 0)
        ++p;
    return -p;
}

bool EqDragController::SlotShown(int slot) const
{
    if (slot == kHighPassSlot)
        return m_hasHighPass;
    if (slot == kLowPassSlot)
        return m_hasLowPass;
    // Band slots are 0..8, and also below the editor's channel number. Slots 9..13 and 15..19 are
    // never shown.
    return slot >= 0 && slot < m_editor->GetChannelNumber() && slot < 9;
}

bool EqDragController::HitsSlot(int slot, int x, int y, double xScale) const
{
    const int markerX = m_plot->GetBlockPos(slot).x();
    // The pointer x is made relative to PlotLeft before the comparison. With xScale 1.25 the
    // distance must be under 4 pixels rather than 5.
    const double dx = std::fabs(double(int(std::trunc(double(x - m_plot->PlotLeft()))) - markerX)) * xScale;
    if (!(dx < kHitPixels))
        return false;
    if (slot == kHighPassSlot || slot == kLowPassSlot)
        return true;  // filter markers: any height
    const double gain = m_editor->GetGainValue(slot);
    const int p = -PointerGain(y, gain);  // p as the plot reads it
    // Example: gain 6.5 and p -8 give trunc(-1.5) = -1, a hit; p -9 gives trunc(-2.5) = -2, no
    // hit.
    return std::abs(int(std::trunc(p + gain))) < kHitDb;
}

int EqDragController::HitTest(int x, int y, bool hover) const
{
    const double xScale = (hover && m_plot->logicalDpiX() == 96) ? 1.25 : 1.0;
    int hit = -1;
    // All slots from 20 down to 0 are walked; SlotShown filters out the unused ones.
    for (int slot = kLowPassSlot; slot >= 0; --slot) {
        if (!SlotShown(slot) || !HitsSlot(slot, x, y, xScale))
            continue;
        hit = slot;
        if (hover)
            break;  // the first hit decides the cursor
    }
    return hit;
}

double EqDragController::SnapFrequency(double hz)
{
    // The round trip through the frequency index snaps the value to the grid. A result below 19.6
    // is lifted to 19.7.
    double f = fx4::FreqIndexToHz(fx4::HzToFreqIndex(hz));
    if (f < 19.6)
        f = 19.7;
    if (f > 20160.0)
        f = 20160.0;
    return f;
}

void EqDragController::MouseDown(Qt::MouseButton button, int x, int y)
{
    // Every press clears the selection first, so a right click or a miss leaves nothing selected.
    ClearSelection();
    if (button != Qt::LeftButton)
        return;
    const int hit = HitTest(x, y, false);
    if (hit >= 0) {
        m_selected = hit;
        emit SelectionChanged(hit);
    }
}

void EqDragController::MouseMove(int x, int y)
{
    if (m_selected < 0) {
        m_plot->setCursor(HitTest(x, y, true) >= 0 ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }
    const double hz = SnapFrequency(PointerFrequency(x));
    if (m_selected == kHighPassSlot || m_selected == kLowPassSlot) {
        // A filter marker reports only a clamped frequency index, and its gain is ignored.
        emit CutFilterDragged(m_selected, fx4::ClampFreqIndex(fx4::HzToFreqIndex(hz)));
        return;
    }
    // The band's gain before the move feeds PointerGain's sign adjustment, and the result is held
    // to ±12 dB.
    const int gain = LimitGain(PointerGain(y, m_editor->GetGainValue(m_selected)));
    emit BandDragged(m_selected, hz, gain);
}

void EqDragController::MouseUp()
{
    ClearSelection();
}
