// The file readers' fuzz driver on seeded mutations of valid files, in the suite: every reader
// keeps its promises on what it accepts and refuses (the driver aborts otherwise).
#include "filefuzz.h"

#include "lframetrace.h"
#include "presetfiles.h"
#include "presetjson.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <random>

namespace {

using fx4fuzz::FileReader;

// Builds, for each reader, an input from the default image that the reader must accept, so
// mutations start from something valid.
QByteArray ValidFile(FileReader reader)
{
    LUnitControl::Image image = fx4::kDefaultImage;
    switch (reader) {
    case FileReader::Preset: return fx4::PresetFileBytes(image);
    case FileReader::Unit: {
        fx4::LUnitFile unit;
        // Every third block (0, 3, 6, …) is given the stored marker and the default image after
        // its first two bytes, and its slot is flagged in stored. The other blocks stay as
        // constructed.
        unit.header.fill(0x5A);
        std::array<uint8_t, LUnitControl::kUserSlots> stored{};
        for (std::size_t i = 0; i < unit.blocks.size(); i += 3) {
            auto &b = unit.blocks[i];
            b[0] = uint8_t(4 + i);
            b[1] = LUnitControl::kStoredMarker;
            std::copy(image.begin(), image.end(), b.begin() + 2);
            stored[i] = 1;
        }
        return fx4::UnitFileBytes(unit, stored);
    }
    case FileReader::Json: return fx4ctl::PresetToJson(image);
    case FileReader::Trace: {
        // Two frame lines of the same frame with opposite flags, then a status line, each ending
        // in a newline.
        const QByteArray frame = QByteArray::fromHex("100200010110100311");
        return LFrameTrace::FrameLine(1.5, QStringLiteral("2024-01-01T00:00:00.000Z"), frame, false) + '\n'
               + LFrameTrace::FrameLine(3.25, QStringLiteral("2024-01-01T00:00:00.002Z"), frame, true) + '\n'
               + LFrameTrace::StatusLine(900, QStringLiteral("2024-01-01T00:00:00.900Z"), 0) + '\n';
    }
    case FileReader::Venue:
        // One room gives only name and host, the other also port and password, so both defaulted
        // and explicit fields are read.
        return R"({"venue": "V", "rooms": [{"name": "Room 1", "host": "10.0.0.1"},
                  {"name": "Room 2", "host": "::1", "port": 4002, "password": "1234"}]})";
    }
    return {};
}

// One random change: a byte replaced, a run removed or repeated, the end cut or extended.
QByteArray Mutate(QByteArray bytes, std::mt19937 &random)
{
    std::uniform_int_distribution<int> kind(0, 4);
    // at() picks a position in 0..size-1, or 0 when the bytes are empty. len() picks a run of 1 to
    // 8 bytes.
    const auto at = [&] { return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(0, bytes.size() - 1))(random); };
    const auto len = [&] { return std::uniform_int_distribution<qsizetype>(1, 8)(random); };
    switch (kind(random)) {
    case 0:
        if (!bytes.isEmpty())
            bytes[at()] = char(std::uniform_int_distribution<int>(0, 255)(random));
        break;
    case 1: bytes.remove(at(), len()); break;
    case 2: {
        const qsizetype from = at();
        bytes.insert(from, bytes.mid(from, len()));
        break;
    }
    // Since at() is below the size, a non-empty input loses at least its last byte.
    case 3: bytes.truncate(at()); break;
    default: bytes.append(QByteArray(len(), char(std::uniform_int_distribution<int>(0, 255)(random)))); break;
    }
    return bytes;
}

TEST(FileFuzz, EveryReaderOnMutationsOfAValidFile)
{
    // A fixed seed makes each run apply the same mutations, so a failure can be reproduced.
    std::mt19937 random(20241213);
    for (int r = 0; r < fx4fuzz::kFileReaders; ++r) {
        const auto reader = FileReader(r);
        const QByteArray valid = ValidFile(reader);
        // The unchanged file must be accepted first, so that mutations are measured against a
        // known good input.
        ASSERT_TRUE(fx4fuzz::ReadFileBytes(reader, valid)) << "reader " << r;
        int accepted = 0, refused = 0;
        for (int i = 0; i < 1500; ++i) {
            QByteArray bytes = valid;
            // Each of the 1500 trials stacks one to three mutations on the valid file.
            const int changes = std::uniform_int_distribution<int>(1, 3)(random);
            for (int c = 0; c < changes; ++c)
                bytes = Mutate(bytes, random);
            (fx4fuzz::ReadFileBytes(reader, bytes) ? accepted : refused) += 1;
        }
        // Both ways through each reader were taken: what it accepts and what it refuses.
        EXPECT_GT(accepted, 0) << "reader " << r;
        EXPECT_GT(refused, 0) << "reader " << r;
    }
}

}  // namespace

// A QCoreApplication exists for the whole run, as it does in the libFuzzer target, before any
// reader is called.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
