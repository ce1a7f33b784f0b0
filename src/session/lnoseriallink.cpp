// Serial link opener used while the serial link library is not part of the build: no port opens.
#include "lunitsession.h"

LLink *OpenSerialLink(const QString &, QObject *)
{
    return nullptr;
}
