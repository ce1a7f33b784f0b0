// JSON and text forms of a preset image for fx4ctl.
#include "presetjson.h"

#include "limagediff.h"
#include "parametertable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <map>
#include <set>

namespace fx4ctl {

using fx4::LParam;
using fx4::LParamKind;

namespace {

constexpr char kFormat[] = "fx4-preset";
constexpr int kVersion = 1;

// Returns the name bytes as Latin-1 without escaping or trimming. It serves as the JSON "raw" of a
// name, so a round trip through PresetFromJson keeps control characters as characters rather than
// as \xNN text.
QString NameText(const LUnitControl::Image &image)
{
    return QString::fromLatin1(fx4::ReadName(image));
}

// Passes an explicit length, so the string_view does not have to be null-terminated.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Gives the escaped form of the image's first kNameSize bytes, for listings where control bytes
// must not reach the terminal as they are.
QString PrintableName(const LUnitControl::Image &image)
{
    return PrintableLatin1(std::span<const uint8_t>(image).first(fx4::image::kNameSize));
}

// The quotes around a name keep its padding spaces visible in the raw column. Other kinds print
// the stored number in decimal.
QString RawText(const LParam &p, const LUnitControl::Image &image)
{
    if (p.kind == LParamKind::Name)
        return QLatin1Char('"') + PrintableName(image) + QLatin1Char('"');
    return QString::number(fx4::ReadRaw(p, image));
}

// The human column trims a name's padding; for example "Vox" followed by spaces shows as "Vox".
// Other kinds defer to HumanValue for the raw value read from the image.
QString HumanText(const LParam &p, const LUnitControl::Image &image)
{
    if (p.kind == LParamKind::Name)
        return PrintableName(image).trimmed();
    return Q(fx4::HumanValue(p, fx4::ReadRaw(p, image)));
}

}  // namespace

// Each byte maps to the QChar of the same code point, since Latin-1 is the first 256 code points.
// C0 controls, DEL, C1 controls and the backslash itself become \x plus two lowercase hex digits:
// 0x09 gives "\x09" and 0x5C gives "\x5c". Because the backslash is escaped too, a literal
// backslash in the input cannot be read back as the start of an escape.
QString PrintableLatin1(std::span<const uint8_t> bytes)
{
    QString out;
    for (uint8_t u : bytes) {
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == '\\')
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += QChar(u);
    }
    return out;
}

// Walks the channels in ParameterChannels order and, for each one, the table's parameters of that
// channel, so each parameter lands in its own channel's object under its name. QJsonObject keeps
// its keys sorted, so the printed order is alphabetical, not table order.
QByteArray PresetToJson(const LUnitControl::Image &image)
{
    QJsonObject channels;
    for (const std::string &ch : fx4::ParameterChannels()) {
        QJsonObject params;
        for (const LParam &p : fx4::PresetParameters()) {
            if (p.channel != ch)
                continue;
            QJsonObject entry;
            // A name's "raw" is its unescaped Latin-1 text. Every other kind stores the integer
            // read from the image.
            if (p.kind == LParamKind::Name)
                entry.insert(QStringLiteral("raw"), NameText(image));
            else
                entry.insert(QStringLiteral("raw"), int(fx4::ReadRaw(p, image)));
            // "value" is the human reading; for names it is the trimmed, escaped form, which
            // PresetFromJson checks against "raw" on the way back.
            entry.insert(QStringLiteral("value"), HumanText(p, image));
            params.insert(Q(p.name), entry);
        }
        channels.insert(Q(ch), params);
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(kFormat));
    root.insert(QStringLiteral("version"), kVersion);
    root.insert(QStringLiteral("channels"), channels);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Builds the result in a local image that starts as kDefaultImage. It assigns to `image` only
// after every check has passed, so on any false return the caller's image is unchanged. Checking
// stops at the first error, and `error` names that key.
bool PresetFromJson(const QByteArray &json, LUnitControl::Image &image, QString &error)
{
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &perr);
    // perr.offset is the position in the input where parsing failed.
    if (perr.error != QJsonParseError::NoError) {
        error = QStringLiteral("not valid JSON at offset %1: %2").arg(perr.offset).arg(perr.errorString());
        return false;
    }
    if (!doc.isObject()) {
        error = QStringLiteral("the JSON is not an object");
        return false;
    }
    const QJsonObject root = doc.object();
    // Top-level keys are checked before their values, so a misspelt key is reported ahead of a
    // wrong format or version.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != QLatin1String("format") && it.key() != QLatin1String("version") &&
            it.key() != QLatin1String("channels")) {
            error = QStringLiteral("unknown key '%1'").arg(it.key());
            return false;
        }
    }
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kFormat)) {
        error = QStringLiteral("key 'format' must be \"%1\"").arg(QLatin1String(kFormat));
        return false;
    }
    // The default of -1 makes a missing or non-numeric version fail the comparison.
    if (root.value(QStringLiteral("version")).toInt(-1) != kVersion) {
        error = QStringLiteral("key 'version' must be %1").arg(kVersion);
        return false;
    }
    const QJsonValue chVal = root.value(QStringLiteral("channels"));
    if (!chVal.isObject()) {
        error = QStringLiteral("key 'channels' must be an object");
        return false;
    }
    const QJsonObject channels = chVal.toObject();

    // Parameters are looked up by their full "channel.name" key, the same form built for each
    // entry below. A parameter placed under the wrong channel is therefore reported as unknown.
    std::map<QString, const LParam *> known;
    for (const LParam &p : fx4::PresetParameters())
        known[Q(p.Key())] = &p;
    std::set<QString> channelNames;
    for (const std::string &c : fx4::ParameterChannels())
        channelNames.insert(Q(c));

    // Bytes not covered by any table parameter keep their default values. Every parameter itself
    // must still be given, which the pass after the loop enforces.
    LUnitControl::Image out = fx4::kDefaultImage;
    // Holds each accepted key. JSON object keys are unique per channel, so the final pass only
    // needs to look for absent keys.
    std::set<QString> seen;
    for (auto ch = channels.begin(); ch != channels.end(); ++ch) {
        if (!channelNames.count(ch.key())) {
            error = QStringLiteral("unknown key 'channels.%1'").arg(ch.key());
            return false;
        }
        if (!ch.value().isObject()) {
            error = QStringLiteral("key 'channels.%1' must be an object").arg(ch.key());
            return false;
        }
        const QJsonObject params = ch.value().toObject();
        for (auto it = params.begin(); it != params.end(); ++it) {
            // For example, channel "mic" and entry "mute" give "mic.mute".
            const QString key = ch.key() + QLatin1Char('.') + it.key();
            const auto found = known.find(key);
            if (found == known.end()) {
                error = QStringLiteral("unknown key '%1'").arg(key);
                return false;
            }
            const LParam &p = *found->second;
            if (!it.value().isObject()) {
                error = QStringLiteral("key '%1' must be an object with \"raw\"").arg(key);
                return false;
            }
            const QJsonObject entry = it.value().toObject();
            for (auto e = entry.begin(); e != entry.end(); ++e) {
                if (e.key() != QLatin1String("raw") && e.key() != QLatin1String("value")) {
                    error = QStringLiteral("unknown key '%1.%2'").arg(key, e.key());
                    return false;
                }
            }
            // "raw" is the stored value; "value" the human reading of it. Both given: they must
            // agree. Only "value" given: it is looked up among the parameter's readings.
            const bool hasRaw = entry.contains(QStringLiteral("raw"));
            const bool hasValue = entry.contains(QStringLiteral("value"));
            const QJsonValue raw = entry.value(QStringLiteral("raw"));
            const QJsonValue human = entry.value(QStringLiteral("value"));
            // An entry with neither key is reported as missing "raw", since "raw" is the primary
            // field.
            if (!hasRaw && !hasValue) {
                error = QStringLiteral("key '%1': raw is missing").arg(key);
                return false;
            }
            // "value" must be text even when "raw" is present, so a numeric "value" is refused
            // rather than ignored.
            if (hasValue && !human.isString()) {
                error = QStringLiteral("key '%1': value must be a text").arg(key);
                return false;
            }
            if (p.kind == LParamKind::Name) {
                // For a name, "raw" wins when both keys are given. A non-string "raw" leaves
                // latin1 false and fails the check below.
                const QJsonValue given = hasRaw ? raw : human;
                const QString name = given.toString();
                bool latin1 = given.isString();
                for (QChar c : name)
                    latin1 = latin1 && c.unicode() <= 0xFF;
                // After the Latin-1 check each character is one byte, so the character count
                // bounds how many bytes are copied into the image.
                if (!latin1 || name.size() > qsizetype(fx4::image::kNameSize)) {
                    error = QStringLiteral("key '%1': %2 must be a text of at most 7 Latin-1 characters")
                                .arg(key, hasRaw ? QStringLiteral("raw") : QStringLiteral("value"));
                    return false;
                }
                // The reading of a name is its printable form (control characters as \xNN).
                const QByteArray latin = name.toLatin1();
                const QString printable =
                    PrintableLatin1(std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(latin.constData()), std::size_t(latin.size())));
                // Comparing trimmed printable forms accepts the "value" that PresetToJson writes.
                // For example, raw "Vox" plus a tab becomes printable "Vox\x09", which matches a
                // value of "Vox\x09".
                if (hasRaw && hasValue && human.toString().trimmed() != printable.trimmed()) {
                    error = QStringLiteral("key '%1': value \"%2\" does not match raw \"%3\"").arg(key, human.toString(), name);
                    return false;
                }
                // Pads with spaces to exactly kNameSize bytes, so a short name overwrites all of
                // the default name bytes.
                const QByteArray bytes = name.toLatin1().leftJustified(qsizetype(fx4::image::kNameSize), ' ');
                std::copy(bytes.begin(), bytes.end(), out.begin() + fx4::image::kName);
            } else {
                unsigned chosen = 0;
                if (hasRaw) {
                    // JSON numbers arrive as doubles. A string or bool raw is refused here, before
                    // the whole-number and range test.
                    if (!raw.isDouble()) {
                        error = QStringLiteral("key '%1': raw must be a whole number in %2..%3").arg(key).arg(p.min).arg(p.max);
                        return false;
                    }
                    const double v = raw.toDouble();
                    // For example, with min 0 and max 10, 10 passes, while 10.5 fails the floor
                    // test and 11 fails the range test.
                    if (v != std::floor(v) || v < double(p.min) || v > double(p.max)) {
                        error = QStringLiteral("key '%1': raw value %2 is outside %3..%4")
                                    .arg(key, QString::number(v))
                                    .arg(p.min)
                                    .arg(p.max);
                        return false;
                    }
                    chosen = unsigned(v);
                    // "value" is trimmed before matching, so stray spaces in a hand-edited reading
                    // do not cause a mismatch.
                    if (hasValue && !fx4::IsHumanValue(p, chosen, human.toString().trimmed().toStdString())) {
                        error = QStringLiteral("key '%1': value \"%2\" does not match raw %3 (\"%4\"); "
                                               "change one of them, or drop raw to use the value")
                                    .arg(key, human.toString())
                                    .arg(chosen)
                                    .arg(Q(fx4::HumanValue(p, chosen)));
                        return false;
                    }
                } else {
                    // With only "value" given, the raw values are scanned upward from p.min and
                    // the first one with a matching reading is taken. If several raw values share
                    // a reading, the lowest one wins.
                    const std::string wanted = human.toString().trimmed().toStdString();
                    bool found = false;
                    for (unsigned r = unsigned(p.min); r <= unsigned(p.max) && !found; ++r) {
                        if (fx4::IsHumanValue(p, r, wanted)) {
                            chosen = r;
                            found = true;
                        }
                    }
                    if (!found) {
                        // The reading of p.min is shown as an example of the accepted form.
                        error = QStringLiteral("key '%1': value \"%2\" is not a reading of this parameter (e.g. \"%3\")")
                                    .arg(key, human.toString(), Q(fx4::HumanValue(p, unsigned(p.min))));
                        return false;
                    }
                }
                // Writes only into the local image; nothing reaches the caller until the
                // missing-key pass below also succeeds.
                fx4::WriteRaw(p, out, chosen);
            }
            seen.insert(key);
        }
    }
    // Every table parameter must have been seen. The first absent one in table order is reported.
    for (const LParam &p : fx4::PresetParameters()) {
        if (!seen.count(Q(p.Key()))) {
            error = QStringLiteral("missing key '%1'").arg(Q(p.Key()));
            return false;
        }
    }
    image = out;
    return true;
}

// Uses the same channel and parameter walk as PresetToJson, but keeps table order. The name is
// left-aligned in 20 columns (negative width), the raw value right-aligned in 9, then the human
// reading follows.
QString PresetToText(const LUnitControl::Image &image)
{
    QString text;
    for (const std::string &ch : fx4::ParameterChannels()) {
        text += Q(ch) + QStringLiteral(":\n");
        for (const LParam &p : fx4::PresetParameters()) {
            if (p.channel != ch)
                continue;
            text += QStringLiteral("  %1 %2  %3\n")
                        .arg(Q(p.name), -20)
                        .arg(RawText(p, image), 9)
                        .arg(HumanText(p, image));
        }
    }
    return text;
}

// ImageDifferences supplies the differing parameters. `ignored` must match a whole key exactly,
// with case, so "mic.mute" drops only that one parameter.
QStringList PresetDifferences(const LUnitControl::Image &a, const LUnitControl::Image &b, const QStringList &ignored)
{
    QStringList lines;
    for (const fx4::LParamDifference &d : fx4::ImageDifferences(a, b)) {
        const LParam &p = *d.param;
        if (ignored.contains(Q(p.Key())))
            continue;
        // Each line shows the raw and human forms from a, then from b.
        lines << QStringLiteral("%1: %2 (%3) -> %4 (%5)")
                     .arg(Q(p.Key()), RawText(p, a), HumanText(p, a), RawText(p, b), HumanText(p, b));
    }
    return lines;
}

}  // namespace fx4ctl
