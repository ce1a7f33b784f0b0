// NetworkController: units reached over TCP: the Network Setup item and window, the target the
// Connect button uses, picks of discovered units and of the venue's rooms, the room's password
// for the unlock prompt, and the scan window's connection texts.
#pragma once

#include "venuefile.h"

#include <QObject>
#include <QString>

#include <optional>

class LUnitSession;
class TfmMain;
struct LSecondaryWindows;

class NetworkController : public QObject {
    Q_OBJECT
public:
    NetworkController(TfmMain &main, LUnitSession &session);

    void AttachWindows(const LSecondaryWindows &windows);

    // The unit the Connect button reaches over TCP (--host, the Network Setup window); an
    // empty host scans the serial ports again.
    void SetTarget(const QString &host, quint16 port);
    // Tools > Network Setup: address, port and the discovery list.
    void ShowSetup();

    // Opens a venue file in Network Setup (also the one remembered from the last run).
    bool OpenVenue(const QString &path);
    // The room of the open venue the editor is connected to (or connecting to) now.
    std::optional<fx4::VenueRoom> CurrentRoom() const;
    // The password the venue file has for the room being connected to, once per connection:
    // empty when there is none or it has been given already (the unlock window then asks).
    QString TakeRoomPassword();

private:
    TfmMain &m_main;
    LUnitSession &m_session;
    const LSecondaryWindows *m_windows = nullptr;
    bool m_passwordGiven = false;  // the room's password went out in this connection
};
