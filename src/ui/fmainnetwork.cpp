// TfmMain: the network link's wiring: the Network Setup item and window, the TCP target the
// Connect button uses, connection texts in the scan window and failure messages.
#include "fmain.h"

#include "fnetworkscan.h"
#include "fnetworksetup.h"
#include "lunitsession.h"

#include <QAction>
#include <QLabel>

void TfmMain::InitNetwork()
{
    // Serial-to-Ethernet converters are common in venues: the item is offered.
    if (auto *item = findChild<QAction *>(QStringLiteral("NetworkSetup"))) {
        item->setVisible(true);
        connect(item, &QAction::triggered, this, &TfmMain::ShowNetworkSetup);
    }
    // Message boxes run their own event loop: shown after the handler that reported the failure.
    connect(m_session, &LUnitSession::networkError, this, &TfmMain::ShowMessage, Qt::QueuedConnection);
    connect(m_session, &LUnitSession::networkProgress, this, [this](const QString &text) {
        if (!m_windows.fmNetwork)
            return;
        if (auto *label = m_windows.fmNetwork->findChild<QLabel *>(QStringLiteral("lblScan")))
            label->setText(text);
    });
    connect(m_session, &LUnitSession::onlineChanged, this, [this](bool online) {
        if (m_windows.fmNetworkSetup)
            m_windows.fmNetworkSetup->SetOnline(online);
    });
}

void TfmMain::SetNetworkTarget(const QString &host, quint16 port)
{
    m_session->SetNetworkTarget(host, port);
    if (m_windows.fmNetworkSetup && !host.isEmpty())
        m_windows.fmNetworkSetup->SetAddress(host, port);
}

void TfmMain::AttachNetworkSetup()
{
    TfmNetworkSetup *w = m_windows.fmNetworkSetup;
    if (!w || m_networkSetupAttached)
        return;
    m_networkSetupAttached = true;
    connect(w, &TfmNetworkSetup::addressChosen, this,
            [this](const QString &host, quint16 port) { m_session->SetNetworkTarget(host, port); });
    // A discovered unit is connected to only when the user picks it, and never while on line.
    connect(w, &TfmNetworkSetup::unitPicked, this, [this](const QString &host, quint16 port) {
        if (m_session->IsOnline() || m_session->IsScanning())
            return;
        m_session->SetNetworkTarget(host, port);
        bnConnectClick();
    });
}

void TfmMain::ShowNetworkSetup()
{
    TfmNetworkSetup *w = m_windows.fmNetworkSetup;
    if (!w)
        return;
    AttachNetworkSetup();
    if (!m_session->NetworkHost().isEmpty())
        w->SetAddress(m_session->NetworkHost(), m_session->NetworkPort());
    w->SetOnline(m_session->IsOnline());
    w->show();
    w->raise();
    w->activateWindow();
}
