// LMyTrackBar: thumb painting, page size and orientation handling.
#include "lmytrackbar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

LMyTrackBar::LMyTrackBar(QWidget *parent) : QSlider(parent)
{
    m_thumbColor = QColor(255, 0, 0);
    m_crossColor = QColor(0, 0, 0);
    m_thumbLength = style()->pixelMetric(QStyle::PM_SliderLength);
    // The platform slider's own defaults: range 0..10, centred.
    setRange(0, 10);
    setValue((maximum() + minimum()) / 2);
    SetOrientation(Qt::Vertical);
    setTickPosition(QSlider::TicksBothSides);
    setTickInterval(0);
    setPageStep(m_lineLength);
}

void LMyTrackBar::SetOrientation(Qt::Orientation o)
{
    setOrientation(o);
    const bool vertical = o == Qt::Vertical;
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
    m_selStart = std::min(start, end);
    m_selEnd = std::max(start, end);
    update();
}

QRect LMyTrackBar::ThumbRect() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    const QPoint c = handle.center();
    if (orientation() == Qt::Vertical) {
        const int w = std::max(handle.width(), 12);
        return QRect(c.x() - w / 2, c.y() - m_thumbLength / 2, w, m_thumbLength);
    }
    const int h = std::max(handle.height(), 12);
    return QRect(c.x() - m_thumbLength / 2, c.y() - h / 2, m_thumbLength, h);
}

void LMyTrackBar::paintEvent(QPaintEvent *e)
{
    QSlider::paintEvent(e);
    QPainter p(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    if (m_enableRange && m_selEnd > m_selStart) {
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const bool vertical = orientation() == Qt::Vertical;
        const int span = vertical ? groove.height() : groove.width();
        auto at = [&](int v) {
            return QStyle::sliderPositionFromValue(minimum(), maximum(), v, span, opt.upsideDown);
        };
        const int a = at(m_selStart), b = at(m_selEnd);
        const QRect sel = vertical ? QRect(groove.center().x() - 2, groove.top() + std::min(a, b), 4, std::abs(b - a))
                                   : QRect(groove.left() + std::min(a, b), groove.center().y() - 2, std::abs(b - a), 4);
        p.fillRect(sel, palette().color(QPalette::Highlight));
    }
    // The thumb: inset by one pixel at left, top and right, its bottom raised by 1.5 pixels.
    const QRect t = ThumbRect();
    const QRectF body(t.left() + 1, t.top() + 1, t.width() - 2, std::trunc(t.height() - 1 - 1.5));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(body, m_thumbColor);
    p.setPen(m_thumbColor.darker(150));
    p.drawRect(body);
    // A small triangle marks the lower edge.
    const qreal bx = body.center().x(), by = body.bottom();
    const QPointF tri[3] = {{bx - 3, by}, {bx + 3, by}, {bx, by + 3}};
    p.setBrush(m_thumbColor);
    p.setPen(Qt::NoPen);
    p.drawPolygon(tri, 3);
    // The line across the thumb at half its height.
    p.setPen(QPen(m_crossColor, 1));
    const qreal y = std::floor(body.top() + body.height() / 2);
    p.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
}
