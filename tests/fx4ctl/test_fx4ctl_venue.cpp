// fx4ctl on a venue of simulated units (one fx4-sim serving several rooms over loopback TCP):
// every room at once from a venue file, with a silent room, a locked one (its password from the
// file), one that is not an FX4; the table, the files and the exit code; Ctrl-C in the middle;
// the check against a reference backup; a restore and a push into every room with --verify.
#include "ctlrunner.h"
#include "fulldisk.h"
#include "simfixture.h"
#include "simvenue.h"
#include "testfiles.h"

#include "presetfiles.h"
#include "venuefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QByteArray kRelease = QByteArray::fromHex("100200FF01111003EE");

uint8_t CodeOf(const QByteArray &frame)
{
    return frame.size() > 5 ? uint8_t(frame.at(5)) : 0;
}

int Count(const SimVenue &venue, int unit, uint8_t code)
{
    int n = 0;
    for (const QByteArray &f : venue.Frames(unit, '<'))
        n += CodeOf(f) == code ? 1 : 0;
    return n;
}

// The unit's last frame is the release (given a moment to reach the simulator's log).
bool EndsWithRelease(const SimVenue &venue, int unit)
{
    return WaitFor([&] {
        const QList<QByteArray> in = venue.Frames(unit, '<');
        return !in.isEmpty() && in.last() == kRelease;
    }, 2000);
}

// A venue file naming unit k of the simulator after names[k-1], with the passwords given.
QString WriteVenue(const SimVenue &venue, const QTemporaryDir &dir, const QStringList &names,
                   const QMap<int, QString> &passwords = {})
{
    fx4::Venue v;
    v.name = QStringLiteral("Golden Voice");
    for (int k = 1; k <= venue.Units(); ++k) {
        fx4::VenueRoom r;
        r.name = names.at(k - 1);
        r.host = venue.Host(k);
        r.port = venue.Port(k);
        r.password = passwords.value(k);
        v.rooms.append(r);
    }
    const QString path = dir.filePath(QStringLiteral("venue.json"));
    const fx4::VenueResult written = fx4::WriteVenueFile(path, v);
    EXPECT_TRUE(written.ok) << written.message.toStdString();
    return path;
}

// The table's lines without its header; fails when the header is not the venue table's.
QList<QByteArray> Rows(const CtlRun &r)
{
    QList<QByteArray> lines = r.out.split('\n');
    EXPECT_TRUE(!lines.isEmpty() && lines.first().startsWith("ROOM ")) << Text(r);
    QList<QByteArray> rows;
    for (qsizetype i = 1; i < lines.size() && !lines[i].isEmpty(); ++i)
        rows << lines[i];
    return rows;
}

QJsonObject UnitJson(const CtlRun &r, int i)
{
    return QJsonDocument::fromJson(r.out).object().value("units").toArray().at(i).toObject();
}

// Room 1 answers, room 2 never does, VIP 3 is locked (its password in the venue file), 包廂 4
// is another kind of device: each room gets its row, the good ones their file named after the
// room, every unit its release, and the exit code is the worst.
TEST(Fx4ctlVenue, BackupOfEveryRoomWithASilentALockedAndAForeignOne)
{
    SimVenue venue(4, {"--unit", "2", "--mute-after", "0", "--unit", "3", "--locked", "7593", "--unit", "4",
                       "--identity", "2CH MIXER"});
    ASSERT_TRUE(venue.Ok());
    QTemporaryDir dir;
    const QStringList names{"Room 1", "Room 2", "VIP 3", QStringLiteral("包廂 4")};
    const QString file = WriteVenue(venue, dir, names, {{3, "7593"}});
    const QString out = dir.filePath("nightly");

    const CtlRun r = Ctl({"unit", "backup", "--venue", file, out});
    EXPECT_EQ(r.code, 4) << "the worst of 0, 3, 0 and 4\n" << Text(r);
    const QList<QByteArray> rows = Rows(r);
    ASSERT_EQ(rows.size(), 4) << Text(r);
    const struct {
        const char *result;
        int exit;
        const char *detail;
    } want[] = {
        {"ok", 0, "3 preset(s) saved to"},
        {"failed", 3, "no unit answered"},
        {"ok", 0, "3 preset(s) saved to"},
        {"refused", 4, "reports \"2CH MIXER\""},
    };
    for (int k = 1; k <= 4; ++k) {
        const QString row = QString::fromUtf8(rows[k - 1]);
        SCOPED_TRACE(row.toStdString());
        EXPECT_TRUE(row.startsWith(names[k - 1] + ' '));
        EXPECT_TRUE(row.contains(venue.Line(k)));
        EXPECT_TRUE(row.contains(QStringLiteral(" %1 ").arg(want[k - 1].result)));
        EXPECT_TRUE(row.contains(QStringLiteral(" %1  ").arg(want[k - 1].exit)));
        EXPECT_TRUE(row.contains(QLatin1String(want[k - 1].detail)));
        // Every unit that answered is released; the silent one never did.
        if (k != 2) {
            EXPECT_TRUE(EndsWithRelease(venue, k)) << "unit " << k;
        }
    }
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"Room 1.unt", "VIP 3.unt"}));
    for (const char *name : {"Room 1.unt", "VIP 3.unt"}) {
        const fx4::LUnitRead read = fx4::ReadUnitFile(QDir(out).filePath(name));
        EXPECT_TRUE(read.result.ok) << name << ": " << read.result.message.toStdString();
    }
    // The locked room was opened with the file's password and locked again with it.
    EXPECT_EQ(Count(venue, 3, 45), 1) << "unlocked once";
    EXPECT_EQ(Count(venue, 3, 47), 1) << "locked again once";
    EXPECT_TRUE(r.err.contains("VIP 3: locked the unit's panel again")) << Text(r);

    // The same as JSON; the files are there now, so every room that would write one is refused
    // before any unit is contacted, and the others still run.
    const int framesBefore = int(venue.Frames(1, '<').size());
    const CtlRun again = Ctl({"unit", "backup", "--venue", file, "--room", "room 1", "--room", "Room 2", "--json",
                              "--quiet", out});
    EXPECT_EQ(again.code, 3) << Text(again);
    EXPECT_TRUE(again.err.isEmpty()) << Text(again);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
    const QJsonObject root = QJsonDocument::fromJson(again.out).object();
    EXPECT_EQ(root.value("venue").toString(), "Golden Voice");
    EXPECT_EQ(root.value("exit").toInt(), 3);
    ASSERT_EQ(root.value("units").toArray().size(), 2) << Text(again);
    EXPECT_EQ(UnitJson(again, 0).value("room").toString(), "Room 1");
    EXPECT_EQ(UnitJson(again, 0).value("exit").toInt(), 2);
    EXPECT_TRUE(UnitJson(again, 0).value("detail").toString().contains("exists; add --force"));
    EXPECT_EQ(UnitJson(again, 1).value("address").toString(), venue.Line(2));
    EXPECT_EQ(UnitJson(again, 1).value("result").toString(), "failed");
    EXPECT_EQ(venue.Frames(1, '<').size(), framesBefore) << "the refused room was not contacted";
}

// A nightly backup onto a full disk: every room says which file could not be written and why,
// nothing half-written is left, and the exit code is that of a file error.
TEST(Fx4ctlVenue, BackupOntoAFullDiskSaysSoForEveryRoom)
{
    FullDisk disk;
    if (!disk.Ok())
        GTEST_SKIP() << disk.Why().toStdString();
    SimVenue venue(2);
    ASSERT_TRUE(venue.Ok());
    QTemporaryDir dir;
    const QString file = WriteVenue(venue, dir, {"A", "B"});
    const QString out = disk.Path("nightly");
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(disk.Fill());
    const CtlRun r = Ctl({"unit", "backup", "--venue", file, "--quiet", out});
    EXPECT_EQ(r.code, 2) << Text(r);
    const QList<QByteArray> rows = Rows(r);
    ASSERT_EQ(rows.size(), 2) << Text(r);
    for (int k = 1; k <= 2; ++k) {
        const QString row = QString::fromUtf8(rows[k - 1]);
        EXPECT_TRUE(row.contains(" error ") && row.contains(QDir(out).filePath(QStringList{"A", "B"}[k - 1] + ".unt"))
                    && row.contains("No space left on device"))
            << row.toStdString();
        EXPECT_TRUE(EndsWithRelease(venue, k)) << "unit " << k;
    }
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty()) << QDir(out).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

// A venue file that cannot be used stops the command before any unit is contacted, saying how
// to put it right.
TEST(Fx4ctlVenue, UnusableVenueFileOrRoomIsRefusedFirst)
{
    SimVenue venue(2);
    ASSERT_TRUE(venue.Ok());
    QTemporaryDir dir;
    const QString file = WriteVenue(venue, dir, {"Room 1", "Room 2"}, {{2, "1234"}});
    const QString open = dir.filePath("open.json");
    ASSERT_TRUE(QFile::copy(file, open));
    ASSERT_TRUE(QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString noPasswords = dir.filePath("plain.json");
    WriteBytes(noPasswords, QByteArray("{\"rooms\": [{\"name\": \"A\", \"host\": \"") + venue.Host(1).toUtf8()
                                + "\", \"port\": " + QByteArray::number(venue.Port(1)) + "}]}");
    const struct {
        const char *what;
        QStringList args;
        const char *says;
    } cases[] = {
        {"a room that is not in the file", {"unit", "info", "--venue", file, "--room", "Room 9"},
         "no room \"Room 9\" (its rooms: Room 1, Room 2)"},
        {"passwords others may read", {"unit", "info", "--venue", open}, "chmod 600"},
        {"no such file", {"unit", "info", "--venue", dir.filePath("none.json")}, "none.json"},
        {"lock without a password for every room", {"unit", "lock", "--venue", file},
         "Room 1 has none in the venue file"},
        {"lock with a password other than a room's own", {"unit", "lock", "--venue", file, "--password", "abcd"},
         "Room 2 has a password of its own"},
        {"a file with --host", {"unit", "info", "--venue", file, "--host", venue.Line(1)}, "either --venue or --host"},
    };
    for (const auto &c : cases) {
        const CtlRun r = Ctl(c.args);
        EXPECT_EQ(r.code, 2) << c.what << "\n" << Text(r);
        EXPECT_TRUE(r.err.contains(c.says)) << c.what << "\n" << Text(r);
    }
    EXPECT_TRUE(venue.Frames(1, '<').isEmpty());
    EXPECT_TRUE(venue.Frames(2, '<').isEmpty());
    // Group and others may read a venue file without passwords.
    ASSERT_TRUE(QFile::setPermissions(noPasswords, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                       | QFile::ReadOther));
    const CtlRun plain = Ctl({"unit", "info", "--venue", noPasswords, "--quiet"});
    EXPECT_EQ(plain.code, 0) << Text(plain);
}

// One Ctrl-C while every room is in the middle of its backup (all started at once): each unit
// gets its release, no file is left, and the table lists every room as interrupted.
TEST(Fx4ctlVenue, CtrlCReleasesEveryRoomAndListsEachOne)
{
    SimVenue venue(3, {"--baud", "9600"});
    ASSERT_TRUE(venue.Ok());
    QTemporaryDir dir;
    const QString file = WriteVenue(venue, dir, {"A", "B", "C"});
    CtlProcess p({"unit", "backup", "--venue", file, dir.filePath("out")});
    // Every unit has been asked for a preset packet: the three backups run side by side.
    ASSERT_TRUE(WaitFor([&] { return Count(venue, 1, 40) > 0 && Count(venue, 2, 40) > 0 && Count(venue, 3, 40) > 0; },
                        20000))
        << p.Err().toStdString();
    p.Signal(SIGINT);
    const CtlRun r = p.Finish(15000);
    EXPECT_EQ(r.code, 128 + SIGINT) << Text(r);
    const QList<QByteArray> rows = Rows(r);
    ASSERT_EQ(rows.size(), 3) << Text(r);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(rows[k - 1].contains(" interrupted ") && rows[k - 1].contains(" 130 ")) << rows[k - 1].toStdString();
        EXPECT_TRUE(rows[k - 1].contains("Nothing was saved")) << rows[k - 1].toStdString();
        EXPECT_TRUE(EndsWithRelease(venue, k)) << "unit " << k;
    }
    EXPECT_TRUE(QDir(dir.filePath("out")).entryList(QDir::Files).isEmpty());
}

// The check against a reference backup finds the room whose stored preset was changed and the
// room whose current settings were, naming the slot and the settings; a room as it was is the
// same; exit 1.
TEST(Fx4ctlVenue, CheckFindsTheRoomsSomeoneChanged)
{
    SimVenue venue(3);
    ASSERT_TRUE(venue.Ok());
    QTemporaryDir dir;
    const QString file = WriteVenue(venue, dir, {"Hall", "Stored", "Knobs"});
    const QString ref = dir.filePath("ref.unt");
    ASSERT_EQ(Ctl({"unit", "backup", "--quiet", "--host", venue.Line(1), ref}).code, 0);
    // Every room on U02 as the reference holds it.
    ASSERT_EQ(Ctl({"preset", "recall", "U02", "--venue", file, "--quiet"}).code, 0);
    // Stored: U05 ("Church") replaced by factory preset F04 under the same name.
    ASSERT_EQ(Ctl({"preset", "recall", "F04", "--host", venue.Line(2)}).code, 0);
    ASSERT_EQ(Ctl({"preset", "store", "U05", "Church", "--force", "--host", venue.Line(2)}).code, 0);
    ASSERT_EQ(Ctl({"preset", "recall", "U02", "--host", venue.Line(2)}).code, 0);
    // Knobs: the current settings of F04 pushed over U02's, nothing stored.
    const QString f04 = dir.filePath("f04.prs");
    ASSERT_EQ(Ctl({"preset", "recall", "F04", "--host", venue.Line(3)}).code, 0);
    ASSERT_EQ(Ctl({"preset", "pull", f04, "--host", venue.Line(3)}).code, 0);
    ASSERT_EQ(Ctl({"preset", "recall", "U02", "--host", venue.Line(3)}).code, 0);
    ASSERT_EQ(Ctl({"preset", "push", f04, "--host", venue.Line(3), "--quiet"}).code, 0);

    const CtlRun r = Ctl({"venue", "check", ref, "--venue", file, "--quiet"});
    EXPECT_EQ(r.code, 1) << Text(r);
    const QList<QByteArray> rows = Rows(r);
    ASSERT_EQ(rows.size(), 3) << Text(r);
    EXPECT_TRUE(rows[0].startsWith("Hall ") && rows[0].contains(" same ") && rows[0].contains(" 0  "))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains(" differs ") && rows[1].contains("differs: U05")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains(" differs ") && rows[2].contains("current settings")) << rows[2].toStdString();
    EXPECT_FALSE(rows[2].contains("U05")) << rows[2].toStdString();
    // Under the table, the settings that differ in the words of 'preset diff'.
    EXPECT_TRUE(r.out.contains("Stored (" + venue.Line(2).toUtf8() + "):")) << Text(r);
    EXPECT_TRUE(r.out.contains("current settings (on U02), against U02 of the reference")) << Text(r);
    EXPECT_TRUE(r.out.contains("mic.fbt: ")) << Text(r);

    // With --settings the current settings are compared with the file: Knobs is as f04.prs now.
    const CtlRun settings = Ctl({"venue", "check", ref, "--venue", file, "--room", "Knobs", "--settings", f04,
                                 "--json", "--quiet"});
    EXPECT_EQ(settings.code, 0) << Text(settings);
    const QJsonObject knobs = UnitJson(settings, 0);
    EXPECT_EQ(knobs.value("result").toString(), "same");
    const QJsonObject current = knobs.value("differences").toObject().value("current").toObject();
    EXPECT_TRUE(current.value("checked").toBool());
    EXPECT_EQ(current.value("against").toString(), f04);
    EXPECT_TRUE(current.value("parameters").toArray().isEmpty());
}

// A restore and a push write the same file into every room and read each back.
TEST(Fx4ctlVenue, RestoreAndPushIntoEveryRoomWithVerify)
{
    SimVenue venue(3, {"--reset-time", "200"});
    ASSERT_TRUE(venue.Ok());
    QTemporaryDir dir;
    const QString file = WriteVenue(venue, dir, {"A", "B", "C"});
    const QString ref = dir.filePath("ref.unt");
    ASSERT_EQ(Ctl({"preset", "store", "U09", "Duet", "--host", venue.Line(1)}).code, 0);
    ASSERT_EQ(Ctl({"unit", "backup", "--quiet", "--host", venue.Line(1), ref}).code, 0);

    CtlRun r = Ctl({"unit", "restore", ref, "--verify", "--venue", file, "--room", "B", "--room", "C"});
    ASSERT_EQ(r.code, 0) << Text(r);
    for (const QByteArray &row : Rows(r))
        EXPECT_TRUE(row.contains(" ok ") && row.contains("verified")) << row.toStdString();
    for (int k = 2; k <= 3; ++k) {
        EXPECT_EQ(Count(venue, k, 37), 4 * 7) << "U01, U02, U05 and U09 written into unit " << k;
        EXPECT_TRUE(EndsWithRelease(venue, k));
    }
    r = Ctl({"venue", "check", ref, "--venue", file, "--quiet"});
    EXPECT_EQ(r.code, 0) << "every room holds the reference now\n" << Text(r);

    const QString prs = dir.filePath("live.prs");
    ASSERT_EQ(Ctl({"preset", "recall", "F02", "--host", venue.Line(1)}).code, 0);
    ASSERT_EQ(Ctl({"preset", "pull", prs, "--host", venue.Line(1)}).code, 0);
    r = Ctl({"preset", "push", prs, "--verify", "--venue", file});
    ASSERT_EQ(r.code, 0) << Text(r);
    for (const QByteArray &row : Rows(r))
        EXPECT_TRUE(row.contains(" ok ") && row.contains("verified")) << row.toStdString();
    r = Ctl({"venue", "check", ref, "--venue", file, "--settings", prs, "--quiet"});
    EXPECT_EQ(r.code, 0) << Text(r);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
