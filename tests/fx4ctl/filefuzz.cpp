// The file readers' fuzz driver.
#include "filefuzz.h"

#include "lframetrace.h"
#include "presetfiles.h"
#include "presetjson.h"
#include "venuefile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace fx4fuzz {

namespace {

// Aborting makes a broken promise show up as a crash, both under libFuzzer and in the seeded test
// run.
void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool ReadPreset(const QByteArray &bytes)
{
    const fx4::LPresetRead r = fx4::ParsePresetFile(bytes);
    // Preset files are accepted exactly at kPresetFileSize bytes, whatever they hold. The parsed
    // image must equal the bytes, and a refusal must name the size error along with the size it
    // saw.
    Check(r.result.ok == (bytes.size() == qsizetype(fx4::kPresetFileSize)));
    if (r.result.ok)
        Check(std::memcmp(r.image.data(), bytes.constData(), r.image.size()) == 0);
    else
        Check(r.result.error == fx4::LFileError::PresetSize && r.result.size == bytes.size());
    return r.result.ok;
}

bool ReadUnit(const QByteArray &bytes)
{
    const fx4::LUnitRead r = fx4::ParseUnitFile(bytes);
    // A refused unit file must report an error kind other than None, plus a message.
    if (!r.result.ok) {
        Check(r.result.error != fx4::LFileError::None && !r.result.message.isEmpty());
        return false;
    }
    // Only two accepted lengths exist: the full size and the minimum size.
    Check(bytes.size() == qsizetype(fx4::kUnitFileSize) || bytes.size() == qsizetype(fx4::kUnitFileMinSize));
    Check(bytes.startsWith(fx4::kUnitMagic));
    Check(std::memcmp(r.unit.header.data(), bytes.constData() + fx4::kUnitMagicSize, r.unit.header.size()) == 0);
    // Each block must equal the bytes at its UnitBlockOffset. Every block except the last must be
    // followed, after its kBlockSize bytes, by CR LF.
    for (std::size_t i = 0; i < r.unit.blocks.size(); ++i) {
        const qsizetype at = qsizetype(fx4::UnitBlockOffset(i));
        Check(std::memcmp(r.unit.blocks[i].data(), bytes.constData() + at, r.unit.blocks[i].size()) == 0);
        if (i + 1 < r.unit.blocks.size())
            Check(bytes.mid(at + qsizetype(LUnitControl::kBlockSize), 2) == QByteArrayLiteral("\r\n"));
    }
    return true;
}

bool ReadJson(const QByteArray &bytes)
{
    LUnitControl::Image image{};
    QString error;
    if (!fx4ctl::PresetFromJson(bytes, image, error)) {
        Check(!error.isEmpty());
        return false;
    }
    LUnitControl::Image again{};
    QString againError;
    // The accepted image is written back to JSON, and that JSON must read back to an equal image.
    Check(fx4ctl::PresetFromJson(fx4ctl::PresetToJson(image), again, againError));
    Check(again == image);
    return true;
}

bool ReadTraceBytes(const QByteArray &bytes)
{
    std::vector<LTraceEntry> entries;
    QString error;
    if (!ParseTrace(bytes, QStringLiteral("fuzz"), entries, &error)) {
        Check(!error.isEmpty());
        return false;
    }
    // Each entry needs a line, and a final line without a newline still counts, so at most
    // newlines + 1 entries.
    Check(qsizetype(entries.size()) <= bytes.count('\n') + 1);
    return true;
}

// Rooms are compared pairwise in order, so the same rooms in a different order count as different.
bool SameVenue(const fx4::Venue &a, const fx4::Venue &b)
{
    if (a.name != b.name || a.rooms.size() != b.rooms.size())
        return false;
    for (qsizetype i = 0; i < a.rooms.size(); ++i) {
        const fx4::VenueRoom &x = a.rooms[i], &y = b.rooms[i];
        if (x.name != y.name || x.host != y.host || x.port != y.port || x.password != y.password)
            return false;
    }
    return true;
}

bool ReadVenue(const QByteArray &bytes)
{
    fx4::Venue venue;
    const fx4::VenueResult r = fx4::ParseVenue(bytes, QStringLiteral("fuzz"), &venue);
    if (!r.ok) {
        // A refusal must carry the given label as its prefix and leave the venue with no rooms.
        Check(r.message.startsWith(QStringLiteral("fuzz: ")) && venue.rooms.isEmpty());
        return false;
    }
    // An accepted venue must raise no problem of its own. Written back to JSON and read under
    // another label, it must come out the same.
    Check(fx4::VenueProblem(venue).isEmpty());
    fx4::Venue again;
    Check(fx4::ParseVenue(fx4::VenueJson(venue), QStringLiteral("again"), &again).ok);
    Check(SameVenue(venue, again));
    return true;
}

}  // namespace

bool ReadFileBytes(FileReader reader, const QByteArray &bytes)
{
    switch (reader) {
    case FileReader::Preset: return ReadPreset(bytes);
    case FileReader::Unit: return ReadUnit(bytes);
    case FileReader::Json: return ReadJson(bytes);
    case FileReader::Trace: return ReadTraceBytes(bytes);
    case FileReader::Venue: return ReadVenue(bytes);
    }
    // Reached only for a value outside the listed readers.
    return false;
}

bool RunFileInput(const uint8_t *data, std::size_t size)
{
    if (size == 0)
        return false;
    // The reader is chosen by the first byte modulo the reader count: byte 7 gives 7 % 5 = 2,
    // Json. The remaining size - 1 bytes, possibly none, are the file.
    const auto reader = FileReader(data[0] % kFileReaders);
    return ReadFileBytes(reader, QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
}

}  // namespace fx4fuzz
