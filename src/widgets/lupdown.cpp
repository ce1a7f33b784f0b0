// Arrow-button pair with a bounded integer position.
#include "lupdown.h"

#include <QToolButton>
#include <algorithm>

// Both buttons are created as children of this widget, so Qt deletes them along with it.
LUpDown::LUpDown(QWidget *parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    // Auto-repeat makes a held arrow emit clicked again and again, each one a StepUp or StepDown.
    // Because the buttons take no focus, keyboard focus stays on the up-down itself.
    for (QToolButton *b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    setFocusPolicy(Qt::StrongFocus);
    connect(m_up, &QToolButton::clicked, this, &LUpDown::StepUp);
    connect(m_down, &QToolButton::clicked, this, &LUpDown::StepDown);
    resize(16, 20);
}

void LUpDown::SetRange(int min, int max)
{
    // Reversed bounds are swapped, so SetRange(10, 2) gives 2..10. The position is then clamped
    // into the new range, and the previous position is reset to it.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    m_position = std::clamp(m_position, m_min, m_max);
    m_previous = m_position;
}

void LUpDown::SetPosition(int position)
{
    m_position = std::clamp(position, m_min, m_max);
    m_previous = m_position;
}

void LUpDown::StepUp()
{
    m_previous = m_position;
    // At the upper bound the position stays where it is, but Clicked is still emitted, and
    // PreviousPosition then equals Position.
    m_position = std::min(m_position + 1, m_max);
    emit Clicked();
}

void LUpDown::StepDown()
{
    m_previous = m_position;
    m_position = std::max(m_position - 1, m_min);
    emit Clicked();
}

void LUpDown::resizeEvent(QResizeEvent *)
{
    // With an odd height the down button gets the extra pixel: a height of 21 gives up 10 and down
    // 11.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}
