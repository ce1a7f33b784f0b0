// Small builders shared by the effect detail windows.
#include "effectwidgets.h"

#include "parametertable.h"
#include "parametertext.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>

namespace fx4::effect {

QSlider *MakeSlider(QWidget *parent, const QString &name, int tag, int min, int max, int initial)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setProperty("Tag", tag);
    s->setRange(min, max);
    s->setValue(initial);
    s->setTickPosition(QSlider::TicksBelow);
    // Ticks and page steps are a tenth of the range, at least 1. A range of 0..255 gives 25, and a
    // range of 0..5 gives 1.
    s->setTickInterval(std::max(1, (max - min) / 10));
    s->setPageStep(std::max(1, (max - min) / 10));
    s->setMinimumWidth(220);
    return s;
}

QSlider *MakeParamSlider(QWidget *parent, const QString &name, int tag, int initial)
{
    const LParam *p = ParameterOfControl(name.toStdString());
    // A name missing from the parameter table fails the assertion in debug builds. Other builds
    // get a slider whose range is 0..0.
    Q_ASSERT(p);
    return MakeSlider(parent, name, tag, p ? p->PositionMin() : 0, p ? p->PositionMax() : 0, initial);
}

QLineEdit *MakeText(QWidget *parent, const QString &name, int width)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // A display-only box: it cannot be edited, and keyboard focus skips it.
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

// Sliders whose object name the parameter table does not know are left as they are. The value box
// is found by swapping the first two characters for "ed", so "tbGain" pairs with "edGain".
void NameParameterSliders(QWidget *window)
{
    for (QSlider *s : window->findChildren<QSlider *>()) {
        const LParam *p = ParameterOfControl(s->objectName().toStdString());
        if (!p)
            continue;
        s->setAccessibleName(text::ParamName(*p, LWords::Current));
        s->setToolTip(text::RangeTip(*p, LWords::Current));
        if (auto *e = window->findChild<QLineEdit *>(QStringLiteral("ed") + s->objectName().mid(2))) {
            //% "value"
            const QString value = qtTrId("30370");
            //% "%1 %2"
            e->setAccessibleName(qtTrId("30376").arg(s->accessibleName(), value));
        }
    }
}

int TagOf(const QObject *o)
{
    // Gives -1 for a null object or a missing Tag. A Tag that toInt cannot read as a number gives
    // 0.
    if (!o)
        return -1;
    const QVariant v = o->property("Tag");
    return v.isValid() ? v.toInt() : -1;
}

}  // namespace fx4::effect
