// The channel pages' typed values, accessible names, value texts and tooltips.
#include "channelcontrols.h"

#include "laccessnames.h"
#include "parametertable.h"
#include "parametertext.h"
#include "lmytrackbar.h"
#include "lupdown.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace {
using namespace fx4::text;
using K = fx4::LParamKind;

// How a fader's value box reads a typed value, by the kind of its parameter.
enum class FaderKind { None, Level, Delay, Balance, Agc, Number };

FaderKind KindOf(const fx4::LParam *p)
{
    if (!p)
        return FaderKind::None;
    switch (p->kind) {
    case K::Level: return FaderKind::Level;
    case K::DelaySamples: return FaderKind::Delay;
    case K::Balance: return FaderKind::Balance;
    case K::Agc: return FaderKind::Agc;
    case K::Plain:
    case K::Percent:
    case K::Milliseconds: return FaderKind::Number;
    default: return FaderKind::None;  // reverb time and the cut frequencies are read from their faders only
    }
}

const fx4::LParam *ParamOfFader(const LMyTrackBar *fader)
{
    return fader ? fx4::ParameterOfControl(fader->objectName().toStdString()) : nullptr;
}

// Controls outside the parameter table: the aux output's hidden level mirror and the echo mode
// boxes (the two values of one parameter); the channel's caption and the parameter's.
struct ExtraName {
    const char *control;
    const char *channel;
    const char *parameter;
};
//% "Aux"
constexpr const char *kAux = QT_TRID_NOOP("30329");
//% "mono"
constexpr const char *kMono = QT_TRID_NOOP("30352");
//% "stereo"
constexpr const char *kStereo = QT_TRID_NOOP("30353");
constexpr ExtraName kExtraNames[] = {
    {"tbOut4GainBackup", kAux, fx4::detail::kLevel},
    {"cbEchoMono", QT_TRID_NOOP("30326"), kMono},  // "Echo"
    {"cbEchoStereo", QT_TRID_NOOP("30326"), kStereo},
};

// The value box beside a control: "tb"/"ud" replaced by "ed".
QString BoxName(const QString &control) { return QStringLiteral("ed") + control.mid(2); }
}  // namespace

QString fx4::text::MuteStateText(bool muted)
{
    //% "On"
    const QString on = qtTrId("30372");
    //% "Off"
    const QString off = qtTrId("30373");
    return muted ? on : off;
}

bool LChannelControls::TypedPosition(const LMyTrackBar *fader, const QString &text, int *position)
{
    const fx4::LParam *param = ParamOfFader(fader);
    const FaderKind kind = KindOf(param);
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
    // The raw value the text stands for, then the fader's position for it.
    int raw = 0;
    switch (kind) {
    case FaderKind::Level:
        // 0.5 dB steps down to -30 dB, 1 dB steps below.
        if (!dbOk)
            return false;
        raw = x >= -30.0 ? 90 + int(std::lround(2.0 * x)) : 60 + int(std::lround(x));
        break;
    case FaderKind::Delay:
        if (!unit.isEmpty() && unit != QLatin1String("ms"))
            return false;
        raw = int(std::lround(x * 48.0));
        break;
    case FaderKind::Balance:
        if (!unit.isEmpty())
            return false;
        raw = 100 + int(std::lround(x));
        break;
    case FaderKind::Agc:
        if (!dbOk)
            return false;
        raw = int(std::lround(2.0 * std::fabs(x)));
        break;
    case FaderKind::Number:
        if (unit == QLatin1String("db"))
            return false;
        raw = int(std::lround(x));
        break;
    case FaderKind::None: return false;
    }
    const fx4::LPosition &at = param->position;
    *position = std::clamp(at.sign * (raw - at.base) / at.step, fader->minimum(), fader->maximum());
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
        if (KindOf(ParamOfFader(fader)) == FaderKind::None)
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
    using fx4::LWords;
    // Every control that shows a parameter is named and explained by the parameter table.
    struct Named {
        QWidget *control;
        QString name;
        const fx4::LParam *param;
    };
    std::vector<Named> named;
    for (QWidget *w : std::as_const(m_controlOrder)) {
        const fx4::LParam *p = m_controls.value(w);
        named.push_back({w, ParamName(*p, LWords::Current), p});
    }
    for (const ExtraName &e : kExtraNames) {
        if (auto *w = Find<QWidget>(QString::fromLatin1(e.control)))
            //% "%1 %2"
            named.push_back({w, qtTrId("30376").arg(qtTrId(e.channel), qtTrId(e.parameter)), nullptr});
    }
    for (const Named &n : named) {
        QWidget *w = n.control;
        w->setAccessibleName(n.name);
        if (auto *ud = qobject_cast<LUpDown *>(w))
            fx4::ui::NameUpDown(ud, n.name);
        // A delay shows its length in metres beside the time.
        if (n.param && n.param->kind == fx4::LParamKind::DelaySamples) {
            QString meter = BoxName(w->objectName());
            meter.replace(QLatin1String("Delay"), QLatin1String("Meter"));
            if (auto *m = Find<QLineEdit>(meter)) {
                //% "%1 in metres"
                m->setAccessibleName(qtTrId("30668").arg(n.name));
            }
        }
        auto *box = Find<QLineEdit>(BoxName(w->objectName()));
        if (box) {
            //% "value"
            const QString value = qtTrId("30370");
            box->setAccessibleName(qtTrId("30376").arg(n.name, value));
        }
        const bool ranged = n.param && n.param->position.sign != 0
                            && (qobject_cast<LMyTrackBar *>(w) || qobject_cast<LUpDown *>(w));
        if (ranged) {
            const fx4::LParam &p = *n.param;
            const bool typeable = box && m_typeable.contains(box);
            const QString top = ValueText(p, p.position.Raw(p.PositionMin()), LWords::Current);
            const QString bottom = ValueText(p, p.position.Raw(p.PositionMax()), LWords::Current);
            //% "%1 (%2 to %3); type a value in the box below and press Enter"
            w->setToolTip((typeable ? qtTrId("30371") : qtTrId("30375")).arg(n.name, top, bottom));
            if (box)
                box->setToolTip(w->toolTip());
        } else {
            w->setToolTip(n.name);
        }
        // The value text travels with the control, for screen readers and UI automation.
        if (box && !w->property("valueTextBound").toBool()) {
            w->setProperty("valueTextBound", true);
            w->setAccessibleDescription(box->text().trimmed());
            connect(box, &QLineEdit::textChanged, w, [w](const QString &text) { w->setAccessibleDescription(text.trimmed()); });
        }
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && w->objectName().startsWith(QLatin1String("pl")))
            w->setAccessibleDescription(MuteStateText(w->property("Muted").toBool()));
    }
}
