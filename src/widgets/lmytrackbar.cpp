// LMyTrackBar: thumb painting, page size and orientation handling.
#include "lmytrackbar.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

namespace {
// The platform's style with the slider's handle as long as the painted thumb, so that the pointer
// grabs exactly what is drawn.
class TrackBarStyle : public QProxyStyle {
public:
    // Answering PM_SliderLength with ThumbLength makes the style's handle rectangle, used by
    // ThumbRect and by QSlider's pointer handling, as long as the painted thumb.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_SliderLength) {
            // Some styles ask without the widget; the option names the slider then.
            const QObject *owner = widget ? static_cast<const QObject *>(widget) : option ? option->styleObject : nullptr;
            if (auto *t = qobject_cast<const LMyTrackBar *>(owner))
                return t->ThumbLength();
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *SharedTrackBarStyle()
{
    // One style instance serves every track bar and is parented to the application. The QPointer
    // turns null if that style is destroyed, so the next call builds a new one.
    static QPointer<TrackBarStyle> style;
    if (!style) {
        style = new TrackBarStyle;
        style->setParent(qApp);
    }
    return style;
}

constexpr int kGrooveWidth = 6;
}  // namespace

LMyTrackBar::LMyTrackBar(QWidget *parent) : QSlider(parent)
{
    m_thumbColor = QColor(255, 0, 0);
    m_crossColor = QColor(0, 0, 0);
    // This must run before setStyle: after it, PM_SliderLength would be answered from
    // m_thumbLength itself, which is not yet set.
    m_thumbLength = style()->pixelMetric(QStyle::PM_SliderLength);
    setStyle(SharedTrackBarStyle());
    // The platform slider's own defaults: range 0..10, centred.
    setRange(0, 10);
    // (0 + 10) / 2 gives 5.
    setValue((maximum() + minimum()) / 2);
    SetOrientation(Qt::Vertical);
    setTickPosition(QSlider::TicksBothSides);
    setTickInterval(0);
    // Page step and line length start equal (10), and SetLineLength keeps them that way.
    setPageStep(m_lineLength);
}

void LMyTrackBar::SetOrientation(Qt::Orientation o)
{
    setOrientation(o);
    const bool vertical = o == Qt::Vertical;
    // QSlider puts a vertical slider's minimum at the bottom. Inverting the appearance moves it to
    // the top, and inverting the controls keeps keys and wheel moving the thumb the way it is
    // drawn.
    setInvertedAppearance(vertical);
    setInvertedControls(vertical);
}

void LMyTrackBar::SetThumbColor(const QColor &c)
{
    m_thumbColor = c;
    update();
}

void LMyTrackBar::SetThumbCrossColor(const QColor &c)
{
    m_crossColor = c;
    update();
}

void LMyTrackBar::SetLineLength(int n)
{
    m_lineLength = n;
    setPageStep(n);
}

void LMyTrackBar::SetThumbLength(int n)
{
    // Lengths below 1 become 1. updateGeometry is called because the handle length feeds the
    // style's size hint.
    m_thumbLength = std::max(1, n);
    updateGeometry();
    update();
}

void LMyTrackBar::SetEnableRange(bool on)
{
    m_enableRange = on;
    update();
}

void LMyTrackBar::SetSelection(int start, int end)
{
    // The order is normalised, so (8, 3) stores 3..8.
    m_selStart = std::min(start, end);
    m_selEnd = std::max(start, end);
    update();
}

void LMyTrackBar::ApplyWindowLook(LMyTrackBar *slider)
{
    slider->SetThumbColor(QColor(0xC0, 0xC0, 0xC0));
    slider->SetThumbLength(25);
    slider->SetLineLength(10);
}

QColor LMyTrackBar::FillColor() const
{
    // Only the Active and Disabled groups are used, so an enabled slider in an inactive window
    // keeps the active highlight.
    return palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Highlight);
}

QRect LMyTrackBar::FillRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QPoint c = ThumbRect().center();
    // The fill sits one pixel inside the 6-pixel channel: from groove centre-2 to centre+2 across
    // (5 pixels, end points inclusive). Vertically it runs from the thumb centre to just above the
    // groove bottom; horizontally, from the groove's left end to the thumb centre.
    if (orientation() == Qt::Vertical)
        return QRect(QPoint(groove.center().x() - kGrooveWidth / 2 + 1, c.y()),
                     QPoint(groove.center().x() + kGrooveWidth / 2 - 1, groove.bottom() - 1));
    return QRect(QPoint(groove.left() + 1, groove.center().y() - kGrooveWidth / 2 + 1),
                 QPoint(c.x(), groove.center().y() + kGrooveWidth / 2 - 1));
}

QRect LMyTrackBar::ThumbRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    const QPoint c = handle.center();
    if (orientation() == Qt::Vertical) {
        // Across the groove the thumb is at least 12 pixels even if the style's handle is thinner.
        // Along it, the thumb is m_thumbLength long and centred on the handle: centre y 100 and
        // length 25 give top 88.
        const int w = std::max(handle.width(), 12);
        return QRect(c.x() - w / 2, c.y() - m_thumbLength / 2, w, m_thumbLength);
    }
    const int h = std::max(handle.height(), 12);
    return QRect(c.x() - m_thumbLength / 2, c.y() - h / 2, m_thumbLength, h);
}

void LMyTrackBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    // Tick marks from the style; groove, fill and thumb are drawn here.
    opt.subControls = QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const bool vertical = orientation() == Qt::Vertical;
    const QRect channel = vertical ? QRect(groove.center().x() - kGrooveWidth / 2, groove.top(), kGrooveWidth, groove.height())
                                   : QRect(groove.left(), groove.center().y() - kGrooveWidth / 2, groove.width(), kGrooveWidth);
    p.fillRect(channel, palette().color(QPalette::Dark));
    p.fillRect(FillRect(), FillColor());
    p.setPen(palette().color(QPalette::Shadow));
    // Shrinking by one keeps the 1-pixel outline inside the channel, since drawRect reaches one
    // pixel past the right and bottom edges.
    p.drawRect(channel.adjusted(0, 0, -1, -1));
    if (m_enableRange && m_selEnd > m_selStart) {
        const int span = vertical ? groove.height() : groove.width();
        auto at = [&](int v) {
            // Values map to pixel offsets along the groove. upsideDown follows the inverted
            // appearance, so the band lines up with the thumb; min and abs then handle either
            // order.
            return QStyle::sliderPositionFromValue(minimum(), maximum(), v, span, opt.upsideDown);
        };
        const int a = at(m_selStart), b = at(m_selEnd);
        const QRect sel = vertical ? QRect(groove.center().x() - 2, groove.top() + std::min(a, b), 4, std::abs(b - a))
                                   : QRect(groove.left() + std::min(a, b), groove.center().y() - 2, std::abs(b - a), 4);
        p.fillRect(sel, palette().color(QPalette::Highlight).lighter(130));
    }
    // The thumb: inset by one pixel at left, top and right, its bottom raised by 1.5 pixels.
    const QRect t = ThumbRect();
    // For a 25-pixel-high thumb: trunc(25 - 1 - 1.5) = 22 pixels tall.
    const QRectF body(t.left() + 1, t.top() + 1, t.width() - 2, std::trunc(t.height() - 1 - 1.5));
    // Without antialiasing, the fill and outline land on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(body, m_thumbColor);
    p.setPen(m_thumbColor.darker(150));
    p.drawRect(body);
    // A small triangle marks the lower edge.
    const qreal bx = body.center().x(), by = body.bottom();
    // The triangle is 6 pixels wide and 3 deep, pointing down from the body's bottom edge.
    const QPointF tri[3] = {{bx - 3, by}, {bx + 3, by}, {bx, by + 3}};
    p.setBrush(m_thumbColor);
    p.setPen(Qt::NoPen);
    p.drawPolygon(tri, 3);
    // The line across the thumb at half its height.
    p.setPen(QPen(m_crossColor, 1));
    // Flooring puts the line on a whole pixel row: top 89 and height 22 give row 100.
    const qreal y = std::floor(body.top() + body.height() / 2);
    p.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
}
