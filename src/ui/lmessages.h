// The system's fixed message texts in the windows' language.
#pragma once

#include <QString>

namespace fx4::ui {

// A message with the system's fixed messages ("COM Port Error!!", "Password Error!!" …) in the
// installed language, line by line; in English they stand as they are. Other lines are returned
// unchanged (texts made elsewhere are already in the window's language).
QString MessageText(const QString &message);

}  // namespace fx4::ui
