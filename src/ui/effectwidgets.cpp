// Small builders shared by the effect detail windows.
#include "effectwidgets.h"

#include "parametertable.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>

namespace fx4::effect {

QSlider *MakeSlider(QWidget *parent, const QString &name, int tag, int min, int max, int initial)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setAccessibleName(name);
    s->setProperty("Tag", tag);
    s->setRange(min, max);
    s->setValue(initial);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(std::max(1, (max - min) / 10));
    s->setPageStep(std::max(1, (max - min) / 10));
    s->setMinimumWidth(220);
    return s;
}

QSlider *MakeParamSlider(QWidget *parent, const QString &name, int tag, int initial)
{
    const LParam *p = ParameterOfControl(name.toStdString());
    Q_ASSERT(p);
    return MakeSlider(parent, name, tag, p ? p->PositionMin() : 0, p ? p->PositionMax() : 0, initial);
}

QLineEdit *MakeText(QWidget *parent, const QString &name, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAccessibleName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(width);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

int TagOf(const QObject *o)
{
    if (!o)
        return -1;
    const QVariant v = o->property("Tag");
    return v.isValid() ? v.toInt() : -1;
}

}  // namespace fx4::effect
