// fx4ctl venue check: whether every room's unit still holds what a reference backup holds (its
// stored presets, and current settings equal to the preset they were recalled from), and where
// not, which slots and which settings differ: how an installer finds the room someone changed.
#include "ctlcommand.h"
#include "ctlwords.h"
#include "onlinecommands.h"
#include "presetfiles.h"
#include "presetjson.h"

#include "limagediff.h"
#include "lunitcontrol.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace fx4ctl {

namespace {

// Where the parts of a preset block lie: slot, marker, image, working status, 4 more bytes.
constexpr std::size_t kImageAt = 2;
// The working status byte comes right after the image, and the 4-byte tail starts one byte after
// that. With kImageAt = 2, the status byte is at 2 + kImageSize and the tail begins at 3 +
// kImageSize.
constexpr std::size_t kStatusAt = kImageAt + LUnitControl::kImageSize;
constexpr std::size_t kTailAt = kStatusAt + 1;

// Filled once by VenueCheck and shared by every unit's CheckWork through a reference captured in
// run.work, so it must stay alive until RunOnUnits returns.
struct CheckPlan {
    QString refPath;
    fx4::LUnitFile reference;
    // --settings FILE.prs: what the current settings should be; else the reference's preset of the
    // slot the unit is on.
    std::optional<LUnitControl::Image> settings;
    QString settingsPath;
};

// i counts user slots from 0. A slot is stored in the file when byte 1 of its block, the marker
// after the slot byte, equals kStoredMarker.
bool StoredInFile(const fx4::LUnitFile &file, std::size_t i)
{
    return file.blocks[i][1] == LUnitControl::kStoredMarker;
}

// Copies image.size() bytes starting at offset kImageAt, skipping the slot and marker bytes.
LUnitControl::Image ImageOf(const LUnitControl::Block &block)
{
    LUnitControl::Image image{};
    std::copy_n(block.begin() + std::ptrdiff_t(kImageAt), image.size(), image.begin());
    return image;
}

// The quoted name in the report lines is the first 7 bytes of the image, passed through
// PrintableLatin1.
QString NameOf(const LUnitControl::Image &image)
{
    return PrintableLatin1(std::span<const uint8_t>(image.data(), 7));
}

// The differences of one stored preset, reference against unit.
QStringList SlotDifferences(const LUnitControl::Block &ref, const LUnitControl::Block &unit)
{
    // The status byte and the tail lie outside the image, so PresetDifferences never sees them and
    // they are compared here. An empty list means the slot matches.
    QStringList lines = PresetDifferences(ImageOf(ref), ImageOf(unit));
    if (ref[kStatusAt] != unit[kStatusAt])
        lines << QStringLiteral("working status byte: %1 -> %2").arg(ref[kStatusAt]).arg(unit[kStatusAt]);
    // Compares the reference's bytes from kTailAt to its end against the same positions of the
    // unit's block.
    if (!std::equal(ref.begin() + std::ptrdiff_t(kTailAt), ref.end(), unit.begin() + std::ptrdiff_t(kTailAt)))
        lines << QStringLiteral("the record's last 4 bytes differ");
    return lines;
}

// Returns the upload's own code if the upload fails, kExitDiffers when anything differs, and
// kExitOk otherwise. The model, current slot and PresetExists are the values the session read at
// Open.
Task<int> CheckWork(OnlineUnit &unit, UnitReport &report, const CheckPlan &plan)
{
    LUnitSession &s = unit.Session();
    // The read-out of Open holds the current settings and the slot they were recalled from.
    const LUnitControl::Image current = fx4::FullImage(s.Model());
    const int currentSlot = s.CurrentSlot();
    // With no preset stored on the unit, the upload is skipped and onUnit and stored keep their
    // defaults. Every slot then counts as empty on the unit, and the header is not compared.
    const bool anyStored = std::any_of(s.PresetExists().begin(), s.PresetExists().end(), [](bool b) { return b; });

    fx4::LUnitFile onUnit;
    std::array<uint8_t, LUnitControl::kUserSlots> stored{};
    if (anyStored) {
        // On failure the report gets no differences object; the upload's code becomes this unit's
        // exit code.
        const int code = co_await RunUpload(unit, QStringLiteral("check"));
        if (code != kExitOk)
            co_return code;
        onUnit = s.UploadedUnit();
        stored = s.UploadedSlots();
    }

    QStringList lines;     // under the table
    QStringList summary;   // in the row
    QJsonArray slotList;
    bool differs = false;
    const bool headerDiffers = anyStored && onUnit.header != plan.reference.header;
    if (headerDiffers) {
        differs = true;
        summary << QStringLiteral("header");
        lines << QStringLiteral("unit header: %1 in the reference, %2 on the unit")
                     .arg(HeaderHex(plan.reference.header), HeaderHex(onUnit.header));
    }
    QStringList differingSlots;
    for (std::size_t i = 0; i < LUnitControl::kUserSlots; ++i) {
        const bool inRef = StoredInFile(plan.reference, i);
        // A non-zero entry of UploadedSlots marks a slot held on the unit.
        const bool inUnit = stored[i] != 0;
        if (!inRef && !inUnit)
            continue;
        // User slot i is labelled as slot i + 4, the same offset that currentSlot - 4 undoes
        // below. For example, i = 0 gives SlotLabel(4).
        const QString label = fx4::SlotLabel(int(i) + 4);
        QJsonObject slot;
        slot.insert(QStringLiteral("slot"), label);
        QStringList params;
        // Three cases: stored only in the reference, stored only on the unit, or stored in both. A
        // slot stored in both that matches leaves no row at all.
        if (inRef && !inUnit) {
            slot.insert(QStringLiteral("state"), QStringLiteral("empty on the unit"));
            lines << QStringLiteral("%1 \"%2\": stored in the reference, empty on the unit")
                         .arg(label, NameOf(ImageOf(plan.reference.blocks[i])));
        } else if (!inRef && inUnit) {
            slot.insert(QStringLiteral("state"), QStringLiteral("empty in the reference"));
            lines << QStringLiteral("%1 \"%2\": stored on the unit, empty in the reference")
                         .arg(label, NameOf(ImageOf(onUnit.blocks[i])));
        } else {
            params = SlotDifferences(plan.reference.blocks[i], onUnit.blocks[i]);
            // An identical slot is skipped before it reaches differs, differingSlots or slotList.
            if (params.isEmpty())
                continue;
            slot.insert(QStringLiteral("state"), QStringLiteral("differs"));
            slot.insert(QStringLiteral("parameters"), QJsonArray::fromStringList(params));
            lines << QStringLiteral("%1 \"%2\": %3 setting(s) differ")
                         .arg(label, NameOf(ImageOf(plan.reference.blocks[i])), QString::number(params.size()));
            for (const QString &p : params)
                lines << QStringLiteral("    ") + p;
        }
        differs = true;
        differingSlots << label;
        slotList.append(slot);
    }
    if (!differingSlots.isEmpty())
        summary << differingSlots.join(QStringLiteral(", "));

    // The current settings, against the settings file or the reference's preset of the current slot.
    QJsonObject currentJson;
    currentJson.insert(QStringLiteral("slot"), fx4::SlotLabel(currentSlot));
    // A --settings file takes precedence. Otherwise the reference is used only when the unit is on
    // a user slot (4 and up) that the reference stores; for example, slot 6 is compared with
    // reference block 2.
    std::optional<LUnitControl::Image> want = plan.settings;
    QString against = plan.settingsPath;
    if (!want && currentSlot >= 4 && StoredInFile(plan.reference, std::size_t(currentSlot - 4))) {
        want = ImageOf(plan.reference.blocks[std::size_t(currentSlot - 4)]);
        against = QStringLiteral("%1 of the reference").arg(fx4::SlotLabel(currentSlot));
    }
    QString currentWords;
    // With nothing to compare against, the current settings stay unchecked. This does not set
    // differs, so the unit can still be reported the same.
    if (!want) {
        currentWords = QStringLiteral("current settings not checked: the unit is on %1, which the reference does not "
                                      "hold (give --settings FILE.prs)")
                           .arg(fx4::SlotLabel(currentSlot));
        currentJson.insert(QStringLiteral("checked"), false);
        lines << currentWords;
    } else {
        // Expected settings first and the unit's second, the same order as reference then unit in
        // SlotDifferences.
        const QStringList params = PresetDifferences(*want, current);
        currentJson.insert(QStringLiteral("checked"), true);
        currentJson.insert(QStringLiteral("against"), against);
        currentJson.insert(QStringLiteral("parameters"), QJsonArray::fromStringList(params));
        if (!params.isEmpty()) {
            differs = true;
            summary << QStringLiteral("current settings (%1)").arg(params.size());
            lines << QStringLiteral("current settings (on %1), against %2: %3 setting(s) differ")
                         .arg(fx4::SlotLabel(currentSlot), against, QString::number(params.size()));
            for (const QString &p : params)
                lines << QStringLiteral("    ") + p;
        }
    }

    QJsonObject json;
    json.insert(QStringLiteral("header"), headerDiffers);
    json.insert(QStringLiteral("slots"), slotList);
    json.insert(QStringLiteral("current"), currentJson);
    // The differences object is written for every unit that got this far, whether it matches or
    // not.
    report.Json().insert(QStringLiteral("differences"), json);
    // The detail lines reach the report only when something differs; the summary parts are joined
    // with "; " into the table row.
    if (differs) {
        report.SetResult(QStringLiteral("differs"));
        report.Say(QStringLiteral("differs: %1").arg(summary.join(QStringLiteral("; "))));
        report.AddLines(lines);
        co_return kExitDiffers;
    }
    report.SetResult(QStringLiteral("same"));
    // The wording depends on whether the current settings were checked; if not, the unchecked note
    // takes its place.
    report.Say(want ? QStringLiteral("as the reference; current settings as %1").arg(against)
                    : QStringLiteral("stored presets as the reference; %1").arg(currentWords));
    co_return kExitOk;
}

}  // namespace

// Both files are read before any unit is selected or contacted, so a bad reference or settings
// file fails the whole command at once.
int VenueCheck(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("The preset file the current settings of every unit should "
                                                     "equal; without it they are compared with the reference's "
                                                     "preset of the slot the unit is on."),
                                      QStringLiteral("FILE.prs"));
    parser.addOption(settings);
    OnlineOptions options;
    UnitSelection selection;
    int code = kExitOk;
    // ParseOnline is given one positional argument, REF.unt; when it returns false, code holds the
    // exit code to return.
    if (!ParseOnline(parser, "venue", "check", args, {QStringLiteral("REF.unt")}, &options, &code))
        return code;
    CheckPlan plan;
    plan.refPath = parser.positionalArguments().at(0);
    const fx4::LUnitRead ref = fx4::ReadUnitFile(plan.refPath);
    if (!ref.result.ok)
        return Fail(FileWords(plan.refPath, ref.result, FileKind::Unit));
    plan.reference = ref.unit;
    if (parser.isSet(settings)) {
        plan.settingsPath = parser.value(settings);
        const fx4::LPresetRead file = fx4::ReadPresetFile(plan.settingsPath);
        if (!file.result.ok)
            return Fail(FileWords(plan.settingsPath, file.result, FileKind::Preset));
        // One image serves as the expected current settings for every unit.
        plan.settings = file.image;
    }
    if (!SelectOrFail(options, &selection, &code))
        return code;
    // A check is read as a table, also for one unit.
    selection.many = true;
    VenueRun run;
    run.group = "venue";
    run.name = "check";
    run.selection = selection;
    // plan is captured by reference; it is a local of VenueCheck and outlives RunOnUnits.
    run.work = [&plan](OnlineUnit &unit, UnitReport &report, const UnitTarget &) {
        return CheckWork(unit, report, plan);
    };
    return RunOnUnits(options, run);
}

}  // namespace fx4ctl
