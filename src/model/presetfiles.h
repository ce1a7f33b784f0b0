// Preset files (.prs) and whole-unit files (.unt): byte layouts, atomic saving, checked loading.
#pragma once

#include "lunitcontrol.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <array>
#include <optional>

namespace fx4 {

inline constexpr std::size_t kPresetFileSize = 256;       // image + 0x0D 0x0A
inline constexpr std::size_t kUnitFileSize = 4242;        // magic, header, 16 x (block + 0x0D 0x0A)
inline constexpr std::size_t kUnitMagicSize = 16;
inline constexpr char kUnitMagic[] = "***CantoraFile**";
inline constexpr uint8_t kEmptyBlockByte = 0x64;
// Offset of block i in a whole-unit file; each block is followed by 0x0D 0x0A.
inline constexpr std::size_t UnitBlockOffset(std::size_t i) { return 34 + 263 * i; }
// Shortest whole-unit file that holds all 16 blocks (the last line end may be missing).
inline constexpr std::size_t kUnitFileMinSize = UnitBlockOffset(15) + LUnitControl::kBlockSize;

// Messages shown to the user, as the unit's software words them.
inline constexpr char kMsgUnitTypeUnmatched[] = " The unit type is unmatched!! ";
inline constexpr char kMsgNotAllPresets[] = " The file can not be loaded all presets !! ";
inline constexpr char kMsgMachineMismatch[] = " The file not match the machine !! ";

// What was wrong with a file operation.
enum class LFileError {
    None,
    Open,          // the file could not be opened (reason)
    Read,          // reading failed (reason)
    Write,         // writing failed: nothing was replaced (reason)
    PresetSize,    // a preset file of size bytes instead of 256
    UnitTooShort,  // a whole-unit file of size bytes, too short for 16 presets
    UnitMagic,     // no "***CantoraFile**" at the start
    UnitTrailing,  // size bytes: data after the 16th preset's line end
    UnitLineEnd,   // the line end after block `block` (0..15) is `found` instead of 0D 0A
};

// Outcome of a file operation: ok, or the message the editor shows and what went wrong.
struct LFileResult {
    bool ok = false;
    QString message;
    LFileError error = LFileError::None;
    QString reason;   // the system's words for an open, read or write failure
    qint64 size = -1;
    int block = -1;
    QByteArray found;
    static LFileResult Ok()
    {
        LFileResult r;
        r.ok = true;
        return r;
    }
    static LFileResult Fail(const QString &m, LFileError e = LFileError::None)
    {
        LFileResult r;
        r.message = m;
        r.error = e;
        return r;
    }
};

// Writes bytes to path through a temporary file that replaces it only once every byte is on
// disk; on any failure (full disk, quota, I/O error) the old file stays as it was. With
// permissions the new file has them from the start (a file holding passwords is never readable
// by others, not even for a moment); without, it keeps those of the file it replaces.
LFileResult WriteFileAtomically(const QString &path, const QByteArray &bytes,
                                std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// The path to save to: the chosen path with the extension of its file name replaced by ext
// (".prs" or ".unt"), or ext appended when the file name has none. Folders are left alone.
QString SavePathWithExtension(const QString &chosen, const QString &ext);

// The 256 bytes of a preset file for an image.
QByteArray PresetFileBytes(const LUnitControl::Image &image);
// Writes the model's image as a preset file at exactly this path, atomically.
LFileResult SavePresetFile(const QString &path, const LUnitControl &model);
LFileResult SavePresetImage(const QString &path, const LUnitControl::Image &image);

// Reads a preset file's image; refuses any length other than 256 bytes.
struct LPresetRead {
    LFileResult result;
    LUnitControl::Image image{};
};
LPresetRead ReadPresetFile(const QString &path);
LPresetRead ParsePresetFile(const QByteArray &bytes);
// Reads a preset file and applies it to the model, which sends its 88 commands. On any
// failure the model is untouched and nothing is sent.
LFileResult LoadPresetFile(const QString &path, LUnitControl &model);

// Contents of a whole-unit file.
struct LUnitFile {
    LUnitControl::Header header{};
    std::array<LUnitControl::Block, LUnitControl::kUserSlots> blocks{};
};
// The 4242 bytes of a whole-unit file; the blocks of slots whose flag is 0 are written as 0x64 bytes.
QByteArray UnitFileBytes(const LUnitFile &unit, const std::array<uint8_t, LUnitControl::kUserSlots> &stored);
LFileResult WriteUnitFile(const QString &path, const LUnitFile &unit,
                          const std::array<uint8_t, LUnitControl::kUserSlots> &stored);
// The unit header and the 16 preset blocks the model holds after an upload.
LUnitFile UnitFileFromModel(const LUnitControl &model);
// Writes the model's header and blocks; slots without the preset-exists flag as 0x64 bytes.
LFileResult WriteUnitFile(const QString &path, const LUnitControl &model);
// Parses the bytes of a whole-unit file: 4242 bytes (4240 without the last line end), the magic,
// and 0D 0A after every block; anything else is refused saying what is wrong.
struct LUnitRead {
    LFileResult result;
    LUnitFile unit;
};
LUnitRead ParseUnitFile(const QByteArray &bytes);
LUnitRead ReadUnitFile(const QString &path);

}  // namespace fx4
