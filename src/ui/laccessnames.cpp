// Up-down and arrow names in the installed language.
#include "laccessnames.h"

#include "lupdown.h"

#include <QToolButton>

namespace fx4::ui {

void NameUpDown(LUpDown *upDown, const QString &name)
{
    if (!upDown)
        return;
    upDown->setAccessibleName(name);
    //% "%1 up"
    const QString up = qtTrId("30666").arg(name);
    //% "%1 down"
    const QString down = qtTrId("30667").arg(name);
    upDown->UpButton()->setAccessibleName(up);
    upDown->UpButton()->setToolTip(up);
    upDown->DownButton()->setAccessibleName(down);
    upDown->DownButton()->setToolTip(down);
}

}  // namespace fx4::ui
