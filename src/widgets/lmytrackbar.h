// LMyTrackBar: the editor's slider, a QSlider with a painted thumb; vertical ones have their minimum at the top.
#pragma once

#include <QColor>
#include <QSlider>

class LMyTrackBar : public QSlider {
    Q_OBJECT
    Q_PROPERTY(QColor ThumbColor READ ThumbColor WRITE SetThumbColor)
    Q_PROPERTY(QColor ThumbCrossColor READ ThumbCrossColor WRITE SetThumbCrossColor)
    Q_PROPERTY(int LineLength READ LineLength WRITE SetLineLength)
    Q_PROPERTY(int ThumbLength READ ThumbLength WRITE SetThumbLength)
    Q_PROPERTY(bool EnableRange READ EnableRange WRITE SetEnableRange)
public:
    explicit LMyTrackBar(QWidget *parent = nullptr);

    QColor ThumbColor() const { return m_thumbColor; }
    QColor ThumbCrossColor() const { return m_crossColor; }
    int LineLength() const { return m_lineLength; }
    int ThumbLength() const { return m_thumbLength; }
    bool EnableRange() const { return m_enableRange; }
    void SetThumbColor(const QColor &c);
    void SetThumbCrossColor(const QColor &c);
    // Becomes the page step (Page Up/Down, a click beside the thumb).
    void SetLineLength(int n);
    void SetThumbLength(int n);
    // Shows the selection range SelStart..SelEnd along the groove.
    void SetEnableRange(bool on);
    void SetSelection(int start, int end);
    int SelStart() const { return m_selStart; }
    int SelEnd() const { return m_selEnd; }

    // Vertical sliders run from their minimum at the top to the maximum at the bottom, and the
    // arrow keys and wheel move the thumb in the direction it is drawn.
    void SetOrientation(Qt::Orientation o);

    // The rectangle the custom thumb is painted in (widget coordinates); it is also the area the
    // pointer grabs.
    QRect ThumbRect() const;
    // The part of the groove drawn filled: from the bottom end (the left end when horizontal) to
    // the thumb's centre, so a fader at its lowest setting shows an empty groove.
    QRect FillRect() const;
    // The colour of that fill.
    QColor FillColor() const;

    // The look every slider of the main window shares: silver thumb 25 pixels long, page size 10.
    static void ApplyWindowLook(LMyTrackBar *slider);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_thumbColor;
    QColor m_crossColor;
    int m_lineLength = 10;
    int m_thumbLength;
    bool m_enableRange = false;
    int m_selStart = 0;
    int m_selEnd = 0;
};
