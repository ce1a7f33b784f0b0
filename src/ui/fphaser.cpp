// TfmPhaser: layout, slider texts, the all-pass command and the bypass panel.
#include "fphaser.h"

#include "commands.h"
#include "effectvalues.h"
#include "effectwidgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace fx4::effect;

namespace {
// One row of the window: the caption's translation id, the object names of slider and text box,
// and the slider's range and start position.
struct PhaserSlider {
    const char *label, *slider, *edit;
    int min, max, initial;
};
// Indexed by tag (0 delay, 1 frequency, 2 depth, 3 coefficient); tbDelayChange and btnOKClick rely
// on this order.
constexpr PhaserSlider kSliders[] = {
    //% "Delay"
    {QT_TRID_NOOP("30048"), "tbDelay", "edDelay", 0, 1023, 481},
    //% "Frequency"
    {QT_TRID_NOOP("30397"), "tbFrequency", "edFrequency", 40, 10000, 466},
    //% "Depth"
    {QT_TRID_NOOP("30607"), "tbDepth", "edDepth", 0, 500, 250},
    //% "Coefficient"
    {QT_TRID_NOOP("30608"), "tbCoefficient", "edCoefficient", 0, 1000, 0},
};
constexpr char kRaisedStyle[] =
    "QPushButton { background: palette(button); border: 2px outset palette(mid); padding: 4px 12px; }";
constexpr char kLoweredStyle[] =
    "QPushButton { background: rgb(255,0,0); border: 2px inset rgb(128,0,0); padding: 4px 12px; }";
}  // namespace

TfmPhaser::TfmPhaser(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPhaser"));
    auto *grid = new QGridLayout(this);
    for (int tag = 0; tag < 4; ++tag) {
        const PhaserSlider &d = kSliders[tag];
        QSlider *s = MakeSlider(this, QString::fromLatin1(d.slider), tag, d.min, d.max, d.initial);
        // The label is named "lb" plus the slider name without its two-letter prefix, so "tbDelay"
        // gives "lbDelay"; ApplyLanguage finds it by the same rule.
        grid->addWidget(MakeLabel(this, QStringLiteral("lb") + QString::fromLatin1(d.slider).mid(2), QString()), tag, 0);
        grid->addWidget(s, tag, 1);
        grid->addWidget(MakeText(this, QString::fromLatin1(d.edit), 100), tag, 2);
        connect(s, &QSlider::valueChanged, this, [this, s] { tbDelayChange(s); });
        // Fills the text box from the start position now, since no valueChanged has reached the
        // handler yet.
        tbDelayChange(s);
    }
    auto *row = new QHBoxLayout;
    auto *plBypass = new QPushButton(this);
    plBypass->setObjectName(QStringLiteral("plBypass"));
    // Kept out of keyboard focus, so the mouse is the only way to toggle it.
    plBypass->setFocusPolicy(Qt::NoFocus);
    auto *btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // With auto-default off, Enter in the dialog presses neither Send nor Cancel.
    btnOK->setAutoDefault(false);
    auto *bnCancel = new QPushButton(this);
    bnCancel->setObjectName(QStringLiteral("bnCancel"));
    bnCancel->setAutoDefault(false);
    connect(plBypass, &QPushButton::clicked, this, &TfmPhaser::plBypassClick);
    connect(btnOK, &QPushButton::clicked, this, &TfmPhaser::btnOKClick);
    connect(bnCancel, &QPushButton::clicked, this, &TfmPhaser::bnCancelClick);
    row->addWidget(plBypass);
    row->addStretch();
    row->addWidget(btnOK);
    row->addWidget(bnCancel);
    // The button row goes below the four slider rows (row 4) and spans all three columns.
    grid->addLayout(row, 4, 0, 1, 3);
    // Starts with the raised look, because m_bypass begins false.
    ShowBypassLook();
    ApplyLanguage();
}

void TfmPhaser::ApplyLanguage()
{
    //% "Phaser Setting"
    setWindowTitle(qtTrId("30605"));
    setAccessibleName(windowTitle());
    //% "value"
    const QString value = qtTrId("30370");
    for (const PhaserSlider &d : kSliders) {
        const QString label = qtTrId(d.label);
        const QString slider = QString::fromLatin1(d.slider);
        if (auto *l = findChild<QLabel *>(QStringLiteral("lb") + slider.mid(2)))
            l->setText(label);
        if (auto *s = findChild<QSlider *>(slider))
            s->setAccessibleName(label);
        // Each text box is named as its caption joined with the word for value.
        if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(d.edit))) {
            //% "%1 %2"
            e->setAccessibleName(qtTrId("30376").arg(label, value));
        }
    }
    //% "Bypass"
    findChild<QPushButton *>(QStringLiteral("plBypass"))->setText(qtTrId("30609"));
    //% "Send"
    findChild<QPushButton *>(QStringLiteral("btnOK"))->setText(qtTrId("30610"));
    //% "Cancel"
    findChild<QPushButton *>(QStringLiteral("bnCancel"))->setText(qtTrId("30677"));
}

void TfmPhaser::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmPhaser::tbDelayChange(QSlider *sender)
{
    const int tag = TagOf(sender);
    // A sender whose tag is not one of the four rows is ignored.
    if (tag < 0 || tag > 3)
        return;
    const int p = sender->value();
    // Tag 0 shows delay text and tag 1 frequency text, while depth and coefficient both use the
    // tenth text; nothing is sent from here.
    const QString text = tag == 0 ? PhaserDelayText(p) : tag == 1 ? PhaserFrequencyText(p) : PhaserTenthText(p);
    if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(kSliders[tag].edit)))
        e->setText(text);
}

void TfmPhaser::btnOKClick()
{
    // Without a sender nothing happens, and the same holds for a Bypass click.
    if (!m_send)
        return;
    // Reads a row's slider by its name; a missing slider counts as 0.
    auto pos = [this](int tag) {
        auto *s = findChild<QSlider *>(QString::fromLatin1(kSliders[tag].slider));
        return s ? s->value() : 0;
    };
    // The frequency goes as two 16-bit halves, so 10000 gives 0 high and 10000 low.
    const uint32_t freq = uint32_t(pos(1));
    // One command carries all four values and the bypass flag (1 or 0); the unit address is 0 when
    // no address function was given.
    m_send(CM_MCS_LONAG_ALLPASS(m_address ? m_address() : 0, uint16_t(freq >> 16), uint16_t(freq & 0xFFFF),
                                uint16_t(pos(0)), uint16_t(pos(2)), uint16_t(pos(3)), m_bypass ? 1 : 0),
           false);
}

void TfmPhaser::plBypassClick()
{
    // Toggles the state, updates the look, then sends every value at once so the unit takes the
    // new bypass state straight away.
    m_bypass = !m_bypass;
    ShowBypassLook();
    btnOKClick();
}

void TfmPhaser::bnCancelClick() { close(); }

void TfmPhaser::ShowBypassLook()
{
    if (auto *b = findChild<QPushButton *>(QStringLiteral("plBypass"))) {
        // A bypassed button shows red and sunken, otherwise raised; the state is also kept as the
        // "Lowered" dynamic property.
        b->setStyleSheet(QString::fromLatin1(m_bypass ? kLoweredStyle : kRaisedStyle));
        b->setProperty("Lowered", m_bypass);
    }
}
