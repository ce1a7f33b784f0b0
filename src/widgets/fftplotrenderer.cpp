// Layout, grid, labels, series and markers of the response plot, drawn into an off-screen image.
#include "fftplotrenderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

QColor ColourFromBgr(uint32_t bgr)
{
    // Blue is the high byte and red the low byte: 0x0000FF gives red and 0xFF0000 gives blue. Bits
    // 24..31 are ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace {

QString TrimZeros(QString s)
{
    // Only strings with a decimal point are trimmed, so "100" keeps its zeros, "2.500" becomes
    // "2.5" and "3.000" becomes "3".
    if (!s.contains(QLatin1Char('.')))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QString Scientific(double value, int precision, int expDigits, bool trim)
{
    // Example: 1234.5 with precision 3 comes out of Qt as "1.23e+03". With expDigits 2 the result
    // is "1.23E+03"; with expDigits 0 the exponent is unpadded, giving "1.23E+3".
    QString s = QString::number(value, 'e', std::max(precision - 1, 0));  // d.dddde+XX
    const int e = s.indexOf(QLatin1Char('e'));
    QString mant = s.left(e);
    int exponent = s.mid(e + 1).toInt();
    if (trim)
        mant = TrimZeros(mant);
    const QString expText = QString::number(std::abs(exponent)).rightJustified(expDigits, QLatin1Char('0'));
    return mant + QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) + expText;
}

int Trunc(double v)
{
    // Clamping before the conversion keeps huge screen coordinates from overflowing int.
    return int(std::clamp(std::trunc(v), -1.0e9, 1.0e9));
}

}  // namespace

QString FormatLabelNumber(double value, TStringFloatFormat format, int precision, int digits)
{
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    switch (format) {
    case TStringFloatFormat::sffExponent:
        return Scientific(value, precision, std::min(digits, 4), false);
    case TStringFloatFormat::sffFixed:
        return QString::number(value, 'f', digits);
    // The separators are inserted leftwards from the point on the absolute value, and the sign is
    // added afterwards: -1234567.5 with digits 1 gives "-1,234,567.5".
    case TStringFloatFormat::sffNumber:
    case TStringFloatFormat::sffCurrency: {
        QString s = QString::number(std::fabs(value), 'f', digits);
        int dot = s.indexOf(QLatin1Char('.'));
        if (dot < 0)
            dot = int(s.size());
        for (int i = dot - 3; i > 0; i -= 3)
            s.insert(i, QLatin1Char(','));
        return value < 0 ? QLatin1Char('-') + s : s;
    }
    case TStringFloatFormat::sffGeneral:
    default:
        break;
    }
    if (value == 0.0)
        return QStringLiteral("0");
    // Fixed when the integer part fits the precision and the value is not tiny, else scientific.
    const QString rounded = QString::number(value, 'e', precision - 1);
    const int exponent = rounded.mid(rounded.indexOf(QLatin1Char('e')) + 1).toInt();
    if (exponent >= precision || std::fabs(value) < 1e-5)
        return Scientific(value, precision, 0, true);
    // Examples with precision 4: 3.14159 has exponent 0 and gets 3 decimals, "3.142"; 0.5 has
    // exponent -1 and gets 4 decimals, trimmed to "0.5"; 56789 has exponent 4 and becomes
    // "5.679E+4".
    return TrimZeros(QString::number(value, 'f', std::max(precision - 1 - exponent, 0)));
}

FFTPlotRenderer::FFTPlotRenderer()
{
    axisLabelFont.setPixelSize(11);
    axisTitleFont.setPixelSize(11);
    plotTitleFont.setPixelSize(12);
    mouseCoordFont.setPixelSize(11);
    Layout();
    RedrawAll();
}

double FFTPlotRenderer::SpectrumTopHz() const
{
    // Half the sample rate; any rate not listed is treated as 48 kHz.
    switch (sampleRate) {
    case TSampleRate::n96000: return 48000.0;
    case TSampleRate::n192000: return 96000.0;
    case TSampleRate::n48000:
    default: return 24000.0;
    }
}

void FFTPlotRenderer::SetSize(QSize size)
{
    // Sizes below 1×1 are raised. An unchanged size with an existing image returns without
    // relaying out.
    size = size.expandedTo(QSize(1, 1));
    if (size == m_size && !m_image.isNull())
        return;
    m_size = size;
    Layout();
    RedrawAll();
}

void FFTPlotRenderer::SetDevicePixelRatio(qreal ratio)
{
    // !(ratio > 0) rejects zero, negative and NaN ratios alike.
    if (!(ratio > 0) || ratio == m_dpr)
        return;
    m_dpr = ratio;
    // Dropping the image makes RedrawAll allocate a new one at m_size times the new ratio.
    m_image = QImage();  // made again at the new ratio by the next size or redraw
    if (m_size.isValid())
        Invalidate();
}

void FFTPlotRenderer::Invalidate()
{
    Layout();
    RedrawAll();
}

void FFTPlotRenderer::SetYRange(double yMin, double yMax)
{
    m_yMin = yMin;
    // Equal ends are widened by 1 so that ScreenY and DataY never divide by zero.
    m_yMax = (yMax == yMin) ? yMin + 1 : yMax;
    Invalidate();
}

void FFTPlotRenderer::SetXRange(double xMin, double xMax)
{
    m_xMin = xMin;
    m_xMax = (xMax == xMin) ? xMin + 1 : xMax;
    Invalidate();
}

void FFTPlotRenderer::Layout()
{
    m_xLabelsFit = true;
    m_yLabelsFit = true;
    // There are at most three passes: a plot with no height drops the x labels and retries, a plot
    // with no width drops the y labels and retries, and the third pass keeps whatever it gets.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QFontMetrics fm(axisLabelFont);
        const bool xLabels = showXLabel && m_xLabelsFit;
        const bool yLabels = showYLabel && m_yLabelsFit;
        int bottom = m_size.height() - 10;
        if (xLabels) {
            const QString probe = FormatLabelNumber(m_xMin, xLabelFormat, xLabelPrecision, xLabelDigits);
            // Without x labels the bottom margin is 10 pixels; with them it is 1.2 times the
            // label's height.
            bottom = m_size.height() - Trunc(1.2 * fm.boundingRect(probe).height());
        }
        if (showXTitle)
            bottom -= QFontMetrics(axisTitleFont).height();
        int left = 10;
        if (yLabels) {
            // Widest label over 10^k * pi, with the larger precision and digits of the two axes.
            const int precision = std::max(xLabelPrecision, yLabelPrecision);
            const int digits = std::max(xLabelDigits, yLabelDigits);
            int widest = 0;
            // Probing 201 decades of pi gives a width that does not depend on the current range,
            // so the left margin does not move when the range changes. The labels actually shown
            // then set a floor of their width plus 4.
            for (int k = -100; k <= 100; ++k)
                widest = std::max(widest, fm.horizontalAdvance(
                                              FormatLabelNumber(std::pow(10.0, k) * M_PI, yLabelFormat, precision, digits)));
            // The labels actually shown must fit too, whatever the font.
            int shown = 0;
            for (double v : {m_yMax, m_yMin})
                shown = std::max(shown, fm.horizontalAdvance(
                                            FormatLabelNumber(v, yLabelFormat, yLabelPrecision, yLabelDigits)));
            left = std::max(widest - 26, shown + 4);
        }
        if (showYTitle)
            left += QFontMetrics(axisTitleFont).height();
        int top = 10;
        if (showPlotTitle)
            top += QFontMetrics(plotTitleFont).height();
        const int right = m_size.width() - 10;
        // The corners are inclusive, so the width is right minus left.
        m_plotRect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        if (m_plotRect.height() <= 0 && xLabels) {
            m_xLabelsFit = false;
            continue;
        }
        if (m_plotRect.width() <= 0 && yLabels) {
            m_yLabelsFit = false;
            continue;
        }
        break;
    }
    // Kept at least 1×1 so that the Screen and Data conversions never divide by zero.
    if (m_plotRect.width() < 1)
        m_plotRect.setWidth(1);
    if (m_plotRect.height() < 1)
        m_plotRect.setHeight(1);
    // Marker screen positions depend on the rectangle, so they are recomputed whenever it changes.
    for (Marker &m : m_markers)
        UpdateMarkerScreen(m);
}

double FFTPlotRenderer::ScreenX(double x) const
{
    // Results are relative to the plot area: with width 400 and an x range of 0..300, x 150 maps
    // to 200. ScreenY is inverted, so yMin maps to h and yMax to 0.
    return m_plotRect.width() * (x - m_xMin) / (m_xMax - m_xMin);
}

double FFTPlotRenderer::ScreenY(double y) const
{
    const double h = m_plotRect.height();
    return h - h * (y - m_yMin) / (m_yMax - m_yMin);
}

double FFTPlotRenderer::DataX(double screenX) const
{
    return m_xMin + screenX / m_plotRect.width() * (m_xMax - m_xMin);
}

double FFTPlotRenderer::DataY(double screenY) const
{
    const double h = m_plotRect.height();
    return m_yMin + (h - screenY) / h * (m_yMax - m_yMin);
}

void FFTPlotRenderer::UpdateMarkerScreen(Marker &m) const
{
    m.screenX = ScreenX(m.x);
    m.screenY = ScreenY(m.y);
    m.screen = QPoint(Trunc(m.screenX), Trunc(m.screenY));
}

void FFTPlotRenderer::AutoScale()
{
    if (m_plots.isEmpty())
        return;
    // The x range becomes 0..longest-1, at least 0..1: 301 points give 0..300, and a single point
    // gives 0..1.
    if (xAutoScale) {
        int count = 0;
        for (const Series &s : m_plots)
            count = std::max(count, int(s.y.size()));
        m_xMin = 0;
        m_xMax = std::max(count - 1, 1);
    }
    if (yAutoScale) {
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (const Series &s : m_plots)
            for (double v : s.y)
                if (std::isfinite(v)) {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
        // When no value is finite, lo stays above hi and the y range is left unchanged. Only
        // Layout runs here; the caller redraws.
        if (lo <= hi) {
            m_yMin = lo;
            m_yMax = hi == lo ? lo + 1 : hi;
        }
    }
    Layout();
}

void FFTPlotRenderer::FFTDraw(const double *y, int count, int plotIndex, const QColor &colour, int style)
{
    count = std::max(count, 0);
    // A series is found by plotIndex. A new one is prepended, so the list runs newest first.
    // Colour and style are set only at creation, so later calls for the same index keep the first
    // colour.
    auto it = std::find_if(m_plots.begin(), m_plots.end(), [&](const Series &s) { return s.plotIndex == plotIndex; });
    if (it == m_plots.end()) {
        Series s;
        s.plotIndex = plotIndex;
        s.colour = colour;
        s.style = style;
        m_plots.prepend(s);
        it = m_plots.begin();
    }
    // A negative count was raised to 0 above and leaves the series empty.
    it->y.resize(count);
    if (count > 0)
        std::copy(y, y + count, it->y.begin());
    if (xAutoScale || yAutoScale)
        AutoScale();
    if (autoRedraw)
        RedrawAll();
}

void FFTPlotRenderer::ClearPlots()
{
    // Only the curves go; the markers stay where they are.
    m_plots.clear();
    if (autoRedraw)
        RedrawPlots();
}

void FFTPlotRenderer::DrawBlock(double y, double x, const QColor &colour, int slot, bool hidden, int shape)
{
    // Slots outside 0..kMarkerSlots-1 are ignored. The position is kept in data units and
    // recomputed on every Layout; note the y-before-x argument order.
    if (slot < 0 || slot >= kMarkerSlots)
        return;
    Marker &m = m_markers[std::size_t(slot)];
    m.x = x;
    m.y = y;
    m.colour = colour;
    m.hidden = hidden;
    m.placed = true;
    m.shape = shape;
    UpdateMarkerScreen(m);
}

QPoint FFTPlotRenderer::GetBlockPos(int slot) const
{
    // An out-of-range slot gives (0,0). The position is relative to the plot area's top-left,
    // which is why EqDragController subtracts PlotLeft.
    if (slot < 0 || slot >= kMarkerSlots)
        return {};
    return m_markers[std::size_t(slot)].screen;
}

void FFTPlotRenderer::ShowCurve(const double *y, int count, int plotIndex, uint32_t colour)
{
    FFTDraw(y, count, plotIndex, ColourFromBgr(colour), 0);
}

void FFTPlotRenderer::ShowMarker(int slot, double x, double y, uint32_t colour, int shape)
{
    DrawBlock(y, x, ColourFromBgr(colour), slot, false, shape);
}

void FFTPlotRenderer::RedrawAll()
{
    // The image is recreated and filled only when the size or ratio changed. Otherwise
    // RedrawLabels and RedrawPlots each repaint their own region fully.
    if (m_image.isNull() || m_image.deviceIndependentSize().toSize() != m_size || m_image.devicePixelRatio() != m_dpr) {
        m_image = QImage(m_size * m_dpr, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(m_dpr);
        m_image.fill(color);
    }
    RedrawLabels();
    RedrawPlots();
}

void FFTPlotRenderer::DrawGrid(QPainter &p) const
{
    const int w = m_plotRect.width(), h = m_plotRect.height();
    p.setPen(QPen(gridColor, 1));
    if (showHorzGrid && numHorzGrid > 0) {
        for (int k = 1; k <= numHorzGrid; ++k) {
            // The lines divide the y range into numHorzGrid+1 equal parts: 3 lines over -12..12
            // fall at -6, 0 and 6.
            const int y = Trunc(ScreenY(m_yMin + k * (m_yMax - m_yMin) / (numHorzGrid + 1)));
            p.drawLine(0, y, w - 1, y);
        }
    }
    if (showVertGrid) {
        const double logS = std::log10(SpectrumTopHz());
        const int n = SpectrumPoints();
        for (int i = 1; i <= 14; ++i) {
            for (int j = 1; j <= 10; ++j) {
                // The x axis is in spectrum points, so a frequency f sits at log10(f)/log10(top) *
                // SpectrumPoints. Lines at each multiple of each decade that fall outside the
                // width are skipped.
                const double sx = ScreenX(std::log10(j * std::pow(10.0, i)) / logS * n);
                if (sx < 0 || sx >= w)
                    continue;
                const int x = Trunc(sx);
                p.drawLine(x, 0, x, h - 1);
            }
        }
    }
    // Ticks along the bottom and left edges.
    p.setPen(QPen(axisColor, 1));
    if (vertTickLength > 0 && numHorzGrid > 0)
        for (int k = 1; k <= numHorzGrid; ++k) {
            const int y = Trunc(ScreenY(m_yMin + k * (m_yMax - m_yMin) / (numHorzGrid + 1)));
            p.drawLine(0, y, vertTickLength - 1, y);
        }
    if (horzTickLength > 0) {
        const double logS = std::log10(SpectrumTopHz());
        for (int i = 1; i <= 14; ++i) {
            // One tick stands at each decade, rising from the bottom edge.
            const double sx = ScreenX(i / logS * SpectrumPoints());
            if (sx >= 0 && sx < w)
                p.drawLine(Trunc(sx), h - 1, Trunc(sx), h - horzTickLength);
        }
    }
}

void FFTPlotRenderer::DrawAxis(QPainter &p) const
{
    const int w = m_plotRect.width(), h = m_plotRect.height();
    p.setPen(QPen(axisColor, 1));
    p.setBrush(Qt::NoBrush);
    const bool box = axisStyle == TMyAxisStyle::Box || axisStyle == TMyAxisStyle::CenteredBox;
    const bool centred = axisStyle == TMyAxisStyle::Centered || axisStyle == TMyAxisStyle::CenteredBox;
    if (box)
        p.drawRect(0, 0, w - 1, h - 1);
    if (axisStyle == TMyAxisStyle::LB) {
        p.drawLine(0, 0, 0, h - 1);
        p.drawLine(0, h - 1, w - 1, h - 1);
    }
    // The centred styles draw the zero lines; a zero outside the range lands off the area and is
    // clipped.
    if (centred) {
        if (m_yMax != m_yMin) {
            const int y = Trunc(ScreenY(0));
            p.drawLine(0, y, w - 1, y);
        }
        if (m_xMax != m_xMin) {
            const int x = Trunc(ScreenX(0));
            p.drawLine(x, 0, x, h - 1);
        }
    }
}

void FFTPlotRenderer::DrawSeries(QPainter &p, const Series &s) const
{
    const int w = m_plotRect.width(), h = m_plotRect.height();
    p.setPen(QPen(s.colour, 1));
    QPolygon run;
    run.reserve(int(s.y.size()));
    auto flush = [&] {
        if (run.size() >= 2)
            p.drawPolyline(run);
        else if (run.size() == 1)
            p.drawPoint(run[0]);
        run.resize(0);
    };
    // Each sample's index is its x value. A point more than two plot sizes outside breaks the
    // line, a repeated pixel is dropped, and a run of one point is drawn as a dot.
    for (int i = 0; i < int(s.y.size()); ++i) {
        const double sx = ScreenX(i), sy = ScreenY(s.y[i]);
        // A point far outside the area is only moved to, never drawn to.
        const bool inside = sx >= -2.0 * w && sx <= 3.0 * w && sy >= -2.0 * h && sy <= 3.0 * h;
        if (!inside) {
            flush();
            continue;
        }
        const QPoint pt(Trunc(sx), Trunc(sy));
        if (run.isEmpty() || run.last() != pt)
            run.append(pt);
    }
    flush();
}

void FFTPlotRenderer::RedrawPlots()
{
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    // After the translate, the grid, axis and series draw in coordinates local to the plot area,
    // and the clip keeps them inside it.
    p.setClipRect(m_plotRect);
    p.fillRect(m_plotRect, color);
    p.translate(m_plotRect.topLeft());
    DrawGrid(p);
    DrawAxis(p);
    // FFTDraw prepends new series, so walking the list backwards draws the oldest first.
    for (auto it = m_plots.crbegin(); it != m_plots.crend(); ++it)  // oldest first, newest on top
        DrawSeries(p, *it);
}

void FFTPlotRenderer::RedrawLabels()
{
    if (m_image.isNull())
        return;
    QPainter p(&m_image);
    // Everything outside the plot area: label strips, title areas and the right margin.
    QRegion outside(QRect(QPoint(0, 0), m_size));
    outside -= m_plotRect;
    // Filling everything but the plot area erases labels from an earlier layout without touching
    // the curves.
    p.setClipRegion(outside);
    p.fillRect(QRect(QPoint(0, 0), m_size), color);
    p.setClipping(false);
    const QFontMetrics fm(axisLabelFont);
    p.setFont(axisLabelFont);
    p.setPen(axisLabelFontColor);
    if (showXLabel && m_xLabelsFit) {
        const QRect strip(m_plotRect.left(), m_plotRect.bottom() + 1, m_plotRect.width(),
                          m_size.height() - m_plotRect.bottom() - 1);
        p.setClipRect(strip);
        const double logS = std::log10(SpectrumTopHz());
        for (int i = 1; i <= 14; ++i) {
            const double v = std::pow(10.0, i);
            // Decades from 1000 Hz up are written in KHz after dividing by 1000, so i = 4 gives
            // "10KHz". Labels beyond the plot's width are clipped by the strip.
            const QString text = v >= 1000
                ? FormatLabelNumber(std::pow(10.0, i - 3), xLabelFormat, xLabelPrecision, xLabelDigits) + QStringLiteral("KHz")
                : FormatLabelNumber(v, xLabelFormat, xLabelPrecision, xLabelDigits) + QStringLiteral("Hz");
            const int cx = m_plotRect.left() + Trunc(ScreenX(i / logS * SpectrumPoints()));
            const int tw = fm.horizontalAdvance(text);
            p.drawText(cx - tw / 2, strip.top() + 1 + fm.ascent(), text);
        }
        p.setClipping(false);
    }
    if (showYLabel && m_yLabelsFit) {
        const int right = m_plotRect.left() - 3;
        auto label = [&](double v, int baseline) {
            const QString text = FormatLabelNumber(v, yLabelFormat, yLabelPrecision, yLabelDigits);
            p.drawText(right - fm.horizontalAdvance(text), baseline, text);
        };
        // The top label hangs from the plot's top edge, the bottom one sits on its bottom edge,
        // and the grid labels are centred vertically on their lines.
        label(m_yMax, m_plotRect.top() + fm.ascent());
        label(m_yMin, m_plotRect.bottom() + 1 - fm.descent());
        if (numHorzGrid > 0)
            for (int k = 1; k <= numHorzGrid; ++k) {
                const double v = m_yMin + k * (m_yMax - m_yMin) / (numHorzGrid + 1);
                const int y = m_plotRect.top() + Trunc(ScreenY(v));
                label(v, y + (fm.ascent() - fm.descent()) / 2);
            }
    }
    if (showPlotTitle) {
        p.setFont(plotTitleFont);
        p.setPen(plotTitleFontColor);
        p.drawText(QRect(m_plotRect.left(), 0, m_plotRect.width(), m_plotRect.top()), Qt::AlignCenter, plotTitle);
    }
    if (showXTitle || showYTitle) {
        p.setFont(axisTitleFont);
        p.setPen(axisTitleFontColor);
        const QFontMetrics tm(axisTitleFont);
        if (showXTitle)
            p.drawText(QRect(m_plotRect.left(), m_size.height() - tm.height(), m_plotRect.width(), tm.height()),
                       Qt::AlignCenter, xTitle);
        if (showYTitle) {
            p.save();
            // Rotating -90 degrees about the left edge at the plot's vertical centre makes the y
            // title read from bottom to top.
            p.translate(0, m_plotRect.center().y());
            p.rotate(-90);
            p.drawText(QRect(-m_plotRect.height() / 2, 0, m_plotRect.height(), tm.height()), Qt::AlignCenter, yTitle);
            p.restore();
        }
    }
}

void FFTPlotRenderer::Compose(QPainter &p) const
{
    // Markers are never drawn into m_image, so moving one only needs a new compose. Circles come
    // in the first pass and squares in the second.
    p.drawImage(0, 0, m_image);
    p.save();
    p.setClipRect(m_plotRect);
    p.translate(m_plotRect.topLeft());
    // Filter markers (circles) first, so that a band set at the filter's frequency stays in sight.
    for (const int shape : {fx4::kMarkerShapeCircle, fx4::kMarkerShapeSquare}) {
        for (const Marker &m : m_markers) {
            if (!m.placed || m.hidden || (m.shape == fx4::kMarkerShapeCircle) != (shape == fx4::kMarkerShapeCircle))
                continue;
            p.setPen(QPen(m.colour, 5));
            if (m.shape == fx4::kMarkerShapeCircle) {
                p.setBrush(QBrush(m.colour, Qt::DiagCrossPattern));
                p.drawEllipse(QRect(m.screen.x() - 3, m.screen.y() - 3, 6, 6));
            } else {
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRect(m.screen.x() - 2, m.screen.y() - 2, 4, 4));
            }
        }
    }
    p.restore();
}

QImage FFTPlotRenderer::ComposedImage() const
{
    // A new image is returned on every call; the stored image stays free of markers.
    QImage out(m_size * m_dpr, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(m_dpr);
    QPainter p(&out);
    Compose(p);
    p.end();
    return out;
}
