// NetworkController: the Network Setup window's choices to the session, and the session's
// network reports to the windows.
#include "networkcontroller.h"

#include "fmain.h"
#include "fnetworkscan.h"
#include "fnetworksetup.h"
#include "lunitsession.h"
#include "lvenuerooms.h"
#include "statuscontroller.h"

#include <QAction>
#include <QLabel>

NetworkController::NetworkController(TfmMain &main, LUnitSession &session)
    : QObject(&main), m_main(main), m_session(session)
{
    // Serial-to-Ethernet converters are common in venues: the item is offered.
    if (auto *item = m_main.findChild<QAction *>(QStringLiteral("NetworkSetup"))) {
        item->setVisible(true);
        connect(item, &QAction::triggered, this, &NetworkController::ShowSetup);
    }
    // A connection that could not be made is said here; one lost while on line is said with
    // the loss (the link's reason is part of that message), and a transfer cut short by it
    // says itself what the unit holds. Shown after the handler that reported the failure.
    connect(&m_session, &LUnitSession::networkError, this, [this](const QString &text) {
        if (m_session.IsOnline())
            return;
        QMetaObject::invokeMethod(this, [this, text] { m_main.Status().ShowMessage(text); }, Qt::QueuedConnection);
    });
    // The room the editor is on line with is named; its password answers the unlock prompt.
    m_main.Status().SetRoomSource([this] {
        const std::optional<fx4::VenueRoom> room = CurrentRoom();
        return room ? room->name : QString();
    });
    m_main.Status().SetUnlockAnswer([this] { return TakeRoomPassword(); });
    connect(&m_session, &LUnitSession::networkProgress, this, [this](const QString &text) {
        if (!m_windows || !m_windows->fmNetwork)
            return;
        if (auto *label = m_windows->fmNetwork->findChild<QLabel *>(QStringLiteral("lblScan")))
            label->setText(text);
    });
    connect(&m_session, &LUnitSession::onlineChanged, this, [this](bool online) {
        if (!online)
            m_passwordGiven = false;  // the next connection may give it again
        if (m_windows && m_windows->fmNetworkSetup)
            m_windows->fmNetworkSetup->SetOnline(online);
    });
}

void NetworkController::AttachWindows(const LSecondaryWindows &w)
{
    m_windows = &w;
    TfmNetworkSetup *setup = w.fmNetworkSetup;
    connect(setup, &TfmNetworkSetup::addressChosen, this,
            [this](const QString &host, quint16 port) { m_session.SetNetworkTarget(host, port); });
    // A discovered unit is connected to only when the user picks it, and never while on line.
    connect(setup, &TfmNetworkSetup::unitPicked, this, [this](const QString &host, quint16 port) {
        if (m_session.IsOnline() || m_session.IsScanning())
            return;
        m_session.SetNetworkTarget(host, port);
        m_main.Status().ConnectClicked();
    });
    if (!m_session.NetworkHost().isEmpty())
        setup->SetAddress(m_session.NetworkHost(), m_session.NetworkPort());

    // The venue's rooms: a pick connects to the room's unit, as a pick of a discovered one does.
    LVenueRooms *rooms = setup->Rooms();
    connect(rooms, &LVenueRooms::roomPicked, this, [this, setup](const fx4::VenueRoom &room) {
        if (m_session.IsOnline() || m_session.IsScanning())
            return;
        setup->SetAddress(room.host, room.EffectivePort());
        setup->accept();
        m_passwordGiven = false;
        m_session.SetNetworkTarget(room.host, room.EffectivePort());
        m_main.Status().ConnectClicked();
    });
    connect(rooms, &LVenueRooms::messageRequested, &m_main.Status(), &StatusController::ShowMessage);
    connect(rooms, &LVenueRooms::noteRequested, &m_main.Status(), &StatusController::ShowNote);
    connect(rooms, &LVenueRooms::fileChosen, &m_main, &TfmMain::RememberVenue);
    // A renamed room is named at once.
    connect(rooms, &LVenueRooms::roomsChanged, &m_main.Status(), &StatusController::RefreshRoom);
}

bool NetworkController::OpenVenue(const QString &path)
{
    if (!m_windows || !m_windows->fmNetworkSetup)
        return false;
    return m_windows->fmNetworkSetup->Rooms()->OpenFile(path);
}

std::optional<fx4::VenueRoom> NetworkController::CurrentRoom() const
{
    if (!m_windows || !m_windows->fmNetworkSetup || !m_session.IsNetwork())
        return std::nullopt;
    const LVenueRooms *rooms = m_windows->fmNetworkSetup->Rooms();
    const int i = rooms->RoomAt(m_session.ConnectHost(), m_session.ConnectPort());
    if (i < 0)
        return std::nullopt;
    return rooms->Venue().rooms[i];
}

QString NetworkController::TakeRoomPassword()
{
    const std::optional<fx4::VenueRoom> room = CurrentRoom();
    if (m_passwordGiven || !room || room->password.isEmpty())
        return {};
    m_passwordGiven = true;
    return room->password;
}

void NetworkController::SetTarget(const QString &host, quint16 port)
{
    m_session.SetNetworkTarget(host, port);
    if (m_windows && m_windows->fmNetworkSetup && !host.isEmpty())
        m_windows->fmNetworkSetup->SetAddress(host, port);
}

void NetworkController::ShowSetup()
{
    TfmNetworkSetup *w = m_windows ? m_windows->fmNetworkSetup : nullptr;
    if (!w)
        return;
    if (!m_session.NetworkHost().isEmpty())
        w->SetAddress(m_session.NetworkHost(), m_session.NetworkPort());
    w->SetOnline(m_session.IsOnline());
    w->show();
    w->raise();
    w->activateWindow();
}
