// Network link: connects after the shared queue and keep-alive are ready.
#include "lnetproc.h"

LNetProc::LNetProc(QObject *parent) : LFramedLink<LNet>(parent, fx4::net::kKeepAliveReplyTimeout)
{
    SetGarbageLimit(fx4::net::kGarbageLimit);
}

LNetProc::~LNetProc()
{
    // The I/O thread calls this object's virtual functions: it ends before any base destructor runs.
    Close();
}

bool LNetProc::Open(const QString &host, quint16 port, int connectTimeoutMs)
{
    if (!BeginOpen())
        return false;
    if (!LNet::Open(host, port, connectTimeoutMs)) {
        OpenFailed();
        return false;
    }
    return true;
}
