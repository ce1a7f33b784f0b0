// Opens the serial link the editor uses: 9600 baud, 8 data bits, no parity, 1 stop bit.
#include "lunitsession.h"

#include "lcomm.h"
#include "lcommproc.h"

LLink *OpenSerialLink(const QString &portName, QObject *parent)
{
    auto *link = new LCommProc(parent);
    const int number = fx4::ComPortNumber(portName);
    constexpr int kBaud = 9600, kByteSize = 8;
    constexpr int kParity = fx4::serial::NoParity, kStopBits = fx4::serial::OneStopBit;
    const bool ok = number > 0 ? link->Open(number, kBaud, kByteSize, kParity, kStopBits)
                               : link->Open(portName, kBaud, kByteSize, kParity, kStopBits);
    if (!ok) {
        delete link;
        return nullptr;
    }
    return link;
}
