// TfmNetworkSetup: window set-up.
#include "fnetworksetup.h"

TfmNetworkSetup::TfmNetworkSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmNetworkSetup"));
    setWindowTitle(QStringLiteral("Network Setup"));
}
