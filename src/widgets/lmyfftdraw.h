// LMyFFTDraw: the response plot control, series on a logarithmic spectrum axis with a dB grid and 50 markers.
#pragma once

#include <QWidget>

#include "fftplotrenderer.h"

class LMyFFTDraw : public QWidget, public fx4::ResponseView {
    Q_OBJECT
    Q_PROPERTY(double YMax READ YMax WRITE SetYMax)
    Q_PROPERTY(double YMin READ YMin WRITE SetYMin)
    Q_PROPERTY(double XMax READ XMax WRITE SetXMax)
    Q_PROPERTY(double XMin READ XMin WRITE SetXMin)
    Q_PROPERTY(bool AutoRedraw READ AutoRedraw WRITE SetAutoRedraw)
public:
    explicit LMyFFTDraw(QWidget *parent = nullptr);

    // Data.
    void FFTDraw(const double *y, int count, int plotIndex, const QColor &colour, int style = 0);
    void DrawBlock(double y, double x, const QColor &colour, int slot, bool hidden, int shape);
    QPoint GetBlockPos(int slot) const { return m_renderer.GetBlockPos(slot); }
    int GetPlotWidth() const { return m_renderer.GetPlotWidth(); }
    int GetPlotHeight() const { return m_renderer.GetPlotHeight(); }
    // Left and top edge of the plot area within the control.
    int PlotLeft() const { return m_renderer.PlotRect().left(); }
    int PlotTop() const { return m_renderer.PlotRect().top(); }
    double ScreenX(double x) const { return m_renderer.ScreenX(x); }
    double ScreenY(double y) const { return m_renderer.ScreenY(y); }

    // fx4::ResponseView: the response set's total and markers.
    void ShowCurve(const double *y, int count, int plotIndex, uint32_t colour) override;
    void ShowMarker(int slot, double x, double y, uint32_t colour, int shape) override;

    double YMax() const { return m_renderer.YMax(); }
    double YMin() const { return m_renderer.YMin(); }
    double XMax() const { return m_renderer.XMax(); }
    double XMin() const { return m_renderer.XMin(); }
    void SetYMax(double v);
    void SetYMin(double v);
    void SetXMax(double v);
    void SetXMin(double v);
    bool AutoRedraw() const { return m_renderer.autoRedraw; }
    void SetAutoRedraw(bool on) { m_renderer.autoRedraw = on; }

    // Every other property lives in the renderer; call Invalidate() after changing them.
    FFTPlotRenderer &Renderer() { return m_renderer; }
    const FFTPlotRenderer &Renderer() const { return m_renderer; }
    void Invalidate();
    // The control as drawn (plots, labels and markers), without a window system.
    QImage Snapshot();

    QSize sizeHint() const override { return {500, 250}; }

signals:
    // Pointer events in control coordinates, for the window's hit testing and dragging.
    void OnMouseDown(LMyFFTDraw *sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseMove(LMyFFTDraw *sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void OnMouseUp(LMyFFTDraw *sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    FFTPlotRenderer m_renderer;
};

// The equaliser pages' plot set-up: grid points 1100..4096 of 4096 at 48 kHz (15 Hz to 24 kHz),
// -18..18 dB, five horizontal grid lines, no ticks, no titles, lime axes and labels, green grid, black.
void SetupResponsePlot(FFTPlotRenderer &r);
void SetupResponsePlot(LMyFFTDraw &plot);
