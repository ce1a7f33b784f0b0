// Level, limit, delay, balance, mute, switch, echo and reverb controls of the main window's pages: layout, handlers, texts.
#include "channelcontrols.h"

#include "commands.h"
#include "parametertext.h"
#include "lmytrackbar.h"
#include "lunitcontrol.h"
#include "lupdown.h"
#include "parametertable.h"
#include "valuegrids.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

#include <algorithm>
#include <cmath>

// --- texts ---------------------------------------------------------------------------------------------

namespace fx4::text {

// Builds the main window's channel pages and ties each control to the unit model. The builders
// give sliders, up-downs, check boxes, radio groups and mute panels object names that
// ParameterOfControl maps to parameters, and RegisterControls records them for ShowUnitModel.
// Handlers find their partners by name (a read-only text, a Backup mirror on the gain page) and
// write the model, the texts and the mirrors. m_updating marks changes that come from the model,
// so handlers skip clamping, storing or sending. m_keyHeld and m_mouseHeld, set by the event
// filter, hold back delay writes until a drag ends.
QString ShortNumber(double x)
{
    if (x == 0)
        x = 0;  // no "-0"
    return QString::number(x, 'g', 8);
}

// The position is negated and shown in half-decibel steps down to -30 dB, then in whole decibels
// below that. Examples: p=-6 gives d=6 and "  +3dB"; p=20 gives "  -10dB"; p=70 gives d=-70 and "
// -40dB". Both scales give -30 dB at p=60, so the text runs on without a jump.
QString LevelText(int p)
{
    const int d = -p;
    if (d >= 0)
        return QStringLiteral("  +") + ShortNumber(d * 0.5) + QStringLiteral("dB");
    if (d >= -60)
        return QStringLiteral("  ") + ShortNumber(d * 0.5) + QStringLiteral("dB");
    return QStringLiteral("  ") + ShortNumber(d + 30) + QStringLiteral("dB");
}

// Takes the up-down position, not negated: above -60 it is halved, so 24 shows "12.0dB". At -60 or
// below, 30 is added, so -60 shows "-30.0dB" and -70 shows "-40.0dB".
QString LimitText(int value)
{
    const double db = value > -60 ? value * 0.5 : value + 30.0;
    return QString::asprintf("%4.1fdB", db);
}

QString EffectLimitText(int value) { return QString::asprintf("  %4d", value); }

// Divides the sample count by 48 for the millisecond text: 480 gives "10.000 ms".
QString DelayText(int samples) { return QString::asprintf("%6.3f ms", samples / 48.0); }

// Divides by 48, then scales by 344/1000: 480 gives 10 × 0.344, shown as "  3.440 M".
QString MeterText(int samples) { return QString::asprintf("%7.3f M", samples / 48.0 * 344.0 / 1000.0); }

// Position 100 is the centre. Below it the signed offset is zero-padded to four characters
// including the minus, so 75 gives "   -025". At or above it a plus is written, so 100 gives "
// +000" and 130 gives "   +030".
QString BalanceText(int p)
{
    return p < 100 ? QString::asprintf("   %04d", p - 100) : QString::asprintf("   +%03d", p - 100);
}

// Up to 60 the position is negated in half-decibel steps (20 gives "  -10dB"); above 60 it is in
// whole decibels (70 gives "  -40dB"). Both give -30 dB at 60. Position 0 yields -0.0, which
// ShortNumber prints as 0.
QString PreGainText(int p)
{
    if (p <= 60)
        return QStringLiteral("  ") + ShortNumber(-p * 0.5) + QStringLiteral("dB");
    return QStringLiteral("  ") + ShortNumber(30 - p) + QStringLiteral("dB");
}

// Takes the raw value and shows it halved after a minus: 12 gives "- 6.0dB".
QString AgcText(int v) { return QString::asprintf("-%4.1fdB", v * 0.5); }
QString EchoDelayText(int v) { return QString::asprintf("  %4.0f ms", double(v)); }
QString EchoLevelText(int v) { return QString::asprintf("  %6.0f", double(v)); }
QString RepeatText(int v) { return QString::asprintf("  %4.0f%%", double(v)); }
QString ReverbLevelText(int v) { return QString::asprintf("%6.0f", double(v)); }
QString PreDelayText(int v) { return QString::asprintf("%4.0f ms", double(v)); }
QString EffectText(int v) { return QString::asprintf("%8.0f", double(v)); }
QString ExciterText(int v) { return QString::asprintf("%6.0f", double(v)); }

// The value plus one is squared and divided by ten. Below 1 ms, a*a is below 10, so its single
// digit is printed after "0." (v=0 gives "0.1ms", v=2 gives "0.9ms"). v=9 gives "10ms", and from
// 1000 ms seconds are shown, so v=99 gives "1.00s".
QString ReverbTimeText(int v)
{
    const int a = v + 1;
    const float t = float(a * a) / 10.0f;
    if (t < 1.0f)
        return QString::asprintf("0.%dms", a * a);
    if (t >= 1000.0f)
        return QString::asprintf("%1.2fs", double(t / 1000.0f));
    return QString::asprintf("%dms", int(t));
}

// The position is an index that FreqIndexToHz turns into hertz. From 1 kHz up it shows kilohertz
// with two decimals and a K, so 2500 Hz gives " 2.50K"; below that one decimal of hertz.
QString HighCutText(int index)
{
    const float f = fx4::FreqIndexToHz(index);
    return f >= 1000.0f ? QString::asprintf(" %4.2fK", double(f / 1000.0f)) : QString::asprintf(" %4.1f", double(f));
}

// Same as HighCutText except that the kilohertz form has no leading space: 2500 Hz gives "2.50K".
QString LowCutText(int index)
{
    const float f = fx4::FreqIndexToHz(index);
    return f >= 1000.0f ? QString::asprintf("%4.2fK", double(f / 1000.0f)) : QString::asprintf(" %4.1f", double(f));
}

}  // namespace fx4::text

namespace {
using namespace fx4::text;

// Reads the "Tag" property the builders set. A null object gives -1, and an object without a Tag
// gives 0, because toInt of an invalid QVariant is 0.
int TagOf(const QObject *o) { return o ? o->property("Tag").toInt() : -1; }

// "InA", "InB" for tags 0 and 1, "Out1".. for tags 2 and above.
QString Stem(int tag)
{
    if (tag < 2)
        return QStringLiteral("In") + QChar('A' + tag);
    return QStringLiteral("Out") + QString::number(tag - 1);
}

// Tags 0 and 1 (the In stems) are group 0 with the tag as index. Tags from 2 (the Out stems) are
// group 1 with index tag-2, so tag 4 is group 1, index 2.
uint8_t GroupOf(int tag) { return tag < 2 ? 0 : 1; }
uint8_t IndexOf(int tag) { return uint8_t(tag < 2 ? tag : tag - 2); }

// A read-only, unfocusable, right-aligned readout that handlers look up by name and write.
QLineEdit *Edit(QWidget *parent, const QString &name, int width = 56)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(width);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel *Label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The tag tells a shared handler which channel the box belongs to.
QCheckBox *Check(QWidget *parent, const QString &name, int tag, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setProperty("Tag", tag);
    return c;
}

// A radio group box: caption label, then one radio item per text (named name + "Item" + index),
// item 0 checked; onPick runs with the index of the item the user (or ShowUnitModel) checks.
QGroupBox *RadioGroup(QWidget *parent, const QString &name, const QString &captionName, const QString &caption,
                      std::initializer_list<const char *> items, const std::function<void(int)> &onPick)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(name);
    auto *v = new QVBoxLayout(box);
    v->setSpacing(1);
    v->addWidget(Label(box, captionName, caption));
    auto *group = new QButtonGroup(box);
    int i = 0;
    for (const char *text : items) {
        auto *r = new QRadioButton(QString::fromLatin1(text), box);
        r->setObjectName(QStringLiteral("%1Item%2").arg(name).arg(i));
        group->addButton(r, i);
        v->addWidget(r);
        ++i;
    }
    // Item 0 is checked before the connection is made, so building the group calls no onPick.
    group->button(0)->setChecked(true);
    // idToggled fires for the item turned off as well; only the one turned on calls onPick, so
    // each pick runs it once.
    QObject::connect(group, &QButtonGroup::idToggled, box, [onPick](int id, bool on) {
        if (on)
            onPick(id);
    });
    return box;
}

// A column of widgets, centred; a slider takes the spare height.
QWidget *Column(QWidget *parent, std::initializer_list<QWidget *> widgets, int width = 0)
{
    auto *w = new QWidget(parent);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(3);
    // Without a slider the column's controls sit at the bottom, level with the sliders' boxes.
    if (std::none_of(widgets.begin(), widgets.end(), [](QWidget *c) { return qobject_cast<QSlider *>(c); }))
        v->addStretch(1);
    for (QWidget *c : widgets) {
        // Widgets built with another parent are moved into this column.
        c->setParent(w);
        v->addWidget(c, qobject_cast<QSlider *>(c) ? 1 : 0, Qt::AlignHCenter);
    }
    if (width > 0)
        w->setFixedWidth(width);
    return w;
}

// The panel's layout is reused when it is already horizontal, so building a page twice adds to the
// same row. Any other layout is deleted first, because a widget holds only one layout, and a new
// row takes its place.
QHBoxLayout *RowLayout(QWidget *panel)
{
    auto *row = qobject_cast<QHBoxLayout *>(panel->layout());
    if (!row) {
        delete panel->layout();
        row = new QHBoxLayout(panel);
    }
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    return row;
}

// An effect box with its "Set" switch, which opens the effect's detail window (wired by the main window).
QGroupBox *SetSwitchBox(QWidget *parent, const QString &box, const QString &title, const QString &switchName)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(box);
    auto *h = new QHBoxLayout(g);
    auto *b = new QPushButton(QStringLiteral("Set"), g);
    b->setObjectName(switchName);
    b->setFocusPolicy(Qt::NoFocus);
    h->addWidget(b);
    return g;
}

// Objects of any other kind are left alone, so a listed name that matches, say, a slider changes
// nothing.
void SetCaption(QObject *o, const QString &text)
{
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        b->setText(text);
    else if (auto *l = qobject_cast<QLabel *>(o))
        l->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(o))
        g->setTitle(text);
}

// Pairs an object name with its translation id; one id may serve several names.
struct Caption {
    const char *name;
    const char *id;
};
// ApplyLanguage sets every object of each name to the text of its id, and the //% line above each
// entry gives the id's default text.
constexpr Caption kCaptions[] = {
    //% "Level"
    {"stMicGain", QT_TRID_NOOP("30046")},
    //% "Level"
    {"stMicEffect", QT_TRID_NOOP("30055")},
    //% "   Limit"
    {"lInALimit", QT_TRID_NOOP("30054")},
    //% "   Limit"
    {"lInAEffectLimit", QT_TRID_NOOP("30054")},
    //% "   Limit"
    {"lInALimitBackup", QT_TRID_NOOP("30054")},
    //% "   Limit"
    {"lInAEffectLimitBackup", QT_TRID_NOOP("30054")},
    //% "   Limit"
    {"lInBLimit", QT_TRID_NOOP("30059")},
    //% "   Limit"
    {"lInBLimitBackup", QT_TRID_NOOP("30059")},
    //% "FBT"
    {"stMicFbt", QT_TRID_NOOP("30058")},
    //% "Gate"
    {"stMicGate", QT_TRID_NOOP("30053")},
    //% "Gate"
    {"stMusicGate", QT_TRID_NOOP("30060")},
    //% "Inv"
    {"cbMicInv", QT_TRID_NOOP("30083")},
    //% "Inv"
    {"cbEchoInv", QT_TRID_NOOP("30083")},
    //% "Inv"
    {"cbRvbInv", QT_TRID_NOOP("30083")},
    //% "Inv"
    {"cbOut1Inv", QT_TRID_NOOP("30083")},
    //% "Inv"
    {"cbOut2Inv", QT_TRID_NOOP("30083")},
    //% "Inv"
    {"cbOut3Inv", QT_TRID_NOOP("30083")},
    //% "Level"
    {"stMusicLevel", QT_TRID_NOOP("30061")},
    //% "Select"
    {"stMusicSel", QT_TRID_NOOP("30064")},
    //% "Level"
    {"stMainLevel", QT_TRID_NOOP("30099")},
    //% "Balance"
    {"stMainBal", QT_TRID_NOOP("30066")},
    //% "  Mic"
    {"lMainMic", QT_TRID_NOOP("30067")},
    //% "Music"
    {"lMainMusic", QT_TRID_NOOP("30068")},
    //% "L Delay"
    {"stMainLDelay", QT_TRID_NOOP("30070")},
    //% "R Delay"
    {"stMainRDelay", QT_TRID_NOOP("30126")},
    //% "Mute"
    {"plOut1Mute", QT_TRID_NOOP("30024")},
    //% "Mute"
    {"plOut2Mute", QT_TRID_NOOP("30024")},
    //% "Mute"
    {"plOut3Mute", QT_TRID_NOOP("30024")},
    //% "Mute"
    {"plOut1MuteBackup", QT_TRID_NOOP("30024")},
    //% "Mute"
    {"plOut2MuteBackup", QT_TRID_NOOP("30024")},
    //% "Mute"
    {"plOut3MuteBackup", QT_TRID_NOOP("30024")},
    //% "Effect"
    {"cbCntMicBal", QT_TRID_NOOP("30096")},
    //% "Effect"
    {"cbSubMicBal", QT_TRID_NOOP("30096")},
    //% "Level"
    {"stCntLevel", QT_TRID_NOOP("30071")},
    //% "Delay"
    {"stCntDelay", QT_TRID_NOOP("30072")},
    //% "Music"
    {"lCntMusic", QT_TRID_NOOP("30074")},
    //% "  Mic"
    {"lCntMic", QT_TRID_NOOP("30075")},
    //% "Level"
    {"stSubLevel", QT_TRID_NOOP("30078")},
    //% "AGC"
    {"stSubAgc", QT_TRID_NOOP("30081")},
    //% "Delay"
    {"stSubDelay", QT_TRID_NOOP("30112")},
    //% "Balance"
    {"stSubBal", QT_TRID_NOOP("30111")},
    //% "  Mic"
    {"lSubMic", QT_TRID_NOOP("30086")},
    //% "Music"
    {"lSubMusic", QT_TRID_NOOP("30087")},
    //% "Mute"
    {"plAllMute", QT_TRID_NOOP("30034")},
    //% "Mic&&Music"
    {"gbMicMusicMute", QT_TRID_NOOP("30028")},
    //% "Mic"
    {"stMicGainBackup", QT_TRID_NOOP("30116")},
    //% "Music"
    {"stMusicLevelBackup", QT_TRID_NOOP("30117")},
    //% "L/R"
    {"stMainLevelBackup", QT_TRID_NOOP("30118")},
    //% "Center"
    {"stCntLevelBackup", QT_TRID_NOOP("30119")},
    //% "Woofer"
    {"stSubLevelBackup", QT_TRID_NOOP("30121")},
    //% "Effect"
    {"stEffectLevelBackup", QT_TRID_NOOP("30122")},
    //% "Echo"
    {"gbEcho", QT_TRID_NOOP("30240")},
    //% "Reverb"
    {"gbReverb", QT_TRID_NOOP("30241")},
    //% "RDly"
    {"stMicDelay2", QT_TRID_NOOP("30242")},
    //% "RRep"
    {"stMicRepeat2", QT_TRID_NOOP("30243")},
    //% "Level"
    {"stEchoLevel", QT_TRID_NOOP("30244")},
    //% "Double"
    {"stEchoDouble", QT_TRID_NOOP("30245")},
    //% "Mono"
    {"lbEchoMono", QT_TRID_NOOP("30246")},
    //% "Stereo"
    {"lbEchoStereo", QT_TRID_NOOP("30247")},
    //% "Level"
    {"stRvbGain", QT_TRID_NOOP("30248")},
    //% "Pre Dly"
    {"stRvbPreDelay", QT_TRID_NOOP("30249")},
    //% "Time"
    {"stRvbTime", QT_TRID_NOOP("30250")},
    //% "Exciter"
    {"stRvbExciter", QT_TRID_NOOP("30251")},
    //% "Hi Cut"
    {"stRvbHighCut", QT_TRID_NOOP("30252")},
    //% "Lo Cut"
    {"stRvbLowCut", QT_TRID_NOOP("30253")},
    //% "DVD"
    {"stDvdGain", QT_TRID_NOOP("30254")},
    //% "BGM"
    {"stBgmGain", QT_TRID_NOOP("30255")},
    //% "ON"
    {"cbMicAutoMute", QT_TRID_NOOP("30256")},
    //% "ON"
    {"cbMusicAutoMute", QT_TRID_NOOP("30256")},
    //% "Set"
    {"bBBE", QT_TRID_NOOP("30652")},
    //% "Set"
    {"bExciter", QT_TRID_NOOP("30652")},
};

// Only the look: the "Muted" property, not the style, holds the state that the click handlers
// read.
constexpr char kMutedStyle[] =
    "QPushButton { background: rgb(255,0,0); border: 2px inset rgb(128,0,0); padding: 4px; }";
constexpr char kUnmutedStyle[] =
    "QPushButton { background: palette(button); border: 2px outset palette(mid); padding: 4px; }";
}  // namespace

// --- construction --------------------------------------------------------------------------------------

LChannelControls::LChannelControls(LUnitControl &model, bool &updatingControls, SendFn send, QWidget *window)
    : QObject(window), m_model(model), m_updating(updatingControls), m_send(std::move(send)), m_window(window)
{
}


// Links a control to its parameter only through its object name, so a renamed control is cut off
// from the model and from ShowUnitModel. Callers treat a null result as a control with no
// parameter.
const fx4::LParam *LChannelControls::ParamOf(const QObject *control) const
{
    return control ? fx4::ParameterOfControl(control->objectName().toStdString()) : nullptr;
}

// Turns a position into the raw value the model stores; a control with no parameter gives 0.
unsigned LChannelControls::RawAt(const QObject *control, int position) const
{
    const fx4::LParam *p = ParamOf(control);
    return p ? p->position.Raw(position) : 0;
}

LMyTrackBar *LChannelControls::Slider(QWidget *parent, const QString &name, int tag, int initial, SliderHandler handler)
{
    auto *s = new LMyTrackBar(parent);
    s->setObjectName(name);
    s->setProperty("Tag", tag);
    // The range is the parameter's, as the control shows it.
    if (const fx4::LParam *p = ParamOf(s))
        s->setRange(p->PositionMin(), p->PositionMax());
    // The value is set before the handler is connected, so building a page writes nothing to the
    // model. A starting value outside the parameter's range is clamped by QSlider.
    s->setValue(initial);
    s->setMinimumHeight(80);
    LMyTrackBar::ApplyWindowLook(s);
    // The handler is a member pointer, so one handler serves many sliders, each finding its
    // partners from its own name and Tag.
    connect(s, &QSlider::valueChanged, this, [this, s, handler] { (this->*handler)(s); });
    return s;
}

LUpDown *LChannelControls::UpDown(QWidget *parent, const QString &name, int tag, int initial, bool effect)
{
    auto *u = new LUpDown(parent);
    u->setObjectName(name);
    u->setProperty("Tag", tag);
    if (const fx4::LParam *p = ParamOf(u))
        u->SetRange(p->PositionMin(), p->PositionMax());
    u->SetPosition(initial);
    u->setFixedSize(24, 40);
    // The effect flag sends the click to the effect-limit handler, whose floor is the effect level
    // instead of a channel's gain.
    connect(u, &LUpDown::Clicked, this, [this, u, effect] {
        if (effect)
            udInAEffectLimitChangingEx(u);
        else
            udInALimitChangingEx(u);
    });
    return u;
}

// Scans every descendant, so it runs after a page is built. A widget already registered is not
// added again, and m_controlOrder keeps the first-registration order that ShowUnitModel walks.
void LChannelControls::RegisterControls(QWidget *panel)
{
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        const fx4::LParam *p = ParamOf(w);
        if (p && !m_controls.contains(w)) {
            m_controls.insert(w, p);
            m_controlOrder.append(w);
        }
    }
}

void LChannelControls::DragSend(LMyTrackBar *slider)
{
    SliderHandler handler = nullptr;
    const QString name = slider->objectName();
    if (name.startsWith(QLatin1String("tbOut1")))
        handler = &LChannelControls::tbOut1LDelayChange;
    else if (name.startsWith(QLatin1String("tbInAEcho")))
        handler = &LChannelControls::tbInAEchoDelayChange;
    else if (name.startsWith(QLatin1String("tbInARvb")))
        handler = &LChannelControls::tbInARvbPreDelayChange;
    else
        handler = &LChannelControls::tbInADelayChange;
    // The prefixes are tried in order, and any slider matching none of the first three
    // (tbOut2Delay, tbOut3Delay) gets tbInADelayChange. The event filter then watches the slider's
    // keys, mouse and focus to call that handler when a movement ends.
    m_dragSend.insert(slider, handler);
    slider->installEventFilter(this);
}

namespace {
// Starts unmuted. The "Muted" property both marks a push button as a mute panel for ShowUnitModel
// and holds the state that clicks toggle.
QPushButton *MutePanel(QWidget *parent, const QString &name, int tag)
{
    auto *b = new QPushButton(QStringLiteral("Mute"), parent);
    b->setObjectName(name);
    b->setProperty("Tag", tag);
    b->setProperty("Muted", false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QString::fromLatin1(kUnmutedStyle));
    b->setMinimumWidth(56);
    return b;
}
}  // namespace

void LChannelControls::BuildGainPage(QWidget *panel)
{
    QHBoxLayout *row = RowLayout(panel);
    // Mirror mutes get the Backup name; plOut1MuteClick flips the main panel's state whichever
    // twin is clicked, so both stay in step.
    auto mute = [this, panel](int tag) {
        auto *b = MutePanel(panel, QStringLiteral("pl%1MuteBackup").arg(Stem(tag)), tag);
        connect(b, &QPushButton::clicked, this, [this, b] { plOut1MuteClick(b); });
        return b;
    };
    const struct {
        const char *caption;
        const char *label;
        int tag;
    } levels[] = {{"stMicGainBackup", "Mic", 0}, {"stMusicLevelBackup", "Music", 1}, {"stMainLevelBackup", "L/R", 2},
                  {"stCntLevelBackup", "Center", 3}, {"stSubLevelBackup", "Woofer", 4}};
    for (const auto &l : levels) {
        const QString stem = Stem(l.tag);
        QWidget *col;
        LMyTrackBar *s = Slider(panel, QStringLiteral("tb%1GainBackup").arg(stem), l.tag, 0, &LChannelControls::tbInAGainChange);
        QLineEdit *ed = Edit(panel, QStringLiteral("ed%1GainBackup").arg(stem));
        QLabel *cap = Label(panel, QString::fromLatin1(l.caption), QString::fromLatin1(l.label));
        // Only the two inputs (tags 0 and 1) get a limit readout and up-down under the slider; the
        // outputs get a mute panel instead.
        if (l.tag < 2) {
            QLabel *lim = Label(panel, QStringLiteral("l%1LimitBackup").arg(stem), QStringLiteral("   Limit"));
            auto *limRow = new QWidget(panel);
            auto *h = new QHBoxLayout(limRow);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(Edit(limRow, QStringLiteral("ed%1LimitBackup").arg(stem)));
            // 24 is only a starting position; ShowUnitModel sets the model's value later.
            h->addWidget(UpDown(limRow, QStringLiteral("ud%1LimitBackup").arg(stem), l.tag, 24, false));
            col = Column(panel, {cap, s, ed, lim, limRow}, 110);
        } else {
            col = Column(panel, {cap, s, ed, mute(l.tag)}, 96);
        }
        row->addWidget(col);
    }
    // The aux output's mirror slider exists but is not shown.
    // It has no field in the image: its range is the other outputs'.
    LMyTrackBar *aux = Slider(panel, QStringLiteral("tbOut4GainBackup"), 5, 0, &LChannelControls::tbInAGainChange);
    aux->setRange(fx4::Param("main", "gain").PositionMin(), fx4::Param("main", "gain").PositionMax());
    aux->hide();
    Edit(panel, QStringLiteral("edOut4GainBackup"))->hide();

    // Effect level mirror and effect limit mirror.
    {
        // Tag 2 routes this mirror to the effect-level case of tbInARvbPreDelayChange, which keeps
        // it in step with tbInAEffect.
        LMyTrackBar *s = Slider(panel, QStringLiteral("tbInAEffectBackup"), 2, -70, &LChannelControls::tbInARvbPreDelayChange);
        QLabel *cap = Label(panel, QStringLiteral("stEffectLevelBackup"), QStringLiteral("Effect"));
        QLineEdit *ed = Edit(panel, QStringLiteral("edInAEffectBackup"));
        QLabel *lim = Label(panel, QStringLiteral("lInAEffectLimitBackup"), QStringLiteral("   Limit"));
        auto *limRow = new QWidget(panel);
        auto *h = new QHBoxLayout(limRow);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(Edit(limRow, QStringLiteral("edInAEffectLimitBackup")));
        h->addWidget(UpDown(limRow, QStringLiteral("udInAEffectLimitBackup"), 2, 24, true));
        row->addWidget(Column(panel, {cap, s, ed, lim, limRow}, 110));
    }

    // Mic-and-music mute.
    auto *gb = new QGroupBox(QStringLiteral("Mic&&Music"), panel);
    gb->setObjectName(QStringLiteral("gbMicMusicMute"));
    auto *gv = new QVBoxLayout(gb);
    // plAllMuteClick ignores the tag and sets mute index 9 of group 1 itself.
    auto *all = MutePanel(gb, QStringLiteral("plAllMute"), 9);
    connect(all, &QPushButton::clicked, this, [this] { plAllMuteClick(); });
    gv->addWidget(all);
    gv->addStretch();
    row->addWidget(gb);
    row->addStretch();
    // Registration comes last so every control built above is found.
    RegisterControls(panel);
}

void LChannelControls::BuildMicPage(QWidget *panel)
{
    QHBoxLayout *row = RowLayout(panel);
    row->addWidget(Column(panel, {Label(panel, QStringLiteral("stMicGain"), QStringLiteral("Level")),
                                  Slider(panel, QStringLiteral("tbInAGain"), 0, 0, &LChannelControls::tbInAGainChange),
                                  Edit(panel, QStringLiteral("edInAGain"))}));
    row->addWidget(Column(panel, {Label(panel, QStringLiteral("lInALimit"), QStringLiteral("   Limit")),
                                  UpDown(panel, QStringLiteral("udInALimit"), 0, 24, false),
                                  Edit(panel, QStringLiteral("edInALimit"))}));
    auto *right = new QWidget(panel);
    auto *rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    // The FBT items are numbered 0 to 6, and the picked number goes to SetFbt as it is.
    rv->addWidget(RadioGroup(right, QStringLiteral("rgMicFbt"), QStringLiteral("stMicFbt"), QStringLiteral("FBT"),
                             {"Normal", "Level 1", "Level 2", "Level 3", "Level 4", "Level 5", "Level 6"},
                             [this](int item) { rgMicFbtClick(item); }));
    auto *gate = new QGroupBox(right);
    gate->setObjectName(QStringLiteral("gbMicGate"));
    auto *gv = new QHBoxLayout(gate);
    gv->addWidget(Label(gate, QStringLiteral("stMicGate"), QStringLiteral("Gate")));
    // Tag 0 selects the mic's auto mute in cbMicAutoMuteClick; the music page's box carries tag 1.
    QCheckBox *autoMute = Check(gate, QStringLiteral("cbMicAutoMute"), 0, QStringLiteral("ON"));
    connect(autoMute, &QCheckBox::toggled, this, [this, autoMute] { cbMicAutoMuteClick(autoMute); });
    gv->addWidget(autoMute);
    rv->addWidget(gate);
    QCheckBox *inv = Check(right, QStringLiteral("cbMicInv"), 0, QStringLiteral("Inv"));
    connect(inv, &QCheckBox::toggled, this, [this, inv] { cbMicInvClick(inv); });
    rv->addWidget(inv);
    rv->addWidget(SetSwitchBox(right, QStringLiteral("gbExciter"), QStringLiteral("Exciter"), QStringLiteral("bExciter")));
    rv->addStretch();
    row->addWidget(right);
    RegisterControls(panel);
}

void LChannelControls::BuildMusicPage(QWidget *panel)
{
    QHBoxLayout *row = RowLayout(panel);
    row->addWidget(Column(panel, {Label(panel, QStringLiteral("stMusicLevel"), QStringLiteral("Level")),
                                  Slider(panel, QStringLiteral("tbInBGain"), 1, 0, &LChannelControls::tbInAGainChange),
                                  Edit(panel, QStringLiteral("edInBGain"))}));
    row->addWidget(Column(panel, {Label(panel, QStringLiteral("lInBLimit"), QStringLiteral("   Limit")),
                                  UpDown(panel, QStringLiteral("udInBLimit"), 1, 24, false),
                                  Edit(panel, QStringLiteral("edInBLimit"))}));
    // The DVD and BGM sliders share tbInBDvdGainChange and are told apart by tags 0 and 1.
    row->addWidget(Column(panel, {Label(panel, QStringLiteral("stDvdGain"), QStringLiteral("DVD")),
                                  Slider(panel, QStringLiteral("tbInBDvdGain"), 0, 0, &LChannelControls::tbInBDvdGainChange),
                                  Edit(panel, QStringLiteral("edInBDvdGain"), 60)}));
    row->addWidget(Column(panel, {Label(panel, QStringLiteral("stBgmGain"), QStringLiteral("BGM")),
                                  Slider(panel, QStringLiteral("tbInBBgmGain"), 1, 0, &LChannelControls::tbInBDvdGainChange),
                                  Edit(panel, QStringLiteral("edInBBgmGain"), 60)}));
    auto *right = new QWidget(panel);
    auto *rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->addWidget(RadioGroup(right, QStringLiteral("rgInSelect"), QStringLiteral("stMusicSel"), QStringLiteral("Select"),
                             {"AUTO", "DVD", "BGM"}, [this](int item) { rgInSelectClick(item); }));
    auto *gate = new QGroupBox(right);
    gate->setObjectName(QStringLiteral("gbMusicGate"));
    auto *gv = new QVBoxLayout(gate);
    gv->addWidget(Label(gate, QStringLiteral("stMusicGate"), QStringLiteral("Gate")));
    QCheckBox *autoMute = Check(gate, QStringLiteral("cbMusicAutoMute"), 1, QStringLiteral("ON"));
    // The shared handler passes tag 1 as the auto-mute channel for music.
    connect(autoMute, &QCheckBox::toggled, this, [this, autoMute] { cbMicAutoMuteClick(autoMute); });
    gv->addWidget(autoMute);
    rv->addWidget(gate);
    rv->addWidget(SetSwitchBox(right, QStringLiteral("gbBBE"), QStringLiteral("BBE"), QStringLiteral("bBBE")));
    rv->addStretch();
    row->addWidget(right);
    RegisterControls(panel);
}


void LChannelControls::BuildMainPage(QWidget *panel)
{
    // v has no parent yet; adding it to the row below gives it one.
    auto *v = new QVBoxLayout;
    QHBoxLayout *row = RowLayout(panel);
    auto *sliders = new QHBoxLayout;
    sliders->addWidget(Column(panel, {Label(panel, QStringLiteral("stMainLevel"), QStringLiteral("Level")),
                                      Slider(panel, QStringLiteral("tbOut1Gain"), 2, 0, &LChannelControls::tbInAGainChange),
                                      Edit(panel, QStringLiteral("edOut1Gain"))}));
    sliders->addWidget(Column(panel, {Label(panel, QStringLiteral("stMainBal"), QStringLiteral("Balance")),
                                      Label(panel, QStringLiteral("lMainMusic"), QStringLiteral("Music")),
                                      Slider(panel, QStringLiteral("tbOut1Bal"), 2, 100, &LChannelControls::tbOut1BalChange),
                                      Label(panel, QStringLiteral("lMainMic"), QStringLiteral("  Mic")),
                                      Edit(panel, QStringLiteral("edOut1Bal"))}));
    // Side 0 is the left delay and side 1 the right. The side becomes the slider's tag, which
    // tbOut1LDelayChange reads to pick the L or R texts and the delay index.
    for (int side = 0; side < 2; ++side) {
        sliders->addWidget(DelayColumn(panel, side == 0 ? QStringLiteral("1L") : QStringLiteral("1R"), side,
                                       side == 0 ? QStringLiteral("stMainLDelay") : QStringLiteral("stMainRDelay"),
                                       side == 0 ? QStringLiteral("L Delay") : QStringLiteral("R Delay"),
                                       &LChannelControls::tbOut1LDelayChange));
    }
    v->addLayout(sliders, 1);
    // Tag 2 names the footer's parts cbOut1Inv and plOut1Mute; the empty box name leaves out the
    // Effect switch.
    v->addLayout(OutputFooter(panel, 2, {}, 0));
    row->addLayout(v);
    RegisterControls(panel);
}

QWidget *LChannelControls::DelayColumn(QWidget *panel, const QString &n, int tag, const QString &label,
                                       const QString &caption, SliderHandler handler)
{
    // The slider, delay text and meter text are named from n (1L, 1R, 2 or 3), the names the delay
    // handlers look up, and every delay slider is sent on release.
    LMyTrackBar *d = Slider(panel, QStringLiteral("tbOut%1Delay").arg(n), tag, 0, handler);
    DragSend(d);
    return Column(panel, {Label(panel, label, caption), d, Edit(panel, QStringLiteral("edOut%1Delay").arg(n), 80),
                          Edit(panel, QStringLiteral("edOut%1Meter").arg(n), 80)});
}

// Adds the optional Effect switch, then the invert box on the left and the mute panel on the
// right.
QHBoxLayout *LChannelControls::OutputFooter(QWidget *panel, int tag, const QString &effectBox, int effectTag)
{
    auto *bottom = new QHBoxLayout;
    if (!effectBox.isEmpty()) {
        QCheckBox *eff = Check(panel, effectBox, effectTag, QStringLiteral("Effect"));
        connect(eff, &QCheckBox::toggled, this, [this, eff] { cbCntMicBalClick(eff); });
        bottom->addWidget(eff);
    }
    // The names use tag-1, so tag 3 gives cbOut2Inv and plOut2Mute. cbOut1InvClick adds one to the
    // tag, so output tags 2 to 4 become polarity channels 3 to 5.
    QCheckBox *inv = Check(panel, QStringLiteral("cbOut%1Inv").arg(tag - 1), tag, QStringLiteral("Inv"));
    connect(inv, &QCheckBox::toggled, this, [this, inv] { cbOut1InvClick(inv); });
    auto *mute = MutePanel(panel, QStringLiteral("plOut%1Mute").arg(tag - 1), tag);
    connect(mute, &QPushButton::clicked, this, [this, mute] { plOut1MuteClick(mute); });
    bottom->addWidget(inv);
    bottom->addStretch();
    bottom->addWidget(mute);
    return bottom;
}

void LChannelControls::BuildCentrePage(QWidget *panel)
{
    auto *v = new QVBoxLayout;
    QHBoxLayout *row = RowLayout(panel);
    auto *sliders = new QHBoxLayout;
    sliders->addWidget(Column(panel, {Label(panel, QStringLiteral("stCntLevel"), QStringLiteral("Level")),
                                      Slider(panel, QStringLiteral("tbOut2Gain"), 3, 0, &LChannelControls::tbInAGainChange),
                                      Edit(panel, QStringLiteral("edOut2Gain"))}));
    sliders->addWidget(Column(panel, {Label(panel, QStringLiteral("lCntMusic"), QStringLiteral("Music")),
                                      Slider(panel, QStringLiteral("tbOut2BalMusic"), 3, 0, &LChannelControls::tbOut2BalMusicChange),
                                      Edit(panel, QStringLiteral("edOut2BalMusic"))}));
    // The music and mic sliders share tbOut2BalMusicChange, which tells them apart by the BalMic
    // ending of the name.
    sliders->addWidget(Column(panel, {Label(panel, QStringLiteral("lCntMic"), QStringLiteral("  Mic")),
                                      Slider(panel, QStringLiteral("tbOut2BalMic"), 3, 0, &LChannelControls::tbOut2BalMusicChange),
                                      Edit(panel, QStringLiteral("edOut2BalMic"))}));
    sliders->addWidget(DelayColumn(panel, QStringLiteral("2"), 3, QStringLiteral("stCntDelay"), QStringLiteral("Delay"),
                                   &LChannelControls::tbInADelayChange));
    v->addLayout(sliders, 1);
    // Effect tag 0 marks the centre's switch; cbCntMicBalClick treats any tag but 2 as the centre.
    v->addLayout(OutputFooter(panel, 3, QStringLiteral("cbCntMicBal"), 0));
    row->addLayout(v);
    RegisterControls(panel);
}

void LChannelControls::BuildSubPage(QWidget *panel)
{
    auto *v = new QVBoxLayout;
    QHBoxLayout *row = RowLayout(panel);
    auto *sliders = new QHBoxLayout;
    sliders->addWidget(Column(panel, {Label(panel, QStringLiteral("stSubLevel"), QStringLiteral("Level")),
                                      Slider(panel, QStringLiteral("tbOut3Gain"), 4, 0, &LChannelControls::tbInAGainChange),
                                      Edit(panel, QStringLiteral("edOut3Gain"))}));
    sliders->addWidget(Column(panel, {Label(panel, QStringLiteral("stSubAgc"), QStringLiteral("AGC")),
                                      Slider(panel, QStringLiteral("tbOut3Agc"), 4, -60, &LChannelControls::tbOut3AgcChange),
                                      Edit(panel, QStringLiteral("edOut3Agc"))}));
    sliders->addWidget(Column(panel, {Label(panel, QStringLiteral("stSubBal"), QStringLiteral("Balance")),
                                      Label(panel, QStringLiteral("lSubMusic"), QStringLiteral("Music")),
                                      Slider(panel, QStringLiteral("tbOut3Bal"), 4, 100, &LChannelControls::tbOut1BalChange),
                                      Label(panel, QStringLiteral("lSubMic"), QStringLiteral("  Mic")),
                                      Edit(panel, QStringLiteral("edOut3Bal"))}));
    sliders->addWidget(DelayColumn(panel, QStringLiteral("3"), 4, QStringLiteral("stSubDelay"), QStringLiteral("Delay"),
                                   &LChannelControls::tbInADelayChange));
    v->addLayout(sliders, 1);
    // Effect tag 2 marks the woofer's switch, so its click also rewrites the lSubMic caption.
    v->addLayout(OutputFooter(panel, 4, QStringLiteral("cbSubMicBal"), 2));
    row->addLayout(v);
    RegisterControls(panel);
}

void LChannelControls::BuildEffectPage(QWidget *panel)
{
    QHBoxLayout *row = RowLayout(panel);

    // Echo: the delay and repeat groups switch between one tall (mono) and two short (stereo) groups,
    // so they are placed by pixel.
    auto *echo = new QGroupBox(QStringLiteral("Echo"), panel);
    echo->setObjectName(QStringLiteral("gbEcho"));
    auto *eh = new QHBoxLayout(echo);
    eh->setContentsMargins(4, 4, 4, 4);
    auto *taps = new QWidget(echo);
    taps->setFixedSize(172, 232);
    // Each tap group is an 84×114 frame at a fixed pixel spot in the 172×232 area. Delays sit at x
    // 0 and repeats at x 86, with the left-hand taps on top and the stereo right-hand taps below
    // at y 114. The tags route the sliders: delays 0 and 1 are left and right in
    // tbInAEchoDelayChange, repeats 1 and 2 are repeat and right repeat in tbInAEchoRepeatChange.
    const struct {
        const char *group, *label, *slider, *edit, *caption;
        int tag, x, y, init;
        bool delay;
    } groups[] = {
        {"gbInAEchoDelay", "stMicDelay", "tbInAEchoDelay", "edInAEchoDelay", "Delay", 0, 0, 0, -250, true},
        {"gbInAEchoDelay2", "stMicDelay2", "tbInAEchoDelay2", "edInAEchoDelay2", "RDly", 1, 0, 114, -250, true},
        {"gbInAEchoRepeat", "stMicRepeat", "tbInAEchoRepeat", "edInAEchoRepeat", "Repeat", 1, 86, 0, -48, false},
        {"gbInAEchoRepeat2", "stMicRepeat2", "tbInAEchoRepeat2", "edInAEchoRepeat2", "RRep", 2, 86, 114, -48, false},
    };
    for (const auto &g : groups) {
        auto *box = new QFrame(taps);
        box->setObjectName(QString::fromLatin1(g.group));
        box->setFrameStyle(QFrame::Box | QFrame::Sunken);
        box->setGeometry(g.x, g.y, 84, 114);
        auto *lab = Label(box, QString::fromLatin1(g.label), QString::fromLatin1(g.caption));
        lab->setGeometry(2, 2, 80, 14);
        LMyTrackBar *s = g.delay ? Slider(box, QString::fromLatin1(g.slider), g.tag, g.init, &LChannelControls::tbInAEchoDelayChange)
                                 : Slider(box, QString::fromLatin1(g.slider), g.tag, g.init, &LChannelControls::tbInAEchoRepeatChange);
        // The page-wide minimum height is dropped so the slider fits the 72-pixel geometry set
        // next.
        s->setMinimumHeight(0);
        s->setGeometry(26, 18, 32, 72);
        if (g.delay)
            DragSend(s);
        QLineEdit *e = Edit(box, QString::fromLatin1(g.edit), 78);
        e->setGeometry(3, 90, 78, 20);
    }
    eh->addWidget(taps);
    eh->addWidget(Column(echo, {Label(echo, QStringLiteral("stEchoLevel"), QStringLiteral("Level")),
                                Slider(echo, QStringLiteral("tbInAEchoLevel"), 0, -15, &LChannelControls::tbInAEchoRepeatChange),
                                Edit(echo, QStringLiteral("edInAEchoLevel"), 60)}));
    eh->addWidget(Column(echo, {Label(echo, QStringLiteral("stEchoDouble"), QStringLiteral("Double")),
                                Slider(echo, QStringLiteral("tbInAEchoDouble"), 3, -80, &LChannelControls::tbInAEchoRepeatChange),
                                Edit(echo, QStringLiteral("edInAEchoDouble"), 60)}));
    auto *modes = new QWidget(echo);
    auto *mv = new QGridLayout(modes);
    mv->setContentsMargins(0, 0, 0, 0);
    // The mono and stereo boxes share no button group; cbEchoModeClick checks one and clears the
    // other itself.
    QCheckBox *mono = Check(modes, QStringLiteral("cbEchoMono"), 0, QString());
    QCheckBox *stereo = Check(modes, QStringLiteral("cbEchoStereo"), 1, QString());
    mv->addWidget(mono, 0, 0);
    mv->addWidget(Label(modes, QStringLiteral("lbEchoMono"), QStringLiteral("Mono")), 0, 1, Qt::AlignLeft);
    mv->addWidget(stereo, 1, 0);
    mv->addWidget(Label(modes, QStringLiteral("lbEchoStereo"), QStringLiteral("Stereo")), 1, 1, Qt::AlignLeft);
    // Echo invert carries tag 1 and reverb invert tag 2, so cbMicInvClick passes 0, 1 or 2 as the
    // polarity channel for mic, echo and reverb.
    QCheckBox *echoInv = Check(modes, QStringLiteral("cbEchoInv"), 1, QStringLiteral("Inv"));
    mv->addWidget(echoInv, 2, 0, 1, 2);
    mv->setRowStretch(3, 1);
    // clicked, not toggled, is used, so only a user's click switches the mode; the setChecked
    // calls in cbEchoModeClick and ShowUnitModel do not emit it.
    connect(mono, &QCheckBox::clicked, this, [this] { cbEchoModeClick(false); });
    connect(stereo, &QCheckBox::clicked, this, [this] { cbEchoModeClick(true); });
    connect(echoInv, &QCheckBox::toggled, this, [this, echoInv] { cbMicInvClick(echoInv); });
    eh->addWidget(modes);
    row->addWidget(echo);

    // Reverb.
    auto *rvb = new QGroupBox(QStringLiteral("Reverb"), panel);
    rvb->setObjectName(QStringLiteral("gbReverb"));
    auto *rvbColumns = new QVBoxLayout(rvb);
    rvbColumns->setContentsMargins(4, 4, 4, 4);
    auto *rh = new QHBoxLayout;
    rh->setSpacing(2);
    rvbColumns->addLayout(rh, 1);
    // Tag 0 picks the pre-delay case of tbInARvbPreDelayChange, and DragSend makes its model write
    // wait for the release.
    LMyTrackBar *pre = Slider(rvb, QStringLiteral("tbInARvbPreDelay"), 0, -1, &LChannelControls::tbInARvbPreDelayChange);
    DragSend(pre);
    rh->addWidget(Column(rvb, {Label(rvb, QStringLiteral("stRvbGain"), QStringLiteral("Level")),
                               Slider(rvb, QStringLiteral("tbInARvbGain"), 1, -70, &LChannelControls::tbInARvbGainChange),
                               Edit(rvb, QStringLiteral("edInARvbGain"), 52)}));
    rh->addWidget(Column(rvb, {Label(rvb, QStringLiteral("stRvbPreDelay"), QStringLiteral("Pre Dly")), pre,
                               Edit(rvb, QStringLiteral("edInARvbPreDelay"), 56)}));
    // Time (tag 1), exciter (tag 4) and the effect level (tag 2) share the same handler and are
    // told apart by tag.
    rh->addWidget(Column(rvb, {Label(rvb, QStringLiteral("stRvbTime"), QStringLiteral("Time")),
                               Slider(rvb, QStringLiteral("tbInARvbTime"), 1, -10, &LChannelControls::tbInARvbPreDelayChange),
                               Edit(rvb, QStringLiteral("edInARvbTime"), 52)}));
    rh->addWidget(Column(rvb, {Label(rvb, QStringLiteral("stRvbExciter"), QStringLiteral("Exciter")),
                               Slider(rvb, QStringLiteral("tbInARvbExciter"), 4, -16, &LChannelControls::tbInARvbPreDelayChange),
                               Edit(rvb, QStringLiteral("edInARvbExciter"), 52)}));
    rh->addWidget(Column(rvb, {Label(rvb, QStringLiteral("stRvbHighCut"), QStringLiteral("Hi Cut")),
                               Slider(rvb, QStringLiteral("tbInARvbHighCut"), 3, 285, &LChannelControls::tbInARvbHighCutChange),
                               Edit(rvb, QStringLiteral("edInARvbHighCut"), 56)}));
    rh->addWidget(Column(rvb, {Label(rvb, QStringLiteral("stRvbLowCut"), QStringLiteral("Lo Cut")),
                               Slider(rvb, QStringLiteral("tbInARvbLowCut"), 3, 80, &LChannelControls::tbInARvbLowCutChange),
                               Edit(rvb, QStringLiteral("edInARvbLowCut"), 56)}));
    QCheckBox *rvbInv = Check(rvb, QStringLiteral("cbRvbInv"), 2, QStringLiteral("Inv"));
    connect(rvbInv, &QCheckBox::toggled, this, [this, rvbInv] { cbMicInvClick(rvbInv); });
    rvbColumns->addWidget(rvbInv);
    row->addWidget(rvb);

    // Effect level and effect limit.
    auto *limRow = new QWidget(panel);
    auto *h = new QHBoxLayout(limRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(Edit(limRow, QStringLiteral("edInAEffectLimit"), 52));
    h->addWidget(UpDown(limRow, QStringLiteral("udInAEffectLimit"), 2, 24, true));
    row->addWidget(Column(panel, {Label(panel, QStringLiteral("stMicEffect"), QStringLiteral("Level")),
                                  Slider(panel, QStringLiteral("tbInAEffect"), 2, -70, &LChannelControls::tbInARvbPreDelayChange),
                                  Edit(panel, QStringLiteral("edInAEffect"), 64),
                                  Label(panel, QStringLiteral("lInAEffectLimit"), QStringLiteral("   Limit")), limRow}));
    row->addStretch();
    // The page starts in the mono layout until ShowUnitModel reads the model's echo mode.
    ApplyEchoLayout(false);
    RegisterControls(panel);
}

// --- handlers: levels and limits ------------------------------------------------------------------------

void LChannelControls::tbInAGainChange(LMyTrackBar *sender)
{
    if (!sender)
        return;
    // One handler serves every level slider and its Backup mirror. The tag's stem names the pair
    // and both texts, so if any of the four is missing the change does nothing.
    const int tag = TagOf(sender);
    const QString stem = Stem(tag);
    auto *main = Find<LMyTrackBar>(QStringLiteral("tb%1Gain").arg(stem));
    auto *mirror = Find<LMyTrackBar>(QStringLiteral("tb%1GainBackup").arg(stem));
    auto *ed = Find<QLineEdit>(QStringLiteral("ed%1Gain").arg(stem));
    auto *edBackup = Find<QLineEdit>(QStringLiteral("ed%1GainBackup").arg(stem));
    if (!main || !mirror || !ed || !edBackup)
        return;
    const fx4::LParam *param = ParamOf(sender);
    if (!param)
        return;
    const int p = sender->value();
    // While m_updating is set, the model's value is shown as it is, with no clamping and no store.
    if (!m_updating) {
        if (tag < 2) {
            // Only the two inputs have a limit. The comparison is made in raw values, so the
            // position is turned to raw first.
            const unsigned limit = m_model.Limit(tag);
            if (param->position.Raw(p) > limit) {
                // The level may not exceed the limit: the change event of the clamped position
                // stores, sends and writes the texts.
                sender->setValue(param->position.Of(limit));
                return;
            }
        }
        m_model.SetGain(GroupOf(tag), IndexOf(tag), uint8_t(param->position.Raw(p)));
    }
    const QString text = LevelText(p);
    ed->setText(text);
    edBackup->setText(text);
    // The other slider of the pair is moved with its signals blocked, so this handler does not run
    // a second time for it.
    LMyTrackBar *other = sender == main ? mirror : main;
    const QSignalBlocker block(other);
    other->setValue(p);
}

void LChannelControls::SetUpDownQuiet(LUpDown *ud, int position)
{
    ud->SetPosition(position);
}

bool LChannelControls::DropLimitClick(LUpDown *sender, int value)
{
    // Stands for an up-down with no handled click yet, so its first click is never taken for a
    // repeat.
    constexpr int kNoClick = -100000;
    // An arrow at the end of its range moves nothing: nothing to handle.
    const int before = sender->PreviousPosition();
    if (sender->Position() == before)
        return true;
    // Each up-down remembers the position its last handled click started from. A click held back
    // by the level (it would end where it started) from that same position again is a repeat of a
    // refusal the unit has already been sent: it is dropped and the arrow goes back.
    if (value == before && m_lastHandled.value(sender, kNoClick) == before) {
        sender->SetPosition(before);
        return true;
    }
    // Returns false when the caller should apply the click, and remembers where this click
    // started. Example: a click away from 20 that the level turns back to 20 is handled and sent
    // once; a second such click from 20 is dropped, while a click from 20 that ends elsewhere is
    // handled.
    m_lastHandled.insert(sender, before);
    return false;
}

void LChannelControls::udInALimitChangingEx(LUpDown *sender)
{
    if (!sender)
        return;
    const int tag = TagOf(sender);
    const QString stem = Stem(tag);
    auto *main = Find<LUpDown>(QStringLiteral("ud%1Limit").arg(stem));
    auto *mirror = Find<LUpDown>(QStringLiteral("ud%1LimitBackup").arg(stem));
    auto *ed = Find<QLineEdit>(QStringLiteral("ed%1Limit").arg(stem));
    auto *edBackup = Find<QLineEdit>(QStringLiteral("ed%1LimitBackup").arg(stem));
    if (!main || !mirror || !ed || !edBackup || m_updating)
        return;
    const fx4::LParam *param = ParamOf(sender);
    if (!param)
        return;
    // The position is first held in the up-down's own range, then raised until its raw value is
    // not below the channel's gain.
    int value = std::clamp(sender->Position(), sender->Min(), sender->Max());
    const unsigned level = m_model.Gain(tag);
    if (param->position.Raw(value) < level)
        value = param->position.Of(level);  // a limit may not go below the channel's level
    // DropLimitClick runs after the clamp so it sees where the click really ends.
    if (DropLimitClick(sender, value))
        return;
    SetUpDownQuiet(sender, value);
    LUpDown *other = sender == main ? mirror : main;
    // m_updating is raised around the mirror's update so that, should it reach a limit handler,
    // that handler returns at once instead of taking a second click.
    m_updating = true;
    SetUpDownQuiet(other, value);
    m_updating = false;
    // Limits are stored in group 0 with the tag as index; only the input up-downs, tags 0 and 1,
    // reach this handler.
    m_model.SetLimit(0, uint8_t(tag), uint8_t(param->position.Raw(value)));
    const QString text = LimitText(value);
    ed->setText(text);
    edBackup->setText(text);
}

void LChannelControls::udInAEffectLimitChangingEx(LUpDown *sender)
{
    // Same steps as the channel limit for the single effect-limit pair, found by fixed names
    // instead of by tag; the floor is the effect level and the channel fx4::ChEffect.
    auto *main = Find<LUpDown>(QStringLiteral("udInAEffectLimit"));
    auto *mirror = Find<LUpDown>(QStringLiteral("udInAEffectLimitBackup"));
    auto *ed = Find<QLineEdit>(QStringLiteral("edInAEffectLimit"));
    auto *edBackup = Find<QLineEdit>(QStringLiteral("edInAEffectLimitBackup"));
    if (!sender || !main || !mirror || !ed || !edBackup || m_updating)
        return;
    const fx4::LParam *param = ParamOf(sender);
    if (!param)
        return;
    int value = std::clamp(sender->Position(), sender->Min(), sender->Max());
    const unsigned level = m_model.EffectLevel();
    if (param->position.Raw(value) < level)
        value = param->position.Of(level);  // the effect limit may not go below the effect level
    if (DropLimitClick(sender, value))
        return;
    SetUpDownQuiet(sender, value);
    LUpDown *other = sender == main ? mirror : main;
    m_updating = true;
    SetUpDownQuiet(other, value);
    m_updating = false;
    m_model.SetLimit(0, fx4::ChEffect, uint8_t(param->position.Raw(value)));
    const QString text = EffectLimitText(value);
    ed->setText(text);
    edBackup->setText(text);
}

// --- handlers: delays, balances, pre-gains, AGC -----------------------------------------------------------

void LChannelControls::tbOut1LDelayChange(LMyTrackBar *sender)
{
    if (!sender)
        return;
    const int tag = TagOf(sender);
    // Tag 0 is the left main delay and any other tag the right, for the texts and for the delay
    // index.
    const QChar lr = tag == 0 ? QChar('L') : QChar('R');
    auto *ed = Find<QLineEdit>(QStringLiteral("edOut1%1Delay").arg(lr));
    auto *meter = Find<QLineEdit>(QStringLiteral("edOut1%1Meter").arg(lr));
    if (!ed || !meter)
        return;
    const int samples = int(RawAt(sender, sender->value()));
    ed->setText(DelayText(samples));
    meter->setText(MeterText(samples));
    // The texts follow every movement, but the model is written only when no key or mouse button
    // is held. A drag therefore sets the delay once, when the event filter calls this handler
    // again at the release.
    if (m_keyHeld || m_mouseHeld)
        return;
    m_model.SetDelay(0, uint8_t(tag == 0 ? fx4::kMainLeftDelayIndex : fx4::kMainRightDelayIndex), uint16_t(samples));
}

void LChannelControls::tbInADelayChange(LMyTrackBar *sender)
{
    if (!sender)
        return;
    const int tag = TagOf(sender);
    // Serves the centre and woofer delays (tags 3 and 4 give edOut2Delay and edOut3Delay, model
    // index 1 and 2) and any other delay slider left to DragSend's fallback.
    auto *ed = Find<QLineEdit>(QStringLiteral("edOut%1Delay").arg(tag - 1));
    auto *meter = Find<QLineEdit>(QStringLiteral("edOut%1Meter").arg(tag - 1));
    if (!ed || !meter)
        return;
    const int samples = int(RawAt(sender, sender->value()));
    ed->setText(DelayText(samples));
    meter->setText(MeterText(samples));
    if (m_keyHeld || m_mouseHeld)
        return;
    m_model.SetDelay(1, IndexOf(tag), uint16_t(samples));
}

void LChannelControls::tbOut1BalChange(LMyTrackBar *sender)
{
    if (!sender)
        return;
    const int tag = TagOf(sender);
    // Shared by the main and woofer balance sliders: tags 2 and 4 give edOut1Bal and edOut3Bal.
    // The text shows the position, and the model gets the raw value only for changes not made by
    // the model.
    auto *ed = Find<QLineEdit>(QStringLiteral("edOut%1Bal").arg(tag - 1));
    if (!ed)
        return;
    ed->setText(BalanceText(sender->value()));
    if (!m_updating)
        m_model.SetBalance(1, IndexOf(tag), uint8_t(RawAt(sender, sender->value())));
}

void LChannelControls::tbOut2BalMusicChange(LMyTrackBar *sender)
{
    if (!sender)
        return;
    const int tag = TagOf(sender);
    const bool mic = sender->objectName().endsWith(QLatin1String("BalMic"));
    auto *ed = Find<QLineEdit>(QStringLiteral("edOut%1%2").arg(tag - 1).arg(mic ? QStringLiteral("BalMic") : QStringLiteral("BalMusic")));
    if (!ed)
        return;
    const int p = sender->value();
    // Mic is balance slot 1 and music slot 0. This store runs on every change, including those
    // made while m_updating is set.
    m_model.SetCentreBalance(1, IndexOf(tag), mic ? 1 : 0, uint8_t(RawAt(sender, p)));
    ed->setText(LevelText(p));
}

void LChannelControls::tbInBDvdGainChange(LMyTrackBar *sender)
{
    if (!sender)
        return;
    // Tag 0 is the DVD level and tag 1 the BGM; the tag is also the SetInputLevel index.
    const int tag = TagOf(sender);
    auto *ed = Find<QLineEdit>(tag == 0 ? QStringLiteral("edInBDvdGain") : QStringLiteral("edInBBgmGain"));
    if (!ed)
        return;
    const int p = sender->value();
    if (!m_updating)
        m_model.SetInputLevel(uint8_t(tag), uint8_t(RawAt(sender, p)));
    ed->setText(PreGainText(p));
}

void LChannelControls::tbOut3AgcChange(LMyTrackBar *sender)
{
    auto *ed = Find<QLineEdit>(QStringLiteral("edOut3Agc"));
    if (!sender || !ed)
        return;
    // The text is made from the raw value, not the position: raw 12 shows "- 6.0dB".
    const int v = int(RawAt(sender, sender->value()));
    m_model.SetAgc(uint8_t(v));
    ed->setText(AgcText(v));
}

// --- handlers: mutes, switches, radio groups -------------------------------------------------------------

void LChannelControls::SetMuteLook(const QString &name, bool muted)
{
    // Does nothing when no button of that name exists, so callers may also name a Backup twin that
    // was never built. The property, style and accessible text change together.
    if (auto *b = Find<QPushButton>(name)) {
        b->setProperty("Muted", muted);
        b->setStyleSheet(QString::fromLatin1(muted ? kMutedStyle : kUnmutedStyle));
        b->setAccessibleDescription(MuteStateText(muted));
    }
}

void LChannelControls::plOut1MuteClick(QAbstractButton *sender)
{
    if (!sender)
        return;
    const int tag = TagOf(sender);
    const QString name = QStringLiteral("pl%1Mute").arg(Stem(tag));
    auto *main = Find<QPushButton>(name);
    if (!main)
        return;
    // The new state is the main panel's state flipped, whichever twin was clicked, so both twins
    // always toggle the same way.
    const bool muted = !main->property("Muted").toBool();
    SetMuteLook(name, muted);
    SetMuteLook(name + QStringLiteral("Backup"), muted);
    // Outputs are group 1 with index tag-2, so tag 2 is index 0.
    m_model.SetMute(1, IndexOf(tag), muted);
}

void LChannelControls::plAllMuteClick()
{
    auto *all = Find<QPushButton>(QStringLiteral("plAllMute"));
    if (!all)
        return;
    const bool muted = !all->property("Muted").toBool();
    SetMuteLook(QStringLiteral("plAllMute"), muted);
    // This panel has no Backup twin, so only its own look changes.
    m_model.SetMute(1, 9, muted);
}

void LChannelControls::cbMicInvClick(QAbstractButton *sender)
{
    // The tag is used as the polarity channel as it stands: 0, 1 or 2.
    if (sender)
        m_model.SetPolarity(uint8_t(TagOf(sender)), sender->isChecked());
}

void LChannelControls::cbOut1InvClick(QAbstractButton *sender)
{
    if (sender)
        m_model.SetPolarity(uint8_t(TagOf(sender) + 1), sender->isChecked());
}

void LChannelControls::cbMicAutoMuteClick(QAbstractButton *sender)
{
    // The tag is the auto-mute channel: 0 for the mic box, 1 for the music box.
    if (sender)
        m_model.SetAutoMute(uint8_t(TagOf(sender)), sender->isChecked());
}

void LChannelControls::RefreshSubMicCaption(const char *label)
{
    // Rewrites whichever label is named with the translated mic caption.
    if (auto *l = Find<QLabel>(QString::fromLatin1(label)))
        //% "  Mic"
        l->setText(qtTrId("30075"));
}

void LChannelControls::cbCntMicBalClick(QAbstractButton *sender)
{
    if (!sender)
        return;
    // Tag 2 is the woofer's switch and index 2; any other tag is taken as the centre's, index 1.
    const bool sub = TagOf(sender) == 2;
    m_model.SetCarriesEffect(1, sub ? 2 : 1, sender->isChecked());
    if (sub)
        RefreshSubMicCaption("lSubMic");
}

// The radio item number is the stored value, the same number ShowUnitModel uses to find the item
// to check.
void LChannelControls::rgInSelectClick(int item) { m_model.SetInputSelect(uint8_t(item)); }

// As with the input choice, item 0 to 6 is the stored FBT value.
void LChannelControls::rgMicFbtClick(int item) { m_model.SetFbt(uint8_t(item)); }

// --- handlers: echo ----------------------------------------------------------------------------------------

void LChannelControls::tbInAEchoDelayChange(LMyTrackBar *sender)
{
    if (!sender)
        return;
    const bool right = TagOf(sender) == 1;
    auto *ed = Find<QLineEdit>(right ? QStringLiteral("edInAEchoDelay2") : QStringLiteral("edInAEchoDelay"));
    if (!ed)
        return;
    const int v = int(RawAt(sender, sender->value()));
    // The model takes the value on every move, model updates included; only the send waits while
    // updating or dragging.
    if (right)
        m_model.SetEchoDelay2(uint16_t(v));
    else
        m_model.SetEchoDelay(uint16_t(v));
    ed->setText(EchoDelayText(v));
    if (m_updating || m_keyHeld || m_mouseHeld)
        return;
    // The command is built from the model, so it must follow the store above. The right delay
    // changes the second echo command and the left the first.
    if (right)
        m_send(m_model.Echo2Command(), false);
    else
        m_send(m_model.EchoCommand(), false);
}

void LChannelControls::tbInAEchoRepeatChange(LMyTrackBar *sender)
{
    if (!sender)
        return;
    const int tag = TagOf(sender);
    const int v = int(RawAt(sender, sender->value()));
    // Indexed by tag: 0 level, 1 repeat, 2 right repeat, 3 double. Tags outside 0 to 3 return
    // before the array is read.
    const char *names[] = {"edInAEchoLevel", "edInAEchoRepeat", "edInAEchoRepeat2", "edInAEchoDouble"};
    if (tag < 0 || tag > 3)
        return;
    auto *ed = Find<QLineEdit>(QString::fromLatin1(names[tag]));
    if (!ed)
        return;
    switch (tag) {
    case 0: m_model.SetEchoLevel(uint8_t(v)); break;
    case 1: m_model.SetEchoRepeat(uint8_t(v)); break;
    case 2: m_model.SetEchoRepeat2(uint8_t(v)); break;
    default: m_model.SetEchoDouble(uint8_t(v)); break;
    }
    // Only the level shows a plain number; repeats and double are shown as percentages.
    ed->setText(tag == 0 ? EchoLevelText(v) : RepeatText(v));
    if (m_updating)
        return;
    // These sliders are not watched for dragging, so every move is sent at once. Only the right
    // repeat (tag 2) is in the second echo command.
    if (tag == 2)
        m_send(m_model.Echo2Command(), false);
    else
        m_send(m_model.EchoCommand(), false);
}

void LChannelControls::ApplyEchoLayout(bool stereo)
{
    // Stereo enables and shows the right-hand delay and repeat; mono disables and hides them, and
    // the left-hand groups are stretched over both rows.
    for (const char *name : {"tbInAEchoDelay2", "tbInAEchoRepeat2"}) {
        if (auto *s = Find<LMyTrackBar>(QString::fromLatin1(name)))
            s->setEnabled(stereo);
    }
    for (const char *name : {"gbInAEchoDelay2", "gbInAEchoRepeat2"}) {
        if (auto *g = Find<QWidget>(QString::fromLatin1(name)))
            g->setVisible(stereo);
    }
    // Mono doubles the group height (114 to 228), stretches the slider from 72 to 176, moves the
    // readout's top from 90 to 202, and halves the tick intervals (80 to 40 for delay, 20 to 10
    // for repeat).
    const int groupHeight = stereo ? 114 : 228;
    const int editTop = stereo ? 90 : 202;
    const int sliderHeight = stereo ? 72 : 176;
    const struct {
        const char *group, *slider, *edit;
        int ticks;
    } left[] = {{"gbInAEchoDelay", "tbInAEchoDelay", "edInAEchoDelay", stereo ? 80 : 40},
                {"gbInAEchoRepeat", "tbInAEchoRepeat", "edInAEchoRepeat", stereo ? 20 : 10}};
    for (const auto &l : left) {
        auto *g = Find<QWidget>(QString::fromLatin1(l.group));
        auto *s = Find<LMyTrackBar>(QString::fromLatin1(l.slider));
        auto *e = Find<QLineEdit>(QString::fromLatin1(l.edit));
        if (!g || !s || !e)
            continue;
        // Only the height changes; the position and width set when the page was built stay.
        g->setGeometry(g->x(), g->y(), g->width(), groupHeight);
        s->setGeometry(s->x(), s->y(), s->width(), sliderHeight);
        s->setTickInterval(l.ticks);
        e->move(e->x(), editTop);
    }
    // The right-hand delay and repeat (stereo) are marked like the left-hand ones beside them.
    for (const auto &[right, left] : {std::pair{"tbInAEchoDelay2", "tbInAEchoDelay"}, std::pair{"tbInAEchoRepeat2", "tbInAEchoRepeat"}}) {
        auto *r = Find<LMyTrackBar>(QString::fromLatin1(right));
        auto *l = Find<LMyTrackBar>(QString::fromLatin1(left));
        if (!r || !l)
            continue;
        // Copied after the left-hand sliders were changed above, so the right-hand ones take the
        // new interval.
        r->setTickPosition(l->tickPosition());
        r->setTickInterval(l->tickInterval());
    }
    ApplyEchoCaptions(stereo);
}

void LChannelControls::ApplyEchoCaptions(bool stereo)
{
    //% "LDly"
    const QString leftDelay = qtTrId("30231");
    //% "Delay"
    const QString delay = qtTrId("30048");
    //% "LRep"
    const QString leftRepeat = qtTrId("30232");
    //% "Repeat"
    const QString repeat = qtTrId("30049");
    // Stereo gives the left-hand taps their left-side captions and mono the plain ones; the
    // right-hand captions come from kCaptions.
    if (auto *l = Find<QLabel>(QStringLiteral("stMicDelay")))
        l->setText(stereo ? leftDelay : delay);
    if (auto *l = Find<QLabel>(QStringLiteral("stMicRepeat")))
        l->setText(stereo ? leftRepeat : repeat);
}

void LChannelControls::cbEchoModeClick(bool stereo)
{
    auto *mono = Find<QCheckBox>(QStringLiteral("cbEchoMono"));
    auto *st = Find<QCheckBox>(QStringLiteral("cbEchoStereo"));
    // Returns while m_updating is set, so a mode change made from the model does not send again.
    if (m_updating || !mono || !st)
        return;
    // m_updating stays set through the switch, so the checked and enabled changes and the layout's
    // slider changes send nothing of their own.
    m_updating = true;
    st->setChecked(stereo);
    mono->setChecked(!stereo);
    m_model.SetEchoMode(stereo ? 1 : 0);
    // The second echo command goes out in both modes; the first only on switching to mono.
    m_send(m_model.Echo2Command(), true);
    if (!stereo)
        m_send(m_model.EchoCommand(), true);
    ApplyEchoLayout(stereo);
    m_updating = false;
}

// --- handlers: reverb and effect level ----------------------------------------------------------------------

void LChannelControls::tbInARvbGainChange(LMyTrackBar *sender)
{
    auto *ed = Find<QLineEdit>(QStringLiteral("edInARvbGain"));
    if (!sender || !ed)
        return;
    const int v = int(RawAt(sender, sender->value()));
    ed->setText(ReverbLevelText(v));
    m_model.SetReverbLevel(uint8_t(v));
}

void LChannelControls::tbInARvbPreDelayChange(LMyTrackBar *sender)
{
    if (!sender)
        return;
    const int v = int(RawAt(sender, sender->value()));
    // The tag picks the parameter: 0 pre-delay, 1 time, 2 effect level (main slider or gain-page
    // mirror), 4 exciter. Any other tag does nothing.
    switch (TagOf(sender)) {
    case 0:
        if (auto *ed = Find<QLineEdit>(QStringLiteral("edInARvbPreDelay"))) {
            ed->setText(PreDelayText(v));
            // Only the pre-delay slider is watched for dragging, so only its model write waits for
            // the release.
            if (!m_keyHeld && !m_mouseHeld)
                m_model.SetReverbPreDelay(uint8_t(v));
        }
        break;
    case 1:
        if (auto *ed = Find<QLineEdit>(QStringLiteral("edInARvbTime"))) {
            m_model.SetReverbTime(uint8_t(v));
            ed->setText(ReverbTimeText(v));
        }
        break;
    case 2: {
        auto *main = Find<LMyTrackBar>(QStringLiteral("tbInAEffect"));
        auto *mirror = Find<LMyTrackBar>(QStringLiteral("tbInAEffectBackup"));
        auto *ed = Find<QLineEdit>(QStringLiteral("edInAEffect"));
        auto *edBackup = Find<QLineEdit>(QStringLiteral("edInAEffectBackup"));
        if (!main || !mirror || !ed || !edBackup)
            return;
        // The check compares the raw value with the stored effect limit and is skipped while
        // m_updating is set, so a model value above the limit is still shown. Moving the slider to
        // the limit raises a new change, and that change stores the value and writes the texts.
        const int limit = m_model.Limit(fx4::ChEffect);
        if (!m_updating && v > limit) {
            // The effect level may not exceed the effect limit.
            sender->setValue(ParamOf(sender)->position.Of(unsigned(limit)));
            return;
        }
        m_model.SetEffectLevel(uint8_t(v));
        const QString text = EffectText(v);
        ed->setText(text);
        edBackup->setText(text);
        // The other slider takes the same position with its signals blocked, so this case does not
        // run again for it.
        LMyTrackBar *other = sender == main ? mirror : main;
        const QSignalBlocker block(other);
        other->setValue(sender->value());
        break;
    }
    case 4:
        if (auto *ed = Find<QLineEdit>(QStringLiteral("edInARvbExciter"))) {
            m_model.SetReverbExciter(uint8_t(v));
            ed->setText(ExciterText(v));
        }
        break;
    default:
        break;
    }
}

void LChannelControls::tbInARvbHighCutChange(LMyTrackBar *sender)
{
    auto *ed = Find<QLineEdit>(QStringLiteral("edInARvbHighCut"));
    if (!sender || !ed)
        return;
    // The text comes from the position, an index for FreqIndexToHz, while the model gets the raw
    // value.
    ed->setText(HighCutText(sender->value()));
    m_model.SetEffectHighCut(uint16_t(RawAt(sender, sender->value())));
}

void LChannelControls::tbInARvbLowCutChange(LMyTrackBar *sender)
{
    auto *ed = Find<QLineEdit>(QStringLiteral("edInARvbLowCut"));
    if (!sender || !ed)
        return;
    ed->setText(LowCutText(sender->value()));
    m_model.SetEffectLowCut(uint16_t(RawAt(sender, sender->value())));
}

// --- send on release -----------------------------------------------------------------------------------------

bool LChannelControls::eventFilter(QObject *watched, QEvent *event)
{
    // For a typeable edit, Return or Enter applies the typed value and Escape restores the shown
    // text, and both keys are consumed. Losing focus with unsaved changes also applies them.
    if (const auto typed = m_typeable.constFind(watched); typed != m_typeable.constEnd()) {
        auto *edit = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TypeValue(edit);
                return true;
            }
            if (key == Qt::Key_Escape) {
                RestoreText(typed.value());
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && edit->isModified()) {
            TypeValue(edit);
        }
        // Every other event of a typeable edit carries on as usual.
        return QObject::eventFilter(watched, event);
    }
    // Only sliders registered by DragSend are handled past this point.
    const auto it = m_dragSend.constFind(watched);
    if (it == m_dragSend.constEnd())
        return QObject::eventFilter(watched, event);
    auto *slider = static_cast<LMyTrackBar *>(watched);
    const SliderHandler handler = it.value();
    switch (event->type()) {
    case QEvent::KeyPress:
        m_keyHeld = true;
        break;
    case QEvent::KeyRelease:
        // While a key is held, Qt sends auto-repeat releases with each repeated press, so they
        // must not end the movement.
        if (static_cast<QKeyEvent *>(event)->isAutoRepeat())
            break;
        m_keyHeld = false;
        (this->*handler)(slider);  // the end of the movement sends the final value
        break;
    case QEvent::FocusOut:
        // A key pressed here whose release goes to another control (Tab moves the focus away)
        // would leave the flag set and hold back every later release: end the movement here.
        if (m_keyHeld) {
            m_keyHeld = false;
            (this->*handler)(slider);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // the second press of a double click arrives only as this
        m_mouseHeld = true;
        break;
    case QEvent::MouseButtonRelease: {
        // Let the slider finish its movement first, then send the position it was released at.
        const bool handled = slider->event(event);
        m_mouseHeld = false;
        (this->*handler)(slider);
        return handled;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// --- model to controls, captions -----------------------------------------------------------------------------

void LChannelControls::ShowUnitModel()
{
    // The earlier m_updating value is put back at the end, so a call made inside another update
    // does not clear that update's flag.
    const bool was = m_updating;
    m_updating = true;
    const LUnitControl &m = m_model;

    // Every control built here that shows a parameter takes the model's raw value: sliders the
    // position (their handlers write the texts and set the mirrors), check boxes and radio groups
    // the state, mute panels their look.
    for (QWidget *w : std::as_const(m_controlOrder)) {
        const fx4::LParam &p = *m_controls.value(w);
        // Backup mirrors are skipped because each main control's handler or mute look sets its
        // mirror too.
        if (w->objectName().endsWith(QLatin1String("Backup")))
            continue;
        const unsigned raw = m.Raw(p);
        if (auto *s = qobject_cast<LMyTrackBar *>(w)) {
            const int position = p.position.Of(raw);
            if (s->value() == position)
                emit s->valueChanged(position);  // the handler writes the text also when nothing moves
            else
                s->setValue(position);
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            c->setChecked(raw != 0);
        } else if (auto *b = qobject_cast<QPushButton *>(w); b && b->property("Muted").isValid()) {
            SetMuteLook(b->objectName(), raw != 0);
            SetMuteLook(b->objectName() + QStringLiteral("Backup"), raw != 0);
        } else if (qobject_cast<QGroupBox *>(w)) {
            if (auto *r = Find<QRadioButton>(QStringLiteral("%1Item%2").arg(w->objectName()).arg(raw)))
                r->setChecked(true);
        }
    }

    // Limits: an up-down raises no event, so its texts are written here.
    for (const char *stem : {"InA", "InB"}) {
        // The limit parameter is looked up by the main up-down's name, and its position serves
        // both twins and their texts.
        const fx4::LParam *p = fx4::ParameterOfControl(QStringLiteral("ud%1Limit").arg(QLatin1String(stem)).toStdString());
        const int value = p->position.Of(m.Raw(*p));
        for (const char *suffix : {"", "Backup"}) {
            if (auto *u = Find<LUpDown>(QStringLiteral("ud%1Limit%2").arg(QLatin1String(stem), QLatin1String(suffix))))
                SetUpDownQuiet(u, value);
            if (auto *e = Find<QLineEdit>(QStringLiteral("ed%1Limit%2").arg(QLatin1String(stem), QLatin1String(suffix))))
                e->setText(LimitText(value));
        }
    }
    constexpr const fx4::LParam &effectLimit = fx4::Param("effect", "limit");
    const int effectLimitPosition = effectLimit.position.Of(m.Raw(effectLimit));
    for (const char *suffix : {"", "Backup"}) {
        if (auto *u = Find<LUpDown>(QStringLiteral("udInAEffectLimit%1").arg(QLatin1String(suffix))))
            SetUpDownQuiet(u, effectLimitPosition);
        if (auto *e = Find<QLineEdit>(QStringLiteral("edInAEffectLimit%1").arg(QLatin1String(suffix))))
            e->setText(EffectLimitText(effectLimitPosition));
    }

    // The echo mode's two boxes, the layout they choose, and the captions that follow the switches.
    const bool stereo = m.EchoMode() != 0;
    if (auto *c = Find<QCheckBox>(QStringLiteral("cbEchoMono")))
        c->setChecked(!stereo);
    if (auto *c = Find<QCheckBox>(QStringLiteral("cbEchoStereo")))
        c->setChecked(stereo);
    // The layout is applied here as well as on a click, because setChecked does not emit clicked.
    ApplyEchoLayout(stereo);
    RefreshSubMicCaption("lCntMic");
    RefreshSubMicCaption("lSubMic");
    m_updating = was;
}

void LChannelControls::ApplyLanguage()
{
    ApplyAccessibility();
    // Each name is searched under the whole window, so a caption reaches its object on any page.
    for (const Caption &c : kCaptions) {
        for (QObject *o : m_window->findChildren<QObject *>(QString::fromLatin1(c.name)))
            SetCaption(o, qtTrId(c.id));
    }
    // Radio items: FBT levels and the input choices.
    for (int i = 0; i <= 6; ++i) {
        if (auto *r = Find<QRadioButton>(QStringLiteral("rgMicFbtItem%1").arg(i)))
            r->setText(fx4::text::ValueText(fx4::Param("mic", "fbt"), unsigned(i), fx4::LWords::Current));
    }
    for (int i = 0; i <= 2; ++i) {
        if (auto *r = Find<QRadioButton>(QStringLiteral("rgInSelectItem%1").arg(i)))
            r->setText(fx4::text::ValueText(fx4::Param("music", "input"), unsigned(i), fx4::LWords::Current));
    }
    // The "Set" switches open the effect windows.
    //% "Music BBE settings"
    const QString bbe = qtTrId("30653");
    //% "Mic exciter settings"
    const QString exciter = qtTrId("30654");
    for (const auto &[name, text] : {std::pair{"bBBE", bbe}, std::pair{"bExciter", exciter}}) {
        if (auto *b = Find<QWidget>(QString::fromLatin1(name))) {
            b->setAccessibleName(text);
            b->setToolTip(text);
        }
    }
    // The echo captions follow the stereo box's current state; if the box is not built, the mono
    // captions are used.
    auto *stereo = Find<QCheckBox>(QStringLiteral("cbEchoStereo"));
    ApplyEchoCaptions(stereo && stereo->isChecked());
}
