// Preset and whole-unit file reading and writing.
#include "presetfiles.h"

#include "ltranslation.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace fx4 {

QString SavePathWithExtension(const QString &chosen, const QString &ext)
{
    const qsizetype slash = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    // A dot counts only inside the file name and not as its first character (".presets").
    if (dot > slash + 1)
        return chosen.left(dot) + ext;
    return chosen + ext;
}

LFileResult WriteFileAtomically(const QString &path, const QByteArray &bytes,
                                std::optional<QFileDevice::Permissions> permissions)
{
    const auto failed = [&path](const QString &reason) {
        //% "Cannot write %1: %2"
        LFileResult r = LFileResult::Fail(i18n::Text(QT_TRID_NOOP("30633")).arg(path, reason), LFileError::Write);
        r.reason = reason;
        return r;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (permissions && !file.setPermissions(*permissions)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    // QSaveFile buffers: a full disk shows only when the buffer is flushed, and commit() would
    // rename the short temporary file all the same. Flush and check before committing.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    if (!file.commit())
        return failed(file.errorString());
    return LFileResult::Ok();
}

// Reads at most maxBytes; a read error gives a message.
static LFileResult ReadBounded(const QString &path, qint64 maxBytes, QByteArray &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        //% "Cannot open %1: %2"
        LFileResult r = LFileResult::Fail(i18n::Text(QT_TRID_NOOP("30634")).arg(path, file.errorString()),
                                          LFileError::Open);
        r.reason = file.errorString();
        return r;
    }
    out.clear();
    while (out.size() < maxBytes) {
        const QByteArray chunk = file.read(maxBytes - out.size());
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                //% "Cannot read %1: %2"
                LFileResult r = LFileResult::Fail(i18n::Text(QT_TRID_NOOP("30635")).arg(path, file.errorString()),
                                                  LFileError::Read);
                r.reason = file.errorString();
                return r;
            }
            break;
        }
        out.append(chunk);
    }
    return LFileResult::Ok();
}

QByteArray PresetFileBytes(const LUnitControl::Image &image)
{
    QByteArray bytes(reinterpret_cast<const char *>(image.data()), qsizetype(image.size()));
    bytes.append('\r');
    bytes.append('\n');
    return bytes;
}

LFileResult SavePresetImage(const QString &path, const LUnitControl::Image &image)
{
    return WriteFileAtomically(path, PresetFileBytes(image));
}

LFileResult SavePresetFile(const QString &path, const LUnitControl &model)
{
    return SavePresetImage(path, model.WriteImage());
}

LPresetRead ParsePresetFile(const QByteArray &bytes)
{
    LPresetRead r;
    if (bytes.size() != qsizetype(kPresetFileSize)) {
        r.result = LFileResult::Fail(QString::fromLatin1(kMsgUnitTypeUnmatched), LFileError::PresetSize);
        r.result.size = bytes.size();
        return r;
    }
    std::memcpy(r.image.data(), bytes.constData(), r.image.size());
    r.result = LFileResult::Ok();
    return r;
}

LPresetRead ReadPresetFile(const QString &path)
{
    QByteArray bytes;
    // One byte more than a preset file tells a longer file; the whole-unit size tells what it is.
    const LFileResult io = ReadBounded(path, qint64(kUnitFileSize) + 1, bytes);
    if (!io.ok)
        return LPresetRead{io, {}};
    return ParsePresetFile(bytes);
}

LFileResult LoadPresetFile(const QString &path, LUnitControl &model)
{
    const LPresetRead r = ReadPresetFile(path);
    if (r.result.ok)
        model.ApplyPresetImage(r.image);
    return r.result;
}

QByteArray UnitFileBytes(const LUnitFile &unit, const std::array<uint8_t, LUnitControl::kUserSlots> &stored)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(kUnitFileSize));
    bytes.append(kUnitMagic, qsizetype(kUnitMagicSize));
    bytes.append(reinterpret_cast<const char *>(unit.header.data()), qsizetype(unit.header.size()));
    for (std::size_t i = 0; i < LUnitControl::kUserSlots; ++i) {
        if (stored[i])
            bytes.append(reinterpret_cast<const char *>(unit.blocks[i].data()), qsizetype(LUnitControl::kBlockSize));
        else
            bytes.append(qsizetype(LUnitControl::kBlockSize), char(kEmptyBlockByte));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

LFileResult WriteUnitFile(const QString &path, const LUnitFile &unit,
                          const std::array<uint8_t, LUnitControl::kUserSlots> &stored)
{
    return WriteFileAtomically(path, UnitFileBytes(unit, stored));
}

LUnitFile UnitFileFromModel(const LUnitControl &model)
{
    LUnitFile unit;
    unit.header = model.UnitHeader();
    unit.blocks = model.PresetBlocks();
    return unit;
}

LFileResult WriteUnitFile(const QString &path, const LUnitControl &model)
{
    return WriteUnitFile(path, UnitFileFromModel(model), model.SlotFlags());
}

LUnitRead ParseUnitFile(const QByteArray &bytes)
{
    LUnitRead r;
    const auto refuse = [&r, &bytes](const QString &message, LFileError error) {
        r.result = LFileResult::Fail(message, error);
        r.result.size = bytes.size();
        return r;
    };
    // Every block must be there in full: a shorter file would leave blocks half read.
    if (bytes.size() < qsizetype(kUnitFileMinSize))
        return refuse(QString::fromLatin1(kMsgNotAllPresets), LFileError::UnitTooShort);
    if (std::memcmp(bytes.constData(), kUnitMagic, kUnitMagicSize) != 0)
        return refuse(QString::fromLatin1(kMsgMachineMismatch), LFileError::UnitMagic);
    // The blocks are cut by position; the line ends between them must be where they belong,
    // or the file was changed (an editor converting line ends, a transfer in text mode).
    for (std::size_t i = 0; i < LUnitControl::kUserSlots; ++i) {
        const qsizetype at = qsizetype(UnitBlockOffset(i) + LUnitControl::kBlockSize);
        if (at == bytes.size())
            break;  // the last line end may be missing: every block is there
        const QByteArray end = bytes.mid(at, 2);
        if (end != QByteArrayLiteral("\r\n")) {
            //% "The file is damaged: the line end after preset %1 is missing or changed, so the presets after it cannot be read."
            refuse(i18n::Text(QT_TRID_NOOP("30708")).arg(i + 1), LFileError::UnitLineEnd);
            r.result.block = int(i);
            r.result.found = end;
            return r;
        }
    }
    if (bytes.size() > qsizetype(kUnitFileSize))
        //% "The file holds %1 bytes after its 16 presets; a whole-unit file ends with the 16th preset."
        return refuse(i18n::Text(QT_TRID_NOOP("30709")).arg(bytes.size() - qsizetype(kUnitFileSize)),
                      LFileError::UnitTrailing);
    const auto *p = reinterpret_cast<const uint8_t *>(bytes.constData());
    std::copy_n(p + kUnitMagicSize, LUnitControl::kHeaderSize, r.unit.header.begin());
    for (std::size_t i = 0; i < LUnitControl::kUserSlots; ++i)
        std::copy_n(p + UnitBlockOffset(i), LUnitControl::kBlockSize, r.unit.blocks[i].begin());
    r.result = LFileResult::Ok();
    return r;
}

LUnitRead ReadUnitFile(const QString &path)
{
    QByteArray bytes;
    // Up to 64 KiB more than a whole-unit file tells trailing data; the size is reported as read.
    const LFileResult io = ReadBounded(path, qint64(kUnitFileSize) + 65536, bytes);
    if (!io.ok)
        return LUnitRead{io, {}};
    return ParseUnitFile(bytes);
}

}  // namespace fx4
