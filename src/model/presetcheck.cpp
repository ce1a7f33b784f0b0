// Range checks of preset images and whole-unit files against the parameter table.
#include "presetcheck.h"

#include "ltranslation.h"

#include "parametertable.h"

namespace fx4 {

std::optional<ImageProblem> CheckPresetImage(std::span<const uint8_t> image)
{
    if (image.size() < LUnitControl::kImageSize) {
        ImageProblem p;
        p.length = int(image.size());
        return p;
    }
    for (const LParam &p : PresetParameters()) {
        if (p.kind == LParamKind::Name)
            continue;
        const unsigned raw = ReadRaw(p, image);
        if (raw < p.min || raw > p.max) {
            ImageProblem problem;
            problem.key = QString::fromStdString(p.Key());
            problem.value = raw;
            problem.min = p.min;
            problem.max = p.max;
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<ImageProblem> CheckUnitFile(const LUnitFile &unit)
{
    constexpr int kFirstUserSlot = 4, kLastUserSlot = 19;
    for (std::size_t i = 0; i < unit.blocks.size(); ++i) {
        const LUnitControl::Block &b = unit.blocks[i];
        // Block: slot number, then the record (marker, image, working status, 4 more bytes).
        if (b[1] != LUnitControl::kStoredMarker)
            continue;
        const int slot = b[0];
        std::optional<ImageProblem> problem;
        if (slot < kFirstUserSlot || slot > kLastUserSlot) {
            problem = ImageProblem{};
            problem->notUserSlot = true;
        } else {
            problem = CheckPresetImage(std::span<const uint8_t>(b).subspan(2, LUnitControl::kImageSize));
        }
        if (problem) {
            problem->block = int(i);
            problem->slot = slot;
            return problem;
        }
    }
    return std::nullopt;
}

QString DescribeImageProblem(const ImageProblem &p)
{
    // In the editor's language; English on the command line (no catalogue installed there).
    QString where;
    if (p.block >= 0) {
        //% "block %1"
        where = i18n::Text(QT_TRID_NOOP("30682")).arg(p.block + 1);
        if (p.notUserSlot) {
            //% "%1 names slot %2, which is not a user preset slot (4 to 19)"
            return i18n::Text(QT_TRID_NOOP("30683")).arg(where).arg(p.slot);
        }
        //% "%1 (U%2): "
        where = i18n::Text(QT_TRID_NOOP("30684")).arg(where).arg(p.slot - 3, 2, 10, QLatin1Char('0'));
    }
    if (p.length >= 0) {
        //% "the preset image is %1 bytes long instead of %2"
        return where + i18n::Text(QT_TRID_NOOP("30685")).arg(p.length).arg(LUnitControl::kImageSize);
    }
    //% "%1 has the value %2, outside its range %3 to %4"
    return where + i18n::Text(QT_TRID_NOOP("30686")).arg(p.key).arg(p.value).arg(p.min).arg(p.max);
}

}  // namespace fx4
