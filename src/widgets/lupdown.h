// LUpDown: a small pair of arrow buttons holding an integer position within a range, beside an edit box.
#pragma once

#include <QWidget>

class QToolButton;

class LUpDown : public QWidget {
    Q_OBJECT
public:
    explicit LUpDown(QWidget *parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    // The position before the last arrow click (the current one when there was none).
    int PreviousPosition() const { return m_previous; }
    void SetRange(int min, int max);
    // Sets the position (limited to the range) without raising Clicked.
    void SetPosition(int position);
    // As a click on an arrow: steps by one within the range and raises Clicked.
    void StepUp();
    void StepDown();

    QToolButton *UpButton() const { return m_up; }
    QToolButton *DownButton() const { return m_down; }

signals:
    void Clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_min = 0, m_max = 100, m_position = 0, m_previous = 0;
    QToolButton *m_up;
    QToolButton *m_down;
};
