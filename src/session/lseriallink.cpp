// Opens the serial link the editor uses: 9600 baud, 8 data bits, no parity, 1 stop bit.
#include "lunitsession.h"

#include "lcommproc.h"

LLink *OpenSerialLink(const QString &portName, QObject *parent)
{
    auto *link = new LCommProc(parent);
    const int number = fx4::ComPortNumber(portName);
    const bool ok = number > 0 ? link->Open(number, 9600, 8, 0, 1) : link->Open(portName, 9600, 8, 0, 1);
    if (!ok) {
        delete link;
        return nullptr;
    }
    return link;
}
