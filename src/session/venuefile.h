// The venue file: the rooms of one venue, each with the network address of its unit and, where
// its panel is locked, the password. A small JSON file a person writes by hand; fx4ctl and the
// editor read and write the same format.
//
//   {
//     "venue": "Golden Voice",
//     "rooms": [
//       { "name": "Room 1", "host": "192.168.1.21" },
//       { "name": "VIP 2",  "host": "192.168.1.22", "port": 4002, "password": "1234" }
//     ]
//   }
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace fx4 {

struct VenueRoom {
    QString name;      // unique in the venue (letter case aside); names the room's files (NAME.unt)
    QString host;      // IPv4 or IPv6 address, or a host name
    quint16 port = 0;  // TCP port; 0 stands for the default port of serial-to-Ethernet converters
    QString password;  // four printable characters, or empty when the panel is not locked

    // The port a connection uses: the room's own, else the default.
    quint16 EffectivePort() const;
    // "host:port" (IPv6 in brackets), as the address is shown and as --host takes it.
    QString Address() const;
};

struct Venue {
    QString name;  // may be empty
    QVector<VenueRoom> rooms;

    bool HasPasswords() const;
    // The room of this name (letter case aside), or -1.
    int IndexOf(const QString &roomName) const;
};

// What is wrong with a venue file or a room: empty when nothing is.
struct VenueResult {
    bool ok = true;
    QString message;  // names the file and, where it helps, the room and the field
    // The file holds passwords and others may read it: the caller says how to fix it.
    bool tooOpen = false;

    static VenueResult Ok() { return {}; }
    static VenueResult Fail(const QString &message)
    {
        VenueResult r;
        r.ok = false;
        r.message = message;
        return r;
    }
};

// Why a room name cannot be used ("" when it can): empty, too long, characters a file name
// cannot hold, control characters.
QString RoomNameProblem(const QString &name);
// Checks one room on its own: name, host (no URL, no port inside it: the port has its own
// field), port, password. Empty when the room can be used.
QString RoomProblem(const VenueRoom &room);
// Checks the whole venue: every room, names unique (letter case aside), no unit listed twice.
QString VenueProblem(const Venue &venue);

// Parses the JSON text of a venue file; where names the file in messages. Unknown fields are
// refused (a misspelt "pasword" would otherwise be dropped without a word).
VenueResult ParseVenue(const QByteArray &json, const QString &where, Venue *venue);
// Reads a venue file. A file that holds passwords and that group or others may read or write is
// refused (tooOpen), as ssh refuses such a key: its message says to run chmod 600.
VenueResult ReadVenueFile(const QString &path, Venue *venue);
// The JSON text of a venue, as WriteVenueFile writes it.
QByteArray VenueJson(const Venue &venue);
// Writes a venue file atomically; a venue with passwords is written readable by its owner only.
// A venue that VenueProblem refuses is not written.
VenueResult WriteVenueFile(const QString &path, const Venue &venue);

// The rooms picked by name (all of them when names is empty), in the venue's order; a name
// that is no room of the venue fails with a message listing the rooms.
VenueResult PickRooms(const Venue &venue, const QStringList &names, QVector<VenueRoom> *picked);

}  // namespace fx4
