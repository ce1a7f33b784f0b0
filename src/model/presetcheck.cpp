// Range checks of preset images and whole-unit files against the parameter table.
#include "presetcheck.h"

#include "ltranslation.h"
#include "parametertable.h"

namespace fx4 {

namespace {

QString CheckImage(std::span<const uint8_t> image)
{
    if (image.size() < LUnitControl::kImageSize) {
        //% "The preset image is %1 bytes long instead of %2."
        return i18n::Text(QT_TRID_NOOP("30636")).arg(image.size()).arg(LUnitControl::kImageSize);
    }
    for (const LParam &p : PresetParameters()) {
        if (p.kind == LParamKind::Name)
            continue;
        const unsigned raw = ReadRaw(p, image);
        if (raw < p.min || raw > p.max) {
            //% "%1 has the value %2, outside its range %3 to %4."
            return i18n::Text(QT_TRID_NOOP("30637"))
                .arg(QString::fromStdString(p.Key()))
                .arg(raw)
                .arg(p.min)
                .arg(p.max);
        }
    }
    return {};
}

}  // namespace

QString CheckPresetImage(std::span<const uint8_t> image)
{
    const QString problem = CheckImage(image);
    if (problem.isEmpty())
        return {};
    //% "The preset was not loaded: %1"
    return i18n::Text(QT_TRID_NOOP("30638")).arg(problem);
}

QString CheckUnitFile(const LUnitFile &unit)
{
    constexpr int kFirstUserSlot = 4, kLastUserSlot = 19;
    for (std::size_t i = 0; i < unit.blocks.size(); ++i) {
        const LUnitControl::Block &b = unit.blocks[i];
        // Block: slot number, then the record (marker, image, working status, 4 more bytes).
        if (b[1] != LUnitControl::kStoredMarker)
            continue;
        const int slot = b[0];
        //% "block %1"
        const QString block = i18n::Text(QT_TRID_NOOP("30639")).arg(i + 1);
        if (slot < kFirstUserSlot || slot > kLastUserSlot) {
            //% "The file was not downloaded: %1 names slot %2, which is not a user preset slot (4 to 19)."
            return i18n::Text(QT_TRID_NOOP("30640")).arg(block).arg(slot);
        }
        const QString problem = CheckImage(std::span<const uint8_t>(b).subspan(2, LUnitControl::kImageSize));
        if (!problem.isEmpty()) {
            //% "The file was not downloaded: %1 (U%2): %3"
            return i18n::Text(QT_TRID_NOOP("30641"))
                .arg(block)
                .arg(slot - 3, 2, 10, QLatin1Char('0'))
                .arg(problem);
        }
    }
    return {};
}

}  // namespace fx4
