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

// Why a room cannot be used, for callers that say it in their own words.
enum class RoomIssue {
    None,
    NoName,          // empty, or only spaces
    NameSpaces,      // begins or ends with a space
    NameTooLong,     // more than kMaxRoomName characters
    NameDot,         // begins with a dot
    NameControl,     // holds control characters
    NameCharacters,  // holds a character a file name cannot: / \ : * ? " < > |
    NoHost,
    BadHost,         // not an IPv4 or IPv6 address or a host name
    HostWithPort,    // the host carries a port (the port has its own field)
    BadPort,         // not a number from 1 to 65535
    BadPassword,     // not four printable characters
    SameName,        // another room has the same name (letter case aside)
    SameUnit,        // another room lists the same host and port
};

// Why a venue file could not be read or written, for callers that say it in their own words.
enum class VenueReason {
    None,
    CannotOpen,    // missing, or no permission to read it
    CannotRead,
    IsFolder,
    TooLarge,
    NotVenueFile,  // not JSON, not a venue's shape, an unknown field or a field of the wrong kind
    BadRoom,       // a room that cannot be used: VenueResult::room and ::issue say which and why
    TooOpen,       // holds passwords and group or others may read or write it
    CannotWrite,
    NoSuchRoom,    // a room picked by a name the venue does not have
};

inline constexpr int kMaxRoomName = 64;

// What is wrong with a venue file or a room: empty when nothing is.
struct VenueResult {
    bool ok = true;
    QString message;  // in English; names the file and, where it helps, the room and the field
    // The file holds passwords and others may read it: the caller says how to fix it.
    bool tooOpen = false;
    VenueReason reason = VenueReason::None;
    int room = -1;                     // the room concerned (0-based), -1 when none is
    RoomIssue issue = RoomIssue::None;  // for BadRoom

    static VenueResult Ok() { return {}; }
    static VenueResult Fail(VenueReason reason, const QString &message)
    {
        VenueResult r;
        r.ok = false;
        r.reason = reason;
        r.message = message;
        r.tooOpen = reason == VenueReason::TooOpen;
        return r;
    }
};

// The first room of a venue that cannot be used and why (room -1 when every room can).
struct VenueFault {
    int room = -1;
    RoomIssue issue = RoomIssue::None;
};

RoomIssue RoomNameIssue(const QString &name);
RoomIssue RoomIssueOf(const VenueRoom &room);
VenueFault FindVenueFault(const Venue &venue);
// The English sentence for an issue of this room ("" for None).
QString RoomIssueText(RoomIssue issue, const VenueRoom &room);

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
