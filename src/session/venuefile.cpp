// Venue file: parsing, checks, the privacy rule for passwords, writing.
#include "venuefile.h"

#include "lnet.h"
#include "lpanellock.h"
#include "presetfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace fx4 {

namespace {

// Turns venue JSON into a Venue and back, checking every room before it is accepted or written.
// ParseVenue checks the document's shape and field kinds and copies the rooms one by one. It then
// runs FindVenueFault, which applies RoomIssueOf to each room and adds the rules that span rooms;
// RoomIssueText turns the first fault into an English sentence. ReadVenueFile wraps ParseVenue in
// folder, size and, on Unix, permission checks. WriteVenueFile refuses a faulty venue, then writes
// VenueJson owner-only when it holds passwords.
constexpr qint64 kMaxVenueFile = 4 * 1024 * 1024;  // some thousand rooms; anything larger is not a venue file

const QString kVenue = QStringLiteral("venue");
const QString kRooms = QStringLiteral("rooms");
const QString kName = QStringLiteral("name");
const QString kHost = QStringLiteral("host");
const QString kPort = QStringLiteral("port");
const QString kPassword = QStringLiteral("password");

// Line and column of a byte offset, for a parse error a person can find.
QString Position(const QByteArray &text, int offset)
{
    int line = 1, column = 1;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// Rooms are numbered from 1 for people: index 0 with an empty name gives room 1, and a named room
// is shown as room "NAME" in quotes.
QString RoomLabel(int index, const QString &name)
{
    return name.isEmpty() ? QStringLiteral("room %1").arg(index + 1) : QStringLiteral("room \"%1\"").arg(name);
}

}  // namespace

quint16 VenueRoom::EffectivePort() const
{
    return port != 0 ? port : net::kDefaultPort;
}

QString VenueRoom::Address() const
{
    return net::HostPortText(host, EffectivePort());
}

bool Venue::HasPasswords() const
{
    return std::any_of(rooms.begin(), rooms.end(), [](const VenueRoom &r) { return !r.password.isEmpty(); });
}

// Only the searched name is trimmed; stored names are compared as they stand, which suits the rule
// that a valid room name has no outer spaces. The first match wins.
int Venue::IndexOf(const QString &roomName) const
{
    for (int i = 0; i < rooms.size(); ++i) {
        if (rooms[i].name.compare(roomName.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The checks run in a fixed order and the first failure is returned. A name of only spaces reports
// NoName, not NameSpaces, and " x" reports NameSpaces before any character check. The length is
// QString::size, counted in UTF-16 code units.
RoomIssue RoomNameIssue(const QString &name)
{
    if (name.trimmed().isEmpty())
        return RoomIssue::NoName;
    if (name != name.trimmed())
        return RoomIssue::NameSpaces;
    if (name.size() > kMaxRoomName)
        return RoomIssue::NameTooLong;
    if (name.startsWith(QLatin1Char('.')))
        return RoomIssue::NameDot;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return RoomIssue::NameControl;
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            return RoomIssue::NameCharacters;
    }
    return RoomIssue::None;
}

RoomIssue RoomIssueOf(const VenueRoom &room)
{
    if (const RoomIssue i = RoomNameIssue(room.name); i != RoomIssue::None)
        return i;
    QString host;
    quint16 port = 0;
    if (room.host.trimmed().isEmpty())
        return RoomIssue::NoHost;
    if (!net::ParseHostPort(room.host, &host, &port))
        return RoomIssue::BadHost;
    // A port written into the host is caught by comparison: the room is refused when the host
    // ParseHostPort returns differs from the trimmed text with any outer brackets removed.
    QString bare = room.host.trimmed();
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    if (host != bare)
        return RoomIssue::HostWithPort;
    // An empty password stands for an unlocked panel and passes; a non-empty one must give bytes
    // from PasswordBytes.
    if (!room.password.isEmpty() && PasswordBytes(room.password).isEmpty())
        return RoomIssue::BadPassword;
    return RoomIssue::None;
}

// Reports only the first fault in room order. A room's own issue comes before any duplicate check,
// and a duplicate is blamed on the later room. Names compare case-folded. Addresses compare as the
// case-folded host:port from Address(), which uses EffectivePort, so port 0 and the default port
// written out count as the same unit.
VenueFault FindVenueFault(const Venue &venue)
{
    QSet<QString> names;
    QSet<QString> addresses;
    for (int i = 0; i < venue.rooms.size(); ++i) {
        const VenueRoom &r = venue.rooms[i];
        if (const RoomIssue issue = RoomIssueOf(r); issue != RoomIssue::None)
            return {i, issue};
        const QString key = r.name.toCaseFolded();
        if (names.contains(key))
            return {i, RoomIssue::SameName};
        names.insert(key);
        const QString address = r.Address().toCaseFolded();
        if (addresses.contains(address))
            return {i, RoomIssue::SameUnit};
        addresses.insert(address);
    }
    return {};
}

QString RoomIssueText(RoomIssue issue, const VenueRoom &room)
{
    switch (issue) {
    case RoomIssue::None: return {};
    case RoomIssue::NoName: return QStringLiteral("a room needs a name");
    case RoomIssue::NameSpaces: return QStringLiteral("a room name does not begin or end with a space");
    case RoomIssue::NameTooLong: return QStringLiteral("a room name has at most %1 characters").arg(kMaxRoomName);
    case RoomIssue::NameDot: return QStringLiteral("a room name does not begin with a dot");
    case RoomIssue::NameControl: return QStringLiteral("a room name holds no control characters");
    case RoomIssue::NameCharacters:
        return QStringLiteral("a room name names the room's files, so it holds none of / \\ : * ? \" < > |");
    case RoomIssue::NoHost: return QStringLiteral("the room has no host");
    case RoomIssue::BadHost:
        return QStringLiteral("\"%1\" is not a host address (an IPv4 or IPv6 address or a host name)").arg(room.host);
    case RoomIssue::HostWithPort:
        return QStringLiteral("the host \"%1\" carries a port: give the port in \"port\"").arg(room.host);
    case RoomIssue::BadPort: return QStringLiteral("\"port\" must be a number from 1 to 65535");
    case RoomIssue::BadPassword:
        return QStringLiteral("a panel password is four printable characters (letters, digits, signs)");
    case RoomIssue::SameName: return QStringLiteral("another room has the same name");
    case RoomIssue::SameUnit: return QStringLiteral("another room lists the same unit (%1)").arg(room.Address());
    }
    // Reached only for a value outside the enum, which the switch does not list.
    return {};
}

QString RoomNameProblem(const QString &name)
{
    // The name goes into an otherwise empty room only because RoomIssueText takes a room; the name
    // sentences never read the host.
    VenueRoom room;
    room.name = name;
    return RoomIssueText(RoomNameIssue(name), room);
}

QString RoomProblem(const VenueRoom &room)
{
    return RoomIssueText(RoomIssueOf(room), room);
}

QString VenueProblem(const Venue &venue)
{
    const VenueFault f = FindVenueFault(venue);
    if (f.room < 0)
        return {};
    const VenueRoom &r = venue.rooms[f.room];
    return QStringLiteral("%1: %2").arg(RoomLabel(f.room, r.name), RoomIssueText(f.issue, r));
}

namespace {
VenueResult RoomFailure(const QString &where, const Venue &venue, VenueFault fault)
{
    // Precondition: fault.room indexes venue.rooms. The message joins file, room label and
    // sentence, for example v.json: room "VIP 2": another room has the same name.
    const VenueRoom &r = venue.rooms[fault.room];
    VenueResult result = VenueResult::Fail(
        VenueReason::BadRoom,
        QStringLiteral("%1: %2: %3").arg(where, RoomLabel(fault.room, r.name), RoomIssueText(fault.issue, r)));
    result.room = fault.room;
    result.issue = fault.issue;
    return result;
}
}  // namespace

VenueResult ParseVenue(const QByteArray &json, const QString &where, Venue *venue)
{
    // fail marks the result NotVenueFile and may record the room concerned. Room faults found by
    // checks go through RoomFailure instead and become BadRoom with an issue.
    const auto fail = [&where](const QString &what, int room = -1) {
        VenueResult r = VenueResult::Fail(VenueReason::NotVenueFile, QStringLiteral("%1: %2").arg(where, what));
        r.room = room;
        return r;
    };
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not a venue file: %1 at %2").arg(error.errorString(), Position(json, error.offset)));
    if (!doc.isObject())
        return fail(QStringLiteral("not a venue file: it holds no JSON object with \"rooms\""));
    const QJsonObject root = doc.object();
    // Unknown top-level keys are refused before any room is read.
    for (const QString &key : root.keys()) {
        if (key != kVenue && key != kRooms)
            return fail(QStringLiteral("unknown field \"%1\" (a venue has \"venue\" and \"rooms\")").arg(key));
    }
    if (!root.value(kRooms).isArray())
        return fail(QStringLiteral("not a venue file: \"rooms\" must be a list of rooms"));
    if (root.contains(kVenue) && !root.value(kVenue).isString())
        return fail(QStringLiteral("\"venue\" must be a text"));

    Venue v;
    // A missing "venue" reads as an empty name.
    v.name = root.value(kVenue).toString().trimmed();
    const QJsonArray rooms = root.value(kRooms).toArray();
    for (int i = 0; i < rooms.size(); ++i) {
        if (!rooms[i].isObject())
            return fail(QStringLiteral("room %1 is not an object with \"name\" and \"host\"").arg(i + 1), i);
        const QJsonObject o = rooms[i].toObject();
        // The label is made before the name's kind is checked, so a name that is not text gives an
        // empty label and the room is named by its number.
        const QString label = RoomLabel(i, o.value(kName).toString());
        for (const QString &key : o.keys()) {
            if (key != kName && key != kHost && key != kPort && key != kPassword)
                return fail(QStringLiteral("%1: unknown field \"%2\" (a room has \"name\", \"host\", \"port\" and "
                                           "\"password\")")
                                .arg(label, key),
                            i);
        }
        VenueRoom r;
        if (!o.value(kName).isString() || !o.value(kHost).isString())
            return fail(QStringLiteral("%1: \"name\" and \"host\" must be texts").arg(label), i);
        // The name is kept untrimmed so RoomNameIssue can still report NameSpaces; the host is
        // trimmed.
        r.name = o.value(kName).toString();
        r.host = o.value(kHost).toString().trimmed();
        // An IPv6 address may be written in brackets; it is kept without them (and without any
        // space inside them, as the address is read, so it writes back the same).
        if (r.host.startsWith(QLatin1Char('[')) && r.host.endsWith(QLatin1Char(']')))
            r.host = r.host.mid(1, r.host.size() - 2).trimmed();
        if (o.contains(kPort)) {
            const QJsonValue p = o.value(kPort);
            // The isDouble test rejects strings, booleans and the like before the -1 default
            // matters. The range test rejects 0 and 65536, and the floor test rejects 4002.5, so
            // 4002 is stored as it is.
            const double d = p.toDouble(-1);
            if (!p.isDouble() || !(d >= 1 && d <= 65535) || d != std::floor(d)) {
                // The partly read room is appended only so RoomFailure can label it by its index.
                v.rooms.append(r);
                return RoomFailure(where, v, {i, RoomIssue::BadPort});
            }
            r.port = quint16(d);
        }
        if (o.contains(kPassword)) {
            if (!o.value(kPassword).isString())
                return fail(QStringLiteral("%1: \"password\" must be a text of four characters").arg(label), i);
            r.password = o.value(kPassword).toString();
        }
        v.rooms.append(r);
    }
    // The rules across rooms run once every room is read. *venue is assigned only on success, so
    // on any failure the caller's venue is left as it was.
    if (const VenueFault f = FindVenueFault(v); f.room >= 0)
        return RoomFailure(where, v, f);
    *venue = std::move(v);
    return VenueResult::Ok();
}

VenueResult ReadVenueFile(const QString &path, Venue *venue)
{
    QFile file(path);
    if (QFileInfo(path).isDir())
        return VenueResult::Fail(VenueReason::IsFolder, QStringLiteral("%1: is a folder, not a venue file").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return VenueResult::Fail(VenueReason::CannotOpen, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    // Reading one byte past the limit is enough to tell an oversized file without loading all of
    // it.
    const QByteArray text = file.read(kMaxVenueFile + 1);
    if (file.error() != QFileDevice::NoError)
        return VenueResult::Fail(VenueReason::CannotRead, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    if (text.size() > kMaxVenueFile)
        return VenueResult::Fail(VenueReason::TooLarge, QStringLiteral("%1: too large for a venue file").arg(path));
    Venue v;
    VenueResult r = ParseVenue(text, path, &v);
    if (!r.ok)
        return r;
#ifdef Q_OS_UNIX
    struct stat st {};
    // Only a file holding passwords is checked, through the handle just read. Any group or other
    // permission bit fails it, and the mode is printed in octal to four digits, for example 0644.
    // If fstat fails, the check is skipped.
    if (v.HasPasswords() && ::fstat(file.handle(), &st) == 0 && (st.st_mode & 077) != 0) {
        r = VenueResult::Fail(VenueReason::TooOpen, QStringLiteral("%1 holds panel passwords and other users may read it (permissions "
                                             "%2); make it private with: chmod 600 %1")
                                  .arg(path)
                                  .arg(st.st_mode & 0777, 4, 8, QLatin1Char('0')));
        return r;
    }
#endif
    *venue = std::move(v);
    return VenueResult::Ok();
}

QByteArray VenueJson(const Venue &venue)
{
    QJsonArray rooms;
    for (const VenueRoom &r : venue.rooms) {
        QJsonObject o;
        o.insert(kName, r.name);
        o.insert(kHost, r.host);
        if (r.port != 0)
            o.insert(kPort, int(r.port));
        if (!r.password.isEmpty())
            o.insert(kPassword, r.password);
        rooms.append(o);
    }
    QJsonObject root;
    if (!venue.name.isEmpty())
        root.insert(kVenue, venue.name);
    root.insert(kRooms, rooms);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

VenueResult WriteVenueFile(const QString &path, const Venue &venue)
{
    // The same room checks as on reading run first, so a venue they refuse is not written.
    if (const VenueFault f = FindVenueFault(venue); f.room >= 0)
        return RoomFailure(path, venue, f);
    // Without passwords the file is owner read-write and group and others read; with passwords it
    // is owner read-write only, which ReadVenueFile's permission check accepts.
    const QFileDevice::Permissions mode = venue.HasPasswords()
                                              ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const LFileResult r = WriteFileAtomically(path, VenueJson(venue), mode);
    return r.ok ? VenueResult::Ok() : VenueResult::Fail(VenueReason::CannotWrite, r.message);
}

VenueResult PickRooms(const Venue &venue, const QStringList &names, QVector<VenueRoom> *picked)
{
    picked->clear();
    if (names.isEmpty()) {
        *picked = venue.rooms;
        return VenueResult::Ok();
    }
    // Picks are marked per room rather than appended, so the result follows the venue's order and
    // a name given twice picks its room once. Example: names "vip 2" then "Room 1" yield Room 1
    // then VIP 2.
    QVector<bool> chosen(venue.rooms.size(), false);
    for (const QString &n : names) {
        const int i = venue.IndexOf(n);
        // One unknown name fails the whole pick, and picked stays empty because nothing has been
        // appended yet.
        if (i < 0) {
            QStringList all;
            for (const VenueRoom &r : venue.rooms)
                all << r.name;
            return VenueResult::Fail(VenueReason::NoSuchRoom, QStringLiteral("the venue has no room \"%1\" (its rooms: %2)")
                                         .arg(n, all.isEmpty() ? QStringLiteral("none") : all.join(QStringLiteral(", "))));
        }
        chosen[i] = true;
    }
    for (int i = 0; i < venue.rooms.size(); ++i) {
        if (chosen[i])
            picked->append(venue.rooms[i]);
    }
    return VenueResult::Ok();
}

}  // namespace fx4
