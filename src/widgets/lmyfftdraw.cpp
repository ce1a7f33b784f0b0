// The response plot control: paints the renderer's off-screen image and markers, reports pointer events.
#include "lmyfftdraw.h"

#include <QMouseEvent>
#include <QPainter>

// Mouse tracking makes OnMouseMove fire even with no button held. The opaque-paint flag tells Qt
// not to erase the background before paintEvent, so what Compose paints is all that shows.
LMyFFTDraw::LMyFFTDraw(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(500, 250);
    // The renderer is sized to the initial 500x250 at once, so plot geometry queries are valid
    // before the first paint.
    m_renderer.SetSize(size());
}

void LMyFFTDraw::FFTDraw(const double *y, int count, int plotIndex, const QColor &colour, int style)
{
    m_renderer.FFTDraw(y, count, plotIndex, colour, style);
    // With autoRedraw off, the series is stored but the control is not scheduled for repainting; a
    // later Invalidate or update shows it.
    if (m_renderer.autoRedraw)
        update();
}

void LMyFFTDraw::DrawBlock(double y, double x, const QColor &colour, int slot, bool hidden, int shape)
{
    m_renderer.DrawBlock(y, x, colour, slot, hidden, shape);
    // Only the plot area is repainted, because markers are placed in plot-area pixels.
    update(m_renderer.PlotRect());
}

void LMyFFTDraw::ShowCurve(const double *y, int count, int plotIndex, uint32_t colour)
{
    FFTDraw(y, count, plotIndex, ColourFromBgr(colour), 0);
}

void LMyFFTDraw::ShowMarker(int slot, double x, double y, uint32_t colour, int shape)
{
    // DrawBlock takes y before x, so the order is swapped here; the marker is always shown (hidden
    // false).
    DrawBlock(y, x, ColourFromBgr(colour), slot, false, shape);
}

// A range change repaints the whole control, since the renderer lays out again and the labels
// move.
void LMyFFTDraw::SetYMax(double v) { m_renderer.SetYMax(v); update(); }
void LMyFFTDraw::SetYMin(double v) { m_renderer.SetYMin(v); update(); }
void LMyFFTDraw::SetXMax(double v) { m_renderer.SetXMax(v); update(); }
void LMyFFTDraw::SetXMin(double v) { m_renderer.SetXMin(v); update(); }

void LMyFFTDraw::Invalidate()
{
    m_renderer.Invalidate();
    update();
}

QImage LMyFFTDraw::Snapshot()
{
    // Same ratio and size steps as paintEvent, so the exported image matches the screen even if no
    // paint has happened since the last resize.
    m_renderer.SetDevicePixelRatio(devicePixelRatioF());
    m_renderer.SetSize(size());
    return m_renderer.ComposedImage();
}

void LMyFFTDraw::paintEvent(QPaintEvent *)
{
    m_renderer.SetDevicePixelRatio(devicePixelRatioF());
    m_renderer.SetSize(size());  // lays out again only when the size changed
    QPainter p(this);
    m_renderer.Compose(p);
}

void LMyFFTDraw::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_renderer.SetSize(size());
}

void LMyFFTDraw::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit OnMouseDown(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void LMyFFTDraw::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Moves report every held button; press and release report only the button that changed.
    emit OnMouseMove(this, event->buttons(), event->modifiers(), pos.x(), pos.y());
}

void LMyFFTDraw::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit OnMouseUp(this, event->button(), event->modifiers(), pos.x(), pos.y());
}

void SetupResponsePlot(FFTPlotRenderer &r)
{
    // autoRedraw stays false while the properties and ranges are written, then is restored and
    // RedrawAll draws once.
    r.autoRedraw = false;
    r.axisColor = QColor(0, 255, 0);
    r.gridColor = QColor(0, 128, 0);
    r.color = Qt::black;
    r.axisStyle = TMyAxisStyle::CenteredBox;
    r.vertTickLength = 0;
    r.horzTickLength = 0;
    r.numVertGrid = 10;
    r.numHorzGrid = 5;
    r.yAutoScale = false;
    r.xAutoScale = false;
    r.showXTitle = r.showYTitle = r.showPlotTitle = false;
    r.fftNumber = TFFTNumber::n4096;
    r.sampleRate = TSampleRate::n48000;
    r.axisLabelFontColor = r.axisTitleFontColor = r.plotTitleFontColor = QColor(0, 255, 0);
    r.SetYRange(-18, 18);
    // The x range is in spectrum points: 1100..4096 of the 4096-point setting.
    r.SetXRange(1100, 4096);
    r.autoRedraw = true;
    r.RedrawAll();
}

void SetupResponsePlot(LMyFFTDraw &plot)
{
    SetupResponsePlot(plot.Renderer());
    // Setting up the renderer does not touch the widget, so a repaint is requested here.
    plot.update();
}
