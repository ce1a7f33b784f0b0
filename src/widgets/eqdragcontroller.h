// Selecting, hovering and dragging the band and filter markers of one response plot.
#pragma once

#include <QObject>

class LMyFFTDraw;
class TMyPEQHpLp;

// Tests markers against the pointer with the plot's own geometry, keeps the selected slot
// (-1 when none) and turns each move of a selection into new band or filter values, limited and
// snapped to the unit's grids. The window applies them (editor, response set, model, command).
class EqDragController : public QObject {
    Q_OBJECT
public:
    static constexpr int kHighPassSlot = 14;
    static constexpr int kLowPassSlot = 20;
    static constexpr int kHitPixels = 5;
    static constexpr int kHitDb = 2;

    // With connectPlot the controller takes the plot's pointer events itself; without, the owner
    // forwards them through MouseDown, MouseMove and MouseUp.
    EqDragController(LMyFFTDraw *plot, TMyPEQHpLp *editor, bool hasHighPass, bool hasLowPass,
                     QObject *parent = nullptr, bool connectPlot = true);

    int Selected() const { return m_selected; }
    void ClearSelection();

    // Pointer (control coordinates) to values.
    double PointerFrequency(int x) const;
    // The pointer gain in whole dB for a band whose gain before the move is bandGain.
    int PointerGain(int y, double bandGain) const;
    // The marker slot under the pointer, -1 for none. Slots are tested from 20 down to 0; for a
    // press the last hit wins (lowest slot), for hover the first. Hover widens the x test on
    // 96-dpi screens.
    int HitTest(int x, int y, bool hover) const;

    // Frequency snapped to the 30-per-octave grid and held within 19.7 Hz .. 20160 Hz.
    static double SnapFrequency(double hz);
    static int LimitGain(int db) { return db < -12 ? -12 : db > 12 ? 12 : db; }

signals:
    void SelectionChanged(int slot);
    // A band dragged to a new frequency (Hz) and gain (whole dB).
    void BandDragged(int band, double hz, double db);
    // A filter marker (slot 14 high-pass, 20 low-pass) dragged to a frequency index 0..300.
    void CutFilterDragged(int slot, int freqIndex);

public:
    // Pointer events in plot control coordinates.
    void MouseDown(Qt::MouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp();

private:
    bool SlotShown(int slot) const;
    bool HitsSlot(int slot, int x, int y, double xScale) const;

    LMyFFTDraw *m_plot;
    TMyPEQHpLp *m_editor;
    bool m_hasHighPass;
    bool m_hasLowPass;
    int m_selected = -1;
};
