// Preset and whole-unit file reading and writing.
#include "presetfiles.h"

#include "ltranslation.h"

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

static QString CannotWrite(const QString &path, const QString &why)
{
    //% "Cannot write %1: %2"
    return i18n::Text(QT_TRID_NOOP("30633")).arg(path, why);
}

static LFileResult WriteAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return LFileResult::Fail(CannotWrite(path, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString err = file.errorString();
        file.cancelWriting();
        return LFileResult::Fail(CannotWrite(path, err));
    }
    if (!file.commit())
        return LFileResult::Fail(CannotWrite(path, file.errorString()));
    return LFileResult::Ok();
}

// Reads at most maxBytes; a read error gives a message.
static LFileResult ReadBounded(const QString &path, qint64 maxBytes, QByteArray &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        //% "Cannot open %1: %2"
        return LFileResult::Fail(i18n::Text(QT_TRID_NOOP("30634")).arg(path, file.errorString()));
    out.clear();
    while (out.size() < maxBytes) {
        const QByteArray chunk = file.read(maxBytes - out.size());
        if (chunk.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                //% "Cannot read %1: %2"
                return LFileResult::Fail(i18n::Text(QT_TRID_NOOP("30635")).arg(path, file.errorString()));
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
    return WriteAtomically(path, PresetFileBytes(image));
}

LFileResult SavePresetFile(const QString &path, const LUnitControl &model)
{
    return SavePresetImage(path, model.WriteImage());
}

LPresetRead ReadPresetFile(const QString &path)
{
    LPresetRead r;
    QByteArray bytes;
    r.result = ReadBounded(path, qint64(kPresetFileSize) + 1, bytes);
    if (!r.result.ok)
        return r;
    if (bytes.size() != qsizetype(kPresetFileSize)) {
        r.result = LFileResult::Fail(QString::fromLatin1(kMsgUnitTypeUnmatched));
        return r;
    }
    std::memcpy(r.image.data(), bytes.constData(), r.image.size());
    return r;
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
    return WriteAtomically(path, UnitFileBytes(unit, stored));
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
    // Every block must be there in full: a shorter file would leave blocks half read.
    if (bytes.size() < qsizetype(kUnitFileMinSize)) {
        r.result = LFileResult::Fail(QString::fromLatin1(kMsgNotAllPresets));
        return r;
    }
    if (std::memcmp(bytes.constData(), kUnitMagic, kUnitMagicSize) != 0) {
        r.result = LFileResult::Fail(QString::fromLatin1(kMsgMachineMismatch));
        return r;
    }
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
    const LFileResult io = ReadBounded(path, qint64(kUnitFileSize), bytes);
    if (!io.ok)
        return LUnitRead{io, {}};
    return ParseUnitFile(bytes);
}

}  // namespace fx4
