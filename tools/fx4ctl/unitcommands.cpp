// fx4ctl unit commands: show, extract, put.
#include "ctlcommand.h"
#include "ctlwords.h"
#include "presetfiles.h"
#include "presetjson.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fx4ctl {

namespace {

// Produces lowercase two-digit hex separated by spaces; for example, bytes 0x0a and 0xff give "0a
// ff".
QString Hex(std::span<const uint8_t> bytes)
{
    QStringList parts;
    for (uint8_t b : bytes)
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(' '));
}

// Any value not listed shows as "?" instead of failing the listing.
QString StatusName(uint8_t v)
{
    switch (v) {
    case 0: return QStringLiteral("Memorize");
    case 1: return QStringLiteral("Forget");
    case 2: return QStringLiteral("U01");
    default: return QStringLiteral("?");
    }
}

// Reads a whole-unit file, or says what is wrong with it.
bool ReadUnit(const QString &path, fx4::LUnitFile &unit, int *exitCode)
{
    // On failure, exitCode receives Fail's return value and `unit` is left untouched.
    const fx4::LUnitRead r = fx4::ReadUnitFile(path);
    if (r.result.ok) {
        unit = r.unit;
        return true;
    }
    *exitCode = Fail(FileWords(path, r.result, FileKind::Unit));
    return false;
}

// "U01".."U16" (any case) to the user index 0..15; -1 otherwise.
int UserSlot(const QString &text)
{
    // "u07" gives 6 and "U16" gives 15. "U17", "U1" and "Uxx" give -1; the length check makes two
    // digits mandatory.
    if (text.size() != 3 || text[0].toUpper() != QLatin1Char('U'))
        return -1;
    bool ok = false;
    const int n = text.mid(1).toInt(&ok);
    return ok && n >= 1 && n <= int(LUnitControl::kUserSlots) ? n - 1 : -1;
}

// Holds one flag per user slot: 1 where the block's second byte holds the stored marker, otherwise
// 0. WriteUnitFile receives these flags.
std::array<uint8_t, LUnitControl::kUserSlots> StoredFlags(const fx4::LUnitFile &unit)
{
    std::array<uint8_t, LUnitControl::kUserSlots> stored{};
    for (std::size_t i = 0; i < stored.size(); ++i)
        stored[i] = unit.blocks[i][1] == LUnitControl::kStoredMarker ? 1 : 0;
    return stored;
}

// The image starts after the slot number byte and the marker byte.
constexpr std::size_t kBlockImage = 2;  // block: slot number, marker, image, working status, 4 bytes
// This is the slot number byte for U01. UnitPut writes this value plus the user index.
constexpr uint8_t kFirstUserSlotNumber = 4;

}  // namespace

// Checks the slot text before reading the file, then refuses an empty slot and, without --force,
// an existing output file. The image bytes are copied out of the block and saved as a preset.
int UnitExtract(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Replace an existing output file."));
    parser.addOption(force);
    int code = kExitOk;
    if (!ParseCommand(parser, CommandNamed("unit", "extract"), args,
                      {QStringLiteral("FILE.unt"), QStringLiteral("SLOT"), QStringLiteral("OUT.prs")}, &code))
        return code;
    const QStringList pos = parser.positionalArguments();
    const int slot = UserSlot(pos[1]);
    if (slot < 0)
        return Fail(QStringLiteral("'%1' is not a user slot (U01..U16)").arg(pos[1]));
    fx4::LUnitFile unit;
    if (!ReadUnit(pos[0], unit, &code))
        return code;
    const auto &block = unit.blocks[std::size_t(slot)];
    if (block[1] != LUnitControl::kStoredMarker)
        return Fail(QStringLiteral("%1: %2 is empty").arg(pos[0], pos[1].toUpper()));
    if (!parser.isSet(force) && QFileInfo::exists(pos[2]))
        return Fail(QStringLiteral("%1 exists; use --force to replace it").arg(pos[2]));
    LUnitControl::Image image{};
    // Copies exactly image.size() bytes, starting right after the slot number and marker.
    std::copy_n(block.begin() + kBlockImage, image.size(), image.begin());
    const fx4::LFileResult r = fx4::SavePresetImage(pos[2], image);
    return r.ok ? kExitOk : Fail(FileWords(pos[2], r, FileKind::Preset));
}

// Reads the unit file and the preset, optionally replaces the name, writes the slot's block, and
// saves the whole unit back to its own path.
int UnitPut(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Store the preset under this name (7 characters at most)."),
                                  QStringLiteral("NAME"));
    parser.addOption(name);
    int code = kExitOk;
    if (!ParseCommand(parser, CommandNamed("unit", "put"), args,
                      {QStringLiteral("FILE.unt"), QStringLiteral("SLOT"), QStringLiteral("IN.prs")}, &code))
        return code;
    const QStringList pos = parser.positionalArguments();
    const int slot = UserSlot(pos[1]);
    if (slot < 0)
        return Fail(QStringLiteral("'%1' is not a user slot (U01..U16)").arg(pos[1]));
    fx4::LUnitFile unit;
    if (!ReadUnit(pos[0], unit, &code))
        return code;
    const fx4::LPresetRead preset = fx4::ReadPresetFile(pos[2]);
    if (!preset.result.ok)
        return Fail(FileWords(pos[2], preset.result, FileKind::Preset));
    LUnitControl::Image image = preset.image;
    if (parser.isSet(name)) {
        const QString n = parser.value(name);
        if (!fx4::IsStorableName(n))
            return Fail(QStringLiteral("--name takes up to 7 characters the unit can store: letters A-Z and a-z, "
                                       "digits, space and ASCII punctuation"));
        // Pads with spaces to the full name size, so a shorter name replaces every old name byte.
        const QByteArray bytes = n.toLatin1().leftJustified(qsizetype(fx4::image::kNameSize), ' ');
        std::copy(bytes.begin(), bytes.end(), image.begin() + fx4::image::kName);
    }
    auto &block = unit.blocks[std::size_t(slot)];
    const bool wasStored = block[1] == LUnitControl::kStoredMarker;
    if (!wasStored)
        block.fill(0);  // an empty slot's filler bytes are not carried into the new record
    // For example, U03 (index 2) gets kFirstUserSlotNumber plus 2.
    block[0] = uint8_t(kFirstUserSlotNumber + slot);
    block[1] = LUnitControl::kStoredMarker;
    // Only the image bytes are overwritten. For a slot that was already stored, the working status
    // and trailing bytes keep their old values.
    std::copy(image.begin(), image.end(), block.begin() + kBlockImage);
    // The flags are computed after the change, so the slot just written counts as stored.
    const fx4::LFileResult r = fx4::WriteUnitFile(pos[0], unit, StoredFlags(unit));
    return r.ok ? kExitOk : Fail(FileWords(pos[0], r, FileKind::Unit));
}

// Prints the header as hex and one line per user slot. With --json it prints the same slot
// objects, plus the header as an array of numbers.
int UnitShow(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print JSON instead of text."));
    parser.addOption(json);
    int code = kExitOk;
    if (!ParseCommand(parser, CommandNamed("unit", "show"), args, {QStringLiteral("FILE.unt")}, &code))
        return code;
    const QString path = parser.positionalArguments().at(0);
    fx4::LUnitRead r;
    // Only r.unit is filled by ReadUnit, so the result field is set to Ok here.
    r.result = fx4::LFileResult::Ok();
    if (!ReadUnit(path, r.unit, &code))
        return code;

    QJsonArray slotList;
    QString text = QStringLiteral("header: %1\n").arg(Hex(r.unit.header));
    for (std::size_t i = 0; i < LUnitControl::kUserSlots; ++i) {
        const auto &block = r.unit.blocks[i];
        // Block: slot number, marker, 254-byte image (name first), working status, 4 bytes.
        const bool stored = block[1] == LUnitControl::kStoredMarker;
        const QString label = QStringLiteral("U%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        QJsonObject slot;
        slot.insert(QStringLiteral("slot"), label);
        slot.insert(QStringLiteral("stored"), stored);
        if (stored) {
            const QString name = PrintableLatin1(std::span<const uint8_t>(block).subspan(2, 7));
            // The status byte follows the image, at offset 2 plus the image size.
            const uint8_t status = block[2 + LUnitControl::kImageSize];
            slot.insert(QStringLiteral("slotNumber"), block[0]);
            slot.insert(QStringLiteral("name"), name);
            slot.insert(QStringLiteral("workingStatus"), StatusName(status));
            text += QStringLiteral("%1  stored  slot %2  name \"%3\"  status %4\n")
                        .arg(label)
                        .arg(block[0])
                        .arg(name, StatusName(status));
        } else {
            text += QStringLiteral("%1  empty\n").arg(label);
        }
        // Empty slots still appear in the JSON, with only their label and stored set to false.
        slotList.append(slot);
    }
    if (parser.isSet(json)) {
        QJsonArray header;
        for (uint8_t b : r.unit.header)
            header.append(b);
        QJsonObject root;
        root.insert(QStringLiteral("header"), header);
        root.insert(QStringLiteral("slots"), slotList);
        Print(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        Print(text);
    }
    return kExitOk;
}

}  // namespace fx4ctl
