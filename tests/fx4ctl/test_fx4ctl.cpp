// End-to-end tests of the fx4ctl tool: runs the executable on files it writes and on broken ones.
#include "ctlrunner.h"
#include "testfiles.h"
#include "parametertable.h"
#include "presetfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace fx4;

namespace {

// An error is one line on standard error, a non-zero exit and no crash.
void ExpectCleanError(const CtlRun &r, const char *what)
{
    // A crash also gives a non-zero code, so it is checked on its own; every caller passes `what`
    // so a failing case names itself.
    EXPECT_FALSE(r.crashed) << what;
    // Exit code 2 is the code for refused input and usage errors, which keeps them apart from
    // diff's 1 for "files differ".
    EXPECT_EQ(r.code, 2) << what;
    EXPECT_TRUE(r.err.startsWith("fx4ctl: ")) << what << ": " << r.err.toStdString();
    // Exactly one newline means the message is a single line, with no second line such as a usage
    // dump.
    EXPECT_EQ(r.err.count('\n'), 1) << what << ": " << r.err.toStdString();
}

// An image whose every parameter holds a random value inside its range.
LUnitControl::Image RandomImage(unsigned seed)
{
    // Seeded, so a seed gives the same image on every run and a failing seed can be rerun.
    std::mt19937 rng(seed);
    // Starting from the default image leaves any byte that no parameter covers at its default
    // value.
    LUnitControl::Image img = kDefaultImage;
    for (const LParam &p : PresetParameters()) {
        // The name is not drawn through WriteRaw but as seven raw bytes at the image's start, so
        // any byte value, printable or not, must survive the trip through JSON.
        if (p.kind == LParamKind::Name) {
            for (std::size_t i = 0; i < 7; ++i)
                img[i] = uint8_t(std::uniform_int_distribution<int>(0, 255)(rng));  // any byte survives
        } else {
            // The distribution includes both ends, so a parameter's min and max can themselves be
            // drawn.
            WriteRaw(p, img, std::uniform_int_distribution<unsigned>(p.min, p.max)(rng));
        }
    }
    return img;
}

}  // namespace

TEST(Fx4ctl, NewShowImportRoundTrip)
{
    QTemporaryDir dir;
    const QString prs = dir.filePath("new.prs");
    CtlRun r = Ctl({"preset", "new", prs});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The new file must be, byte for byte, the default image written as a preset file.
    EXPECT_EQ(ReadAll(prs), PresetFileBytes(kDefaultImage));
    // A second new onto the same path is refused unless --force is given.
    ExpectCleanError(Ctl({"preset", "new", prs}), "new over an existing file");
    EXPECT_EQ(Ctl({"preset", "new", "--force", prs}).code, 0);

    r = Ctl({"preset", "show", prs});
    ASSERT_EQ(r.code, 0);
    const QString text = QString::fromUtf8(r.out);
    // The pattern allows any run of spaces between key and raw value, so column widths may change;
    // a newline on each side pins the whole line, so a key that only starts with "gain" would not
    // match.
    EXPECT_TRUE(text.contains(QRegularExpression("\\n  gain +0  -60 dB\\n")));           // mic gain
    EXPECT_TRUE(text.contains(QRegularExpression("\\n  lowcut.type +3  Butterworth -12dB\\n")));
    EXPECT_TRUE(text.contains(QRegularExpression("\\n  peq3.freq +170  1.00 kHz\\n")));  // main band 3
    // The name is printed quoted with its trailing spaces, all seven bytes.
    EXPECT_TRUE(text.contains("\"VOX1   \""));

    // Three seeds with random in-range values in every parameter: the JSON written by show must
    // import back to identical bytes, so no reading may lose information.
    for (unsigned seed : {0u, 1u, 2u}) {
        const QString in = dir.filePath(QString("r%1.prs").arg(seed));
        const QString json = dir.filePath(QString("r%1.json").arg(seed));
        const QString out = dir.filePath(QString("r%1-back.prs").arg(seed));
        ASSERT_TRUE(SavePresetImage(in, RandomImage(seed)).ok);
        r = Ctl({"preset", "show", "--json", in});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        WriteBytes(json, r.out);
        r = Ctl({"preset", "import-json", json, out});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // The whole file is compared, so the import may not alter any byte outside the parameters
        // either.
        EXPECT_EQ(ReadAll(out), ReadAll(in)) << "seed " << seed;
    }
}

TEST(Fx4ctl, DiffListsChangedParameters)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.prs"), b = dir.filePath("b.prs");
    LUnitControl model;
    // Both files come from the same model, so their bytes are identical.
    ASSERT_TRUE(SavePresetFile(a, model).ok);
    ASSERT_TRUE(SavePresetFile(b, model).ok);
    CtlRun r = Ctl({"preset", "diff", a, b});
    // Exit 0 with no output means no difference; exit 1 below means the files differ.
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.isEmpty());

    // Two changes to the model must give exactly two changed lines, each with raw value and
    // reading on both sides.
    model.SetGain(1, 2, 80);
    model.SetPeqBand(1, 1, 3, 30, 270, 22, 0, false);
    ASSERT_TRUE(SavePresetFile(b, model).ok);
    r = Ctl({"preset", "diff", a, b});
    EXPECT_EQ(r.code, 1);
    const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    // Worked numbers: raw 24 reads 0 dB and raw 30 reads +3 dB, half a dB per step.
    EXPECT_EQ(lines[0], "centre.peq4.gain: 24 (0 dB) -> 30 (+3 dB)");
    EXPECT_EQ(lines[1], "sub.gain: 90 (0 dB) -> 80 (-5 dB)");
}

TEST(Fx4ctl, ImportJsonRefusesBadInputNamingTheKey)
{
    QTemporaryDir dir;
    const QString prs = dir.filePath("d.prs");
    ASSERT_TRUE(SavePresetImage(prs, kDefaultImage).ok);
    // The base JSON is the tool's own output for the default image, so each case below differs
    // from valid input in one place only.
    const QJsonObject good = QJsonDocument::fromJson(Ctl({"preset", "show", "--json", prs}).out).object();
    ASSERT_FALSE(good.isEmpty());

    // QJsonObject holds nested objects by value, so the edited parameter map and then the channel
    // map must each be written back into its parent; an undefined entry removes the parameter
    // instead of setting it.
    auto edit = [&](const QString &ch, const QString &name, const QJsonValue &entry) {
        QJsonObject root = good, channels = root["channels"].toObject(), params = channels[ch].toObject();
        if (entry.isUndefined())
            params.remove(name);
        else
            params[name] = entry;
        channels[ch] = params;
        root["channels"] = channels;
        return QJsonDocument(root).toJson();
    };
    // A valid document with one extra, empty channel.
    QJsonObject extraChannel = good;
    {
        QJsonObject channels = extraChannel["channels"].toObject();
        channels["aux"] = QJsonObject();
        extraChannel["channels"] = channels;
    }
    // Each case has a label for messages, the input JSON, and text the error must contain, mostly
    // the dotted key of the offending parameter or entry field.
    const struct {
        const char *what;
        QByteArray json;
        const char *mention;
    } cases[] = {
        {"unknown parameter", edit("mic", "volume", QJsonObject{{"raw", 1}}), "mic.volume"},
        {"unknown channel", QJsonDocument(extraChannel).toJson(), "channels.aux"},
        {"above range", edit("main", "gain", QJsonObject{{"raw", 103}}), "main.gain"},
        {"below range", edit("effect", "highcut.freq", QJsonObject{{"raw", 199}}), "effect.highcut.freq"},
        {"fraction", edit("sub", "delay", QJsonObject{{"raw", 1.5}}), "sub.delay"},
        {"text for a number", edit("sub", "delay", QJsonObject{{"raw", "10"}}), "sub.delay"},
        {"spare mute bits", edit("outputs", "mute.spare", QJsonObject{{"raw", 1}}), "outputs.mute.spare"},
        {"missing", edit("echo", "double", QJsonValue(QJsonValue::Undefined)), "echo.double"},
        {"unknown entry key", edit("mic", "gain", QJsonObject{{"raw", 1}, {"unit", "dB"}}), "mic.gain.unit"},
        {"long name", edit("preset", "name", QJsonObject{{"raw", "EightChr"}}), "preset.name"},
        {"not JSON", QByteArray("{\"format\": "), "JSON"},
        {"value edited, raw kept", edit("main", "gain", QJsonObject{{"raw", 90}, {"value", "-6.0 dB"}}), "main.gain"},
        {"neither raw nor value", edit("main", "gain", QJsonObject{}), "raw is missing"},
        {"value no reading", edit("main", "gain", QJsonObject{{"value", "loud"}}), "main.gain"},
        {"name disagrees", edit("preset", "name", QJsonObject{{"raw", "Live"}, {"value", "Show"}}), "preset.name"},
    };
    // All cases reuse the same paths; because out must not exist after each refusal, no case can
    // pass on a file left by an earlier one.
    for (const auto &c : cases) {
        const QString in = dir.filePath("in.json"), out = dir.filePath("out.prs");
        WriteBytes(in, c.json);
        const CtlRun r = Ctl({"preset", "import-json", in, out});
        ExpectCleanError(r, c.what);
        EXPECT_TRUE(r.err.contains(c.mention)) << c.what << ": " << r.err.toStdString();
        // A refused import writes no output file at all, not a partial one.
        EXPECT_FALSE(QFile::exists(out)) << c.what;
    }
    // A value without raw is taken as the reading it is: the raw value whose reading matches.
    {
        const QString humanIn = dir.filePath("human.json"), humanOut = dir.filePath("human.prs");
        // The default reading of main.gain, as show's JSON gives it.
        const QString reading = good["channels"].toObject()["main"].toObject()["gain"].toObject()["value"].toString();
        LUnitControl::Image six = kDefaultImage;
        const LParam *gain = nullptr;
        for (const LParam &p : PresetParameters())
            if (p.Key() == "main.gain")
                gain = &p;
        ASSERT_NE(gain, nullptr);
        // Raw 78 is used because its reading differs from the default, asserted below, so an
        // import that ignored the value could not pass.
        WriteRaw(*gain, six, 78);
        const QString wanted = QString::fromStdString(HumanValue(*gain, 78));
        ASSERT_NE(wanted, reading);
        // The entry holds only the reading text, no raw; the tool must find raw 78 from it.
        WriteBytes(humanIn, edit("main", "gain", QJsonObject{{"value", wanted}}));
        const CtlRun r = Ctl({"preset", "import-json", humanIn, humanOut});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // The result must equal the default image with only main.gain set to 78.
        EXPECT_EQ(ReadAll(humanOut), PresetFileBytes(six));
        // A missing raw with a wrong-typed value is reported as such, not as a range.
        WriteBytes(humanIn, edit("main", "gain", QJsonObject{{"raw", QJsonValue()}}));
        const CtlRun n = Ctl({"preset", "import-json", humanIn, dir.filePath("n.prs")});
        ExpectCleanError(n, "null raw");
        EXPECT_FALSE(n.err.contains("(not a number)")) << n.err.toStdString();
    }
    // A short name is padded with spaces.
    const QString in = dir.filePath("short.json"), out = dir.filePath("short.prs");
    // Four letters in the seven-byte name.
    WriteBytes(in, edit("preset", "name", QJsonObject{{"raw", "Live"}}));
    ASSERT_EQ(Ctl({"preset", "import-json", in, out}).code, 0);
    // The name is the file's first seven bytes, padded here with three spaces.
    EXPECT_EQ(ReadAll(out).left(7), QByteArray("Live   "));
}

// Files written before a reading's spelling was corrected still import, with or without raw;
// what is shown now is the corrected reading.
TEST(Fx4ctl, ImportJsonReadsFilesOfEarlierVersions)
{
    QTemporaryDir dir;
    const QString prs = dir.filePath("d.prs");
    ASSERT_TRUE(SavePresetImage(prs, kDefaultImage).ok);
    // Starts from show's JSON for the default image.
    QJsonObject root = QJsonDocument::fromJson(Ctl({"preset", "show", "--json", prs}).out).object();
    QJsonObject channels = root["channels"].toObject();
    QJsonObject mic = channels["mic"].toObject(), music = channels["music"].toObject();
    ASSERT_TRUE(mic.contains("lowcut.type") && music.contains("lowcut.type"));
    // mic keeps raw 10 next to an older spelling of its reading; the pair must be accepted, not
    // reported as a disagreement the way main.gain's was above.
    mic["lowcut.type"] = QJsonObject{{"raw", 10}, {"value", "Link/Riley -24dB"}};
    // music has only the older spelling, so the tool must work out the raw value from it.
    music["lowcut.type"] = QJsonObject{{"value", "Link/Riley -12dB"}};
    channels["mic"] = mic;
    channels["music"] = music;
    root["channels"] = channels;
    const QString in = dir.filePath("old.json"), out = dir.filePath("old.prs");
    WriteBytes(in, QJsonDocument(root).toJson());
    const CtlRun r = Ctl({"preset", "import-json", in, out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Showing the imported file again must give the current spelling.
    const QJsonObject again = QJsonDocument::fromJson(Ctl({"preset", "show", "--json", out}).out).object()["channels"].toObject();
    EXPECT_EQ(again["mic"].toObject()["lowcut.type"].toObject()["raw"].toInt(), 10);
    EXPECT_EQ(again["mic"].toObject()["lowcut.type"].toObject()["value"].toString(), "Linkwitz-Riley -24dB");
    // The older spelling of the -12 dB type resolves to raw 5.
    EXPECT_EQ(again["music"].toObject()["lowcut.type"].toObject()["raw"].toInt(), 5);
}

TEST(Fx4ctl, MalformedFilesGiveOneLineErrors)
{
    QTemporaryDir dir;
    // A valid preset file is 256 bytes, which the short and long cases below are sized around.
    const QByteArray good = PresetFileBytes(kDefaultImage);
    // Fixed seed, so the random bytes are the same on every run.
    std::mt19937 rng(7);
    QByteArray random(4242, 0);
    for (auto &c : random)
        c = char(rng());
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {{"empty", {}}, {"short", good.left(255)}, {"long", good + good}, {"random", random}};
    for (const auto &f : files) {
        const QString path = dir.filePath(f.name);
        WriteBytes(path, f.bytes);
        ExpectCleanError(Ctl({"preset", "show", path}), f.name);
        // diff gets the same bad file twice, so it must fail while reading, not compare.
        ExpectCleanError(Ctl({"preset", "diff", path, path}), f.name);
        ExpectCleanError(Ctl({"unit", "show", path}), f.name);
        ExpectCleanError(Ctl({"preset", "import-json", path, dir.filePath("o.prs")}), f.name);
    }
    ExpectCleanError(Ctl({"preset", "show", dir.filePath("missing.prs")}), "missing");
    // A directory path must also give a one-line error, for both preset and unit commands.
    ExpectCleanError(Ctl({"preset", "show", dir.path()}), "directory");
    ExpectCleanError(Ctl({"unit", "show", dir.path()}), "directory");

    // 256 random bytes are a preset file: shown, values out of range marked, nothing crashes.
    const QString rnd = dir.filePath("random.prs");
    // Exactly 256 bytes pass the size check, so random contents must be shown, not refused.
    WriteBytes(rnd, random.left(256));
    const CtlRun r = Ctl({"preset", "show", rnd});
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.code, 0);
    // Bytes outside a parameter's range are marked in the text rather than rejected.
    EXPECT_TRUE(r.out.contains("out of range"));
    const CtlRun j = Ctl({"preset", "show", "--json", rnd});
    EXPECT_EQ(j.code, 0);
    // For the same file the JSON form must still parse as an object.
    EXPECT_TRUE(QJsonDocument::fromJson(j.out).isObject());
}

TEST(Fx4ctl, UnitShowListsSlots)
{
    QTemporaryDir dir;
    LUnitFile unit;
    // Each header byte holds its own index, so the printed line and JSON entry 17 can be checked
    // directly.
    for (std::size_t i = 0; i < 18; ++i)
        unit.header[i] = uint8_t(i);
    LUnitControl model;
    model.SetPresetName("Live");
    const auto img = model.WriteImage();
    // One stored flag for each of the 16 slots; only index 1, shown as U02, is set.
    std::array<uint8_t, 16> stored{};
    stored[1] = 1;
    // Block layout used in these tests: byte 0 the slot number, byte 1 the 0xFF marker, the image
    // from byte 2, the working status at byte 256; the slot numbers are the user slot plus three,
    // U02 5, U05 8, U12 15.
    unit.blocks[1][0] = 5;
    unit.blocks[1][1] = 0xFF;
    std::copy(img.begin(), img.end(), unit.blocks[1].begin() + 2);
    unit.blocks[1][256] = 1;  // working status Forget
    const QString path = dir.filePath("u.unt");
    ASSERT_TRUE(WriteUnitFile(path, unit, stored).ok);

    CtlRun r = Ctl({"unit", "show", path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    // One header line and one line per slot, 16 in all.
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[0], "header: 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11");
    EXPECT_EQ(lines[1], "U01  empty");
    // The line shows slot number, padded name and the status read from byte 256.
    EXPECT_EQ(lines[2], "U02  stored  slot 5  name \"Live   \"  status Forget");
    EXPECT_EQ(lines[16], "U16  empty");

    r = Ctl({"unit", "show", "--json", path});
    ASSERT_EQ(r.code, 0);
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(root["slots"].toArray().size(), 16);
    EXPECT_TRUE(root["slots"].toArray()[1].toObject()["stored"].toBool());
    // JSON header entry 17 holds the byte written at index 17.
    EXPECT_EQ(root["header"].toArray()[17].toInt(), 17);

    QByteArray bytes = ReadAll(path);
    // Overwriting the first byte breaks the file's identifying start, so it is no longer taken as
    // a unit file.
    bytes[0] = '#';
    WriteBytes(path, bytes);
    r = Ctl({"unit", "show", path});
    ExpectCleanError(r, "wrong magic");
    EXPECT_TRUE(r.err.contains("not a whole-unit file")) << r.err.toStdString();
    // A preset file is named as such.
    const QString prs = dir.filePath("p.prs");
    ASSERT_TRUE(SavePresetImage(prs, kDefaultImage).ok);
    r = Ctl({"unit", "show", prs});
    ExpectCleanError(r, "preset file");
    // A 256-byte file given to unit show is named as a preset file, with its size.
    EXPECT_TRUE(r.err.contains("a preset file (256 bytes)")) << r.err.toStdString();
}

// unit extract takes a slot's preset out of a backup; unit put stores one in a backup; the two
// round-trip, and the slot numbering, marker and the other slots are kept.
TEST(Fx4ctl, UnitExtractAndPut)
{
    QTemporaryDir dir;
    LUnitFile unit;
    std::array<uint8_t, 16> stored{};
    LUnitControl model;
    model.SetPresetName("Party");
    // A non-default gain makes the extracted image differ from the default.
    model.SetGain(0, 0, 70);
    const auto img = model.WriteImage();
    stored[4] = 1;
    unit.blocks[4][0] = 8;
    unit.blocks[4][1] = 0xFF;
    std::copy(img.begin(), img.end(), unit.blocks[4].begin() + 2);
    const QString unt = dir.filePath("backup.unt");
    ASSERT_TRUE(WriteUnitFile(unt, unit, stored).ok);

    const QString out = dir.filePath("u05.prs");
    CtlRun r = Ctl({"unit", "extract", unt, "U05", out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Extract writes the slot's image as a preset file, the same bytes as saving the image
    // directly.
    EXPECT_EQ(ReadAll(out), PresetFileBytes(img));
    // The output path now exists, so a second extract to it is refused.
    ExpectCleanError(Ctl({"unit", "extract", unt, "U05", out}), "exists");
    ExpectCleanError(Ctl({"unit", "extract", unt, "U06", dir.filePath("x.prs")}), "empty slot");
    // U17 lies past the 16 slots.
    ExpectCleanError(Ctl({"unit", "extract", unt, "U17", dir.filePath("x.prs")}), "no such slot");
    // A preset file is given where a unit file is expected.
    ExpectCleanError(Ctl({"unit", "extract", out, "U05", dir.filePath("x.prs")}), "preset file for a unit file");

    // Lowercase u12 is accepted; --name replaces the preset's name.
    r = Ctl({"unit", "put", unt, "u12", out, "--name", "Copy"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const LUnitRead back = ReadUnitFile(unt);
    ASSERT_TRUE(back.result.ok);
    // U12 gets slot number 15, the same plus-three numbering as U05's 8.
    EXPECT_EQ(back.unit.blocks[11][0], 15);  // user slot 12 is slot number 15
    EXPECT_EQ(back.unit.blocks[11][1], 0xFF);
    // The name sits at block bytes 2 to 8, padded to seven characters.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(back.unit.blocks[11].data()) + 2, 7), QByteArray("Copy   "));
    // Everything after the seven name bytes is the image as extracted, unchanged.
    EXPECT_TRUE(std::equal(img.begin() + 7, img.end(), back.unit.blocks[11].begin() + 9));
    // Putting into U12 leaves U05's block as it was written.
    EXPECT_EQ(back.unit.blocks[4], unit.blocks[4]);
    r = Ctl({"unit", "show", unt});
    EXPECT_TRUE(r.out.contains("U12  stored  slot 15  name \"Copy   \"")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("U05  stored")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("U06  empty")) << r.out.toStdString();
    const QString again = dir.filePath("u12.prs");
    ASSERT_EQ(Ctl({"unit", "extract", unt, "U12", again}).code, 0);
    // U12 extracted again matches U05's file from byte 7 on; only the name differs.
    EXPECT_EQ(ReadAll(again).mid(7), ReadAll(out).mid(7));
    // A name longer than seven characters is refused.
    ExpectCleanError(Ctl({"unit", "put", unt, "U01", out, "--name", "TooLongName"}), "long name");
}

TEST(Fx4ctl, HelpAndUsageErrors)
{
    CtlRun r = Ctl({"--help"});
    EXPECT_EQ(r.code, 0);
    // Each command appears in the general help, and its own --help starts with its usage line and
    // exits 0.
    for (const char *cmd : {"preset new", "preset show", "preset diff", "preset import-json", "unit show"}) {
        EXPECT_TRUE(r.out.contains(cmd)) << cmd;
        QStringList args = QString(cmd).split(' ');
        const CtlRun h = Ctl(args << "--help");
        EXPECT_EQ(h.code, 0) << cmd;
        EXPECT_TRUE(h.out.startsWith("Usage: fx4ctl " + QByteArray(cmd))) << h.out.toStdString();
    }
    // Every kind of usage mistake gives the same one-line, exit-2 error.
    ExpectCleanError(Ctl({}), "no arguments");
    ExpectCleanError(Ctl({"frobnicate"}), "unknown group");
    ExpectCleanError(Ctl({"preset", "frobnicate"}), "unknown command");
    ExpectCleanError(Ctl({"preset", "show"}), "missing argument");
    ExpectCleanError(Ctl({"preset", "show", "a", "b"}), "extra argument");
    ExpectCleanError(Ctl({"preset", "show", "--bogus", "a"}), "unknown option");
}

// fx4ctl response: the 4096-point CSV of a channel's total, the plot as PNG, and channel errors.
TEST(Fx4ctl, ResponseCsvAndPng)
{
    QTemporaryDir dir;
    LUnitControl::Image img = kDefaultImage;
    const std::size_t music = BandOffset(ChMusic);
    // With raw 24 at 0 dB and half a dB per step, 36 reads +6 dB.
    img[music] = 24 + 12;                                  // music band 0: +6 dB
    img[music + 1] = 0, img[music + 2] = 170;              // at 1 kHz
    const QString prs = dir.filePath("r.prs");
    ASSERT_TRUE(SavePresetImage(prs, img).ok);

    // Value of the grid point nearest to a frequency, from the CSV rows.
    auto at = [](const QList<QByteArray> &rows, double hz) {
        // Nearness is the absolute log of the frequency ratio, so the chosen row is nearest on a
        // log scale; row 0 is the CSV header and is skipped.
        double best = 1e9, db = 0;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QList<QByteArray> f = rows[i].split(',');
            const double d = std::fabs(std::log(f[0].toDouble() / hz));
            if (d < best)
                best = d, db = f[1].toDouble();
        }
        return db;
    };
    struct Case {
        const char *channel;
        double hz, db;
    };
    // Mic defaults: flat bands and a Butterworth -12 dB high-pass at index 47 (-3.01 dB at its corner).
    const double corner = 1000.0 * std::pow(2.0, (47 - 170) / 30.0);
    const Case cases[] = {{"mic", 1000.0, 0.0}, {"mic", corner, -3.01}, {"music", 1000.0, 6.0}};
    for (const Case &c : cases) {
        const QString csv = dir.filePath(QString("%1.csv").arg(c.channel));
        const CtlRun r = Ctl({"response", prs, "--channel", c.channel, "--csv", csv});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        QList<QByteArray> rows = ReadAll(csv).split('\n');
        if (!rows.isEmpty() && rows.back().isEmpty())
            rows.removeLast();
        // A header plus 4096 points, counted after dropping the empty string that follows the
        // final newline.
        ASSERT_EQ(rows.size(), 4097);
        EXPECT_EQ(rows[0], "frequency_hz,db");
        // The nearest grid point must be within 0.05 dB of the expected value.
        EXPECT_NEAR(at(rows, c.hz), c.db, 0.05) << c.channel << " at " << c.hz << " Hz";
    }

    const QString png = dir.filePath("sub.png");
    CtlRun r = Ctl({"response", prs, "--channel", "sub", "--png", png});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Writing a PNG must print nothing on standard error.
    EXPECT_TRUE(r.err.isEmpty()) << "no platform notes: " << r.err.toStdString();
    // The PNG's Title text is the file name and the channel.
    EXPECT_EQ(QImage(png).text(QStringLiteral("Title")), QStringLiteral("r.prs — sub"));
    const QByteArray bytes = ReadAll(png);
    ASSERT_GT(bytes.size(), 24);
    // The eight-byte PNG signature.
    EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    // Reads a big-endian 32-bit number, the byte order PNG uses.
    auto be32 = [&](int off) {
        return (uint32_t(uint8_t(bytes[off])) << 24) | (uint32_t(uint8_t(bytes[off + 1])) << 16) |
               (uint32_t(uint8_t(bytes[off + 2])) << 8) | uint32_t(uint8_t(bytes[off + 3]));
    };
    // The IHDR chunk's length and type fill bytes 8 to 15 after the signature, so width starts at
    // 16 and height at 20.
    EXPECT_EQ(be32(16), 500u);  // IHDR width and height: the plot's size
    EXPECT_EQ(be32(20), 250u);

    ExpectCleanError(Ctl({"response", prs, "--channel", "aux"}), "unknown channel");
    // --channel must be given.
    ExpectCleanError(Ctl({"response", prs}), "no channel");
    ExpectCleanError(Ctl({"response", dir.filePath("missing.prs"), "--channel", "mic"}), "missing file");
}

TEST(Fx4ctl, TraceShowPrintsATable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("session.trace");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three entries with a blank line between the second and third; "t" is printed in milliseconds
    // with three decimals.
    f.write(R"({"t":0.5,"time":"2026-01-01T00:00:00.000Z","dir":"out","bytes":"10 02 00 01 04 34 00 00 4e 10 03 6f","code":52,"name":"CM_MCS_GAIN"})"
            "\n"
            R"({"t":3.25,"time":"2026-01-01T00:00:00.003Z","dir":"in","bytes":"10 02 01 00 01 01 10 03 13","code":1,"name":"ack"})"
            "\n\n"
            R"({"t":900,"time":"2026-01-01T00:00:00.900Z","dir":"status","status":0,"name":"no reply"})"
            "\n");
    f.close();
    const CtlRun r = Ctl({"trace", "show", path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    // The blank line is skipped: one header line plus one line per entry.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].contains("command"));
    // simplified() collapses the column padding so only words and order are compared; out is shown
    // as "->", in as "<-", a status entry as "!!".
    EXPECT_EQ(lines[1].simplified(), "0.500 -> CM_MCS_GAIN to 1 group=0 index=0 gain=78");
    EXPECT_EQ(lines[2].simplified(), "3.250 <- ack from 1");
    EXPECT_EQ(lines[3].simplified(), "900.000 !! link status 0 no reply");

    QFile bad(dir.filePath("bad.trace"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The second line is not JSON, so the whole file is refused with one line rather than that
    // line being skipped.
    bad.write("{\"dir\":\"out\"}\nnot json\n");
    bad.close();
    ExpectCleanError(Ctl({"trace", "show", bad.fileName()}), "line that is not a trace object");
    ExpectCleanError(Ctl({"trace", "show", dir.filePath("missing.trace")}), "missing trace");

    // A trace of several units at once names each line's unit.
    QFile venue(dir.filePath("venue.trace"));
    ASSERT_TRUE(venue.open(QIODevice::WriteOnly));
    // Each entry carries a "unit" field, shown in a column of its own.
    venue.write(R"({"t":1,"time":"2026-01-01T00:00:00.001Z","dir":"out","bytes":"10 02 00 01 01 10 10 03 11","code":16,"name":"probe","unit":"VIP 2"})"
                "\n"
                R"({"t":2,"time":"2026-01-01T00:00:00.002Z","dir":"out","bytes":"10 02 00 01 01 10 10 03 11","code":16,"name":"probe","unit":"Room 10"})"
                "\n");
    venue.close();
    const CtlRun units = Ctl({"trace", "show", venue.fileName()});
    ASSERT_EQ(units.code, 0) << units.err.toStdString();
    const QStringList unitLines = QString::fromUtf8(units.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(unitLines.size(), 3);
    EXPECT_EQ(unitLines[0].simplified(), "time ms unit dir command arguments");
    EXPECT_EQ(unitLines[1].simplified(), "1.000 VIP 2 -> probe to 1");
    EXPECT_EQ(unitLines[2].simplified(), "2.000 Room 10 -> probe to 1");
}

int main(int argc, char **argv)
{
    // The Qt application object exists for the whole run, before any test starts.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
