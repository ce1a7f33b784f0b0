// Serial link: opens the port after the shared queue and keep-alive are ready.
#include "lcommproc.h"

LCommProc::LCommProc(QObject *parent) : LFramedLink<LComm>(parent, fx4::serial::kKeepAliveReplyTimeout) {}

LCommProc::~LCommProc()
{
    // The I/O thread calls this object's virtual functions: it ends before any base destructor runs.
    Close();
}

bool LCommProc::Open(const QString &device, int baud, int byteSize, int parity, int stopBits)
{
    if (!BeginOpen())
        return false;
    if (!LComm::Open(device, baud, byteSize, parity, stopBits)) {
        OpenFailed();
        return false;
    }
    return true;
}
