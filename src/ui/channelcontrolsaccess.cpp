// The channel pages' typed values, accessible names, value texts and tooltips.
#include "channelcontrols.h"

#include "lcaptions.h"
#include "lmytrackbar.h"
#include "lupdown.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

namespace {
using namespace fx4::text;

// How a fader's value box reads and writes its value.
enum class FaderKind { None, Level, PreGain, Delay, Balance, Agc, Number };

FaderKind KindOf(const QString &name)
{
    if (name.endsWith(QLatin1String("DvdGain")) || name.endsWith(QLatin1String("BgmGain")))
        return FaderKind::PreGain;
    if (name == QLatin1String("tbInARvbGain"))
        return FaderKind::Number;
    if (name.endsWith(QLatin1String("Gain")) || name.endsWith(QLatin1String("GainBackup"))
        || name.endsWith(QLatin1String("BalMusic")) || name.endsWith(QLatin1String("BalMic")))
        return FaderKind::Level;
    if (name.startsWith(QLatin1String("tbOut")) && name.endsWith(QLatin1String("Delay")))
        return FaderKind::Delay;
    if (name.endsWith(QLatin1String("Bal")))
        return FaderKind::Balance;
    if (name.endsWith(QLatin1String("Agc")))
        return FaderKind::Agc;
    if (name.startsWith(QLatin1String("tbInAEcho")) || name == QLatin1String("tbInARvbPreDelay")
        || name == QLatin1String("tbInARvbExciter") || name.startsWith(QLatin1String("tbInAEffect")))
        return FaderKind::Number;
    return FaderKind::None;  // reverb time and the cut frequencies are read from their faders only
}

// The text a fader shows at a position, without the padding of its box.
QString TextAt(const LMyTrackBar *fader, int p)
{
    const QString name = fader->objectName();
    switch (KindOf(name)) {
    case FaderKind::Level: return LevelText(p).trimmed();
    case FaderKind::PreGain: return PreGainText(p).trimmed();
    case FaderKind::Delay: return DelayText(-p).trimmed();
    case FaderKind::Balance: return BalanceText(p).trimmed();
    case FaderKind::Agc: return AgcText(p - fader->minimum()).trimmed();
    case FaderKind::Number: {
        QString unit;
        if (name.contains(QLatin1String("Delay")))
            unit = QStringLiteral(" ms");
        else if (name.contains(QLatin1String("Repeat")) || name.contains(QLatin1String("Double")))
            unit = QStringLiteral("%");
        return QString::number(-p) + unit;
    }
    case FaderKind::None: break;
    }
    if (name == QLatin1String("tbInARvbTime"))
        return ReverbTimeText(-p);
    if (name == QLatin1String("tbInARvbHighCut"))
        return HighCutText(p).trimmed();
    if (name == QLatin1String("tbInARvbLowCut"))
        return LowCutText(p).trimmed();
    return QString::number(p);
}

// Accessible names: the channel's caption entry and the parameter's, by control name.
struct AccessEntry {
    const char *name;
    int channel, parameter;
};
constexpr AccessEntry kAccess[] = {
    {"tbInAGain", 30320, 30330}, {"tbInBGain", 30321, 30330}, {"tbOut1Gain", 30322, 30330},
    {"tbOut2Gain", 30323, 30330}, {"tbOut3Gain", 30324, 30330}, {"tbInAGainBackup", 30320, 30330},
    {"tbInBGainBackup", 30321, 30330}, {"tbOut1GainBackup", 30322, 30330}, {"tbOut2GainBackup", 30323, 30330},
    {"tbOut3GainBackup", 30324, 30330}, {"tbOut4GainBackup", 30329, 30330}, {"udInALimit", 30320, 30331}, {"udInBLimit", 30321, 30331},
    {"udInALimitBackup", 30320, 30331}, {"udInBLimitBackup", 30321, 30331}, {"udInAEffectLimit", 30325, 30331},
    {"udInAEffectLimitBackup", 30325, 30331}, {"tbOut1LDelay", 30322, 30333}, {"tbOut1RDelay", 30322, 30334},
    {"tbOut2Delay", 30323, 30332}, {"tbOut3Delay", 30324, 30332}, {"tbOut1Bal", 30322, 30335},
    {"tbOut3Bal", 30324, 30335}, {"tbOut2BalMusic", 30323, 30336}, {"tbOut2BalMic", 30323, 30337},
    {"tbInBDvdGain", 30321, 30338}, {"tbInBBgmGain", 30321, 30339}, {"tbOut3Agc", 30324, 30340},
    {"plOut1Mute", 30322, 30341}, {"plOut2Mute", 30323, 30341}, {"plOut3Mute", 30324, 30341},
    {"plOut1MuteBackup", 30322, 30341}, {"plOut2MuteBackup", 30323, 30341}, {"plOut3MuteBackup", 30324, 30341},
    {"plAllMute", 30328, 30341}, {"cbMicInv", 30320, 30342}, {"cbEchoInv", 30326, 30342},
    {"cbRvbInv", 30327, 30342}, {"cbOut1Inv", 30322, 30342}, {"cbOut2Inv", 30323, 30342},
    {"cbOut3Inv", 30324, 30342}, {"cbMicAutoMute", 30320, 30343}, {"cbMusicAutoMute", 30321, 30343},
    {"cbCntMicBal", 30323, 30344}, {"cbSubMicBal", 30324, 30344}, {"rgInSelect", 30321, 30345},
    {"rgMicFbt", 30320, 30346}, {"tbInAEchoDelay", 30326, 30347}, {"tbInAEchoDelay2", 30326, 30348},
    {"tbInAEchoRepeat", 30326, 30349}, {"tbInAEchoRepeat2", 30326, 30350}, {"tbInAEchoLevel", 30326, 30330},
    {"tbInAEchoDouble", 30326, 30351}, {"cbEchoMono", 30326, 30352}, {"cbEchoStereo", 30326, 30353},
    {"tbInARvbGain", 30327, 30330}, {"tbInARvbPreDelay", 30327, 30354}, {"tbInARvbTime", 30327, 30355},
    {"tbInARvbExciter", 30327, 30356}, {"tbInARvbHighCut", 30327, 30357}, {"tbInARvbLowCut", 30327, 30358},
    {"tbInAEffect", 30325, 30330}, {"tbInAEffectBackup", 30325, 30330},
};

// The value box beside a control: "tb"/"ud" replaced by "ed".
QString BoxName(const QString &control) { return QStringLiteral("ed") + control.mid(2); }
}  // namespace

bool LChannelControls::TypedPosition(const LMyTrackBar *fader, const QString &text, int *position)
{
    const FaderKind kind = fader ? KindOf(fader->objectName()) : FaderKind::None;
    if (kind == FaderKind::None)
        return false;
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(?:\d+(?:\.\d*)?|\.\d+))\s*(db|ms|%)?\s*$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return false;
    const QString unit = m.captured(2).toLower();
    const bool dbOk = unit.isEmpty() || unit == QLatin1String("db");
    const double x = m.captured(1).toDouble();
    int p = 0;
    switch (kind) {
    case FaderKind::Level: {
        if (!dbOk)
            return false;
        const int d = x >= -30.0 ? int(std::lround(2.0 * x)) : int(std::lround(x)) - 30;
        p = -d;
        break;
    }
    case FaderKind::PreGain:
        if (!dbOk)
            return false;
        p = x >= -30.0 ? int(std::lround(-2.0 * x)) : 30 - int(std::lround(x));
        break;
    case FaderKind::Delay:
        if (!unit.isEmpty() && unit != QLatin1String("ms"))
            return false;
        p = -int(std::lround(x * 48.0));
        break;
    case FaderKind::Balance:
        if (!unit.isEmpty())
            return false;
        p = 100 + int(std::lround(x));
        break;
    case FaderKind::Agc:
        if (!dbOk)
            return false;
        p = int(std::lround(2.0 * std::fabs(x))) + fader->minimum();
        break;
    case FaderKind::Number:
        if (unit == QLatin1String("db"))
            return false;
        p = -int(std::lround(x));
        break;
    case FaderKind::None: return false;
    }
    *position = std::clamp(p, fader->minimum(), fader->maximum());
    return true;
}

void LChannelControls::RestoreText(LMyTrackBar *fader)
{
    // The handler writes the texts from the fader's position; nothing is sent meanwhile.
    const bool was = m_updating;
    m_updating = true;
    emit fader->valueChanged(fader->value());
    m_updating = was;
    if (auto *box = Find<QLineEdit>(BoxName(fader->objectName())))
        box->setModified(false);
}

bool LChannelControls::TypeValue(QLineEdit *edit)
{
    LMyTrackBar *fader = m_typeable.value(edit);
    if (!fader)
        return false;
    int p = 0;
    const bool ok = TypedPosition(fader, edit->text(), &p);
    if (ok && p != fader->value())
        fader->setValue(p);  // the change handler stores, sends and writes the texts
    else
        RestoreText(fader);
    edit->setModified(false);
    return ok;
}

void LChannelControls::MakeValueBoxesTypeable()
{
    for (LMyTrackBar *fader : m_window->findChildren<LMyTrackBar *>()) {
        if (KindOf(fader->objectName()) == FaderKind::None)
            continue;
        auto *box = Find<QLineEdit>(BoxName(fader->objectName()));
        if (!box)
            continue;
        box->setReadOnly(false);
        box->setFocusPolicy(Qt::StrongFocus);
        box->installEventFilter(this);
        m_typeable.insert(box, fader);
    }
}

void LChannelControls::ApplyAccessibility()
{
    if (!m_typeableReady) {
        m_typeableReady = true;
        MakeValueBoxesTypeable();
    }
    const LCaptions &t = LCaptions::Instance();
    for (const AccessEntry &e : kAccess) {
        auto *w = Find<QWidget>(QString::fromLatin1(e.name));
        if (!w)
            continue;
        const QString name = t.Text(e.channel) + QLatin1Char(' ') + t.Text(e.parameter);
        w->setAccessibleName(name);
        auto *box = Find<QLineEdit>(BoxName(w->objectName()));
        if (box)
            box->setAccessibleName(name + QLatin1Char(' ') + t.Text(30370));
        if (auto *fader = qobject_cast<LMyTrackBar *>(w)) {
            const QString top = TextAt(fader, fader->minimum()), bottom = TextAt(fader, fader->maximum());
            const bool typeable = box && m_typeable.contains(box);
            w->setToolTip(t.Text(typeable ? 30371 : 30375).arg(name, top, bottom));
            if (box)
                box->setToolTip(w->toolTip());
        } else if (auto *ud = qobject_cast<LUpDown *>(w)) {
            const QString lo = ud->Min() < 0 ? LimitText(ud->Min()) : EffectLimitText(ud->Min()).trimmed();
            const QString hi = ud->Min() < 0 ? LimitText(ud->Max()) : EffectLimitText(ud->Max()).trimmed();
            w->setToolTip(t.Text(30375).arg(name, lo, hi));
        } else {
            w->setToolTip(name);
        }
        // The value text travels with the control, for screen readers and UI automation.
        if (box && !w->property("valueTextBound").toBool()) {
            w->setProperty("valueTextBound", true);
            w->setAccessibleDescription(box->text().trimmed());
            connect(box, &QLineEdit::textChanged, w, [w](const QString &text) { w->setAccessibleDescription(text.trimmed()); });
        }
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && w->objectName().startsWith(QLatin1String("pl")))
            w->setAccessibleDescription(t.Text(w->property("Muted").toBool() ? 30372 : 30373));
    }
}
