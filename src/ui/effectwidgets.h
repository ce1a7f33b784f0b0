// Small builders shared by the effect detail windows: a named horizontal slider with its Tag, a read-only text box.
#pragma once

#include <QString>

class QLabel;
class QObject;
class QLineEdit;
class QSlider;
class QWidget;

namespace fx4::effect {
// A horizontal slider named `name` with the Tag property, range and initial position.
QSlider *MakeSlider(QWidget *parent, const QString &name, int tag, int min, int max, int initial);
// The same with the range of the parameter the slider's name shows (parameter table).
QSlider *MakeParamSlider(QWidget *parent, const QString &name, int tag, int initial);
// A read-only, right-aligned text box that takes no focus.
QLineEdit *MakeText(QWidget *parent, const QString &name, int width = 110);
QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text);
// Names every slider of the window that shows a parameter, and its text box, from the parameter
// table in the installed language (name, value, range as tooltip).
void NameParameterSliders(QWidget *window);
// The Tag property of a control (-1 without one).
int TagOf(const QObject *o);
}  // namespace fx4::effect
