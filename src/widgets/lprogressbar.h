// LProgressBar: a segmented level bar with three colour zones (top, middle, bottom).
#pragma once

#include <QColor>
#include <QFrame>
#include <QVector>

class LProgressBar : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int FirstNum READ FirstNum WRITE SetFirstNum)
    Q_PROPERTY(int SecondNum READ SecondNum WRITE SetSecondNum)
    Q_PROPERTY(int ThirdNum READ ThirdNum WRITE SetThirdNum)
    Q_PROPERTY(QColor FirstColor READ FirstColor WRITE SetFirstColor)
    Q_PROPERTY(QColor SecondColor READ SecondColor WRITE SetSecondColor)
    Q_PROPERTY(QColor ThirdColor READ ThirdColor WRITE SetThirdColor)
    Q_PROPERTY(QColor LFirstColor READ LFirstColor WRITE SetLFirstColor)
    Q_PROPERTY(QColor LSecondColor READ LSecondColor WRITE SetLSecondColor)
    Q_PROPERTY(QColor LThirdColor READ LThirdColor WRITE SetLThirdColor)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
public:
    explicit LProgressBar(QWidget *parent = nullptr);

    // A colour given in the 0x00BBGGRR form of the unit's tool chain.
    static QColor FromBgr(unsigned bgr);

    int FirstNum() const { return m_num[0]; }
    int SecondNum() const { return m_num[1]; }
    int ThirdNum() const { return m_num[2]; }
    void SetFirstNum(int n) { SetZoneCount(0, n); }
    void SetSecondNum(int n) { SetZoneCount(1, n); }
    void SetThirdNum(int n) { SetZoneCount(2, n); }

    QColor FirstColor() const { return m_unlit[0]; }
    QColor SecondColor() const { return m_unlit[1]; }
    QColor ThirdColor() const { return m_unlit[2]; }
    QColor LFirstColor() const { return m_lit[0]; }
    QColor LSecondColor() const { return m_lit[1]; }
    QColor LThirdColor() const { return m_lit[2]; }
    void SetFirstColor(const QColor &c) { SetUnlitColor(0, c); }
    void SetSecondColor(const QColor &c) { SetUnlitColor(1, c); }
    void SetThirdColor(const QColor &c) { SetUnlitColor(2, c); }
    void SetLFirstColor(const QColor &c) { SetLitColor(0, c); }
    void SetLSecondColor(const QColor &c) { SetLitColor(1, c); }
    void SetLThirdColor(const QColor &c) { SetLitColor(2, c); }

    int Max() const { return m_max; }
    int Min() const { return m_min; }
    int Position() const { return m_position; }
    void SetMax(int v) { m_max = v; }
    void SetMin(int v) { m_min = v; }
    void SetPosition(int v);

    // Number of segments (FirstNum + SecondNum + ThirdNum) and how many of them are lit.
    int SegmentCount() const { return int(m_segments.size()); }
    int LitCount() const { return m_litCount; }
    // Zone (0 top, 1 middle, 2 bottom) of segment k counted from the top.
    int ZoneOf(int k) const;
    // Colour segment k (from the top) shows now.
    QColor SegmentColor(int k) const;

signals:
    // The segments were given new colours (a lit count change, a zone change or a colour change).
    void segmentsRecoloured();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void SetZoneCount(int zone, int n);
    void SetUnlitColor(int zone, const QColor &c);
    void SetLitColor(int zone, const QColor &c);
    void RebuildSegments();
    void LayoutSegments();
    void PaintSegment(int k, const QColor &c);

    int m_num[3] = {1, 1, 3};
    QColor m_unlit[3];
    QColor m_lit[3];
    int m_max = 100;
    int m_min = 0;
    int m_position = 0;
    int m_litCount = 0;
    QSize m_layoutSize;
    QVector<QWidget *> m_segments;
};
