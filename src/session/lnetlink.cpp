// Opens the TCP link the editor uses.
#include "lunitsession.h"

#include "lnetproc.h"

LLink *OpenNetworkLink(const QString &host, quint16 port, QObject *parent)
{
    auto *link = new LNetProc(parent);
    if (!link->Open(host, port)) {
        delete link;
        return nullptr;
    }
    return link;
}
