// TfmReverb: layout and the raw processor writes of the reverb tank sliders.
#include "freverb.h"

#include "commands.h"
#include "effectvalues.h"
#include "effectwidgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

using namespace fx4::effect;

namespace {
// One slider row: caption id, slider and text box names, range and start position.
struct TankSlider {
    const char *label, *slider, *edit;
    int min, max, initial;
};
// By Tag; the processor address of each is kTankAddresses[Tag].
constexpr TankSlider kSliders[] = {
    //% "Early AP"
    {QT_TRID_NOOP("30601"), "tbEarlyAp", "edEarlyAp", 0, 1000, 668},
    //% "Tank AP"
    {QT_TRID_NOOP("30602"), "tbTankAp", "edTankAp", 40, 1000, 680},
    //% "Tank FF"
    {QT_TRID_NOOP("30603"), "tbTankFf", "edTankFf", 0, 1000, 563},
    //% "Tank FB"
    {QT_TRID_NOOP("30604"), "tbTankFb", "edTankFb", 0, 1000, 6},
};
}  // namespace

TfmReverb::TfmReverb(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmReverb"));
    auto *grid = new QGridLayout(this);
    for (int tag = 0; tag < 4; ++tag) {
        const TankSlider &d = kSliders[tag];
        QSlider *s = MakeSlider(this, QString::fromLatin1(d.slider), tag, d.min, d.max, d.initial);
        // The label is named "lb" plus the slider name without "tb", which is how ApplyLanguage
        // finds it again; a fourth column shows the percent sign.
        grid->addWidget(MakeLabel(this, QStringLiteral("lb") + QString::fromLatin1(d.slider).mid(2), QString()), tag, 0);
        grid->addWidget(s, tag, 1);
        grid->addWidget(MakeText(this, QString::fromLatin1(d.edit), 80), tag, 2);
        grid->addWidget(MakeLabel(this, QString(), QStringLiteral("%")), tag, 3);
        // Every value change, including each step of a drag, goes through tbEarlyApChange, so each
        // one sends a command once SetSender was called.
        connect(s, &QSlider::valueChanged, this, [this, s] { tbEarlyApChange(s); });
        tbEarlyApChange(s);  // no sender yet: only the text
    }
    ApplyLanguage();
}

void TfmReverb::ApplyLanguage()
{
    //% "Reverb Setting"
    setWindowTitle(qtTrId("30600"));
    setAccessibleName(windowTitle());
    //% "value"
    const QString value = qtTrId("30370");
    for (const TankSlider &d : kSliders) {
        // Each text box is named as its caption joined with the word for value.
        const QString label = qtTrId(d.label);
        const QString slider = QString::fromLatin1(d.slider);
        if (auto *l = findChild<QLabel *>(QStringLiteral("lb") + slider.mid(2)))
            l->setText(label);
        if (auto *s = findChild<QSlider *>(slider))
            s->setAccessibleName(label);
        if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(d.edit))) {
            //% "%1 %2"
            e->setAccessibleName(qtTrId("30376").arg(label, value));
        }
    }
}

void TfmReverb::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmReverb::tbEarlyApChange(QSlider *sender)
{
    const int tag = TagOf(sender);
    // Tags outside 0..3 are ignored; the tag also indexes kTankAddresses.
    if (tag < 0 || tag > 3)
        return;
    const int p = sender->value();
    if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(kSliders[tag].edit)))
        e->setText(TankText(p));
    // Only when there is a sender: writes the raw slider position to this row's processor address,
    // for the given unit address (0 if there is none).
    if (m_send)
        m_send(CM_MCS_DSP_THOUSAND(m_address ? m_address() : 0, kTankAddresses[std::size_t(tag)], uint16_t(p)), false);
}
