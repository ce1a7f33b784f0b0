// Parameter names and value readings from the parameter table, through the caption catalogue.
#include "parametertext.h"

#include "ltranslation.h"

#include <cmath>
#include <cstdio>

namespace fx4::text {

namespace {

using K = LParamKind;

// The C library's formatting: QString::asprintf rounds exact halves differently ("2.063" for
// 2.0625, where the command line has always printed "2.062").
QString Format(const char *fmt, double v)
{
    // snprintf writes at most sizeof buf bytes, terminator included, so any longer output is cut
    // short rather than overrunning the buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return QString::fromLatin1(buf);
}

// Shortest decimal form of a multiple of 0.5: "12", "-0.5", "0".
QString Short(double v)
{
    // Whole values print with no decimals, and a negative zero is swapped for 0.0 so it reads "0"
    // and not "-0"; any other value gets one decimal, e.g. -0.5 gives "-0.5".
    if (v == std::floor(v))
        return Format("%.0f", v == 0 ? 0.0 : v);
    return Format("%.1f", v);
}

QString Db(double v)
{
    // Only positive values get a "+"; negatives carry their own "-" from the format, and zero has
    // neither: 12 gives "+12 dB", 0 gives "0 dB", -0.5 gives "-0.5 dB".
    return (v > 0 ? QStringLiteral("+") : QString()) + Short(v) + QStringLiteral(" dB");
}

QString Hz(double f)
{
    // The switch to kHz happens at exactly 1000: 1000 gives "1.00 kHz", while 999 gives "999.0
    // Hz".
    return f >= 1000 ? Format("%.2f kHz", f / 1000) : Format("%.1f Hz", f);
}

// Cut filter types in item order.
constexpr const char *kFilterTypes[] = {
    //% "BYPASS"
    QT_TRID_NOOP("30380"),
    //% "Butterworth -6dB"
    QT_TRID_NOOP("30381"),
    //% "Bessel -6dB"
    QT_TRID_NOOP("30382"),
    //% "Butterworth -12dB"
    QT_TRID_NOOP("30383"),
    //% "Bessel -12dB"
    QT_TRID_NOOP("30384"),
    //% "Linkwitz-Riley -12dB"
    QT_TRID_NOOP("30385"),
    //% "Butterworth -18dB"
    QT_TRID_NOOP("30386"),
    //% "Bessel -18dB"
    QT_TRID_NOOP("30387"),
    //% "Butterworth -24dB"
    QT_TRID_NOOP("30388"),
    //% "Bessel -24dB"
    QT_TRID_NOOP("30389"),
    //% "Linkwitz-Riley -24dB"
    QT_TRID_NOOP("30390"),
};

// Equaliser band types in item order.
constexpr const char *kBandTypes[] = {
    //% "Peak"
    QT_TRID_NOOP("30391"),
    //% "Low Shelf"
    QT_TRID_NOOP("30392"),
    //% "High Shelf"
    QT_TRID_NOOP("30393"),
    //% "Low Cut"
    QT_TRID_NOOP("30394"),
    //% "High Cut"
    QT_TRID_NOOP("30395"),
};

QString OneOf(bool first, const char *a, const char *b, LWords words)
{
    // The condition chooses the first caption id when true and the second when false, and either
    // one is looked up in the chosen words.
    return Word(first ? a : b, words);
}

}  // namespace

QString Word(const char *id, LWords words)
{
    // Any value other than LWords::English goes to i18n::Text.
    return words == LWords::English ? i18n::English(id) : i18n::Text(id);
}

QString FilterTypeText(unsigned type, LWords words)
{
    // The bound is the table's own length (11 entries, so 0..10), so a type beyond it reads "?"
    // even when the parameter's raw range would allow it; the "?" is never translated.
    return type < std::size(kFilterTypes) ? Word(kFilterTypes[type], words) : QStringLiteral("?");
}

QString BandTypeText(unsigned type, LWords words)
{
    // The same bounds check against the 5 band types, so 0..4 give a caption and anything else
    // gives "?".
    return type < std::size(kBandTypes) ? Word(kBandTypes[type], words) : QStringLiteral("?");
}

QString ValueText(const LParam &p, unsigned raw, LWords words)
{
    // The name field is never range-checked and just reads as its number; every other kind is
    // checked first, so the cases below only ever see raw inside [p.min, p.max].
    if (p.kind != K::Name && (raw < p.min || raw > p.max)) {
        //% "out of range"
        return Word(QT_TRID_NOOP("30438"), words);
    }
    // A double copy of raw for the arithmetic readings, so that divisions below are not integer
    // divisions.
    const double v = raw;
    switch (p.kind) {
    case K::Name:
    case K::Plain: return QString::number(raw);
    case K::Percent: return QString::number(raw) + QLatin1Char('%');
    case K::Level: return Db(LevelDb(raw));
    // Any nonzero raw value reads as "on", not just 1.
    case K::OnOff:
        //% "on"
        return OneOf(raw != 0, QT_TRID_NOOP("30430"),
                     //% "off"
                     QT_TRID_NOOP("30431"), words);
    case K::Polarity:
        //% "inverted"
        return OneOf(raw != 0, QT_TRID_NOOP("30432"),
                     //% "normal"
                     QT_TRID_NOOP("30433"), words);
    case K::Muted:
        //% "muted"
        return OneOf(raw != 0, QT_TRID_NOOP("30434"),
                     //% "unmuted"
                     QT_TRID_NOOP("30435"), words);
    case K::FilterType: return FilterTypeText(raw, words);
    case K::BandType: return BandTypeText(raw, words);
    case K::Frequency: return Hz(FrequencyHz(raw));
    // Raw 24 is 0 dB and each step is half a decibel: raw 48 gives "+12 dB", raw 0 gives "-12 dB"
    // and raw 25 gives "+0.5 dB".
    case K::BandGain: return Db((v - 24.0) / 2.0);
    case K::BandQ: return Format("Q %.2f", BandQ(raw));
    // Raw divided by 48 gives milliseconds, to three decimals: raw 96 gives "2.000 ms" and raw 1
    // gives "0.021 ms".
    case K::DelaySamples: return Format("%.3f ms", v / 48.0);
    case K::Milliseconds: return QString::number(raw) + QStringLiteral(" ms");
    case K::ReverbTime: {
        // The time grows with the square of raw+1, in milliseconds: raw 2 gives 0.9, raw 9 gives
        // 10, and raw 99 gives 1000, which shows as "1.00 s"; below 1000 the value is rounded to
        // tenths first, so Short prints at most one decimal ("0.9 ms", "10 ms").
        const double t = (v + 1) * (v + 1) / 10.0;
        return t >= 1000 ? Format("%.2f s", t / 1000.0) : Short(std::round(t * 10) / 10) + QStringLiteral(" ms");
    }
    // Raw 100 is the centre; "%+" always prints a sign, so raw 100 gives "+0", raw 0 gives "-100"
    // and raw 150 gives "+50".
    case K::Balance: return Format("%+.0f", v - 100.0);
    // Each raw step is -0.5 dB: raw 6 gives "-3 dB", and raw 0 gives -0.0, which Short turns into
    // "0 dB".
    case K::Agc: return Db(-v * 0.5);
    case K::Fbt:
        // Raw 0 reads "Normal" and 1..6 read "Level n"; anything above 6 reads "?" whatever the
        // parameter's range allows.
        if (raw == 0) {
            //% "Normal"
            return Word(QT_TRID_NOOP("30404"), words);
        }
        //% "Level %1"
        return raw <= 6 ? Word(QT_TRID_NOOP("30405"), words).arg(raw) : QStringLiteral("?");
    case K::InputSelect:
        switch (raw) {
        //% "AUTO"
        case 0: return Word(QT_TRID_NOOP("30406"), words);
        //% "DVD"
        case 1: return Word(QT_TRID_NOOP("30254"), words);
        //% "BGM"
        case 2: return Word(QT_TRID_NOOP("30255"), words);
        default: return QStringLiteral("?");
        }
    case K::EchoMode:
        // Only 0 (mono) and 1 (stereo) have words; any higher value reads "?".
        if (raw > 1)
            return QStringLiteral("?");
        //% "stereo"
        return OneOf(raw == 1, QT_TRID_NOOP("30437"),
                     //% "mono"
                     QT_TRID_NOOP("30436"), words);
    // Raw 24 reads as 0%, and each step is 5%: raw 30 gives "30%" and raw 20 gives "-20%"; "%%"
    // prints the percent sign.
    case K::EnhancerPeakGain: return Format("%.0f%%", (v - 24.0) / 2.0 * 10.0);
    // Here each step from 24 is 10%: raw 25 gives "10%" and raw 20 gives "-40%".
    case K::EnhancerShelfGain: return Format("%.0f%%", (v - 24.0) * 10.0);
    case K::ExciterGain: return Format("%.0f%%", v * 5.0);
    }
    // A kind that none of the cases above names reads as its raw number.
    return QString::number(raw);
}

QString ChannelName(std::string_view channel, LWords words)
{
    // A linear search where the first channel whose key matches wins.
    for (const LParamChannel &c : ParameterChannelList()) {
        if (c.key == channel)
            return Word(c.nameId, words);
    }
    // An unknown key is shown as its own characters; the explicit size is passed because a
    // string_view need not end in a terminator.
    return QString::fromUtf8(channel.data(), qsizetype(channel.size()));
}

QString ParamName(const LParam &p, LWords words)
{
    QString name = Word(p.nameId, words);
    // Only a band above 0 fills the name's %1 with the band number; band 0 leaves the name as the
    // caption gives it.
    if (p.band > 0)
        name = name.arg(p.band);
    //% "%1 %2"
    return Word(QT_TRID_NOOP("30376"), words).arg(ChannelName(p.channel, words), name);
}

QString RangeTip(const LParam &p, LWords words)
{
    // The reading at PositionMin comes first and the one at PositionMax second; each goes through
    // ValueText, so a raw value outside p's range shows "out of range".
    const QString top = ValueText(p, p.position.Raw(p.PositionMin()), words);
    const QString bottom = ValueText(p, p.position.Raw(p.PositionMax()), words);
    //% "%1 (%2 to %3)"
    return Word(QT_TRID_NOOP("30375"), words).arg(ParamName(p, words), top, bottom);
}

}  // namespace fx4::text
