// The system's fixed message texts in the windows' language.
#pragma once

#include <QString>

namespace fx4::ui {

// The text of one of the system's fixed messages ("COM Port Error!!", "Password Error!!" …) in the
// installed language; English is the message as it stands. Any other text is returned unchanged
// (texts made elsewhere are already in the window's language).
QString MessageText(const QString &message);

}  // namespace fx4::ui
