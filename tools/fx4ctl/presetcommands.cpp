// fx4ctl preset commands: new, show, diff, import-json.
#include "ctlcommand.h"
#include "ctlwords.h"
#include "presetfiles.h"
#include "presetjson.h"

#include <QFile>
#include <QFileInfo>

namespace fx4ctl {

namespace {

// Reads a preset file; on failure prints the reason and sets *exitCode.
bool ReadPreset(const QString &path, LUnitControl::Image &image, int *exitCode)
{
    // A failed read leaves `image` as the caller passed it and returns false, so callers stop on
    // that false and never use `image`.
    const fx4::LPresetRead r = fx4::ReadPresetFile(path);
    if (!r.result.ok) {
        *exitCode = Fail(FileWords(path, r.result, FileKind::Preset));
        return false;
    }
    image = r.image;
    return true;
}

// Shared by the commands that add them: `show` takes --json, while `new` and `import-json` take
// --force.
const QCommandLineOption kJson(QStringLiteral("json"), QStringLiteral("Print JSON instead of text."));
const QCommandLineOption kForce(QStringLiteral("force"), QStringLiteral("Replace an existing output file."));

// Returns true when the caller must stop, meaning the file exists and --force is not set; with
// --force the file is not even checked.
bool RefuseOverwrite(const QString &path, bool force, int *exitCode)
{
    if (!force && QFileInfo::exists(path)) {
        *exitCode = Fail(QStringLiteral("%1 exists; use --force to replace it").arg(path));
        return true;
    }
    return false;
}

}  // namespace

int PresetNew(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addOption(kForce);
    int code = kExitOk;
    // On false the parser has already reported and `code` holds the exit code to return.
    if (!ParseCommand(parser, CommandNamed("preset", "new"), args, {QStringLiteral("FILE.prs")}, &code))
        return code;
    const QString path = parser.positionalArguments().at(0);
    if (RefuseOverwrite(path, parser.isSet(kForce), &code))
        return code;
    // A new preset is always the default image; nothing from the command line changes its
    // contents.
    const fx4::LFileResult r = fx4::SavePresetImage(path, fx4::kDefaultImage);
    return r.ok ? kExitOk : Fail(FileWords(path, r, FileKind::Preset));
}

int PresetShow(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addOption(kJson);
    int code = kExitOk;
    if (!ParseCommand(parser, CommandNamed("preset", "show"), args, {QStringLiteral("FILE.prs")}, &code))
        return code;
    LUnitControl::Image image{};
    if (!ReadPreset(parser.positionalArguments().at(0), image, &code))
        return code;
    // The JSON form comes back as UTF-8 bytes and is decoded before printing; the text form is
    // already a QString.
    Print(parser.isSet(kJson) ? QString::fromUtf8(PresetToJson(image)) : PresetToText(image));
    return kExitOk;
}

int PresetDiff(const QStringList &args)
{
    QCommandLineParser parser;
    int code = kExitOk;
    if (!ParseCommand(parser, CommandNamed("preset", "diff"), args, {QStringLiteral("A.prs"), QStringLiteral("B.prs")},
                      &code))
        return code;
    LUnitControl::Image a{}, b{};
    // The `||` short-circuits, so B is not read when A fails, and `code` holds the exit code of
    // whichever read failed.
    if (!ReadPreset(parser.positionalArguments().at(0), a, &code) ||
        !ReadPreset(parser.positionalArguments().at(1), b, &code))
        return code;
    const QStringList lines = PresetDifferences(a, b);
    // Identical presets print nothing and exit OK; any difference prints one line each,
    // newline-terminated, and exits with kExitDiffers.
    if (lines.isEmpty())
        return kExitOk;
    Print(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return kExitDiffers;
}

int PresetImportJson(const QStringList &args)
{
    QCommandLineParser parser;
    parser.addOption(kForce);
    int code = kExitOk;
    if (!ParseCommand(parser, CommandNamed("preset", "import-json"), args,
                      {QStringLiteral("IN.json"), QStringLiteral("OUT.prs")}, &code))
        return code;
    const QString in = parser.positionalArguments().at(0);
    const QString out = parser.positionalArguments().at(1);
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot open %1: %2").arg(in, file.errorString()));
    constexpr qint64 kMaxJson = 4 * 1024 * 1024;  // a preset's JSON is some 30 kB
    // Reads one byte past the limit, so an oversized file shows as size > kMaxJson: a
    // 4,194,305-byte file is refused, while exactly 4,194,304 bytes passes.
    const QByteArray json = file.read(kMaxJson + 1);
    if (json.size() > kMaxJson)
        return Fail(QStringLiteral("%1: too large for a preset's JSON").arg(in));
    LUnitControl::Image image{};
    QString error;
    if (!PresetFromJson(json, image, error))
        return Fail(QStringLiteral("%1: %2").arg(in, error));
    // The output check comes after parsing, so a bad JSON input is reported even when the output
    // exists.
    if (RefuseOverwrite(out, parser.isSet(kForce), &code))
        return code;
    const fx4::LFileResult r = fx4::SavePresetImage(out, image);
    return r.ok ? kExitOk : Fail(FileWords(out, r, FileKind::Preset));
}

}  // namespace fx4ctl
