// Tests of the preset file and whole-unit file: layouts, load order, refusals, save path rule.
#include "testfiles.h"
#include "fulldisk.h"
#include "presetfiles.h"
#include "recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace fx4;

namespace {

// A model with every kind of field moved off its default, including bytes 0x0D and 0x0A.
LUnitControl BusyModel()
{
    LUnitControl m;
    m.SetPresetName("Live");
    m.SetPolarity(0, true);
    m.SetFbt(6);
    m.SetLowCut(0, 0, 2, 13);
    m.SetGain(0, 0, 10);
    // Frequency 0x0D0A is stored high byte first as 0x0D, 0x0A, a CR LF pair inside the image. It
    // is sent low byte first as 0x0A, 0x0D, which the load test checks in sent[13].
    m.SetPeqBand(0, 0, 8, 13, 0x0D0A, 10, 1, false);
    m.SetPeqBand(1, 4, 0, 40, 299, 99, 3, false);
    m.SetLimit(0, 0, 100);
    m.SetLimit(1, 4, 33);
    m.SetEchoMode(0);
    // Echo delay 399 is 0x018F. With the stored repeat and level left at their defaults, the load
    // sends 0x8F, 0x01, 54, 60, 99.
    m.SetEchoDelay(399);
    m.SetEchoRepeat2(11);
    m.SetEchoDouble(99);
    m.SetPolarity(1, true);
    m.SetReverbPreDelay(250);
    m.SetReverbTime(199);
    m.SetReverbLevel(1);
    m.SetReverbExciter(70);
    m.SetPolarity(2, true);
    m.SetEffectHighCut(201);
    m.SetEffectLowCut(130);
    m.SetEffectLevel(99);
    m.SetExciterBand(0, 96, 20);
    m.SetExciterBand(1, 270, 0);
    m.SetMicExciterOn(0);
    m.SetAutoMute(0, false);
    m.SetLowCut(0, 1, 10, 300);
    m.SetGain(0, 1, 114);
    m.SetPeqBand(0, 1, 5, 0, 0, 0, 4, false);
    m.SetLimit(0, 1, 1);
    m.SetEnhancerBand(0, 44, 73, 10);
    m.SetEnhancerBand(1, 24, 208, 20);
    m.SetEnhancerOn(1);
    m.SetAutoMute(1, false);
    m.SetBalance(1, 0, 0);
    m.SetPeqBand(1, 0, 2, 48, 1, 1, 2, false);
    m.SetGain(1, 0, 102);
    m.SetDelay(0, 7, 4800);
    // Delay 0x0A0D gives the image LF followed by CR, so both orders of the pair appear in the
    // saved image.
    m.SetDelay(0, 8, 0x0A0D);
    m.SetPolarity(3, true);
    m.SetCentreBalance(1, 1, 0, 0);
    m.SetCentreBalance(1, 1, 1, 101);
    m.SetCarriesEffect(1, 1, false);
    m.SetPeqBand(1, 1, 3, 2, 3, 4, 1, false);
    m.SetGain(1, 1, 5);
    m.SetDelay(1, 1, 2);
    m.SetPolarity(4, true);
    m.SetPeqBand(1, 2, 0, 9, 8, 7, 3, false);
    m.SetLowCut(1, 2, 1, 250);
    m.SetHighCut(1, 2, 2, 150);
    m.SetAgc(120);
    m.SetGain(1, 2, 0);
    m.SetBalance(1, 2, 200);
    m.SetCarriesEffect(1, 2, true);
    m.SetDelay(1, 2, 4000);
    m.SetPolarity(5, true);
    m.SetInputSelect(2);
    m.SetMute(0, 0, true);
    m.SetMute(1, 1, true);
    // Input levels 0 and 13 come out as the last two commands of the load, both with code 104.
    m.SetInputLevel(0, 0);
    m.SetInputLevel(1, 13);
    return m;
}

}  // namespace

// The extension is judged from the file name alone. Dots in folder names are left as they are with
// either kind of separator. Only the part after the last dot is replaced, so live.v2.prs keeps
// .v2. A trailing dot is dropped. A name that begins with a dot counts as having no extension, so
// .hidden becomes .hidden.unt.
TEST(SavePath, ReplacesOnlyTheFileNameExtension)
{
    const struct {
        const char *chosen, *ext, *expected;
    } cases[] = {
        {"/home/u/presets/live", ".prs", "/home/u/presets/live.prs"},
        {"/home/u/presets/live.prs", ".prs", "/home/u/presets/live.prs"},
        {"/home/u/my.presets/live", ".prs", "/home/u/my.presets/live.prs"},
        {"/home/u/my.presets/live.prs", ".prs", "/home/u/my.presets/live.prs"},
        {"/home/u/live.txt", ".prs", "/home/u/live.prs"},
        {"/home/u/live.v2.prs", ".prs", "/home/u/live.v2.prs"},
        {"/home/u/.hidden", ".unt", "/home/u/.hidden.unt"},
        {"C:\\my.presets\\live", ".prs", "C:\\my.presets\\live.prs"},
        {"backup", ".unt", "backup.unt"},
        {"backup.", ".unt", "backup.unt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SavePathWithExtension(QString::fromUtf8(c.chosen), QString::fromLatin1(c.ext)),
                  QString::fromUtf8(c.expected))
            << c.chosen;
}

// The file is the 254-byte image followed by CR LF, 256 bytes in all. The busy model's image holds
// its own CR and LF bytes, and the load test below reads them back intact.
TEST(PresetFile, SaveWritesImageAndLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("busy.prs");
    const LUnitControl model = BusyModel();
    const LFileResult r = SavePresetFile(path, model);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 256);
    const auto img = model.WriteImage();
    EXPECT_EQ(bytes.left(254), QByteArray(reinterpret_cast<const char *>(img.data()), 254));
    EXPECT_TRUE(bytes.left(254).contains('\r'));
    EXPECT_TRUE(bytes.left(254).contains('\n'));
    EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
    EXPECT_EQ(uint8_t(bytes[251]) & 1, 0);  // all-outputs mute never saved
}

// The file's fields are loaded as 88 commands in a fixed order. All go to the model's address 2
// and all are marked noMerge. The busy model is used so that no command can be left out as equal
// to a default.
TEST(PresetFile, LoadSendsEightyEightCommandsInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("busy.prs");
    const LUnitControl saved = BusyModel();
    ASSERT_TRUE(SavePresetFile(path, saved).ok);

    LUnitControl model;
    model.SetAddress(2);
    model.SetMute(1, 9, true);  // muted before the load; the file carries no all-outputs mute
    Recorder rec;
    rec.Attach(model);
    // Clearing here leaves only what the load itself sends.
    rec.sent.clear();
    const LFileResult r = LoadPresetFile(path, model);
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    // code and leading data bytes of each command, in the order the unit expects
    struct Want {
        uint8_t code;
        Bytes prefix;
    };
    // Each entry is a command code plus the bytes its data must start with. An empty prefix checks
    // the code alone.
    std::vector<Want> want = {{38, {'L', 'i', 'v', 'e', ' ', ' ', ' '}}, {54, {0}}, {99, {6}}, {50, {0, 0, 13, 0, 2}},
                              {52, {0, 0, 10}}};
    // Appends one PEQ command for each band from 0 to n - 1, each starting with group g, channel c
    // and the band number. The calls below add nine mic bands, five effect bands, then six, five,
    // four and four for the other channels.
    auto peqs = [&](uint8_t g, uint8_t c, int n) {
        for (int b = 0; b < n; ++b)
            want.push_back({51, {g, c, uint8_t(b)}});
    };
    peqs(0, 0, 9);
    peqs(1, 4, 5);
    // Codes 68 and 59 are the two echo commands, checked in full further down as sent[21] and
    // sent[22]. Each 111 entry is an enhancer or exciter band, and its last byte picks the band.
    want.insert(want.end(), {{55, {0, 0, 100}}, {55, {1, 4, 33}}, {68, {}}, {59, {}}, {54, {1, 1}}, {96, {250}},
                             {97, {199}}, {60, {1}}, {102, {70}}, {54, {2, 1}}, {49, {1, 4, 201, 0, 0}},
                             {50, {1, 4, 130, 0, 0}}, {98, {99}}, {111, {0, 96, 0, 20, 2}}, {111, {0, 14, 1, 0, 3}},
                             {107, {0}}, {67, {0, 0}}, {50, {0, 1, 0x2C, 1, 10}}, {52, {0, 1, 114}}});
    peqs(0, 1, 6);
    want.insert(want.end(), {{55, {0, 1, 1}}, {111, {44, 73, 0, 10, 0}}, {111, {24, 208, 0, 20, 1}}, {105, {1}},
                             {67, {1, 0}}, {63, {1, 0, 0}}});
    peqs(1, 0, 5);
    want.insert(want.end(), {{52, {1, 0, 102}}, {56, {0, 7, 0xC0, 0x12}}, {56, {0, 8, 0x0D, 0x0A}}, {54, {3, 1}},
                             {70, {1, 1, 0, 0}}, {70, {1, 1, 1, 101}}, {100, {1, 1, 0}}});
    peqs(1, 1, 4);
    want.insert(want.end(), {{52, {1, 1, 5}}, {56, {1, 1, 2, 0}}, {54, {4, 1}}});
    peqs(1, 2, 4);
    // The load ends with the output mutes. The all-outputs one (index 9) comes first and is sent
    // as 0 because the file carries none. The main, centre and sub mutes follow, then the two
    // input levels.
    want.insert(want.end(), {{50, {1, 2, 250, 0, 1}}, {49, {1, 2, 150, 0, 2}}, {61, {120}}, {52, {1, 2, 0}},
                             {63, {1, 2, 200}}, {100, {1, 2, 1}}, {56, {1, 2, 0xA0, 0x0F}}, {54, {5, 1}}, {43, {2}},
                             {53, {1, 9, 0}}, {53, {1, 0, 0}}, {53, {1, 1, 1}}, {53, {1, 2, 0}}, {104, {0, 0}},
                             {104, {1, 13}}});
    // The expectation table is counted first, so a miscounted table fails here rather than as a
    // run of shifted mismatches.
    ASSERT_EQ(want.size(), 88u);
    ASSERT_EQ(rec.sent.size(), 88u);
    for (std::size_t i = 0; i < want.size(); ++i) {
        const SentCmd &s = rec.sent[i];
        EXPECT_EQ(s.code, want[i].code) << "command " << i;
        EXPECT_TRUE(s.noMerge) << "command " << i;
        EXPECT_EQ(s.address, 2) << "command " << i;
        // Checking the length first stops the test before std::equal could read past a data block
        // that is too short.
        ASSERT_GE(s.data.size(), want[i].prefix.size()) << "command " << i;
        EXPECT_TRUE(std::equal(want[i].prefix.begin(), want[i].prefix.end(), s.data.begin())) << "command " << i;
    }
    // Full bytes of a few: the last mic band with its 0x0D/0x0A values, the echo pair.
    EXPECT_EQ(rec.sent[13].data, (Bytes{0, 0, 8, 13, 0x0A, 0x0D, 10, 1, 0}));
    EXPECT_EQ(rec.sent[21].data, (Bytes{0xB4, 0, 11, 0}));           // echo 2: delay 180, repeat 11, mono
    EXPECT_EQ(rec.sent[22].data, (Bytes{0x8F, 0x01, 54, 60, 99}));   // echo: 399, 54, 60, 99
    // The name command carries the fields that followed the name before the load (defaults here).
    EXPECT_EQ(rec.sent[0].data, (Bytes{'L', 'i', 'v', 'e', ' ', ' ', ' ', 0, 1, 0, 0, 3, 0, 0}));

    // The model now equals the saved one, the all-outputs mute aside (the file clears it).
    EXPECT_EQ(model.WriteImage(), saved.WriteImage());
    // The all-outputs mute set before the load is cleared by the {1, 9, 0} mute command the load
    // sends.
    EXPECT_FALSE(model.MuteBit(kAllOutputsIndex));
    EXPECT_TRUE(model.MuteBit(ChMic));  // stored, though not sent
}

TEST(PresetFile, WrongSizeOrUnreadableChangesNothing)
{
    QTemporaryDir dir;
    const LUnitControl saved = BusyModel();
    const QByteArray good = PresetFileBytes(saved.WriteImage());
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"short.prs", good.left(255)}, {"long.prs", good + 'x'}, {"empty.prs", QByteArray()}};
    for (const auto &c : cases) {
        const QString path = dir.filePath(c.name);
        WriteBytes(path, c.bytes);
        LUnitControl model;
        Recorder rec;
        rec.Attach(model);
        const LFileResult r = LoadPresetFile(path, model);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message, QString(" The unit type is unmatched!! ")) << c.name;
        // Nothing is sent and the model keeps its default image, so the size is refused before any
        // command goes out.
        EXPECT_TRUE(rec.sent.empty()) << c.name;
        EXPECT_EQ(model.WriteImage(), kDefaultImage) << c.name;
    }
    LUnitControl model;
    Recorder rec;
    rec.Attach(model);
    const LFileResult missing = LoadPresetFile(dir.filePath("missing.prs"), model);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.startsWith("Cannot open")) << missing.message.toStdString();
    EXPECT_TRUE(rec.sent.empty());
    // A folder is refused before anything is sent, just as a missing file is.
    const LFileResult folder = LoadPresetFile(dir.path(), model);  // a directory is not a preset
    EXPECT_FALSE(folder.ok);
    EXPECT_TRUE(rec.sent.empty());
}

TEST(PresetFile, FailedSaveIsReported)
{
    QTemporaryDir dir;
    LUnitControl model;
    // The parent folders do not exist, so the save fails and must still give a message.
    const LFileResult r = SavePresetFile(dir.filePath("no/such/folder/x.prs"), model);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());

    // A directory in the way: nothing is written and it stays a directory.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.prs"));
    EXPECT_FALSE(SavePresetFile(dir.filePath("taken.prs"), model).ok);
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.prs")).isDir());

    // Overwriting an existing file replaces it whole.
    const QString path = dir.filePath("old.prs");
    // The old file is 1000 bytes, longer than a preset file. A size of 256 afterwards shows it was
    // cut to the new length, not overwritten in place.
    WriteBytes(path, QByteArray(1000, 'z'));
    ASSERT_TRUE(SavePresetFile(path, model).ok);
    EXPECT_EQ(ReadAll(path).size(), 256);
}

// On a full disk the write fails only when the buffered bytes are flushed; the file already
// there must stay as it was, a new one must not appear, and the reason is the system's.
TEST(PresetFile, FullDiskLeavesTheOldFileAndSaysWhy)
{
    FullDisk disk;
    if (!disk.Ok())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString old = disk.Path(QStringLiteral("good.unt"));
    const QByteArray before(4242, 'g');
    // The old file is written before the disk is filled. It is 4242 bytes, the size of a
    // whole-unit file.
    WriteBytes(old, before);
    ASSERT_TRUE(disk.Fill());
    LUnitControl model;
    const struct {
        const char *what;
        std::function<LFileResult()> write;
        QString path;
    } cases[] = {
        {"whole-unit file over a good one", [&] { return WriteUnitFile(old, model); }, old},
        {"new preset file", [&] { return SavePresetFile(disk.Path(QStringLiteral("x.prs")), model); },
         disk.Path(QStringLiteral("x.prs"))},
    };
    for (const auto &c : cases) {
        const LFileResult r = c.write();
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.error, LFileError::Write) << c.what;
        EXPECT_EQ(r.reason, QStringLiteral("No space left on device")) << c.what << ": " << r.reason.toStdString();
        EXPECT_TRUE(r.message.contains(c.path)) << c.what;
    }
    EXPECT_EQ(ReadAll(old), before);
    EXPECT_FALSE(QFile::exists(disk.Path(QStringLiteral("x.prs"))));
    EXPECT_EQ(QDir(disk.Path(QString())).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";
}

namespace {

// Header bytes count up from 0xA0. Each block starts with b + 4 and 0xFF, then (k * 7 + b) & 0xFF.
// Every block differs from the others, so a block read from the wrong position shows up as a
// mismatch.
LUnitFile SampleUnit()
{
    LUnitFile u;
    for (std::size_t i = 0; i < u.header.size(); ++i)
        u.header[i] = uint8_t(0xA0 + i);
    for (std::size_t b = 0; b < 16; ++b) {
        auto &blk = u.blocks[b];
        blk[0] = uint8_t(b + 4);
        blk[1] = 0xFF;
        for (std::size_t k = 2; k < blk.size(); ++k)
            blk[k] = uint8_t((k * 7 + b) & 0xFF);  // runs through 0x0D and 0x0A too
    }
    return u;
}

}  // namespace

// The layout is 16 magic bytes, the 18-byte header at bytes 16 to 33, then 16 lines of a 261-byte
// block plus CR LF. That gives 16 + 18 + 16 * 263 = 4242 bytes, and block 1 starts at 34 + 263 =
// 297.
TEST(UnitFile, WriteLaysOutSixteenLines)
{
    const LUnitFile unit = SampleUnit();
    std::array<uint8_t, 16> stored{};
    // Only slots 1 and 9 are flagged. Every other slot must be written as 261 bytes of 0x64.
    stored[1] = stored[9] = 1;
    const QByteArray bytes = UnitFileBytes(unit, stored);
    ASSERT_EQ(bytes.size(), 4242);
    EXPECT_EQ(bytes.left(16), QByteArray("***CantoraFile**"));
    EXPECT_EQ(uint8_t(bytes[16]), 0xA0);
    EXPECT_EQ(uint8_t(bytes[33]), 0xA0 + 17);
    for (int i = 0; i < 16; ++i) {
        const QByteArray block = bytes.mid(qsizetype(UnitBlockOffset(std::size_t(i))), 261);
        if (stored[std::size_t(i)])
            EXPECT_EQ(block, QByteArray(reinterpret_cast<const char *>(unit.blocks[std::size_t(i)].data()), 261)) << i;
        else
            EXPECT_EQ(block, QByteArray(261, char(0x64))) << i;
        EXPECT_EQ(bytes.mid(qsizetype(UnitBlockOffset(std::size_t(i))) + 261, 2), QByteArray("\r\n")) << i;
    }
    EXPECT_EQ(UnitBlockOffset(1), 297u);

    QTemporaryDir dir;
    const QString path = dir.filePath("unit.unt");
    ASSERT_TRUE(WriteUnitFile(path, unit, stored).ok);
    const LUnitRead back = ReadUnitFile(path);
    ASSERT_TRUE(back.result.ok) << back.result.message.toStdString();
    EXPECT_EQ(back.unit.header, unit.header);
    EXPECT_EQ(back.unit.blocks[1], unit.blocks[1]);
    EXPECT_EQ(back.unit.blocks[9], unit.blocks[9]);
    // An unflagged slot reads back as its 0x64 filler, not as the sample block.
    LUnitControl::Block empty;
    empty.fill(0x64);
    EXPECT_EQ(back.unit.blocks[4], empty);
}

TEST(UnitFile, ReadRefusesAndCutsByPosition)
{
    std::array<uint8_t, 16> all{};
    all.fill(1);
    const LUnitFile unit = SampleUnit();
    const QByteArray good = UnitFileBytes(unit, all);

    QByteArray wrongMagic = good;
    wrongMagic[3] = 'x';
    QByteArray longer = good + QByteArray(263, 'q');  // a 17th line
    // The last block ends at 34 + 15 * 263 + 261 = 4240, so this is the file without its final CR
    // LF. The table below accepts it.
    QByteArray noLastLineEnd = good.left(4240);
    // Line ends turned into LF only after block 3 (a copy in text mode): the blocks after it shift.
    QByteArray lfOnly = good;
    // Removing the CR after block index 2, the third preset, leaves LF alone there and shifts
    // every later block one byte early. The appended byte keeps the size at 4242, so the size
    // checks pass and only the line end check can catch it.
    lfOnly.remove(qsizetype(UnitBlockOffset(2) + 261), 1);
    lfOnly.append('\n');
    // At 4241 bytes the file ends with the CR of the last line end but not its LF.
    QByteArray halfLineEnd = good.left(4241);
    const struct {
        const char *what;
        QByteArray bytes;
        LFileError error;  // None: accepted
        const char *message;
        int block;
    } cases[] = {
        {"4209 bytes", good.left(4209), LFileError::UnitTooShort, " The file can not be loaded all presets !! ", -1},
        {"last block cut short", good.left(4239), LFileError::UnitTooShort, " The file can not be loaded all presets !! ", -1},
        {"empty", QByteArray(), LFileError::UnitTooShort, " The file can not be loaded all presets !! ", -1},
        {"wrong magic", wrongMagic, LFileError::UnitMagic, " The file not match the machine !! ", -1},
        {"17 lines", longer, LFileError::UnitTrailing, "263 bytes after its 16 presets", -1},
        {"one byte more", good + 'x', LFileError::UnitTrailing, "1 bytes after its 16 presets", -1},
        {"LF only after block 3", lfOnly, LFileError::UnitLineEnd, "after preset 3", 2},
        {"half a last line end", halfLineEnd, LFileError::UnitLineEnd, "after preset 16", 15},
        {"no final line end", noLastLineEnd, LFileError::None, nullptr, -1},
        {"exact", good, LFileError::None, nullptr, -1},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath("case.unt");
        WriteBytes(path, c.bytes);
        const LUnitRead r = ReadUnitFile(path);
        EXPECT_EQ(r.result.error, c.error) << c.what;
        if (c.error != LFileError::None) {
            EXPECT_FALSE(r.result.ok) << c.what;
            EXPECT_TRUE(r.result.message.contains(QString::fromUtf8(c.message))) << c.what << ": "
                                                                                 << r.result.message.toStdString();
            // A refusal also gives the index of the block whose line end broke, or -1 when the
            // error is not about a line end. It also gives the file's byte count, such as 4209, 0
            // or 4243.
            EXPECT_EQ(r.result.block, c.block) << c.what;
            EXPECT_EQ(r.result.size, c.bytes.size()) << c.what;
        } else {
            ASSERT_TRUE(r.result.ok) << c.what;
            EXPECT_EQ(r.unit.header, unit.header) << c.what;
            for (std::size_t i = 0; i < 16; ++i)
                EXPECT_EQ(r.unit.blocks[i], unit.blocks[i]) << c.what << " block " << i;
        }
    }
    EXPECT_FALSE(ReadUnitFile(dir.filePath("missing.unt")).result.ok);
}

TEST(UnitFile, WrittenFromTheModelAfterAnUpload)
{
    // The header set here is what the file carries at bytes 16 to 33. The receive buffer, filled
    // with 0x0A, provides each block after its first byte.
    LUnitControl model;
    model.SetUnitHeader(std::vector<uint8_t>(18, 0x42));
    std::vector<uint8_t> packet(40, 0x0A);
    for (int n = 0; n < 7; ++n)
        ASSERT_TRUE(model.StorePacket(n, packet));
    model.SetPresetBlockFromReceive(4, 8);
    model.SetSlotStored(4, true);
    model.SetPresetBlockFromReceive(5, 9);  // read but not flagged: written as empty

    QTemporaryDir dir;
    const QString path = dir.filePath("up.unt");
    ASSERT_TRUE(WriteUnitFile(path, model).ok);
    const QByteArray bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 4242);
    EXPECT_EQ(bytes.mid(16, 18), QByteArray(18, 0x42));
    // Block 4 starts with its first byte 8, followed by buffer bytes that are line feeds inside
    // the block, yet the file keeps its 4242-byte layout.
    EXPECT_EQ(bytes.mid(qsizetype(UnitBlockOffset(4)), 2), QByteArray("\x08\x0A"));
    EXPECT_EQ(bytes.mid(qsizetype(UnitBlockOffset(5)), 261), QByteArray(261, char(0x64)));
}
