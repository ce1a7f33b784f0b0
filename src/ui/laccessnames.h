// Names for screen readers that several windows give the same way.
#pragma once

#include <QString>

class LUpDown;

namespace fx4::ui {

// Names an up-down and its two arrow buttons ("Mic limit", "Mic limit up", "Mic limit down"),
// with the names as tooltips of the arrows.
void NameUpDown(LUpDown *upDown, const QString &name);

}  // namespace fx4::ui
