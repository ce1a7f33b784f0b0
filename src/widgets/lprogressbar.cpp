// LProgressBar: segment children named shape1..shapeN from the top, lit from the bottom.
#include "lprogressbar.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

LProgressBar::LProgressBar(QWidget *parent) : QFrame(parent)
{
    // The colours are given as 0x00BBGGRR and converted by FromBgr.
    m_unlit[0] = FromBgr(0x000080);  // maroon
    m_unlit[1] = FromBgr(0x008080);  // olive
    m_unlit[2] = FromBgr(0x008000);  // green
    m_lit[0] = FromBgr(0x0000FF);    // red
    m_lit[1] = FromBgr(0x00FFFF);    // yellow
    m_lit[2] = FromBgr(0x00FF00);    // lime
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // The black window colour shows in any strip the segments leave uncovered.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    // Default zone counts {1, 1, 3} give five segments in this 14x132 frame.
    resize(14, 132);
    RebuildSegments();
}

QColor LProgressBar::FromBgr(unsigned bgr)
{
    // The low byte is red: 0x0000FF gives (255, 0, 0).
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

int LProgressBar::ZoneOf(int k) const
{
    // With the default {1, 1, 3}: k = 0 is zone 0, k = 1 is zone 1, and k = 2..4 are zone 2.
    if (k < m_num[0])
        return 0;
    if (k < m_num[0] + m_num[1])
        return 1;
    return 2;
}

QColor LProgressBar::SegmentColor(int k) const
{
    // An index out of range gives an invalid QColor.
    if (k < 0 || k >= m_segments.size())
        return {};
    return m_segments[k]->palette().color(QPalette::Window);
}

void LProgressBar::PaintSegment(int k, const QColor &c)
{
    QWidget *w = m_segments[k];
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

void LProgressBar::SetZoneCount(int zone, int n)
{
    // Negative counts become 0. An unchanged count returns early, so no rebuild clears the lit
    // segments.
    n = std::max(0, n);
    if (m_num[zone] == n)
        return;
    m_num[zone] = n;
    RebuildSegments();
}

void LProgressBar::RebuildSegments()
{
    const int n = m_num[0] + m_num[1] + m_num[2];
    while (m_segments.size() > n)
        delete m_segments.takeLast();
    while (m_segments.size() < n) {
        auto *w = new QWidget(this);
        w->setAutoFillBackground(true);
        // Children created after the parent is visible stay hidden unless shown.
        w->show();
        m_segments.append(w);
    }
    for (int k = 0; k < n; ++k) {
        m_segments[k]->setObjectName(QStringLiteral("shape%1").arg(k + 1));
        PaintSegment(k, m_unlit[ZoneOf(k)]);
    }
    // Every segment has just been painted unlit, so the lit count is reset to match.
    m_litCount = 0;
    LayoutSegments();
    emit segmentsRecoloured();
}

void LProgressBar::LayoutSegments()
{
    // Records the size this layout was made for; paintEvent compares against it.
    m_layoutSize = size();
    const int n = int(m_segments.size());
    if (n == 0)
        return;
    const QRect r = contentsRect();
    // Integer division leaves the remainder at the bottom: 130 content pixels over 7 segments
    // gives 18 each and 4 spare pixels.
    const int h = r.height() / n;
    for (int k = 0; k < n; ++k)
        m_segments[k]->setGeometry(r.left(), r.top() + k * h, r.width(), h);
}

void LProgressBar::SetUnlitColor(int zone, const QColor &c)
{
    m_unlit[zone] = c;
    const int n = int(m_segments.size());
    for (int k = 0; k < n; ++k) {
        // Lit segments are the last m_litCount, the bottom ones. Only unlit segments of the zone
        // take the new colour.
        const bool lit = k >= n - m_litCount;
        if (ZoneOf(k) == zone && !lit)
            PaintSegment(k, c);
    }
    emit segmentsRecoloured();
}

void LProgressBar::SetLitColor(int zone, const QColor &c)
{
    const QColor old = m_lit[zone];
    m_lit[zone] = c;
    for (int k = 0; k < m_segments.size(); ++k) {
        // Lit segments are found by showing the old lit colour.
        if (ZoneOf(k) == zone && SegmentColor(k) == old)
            PaintSegment(k, c);
    }
    emit segmentsRecoloured();
}

void LProgressBar::SetPosition(int v)
{
    // An unchanged value returns before clamping, so nothing is repainted.
    if (v == m_position)
        return;
    // If m_min exceeds m_max, the position clamps to m_min.
    m_position = std::clamp(v, m_min, std::max(m_min, m_max));
    const int n = int(m_segments.size());
    int lit = 0;
    // The step is m_max / n, not the span from m_min. With max 100 and 5 segments the step is 20,
    // so position 59 lights 2 segments and 100 lights 5.
    const float step = float(m_max) / float(std::max(n, 1));
    if (step > 0.0f)
        lit = std::min(n, int(std::trunc(float(m_position) / step)));
    else if (v >= m_max)
        lit = n;
    // Reaching the maximum (tested on the unclamped v) lights one more segment if truncation left
    // the bar short of full.
    if (v >= m_max && lit < n)
        ++lit;
    lit = std::max(0, lit);
    m_litCount = lit;
    for (int k = 0; k < n; ++k)
        PaintSegment(k, k >= n - lit ? m_lit[ZoneOf(k)] : m_unlit[ZoneOf(k)]);
    emit segmentsRecoloured();
}

void LProgressBar::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    LayoutSegments();
}

void LProgressBar::paintEvent(QPaintEvent *e)
{
    // Lays out again if the size changed since the last layout without a resize event reaching
    // resizeEvent.
    if (size() != m_layoutSize)
        LayoutSegments();
    QFrame::paintEvent(e);
}
