// Preset files (.prs) and whole-unit files (.unt): byte layouts, atomic saving, checked loading.
#pragma once

#include "lunitcontrol.h"

#include <QByteArray>
#include <QString>

#include <array>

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

// Outcome of a file operation: ok, or the message to show.
struct LFileResult {
    bool ok = false;
    QString message;
    static LFileResult Ok() { return {true, {}}; }
    static LFileResult Fail(const QString &m) { return {false, m}; }
};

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
// Parses the bytes of a whole-unit file (too short, wrong magic refused; excess ignored).
struct LUnitRead {
    LFileResult result;
    LUnitFile unit;
};
LUnitRead ParseUnitFile(const QByteArray &bytes);
LUnitRead ReadUnitFile(const QString &path);

}  // namespace fx4
