// Venue file: what a hand-written file may hold, what is refused and why, the password privacy
// rule, and a round trip through the writer.
#include "testfiles.h"
#include "venuefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using fx4::Venue;
using fx4::VenueRoom;

// Parses a hand-written venue of three rooms and checks what the parser makes of it: a room
// without a port is addressed with 4001, a bracketed IPv6 host with stray whitespace is stored
// bare, a non-ASCII room name survives, and looking a room up by name ignores case.
TEST(VenueFile, ReadsWhatAPersonWrites)
{
    // A raw string, so the backslash-n inside the second host's brackets reaches the JSON parser,
    // which decodes it to a real newline that must then be trimmed away together with the
    // brackets.
    const QByteArray text = R"({
      "venue": "Golden Voice",
      "rooms": [
        { "name": "Room 1", "host": "192.168.1.21" },
        { "name": "VIP 2", "host": "[ fe80::1\n]", "port": 4002, "password": "ab12" },
        { "name": "包廂 3", "host": "converter-3.local", "port": 4001 }
      ]
    })";
    Venue v;
    // The file name passed in is what every error message starts with, as the refusal test checks
    // with its "v.json: " prefix.
    const fx4::VenueResult r = fx4::ParseVenue(text, QStringLiteral("venue.json"), &v);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(v.name, QStringLiteral("Golden Voice"));
    ASSERT_EQ(v.rooms.size(), 3);
    // Room 0 gave no port, so Address() appends the default 4001 to the host.
    EXPECT_EQ(v.rooms[0].Address(), QStringLiteral("192.168.1.21:4001"));
    EXPECT_EQ(v.rooms[1].host, QStringLiteral("fe80::1")) << "brackets and the space inside them are dropped";
    // Address() puts the brackets back around an IPv6 host so that the port after the last colon
    // stays separable from the address.
    EXPECT_EQ(v.rooms[1].Address(), QStringLiteral("[fe80::1]:4002"));
    EXPECT_EQ(v.rooms[1].password, QStringLiteral("ab12"));
    EXPECT_EQ(v.rooms[2].name, QStringLiteral("包廂 3"));
    // One room having a password is enough; this is the condition ReadVenueFile uses to refuse
    // files that others may read.
    EXPECT_TRUE(v.HasPasswords());
    // "vip 2" finds the room written "VIP 2" at index 1, so names are compared without regard to
    // case.
    EXPECT_EQ(v.IndexOf(QStringLiteral("vip 2")), 1);
}

// Each case pairs a broken file with a fragment of the expected message, a reason and a room
// issue: unparsable or wrongly shaped JSON, including a misspelt field name, is NotVenueFile with
// no issue, while a well-formed room with an unusable value is BadRoom with its specific issue.
TEST(VenueFile, RefusesWhatCannotBeUsedNamingRoomAndField)
{
    const struct {
        const char *json;
        const char *expected;  // a part of the message
        fx4::VenueReason reason;
        fx4::RoomIssue issue;
    } cases[] = {
        {"{", "line 1", fx4::VenueReason::NotVenueFile, fx4::RoomIssue::None},
        {"[]", "no JSON object", fx4::VenueReason::NotVenueFile, fx4::RoomIssue::None},
        {R"({"room": []})", "unknown field \"room\"", fx4::VenueReason::NotVenueFile, fx4::RoomIssue::None},
        {R"({"rooms": {}})", "list of rooms", fx4::VenueReason::NotVenueFile, fx4::RoomIssue::None},
        {R"({"rooms": [{"name": "A", "host": "h", "pasword": "1234"}]})", "room \"A\": unknown field \"pasword\"", fx4::VenueReason::NotVenueFile, fx4::RoomIssue::None},
        {R"({"rooms": [{"name": "A"}]})", "must be texts", fx4::VenueReason::NotVenueFile, fx4::RoomIssue::None},
        {R"({"rooms": [{"name": "", "host": "h"}]})", "needs a name", fx4::VenueReason::BadRoom, fx4::RoomIssue::NoName},
        {R"({"rooms": [{"name": "a/b", "host": "h"}]})", "none of /", fx4::VenueReason::BadRoom, fx4::RoomIssue::NameCharacters},
        {R"({"rooms": [{"name": "..", "host": "h"}]})", "begin with a dot", fx4::VenueReason::BadRoom, fx4::RoomIssue::NameDot},
        {R"({"rooms": [{"name": "A", "host": "http://h:4001"}]})", "not a host address", fx4::VenueReason::BadRoom, fx4::RoomIssue::BadHost},
        {R"({"rooms": [{"name": "A", "host": "h:1:2"}]})", "not a host address", fx4::VenueReason::BadRoom, fx4::RoomIssue::BadHost},
        {R"({"rooms": [{"name": "A", "host": "h:4002"}]})", "give the port in \"port\"", fx4::VenueReason::BadRoom, fx4::RoomIssue::HostWithPort},
        {R"({"rooms": [{"name": "A", "host": "h", "port": 0}]})", "from 1 to 65535", fx4::VenueReason::BadRoom, fx4::RoomIssue::BadPort},
        {R"({"rooms": [{"name": "A", "host": "h", "port": 70000}]})", "from 1 to 65535", fx4::VenueReason::BadRoom, fx4::RoomIssue::BadPort},
        {R"({"rooms": [{"name": "A", "host": "h", "port": "4001"}]})", "from 1 to 65535", fx4::VenueReason::BadRoom, fx4::RoomIssue::BadPort},
        {R"({"rooms": [{"name": "A", "host": "h", "port": 40.5}]})", "from 1 to 65535", fx4::VenueReason::BadRoom, fx4::RoomIssue::BadPort},
        {R"({"rooms": [{"name": "A", "host": "h", "port": 1e300}]})", "from 1 to 65535", fx4::VenueReason::BadRoom, fx4::RoomIssue::BadPort},
        {R"({"rooms": [{"name": "A", "host": "h", "password": "12345"}]})", "four printable", fx4::VenueReason::BadRoom, fx4::RoomIssue::BadPassword},
        {R"({"rooms": [{"name": "A", "host": "h", "password": "12é4"}]})", "four printable", fx4::VenueReason::BadRoom, fx4::RoomIssue::BadPassword},
        {R"({"rooms": [{"name": "A", "host": "h"}, {"name": "a", "host": "g"}]})", "same name", fx4::VenueReason::BadRoom, fx4::RoomIssue::SameName},
        {R"({"rooms": [{"name": "A", "host": "h"}, {"name": "B", "host": "h", "port": 4001}]})", "same unit (h:4001)", fx4::VenueReason::BadRoom, fx4::RoomIssue::SameUnit},
    };
    for (const auto &c : cases) {
        Venue v;
        // A marker name set before parsing: a refused file must leave the output venue exactly as
        // it was, not partly filled.
        v.name = QStringLiteral("untouched");
        const fx4::VenueResult r = fx4::ParseVenue(QByteArray(c.json), QStringLiteral("v.json"), &v);
        EXPECT_FALSE(r.ok) << c.json;
        // Every message begins with the file name and a colon, so the user can tell which file was
        // refused.
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("v.json: "))) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.expected))) << c.json << " -> " << r.message.toStdString();
        EXPECT_EQ(r.reason, c.reason) << c.json;
        EXPECT_EQ(r.issue, c.issue) << c.json;
        // The room index is set exactly when the JSON names a room; this holds for the table
        // because every room-level case has a "name" field and no file-level case has one.
        EXPECT_EQ(r.room >= 0, QByteArray(c.json).contains("\"name\"")) << c.json << ": the room concerned is named";
        EXPECT_EQ(v.name, QStringLiteral("untouched")) << "a refused file leaves the venue as it was";
    }
}

TEST(VenueFile, PasswordsInAFileOthersMayReadAreRefusedWithTheFix)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("venue.json"));
    WriteBytes(path, R"({"rooms": [{"name": "A", "host": "h", "password": "1234"}]})");
    // QFile::encodeName gives the path in the local 8-bit encoding that the POSIX chmod and stat
    // calls take.
    const QByteArray local = QFile::encodeName(path);

    // Each of these modes grants group or others at least one read or write bit, for example 0602
    // only lets others write; all must be refused while a room has a password.
    for (const mode_t mode : {0644, 0640, 0604, 0660, 0602}) {
        ASSERT_EQ(::chmod(local.constData(), mode), 0);
        Venue v;
        const fx4::VenueResult r = fx4::ReadVenueFile(path, &v);
        EXPECT_FALSE(r.ok) << std::oct << mode;
        EXPECT_TRUE(r.tooOpen);
        EXPECT_EQ(r.reason, fx4::VenueReason::TooOpen);
        // The message carries the exact chmod command with the full path, so the user can copy it
        // as given.
        EXPECT_TRUE(r.message.contains(QStringLiteral("chmod 600 ") + path)) << r.message.toStdString();
    }
    // 0600 clears every group and other bit, after which the same file with the same password is
    // accepted.
    ASSERT_EQ(::chmod(local.constData(), 0600), 0);
    Venue v;
    EXPECT_TRUE(fx4::ReadVenueFile(path, &v).ok);

    // Without a password the file may be shared.
    WriteBytes(path, R"({"rooms": [{"name": "A", "host": "h"}]})");
    // The very mode refused above is accepted here, because the rule applies only when some room
    // has a password.
    ASSERT_EQ(::chmod(local.constData(), 0644), 0);
    EXPECT_TRUE(fx4::ReadVenueFile(path, &v).ok);
}

TEST(VenueFile, WrittenFileReadsBackAndKeepsPasswordsPrivate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("venue.json"));
    Venue v;
    v.name = QStringLiteral("Golden Voice");
    // Room 1 has port 0, the unset default, and no password; Room 2 is the IPv6 loopback with an
    // explicit port and a password.
    v.rooms = {VenueRoom{QStringLiteral("Room 1"), QStringLiteral("10.0.0.1"), 0, {}},
               VenueRoom{QStringLiteral("Room 2"), QStringLiteral("::1"), 4002, QStringLiteral("WXYZ")}};
    // It replaces a file that everybody could read.
    WriteBytes(path, "{}");
    // The old file is readable by everybody: the writer must leave the new file with owner-only
    // access instead of keeping the old mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_TRUE(fx4::WriteVenueFile(path, v).ok);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Masking with 077 keeps only the group and other permission bits; zero means only the owner
    // has any access.
    EXPECT_EQ(st.st_mode & 077, 0u) << "a venue with passwords is written for its owner only";

    Venue back;
    const fx4::VenueResult r = fx4::ReadVenueFile(path, &back);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(back.name, v.name);
    ASSERT_EQ(back.rooms.size(), 2);
    // Port 0 comes back as 0, so the default is not turned into an explicit number on the way
    // through the file.
    EXPECT_EQ(back.rooms[0].port, 0) << "the default port stays implicit";
    EXPECT_EQ(back.rooms[1].Address(), QStringLiteral("[::1]:4002"));
    EXPECT_EQ(back.rooms[1].password, QStringLiteral("WXYZ"));

    // A venue the reader would refuse is not written, and the file on disk stays.
    Venue bad = v;
    // "ROOM 1" equals "Room 1" under the case-insensitive comparison, the same-name refusal in the
    // parser table, so the writer applies the reader's rules before writing.
    bad.rooms[1].name = QStringLiteral("ROOM 1");
    EXPECT_FALSE(fx4::WriteVenueFile(path, bad).ok);
    // The earlier venue still reads back with its two rooms, so a refused write does not touch the
    // file on disk.
    EXPECT_TRUE(fx4::ReadVenueFile(path, &back).ok);
    EXPECT_EQ(back.rooms.size(), 2);
}

TEST(VenueFile, PickRoomsByNameInVenueOrder)
{
    Venue v;
    for (const char *n : {"A", "B", "C"})
        v.rooms.append(VenueRoom{QString::fromLatin1(n), QStringLiteral("h") + QString::fromLatin1(n), 0, {}});
    QVector<VenueRoom> picked;
    // An empty list of names picks every room.
    ASSERT_TRUE(fx4::PickRooms(v, {}, &picked).ok);
    EXPECT_EQ(picked.size(), 3);
    // Names match without regard to case, and the picked rooms come back in venue order, A before
    // C, not in the order they were asked for.
    ASSERT_TRUE(fx4::PickRooms(v, {QStringLiteral("c"), QStringLiteral("A")}, &picked).ok);
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[0].name, QStringLiteral("A"));
    EXPECT_EQ(picked[1].name, QStringLiteral("C"));
    const fx4::VenueResult r = fx4::PickRooms(v, {QStringLiteral("D")}, &picked);
    EXPECT_FALSE(r.ok);
    // An unknown name fails, and the message lists every room name in venue order so the user can
    // see the valid choices.
    EXPECT_TRUE(r.message.contains(QStringLiteral("its rooms: A, B, C"))) << r.message.toStdString();
}

}  // namespace
