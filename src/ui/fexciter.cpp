// TfmExciter: layout, slider texts, band and on/off commands, reference values, filling from the model.
#include "fexciter.h"

#include "effectvalues.h"
#include "effectwidgets.h"
#include "lunitcontrol.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace fx4::effect;

namespace {
enum Tag { TagFreq = 0, TagGain = 1 };

struct Caption {
    const char *name;
    const char *id;
};
constexpr Caption kCaptions[] = {
    //% "Expert"
    {"bnMicExpert", QT_TRID_NOOP("30222")},
    //% "Cantora"
    {"bnMicCantora", QT_TRID_NOOP("30223")},
    //% "Low Frequency"
    {"lbMicLowFreq", QT_TRID_NOOP("30210")},
    //% "Gain"
    {"lbMicLowGain", QT_TRID_NOOP("30211")},
    //% "High Frequency"
    {"lbMicHighFreq", QT_TRID_NOOP("30212")},
    //% "Gain"
    {"lbMicHighGain", QT_TRID_NOOP("30213")},
    //% "ON"
    {"rbExciterOn", QT_TRID_NOOP("30216")},
    //% "OFF"
    {"rbExciterOff", QT_TRID_NOOP("30217")},
};
}  // namespace

TfmExciter::TfmExciter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmExciter"));
    setModal(true);

    auto *top = new QVBoxLayout(this);
    auto band = [this](const char *box, const char *stem, const char *labelStem, int fInit, int gInit) {
        auto *g = new QGroupBox(this);
        g->setObjectName(QString::fromLatin1(box));
        auto *grid = new QGridLayout(g);
        grid->setColumnMinimumWidth(0, 120);  // both bands' sliders line up in either language
        const QString s = QString::fromLatin1(stem);
        const QString l = QString::fromLatin1(labelStem);
        grid->addWidget(MakeLabel(g, QStringLiteral("lbMic%1Freq").arg(l), QString()), 0, 0);
        grid->addWidget(MakeParamSlider(g, QStringLiteral("tbExciter%1Freq").arg(s), TagFreq, fInit), 0, 1);
        grid->addWidget(MakeText(g, QStringLiteral("edExciter%1Freq").arg(s)), 0, 2);
        grid->addWidget(MakeLabel(g, QStringLiteral("lbMic%1Gain").arg(l), QString()), 1, 0);
        grid->addWidget(MakeParamSlider(g, QStringLiteral("tbExciter%1Gain").arg(s), TagGain, gInit), 1, 1);
        grid->addWidget(MakeText(g, QStringLiteral("edExciter%1Gain").arg(s)), 1, 2);
        return g;
    };
    top->addWidget(band("gbExciterLow", "Low", "Low", 69, 2));
    top->addWidget(band("gbExciterHigh", "High", "High", 236, 3));

    auto *row = new QHBoxLayout;
    auto *bnExpert = new QPushButton(this);
    bnExpert->setObjectName(QStringLiteral("bnMicExpert"));
    auto *bnCantora = new QPushButton(this);
    bnCantora->setObjectName(QStringLiteral("bnMicCantora"));
    connect(bnExpert, &QPushButton::clicked, this, &TfmExciter::bnMicExpertClick);
    connect(bnCantora, &QPushButton::clicked, this, &TfmExciter::bnMicCantoraClick);
    row->addWidget(bnExpert);
    row->addWidget(bnCantora);
    row->addSpacing(16);

    auto *group = new QButtonGroup(this);
    const struct {
        const char *name;
        int tag;
    } radios[] = {{"rbExciterOn", 1}, {"rbExciterOff", 0}};
    for (const auto &r : radios) {
        auto *rb = new QRadioButton(this);
        rb->setObjectName(QString::fromLatin1(r.name));
        rb->setProperty("Tag", r.tag);
        group->addButton(rb, r.tag);
        connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
            if (on)
                rbExciterOffClick(rb);
        });
        row->addWidget(rb);
    }
    row->addStretch();
    top->addLayout(row);

    for (QSlider *s : findChildren<QSlider *>()) {
        const bool low = s->objectName().startsWith(QLatin1String("tbExciterLow"));
        connect(s, &QSlider::valueChanged, this, [this, s, low] {
            if (low)
                tbExciterLowFreqChange(s);
            else
                tbExciterHighFreqChange(s);
        });
    }
    loadingValues = true;
    for (QSlider *s : findChildren<QSlider *>()) {
        if (s->objectName().startsWith(QLatin1String("tbExciterLow")))
            tbExciterLowFreqChange(s);
        else
            tbExciterHighFreqChange(s);
    }
    group->button(1)->setChecked(true);
    loadingValues = false;
    ApplyLanguage();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QSlider *TfmExciter::Slider(const char *name) const { return findChild<QSlider *>(QString::fromLatin1(name)); }

namespace {
void ShowExciterText(QWidget *window, QSlider *sender, const char *stem)
{
    const bool freq = TagOf(sender) == TagFreq;
    const QString name = QStringLiteral("edExciter%1%2").arg(QLatin1String(stem),
                                                             QLatin1String(freq ? "Freq" : "Gain"));
    if (auto *e = window->findChild<QLineEdit *>(name))
        e->setText(freq ? FrequencyText(sender->value()) : PercentText(sender->value(), 5));
}
}  // namespace

void TfmExciter::SendBand(uint8_t band, bool noMerge)
{
    const char *stem = band == 2 ? "Low" : "High";
    auto pos = [this, stem](const char *field) {
        QSlider *s = findChild<QSlider *>(QStringLiteral("tbExciter%1%2").arg(QLatin1String(stem), QLatin1String(field)));
        return s ? s->value() : 0;
    };
    if (m_ops.storeBand)
        m_ops.storeBand(uint16_t(pos("Freq")), uint8_t(pos("Gain")), band, noMerge);
}

void TfmExciter::tbExciterLowFreqChange(QSlider *sender)
{
    ShowExciterText(this, sender, "Low");
    if (!loadingValues)
        SendBand(2, false);
}

void TfmExciter::tbExciterHighFreqChange(QSlider *sender)
{
    ShowExciterText(this, sender, "High");
    if (!loadingValues)
        SendBand(3, false);
}

void TfmExciter::ApplyReference(int lowFreq, int lowGain, int highFreq, int highGain)
{
    loadingValues = true;
    Slider("tbExciterLowFreq")->setValue(lowFreq);
    Slider("tbExciterLowGain")->setValue(lowGain);
    Slider("tbExciterHighFreq")->setValue(highFreq);
    Slider("tbExciterHighGain")->setValue(highGain);
    loadingValues = false;
    SendBand(2, true);
    SendBand(3, true);
}

void TfmExciter::bnMicExpertClick()
{
    const ExciterReference &r = kExciterExpert;
    ApplyReference(r.lowFreq, r.lowGain, r.highFreq, r.highGain);
}

void TfmExciter::bnMicCantoraClick()
{
    const ExciterReference &r = kExciterCantora;
    ApplyReference(r.lowFreq, r.lowGain, r.highFreq, r.highGain);
}

void TfmExciter::rbExciterOffClick(QAbstractButton *sender)
{
    if (loadingValues || !sender)
        return;
    if (m_ops.setState)
        m_ops.setState(uint8_t(TagOf(sender)));
}

void TfmExciter::ShowUnitModel(const LUnitControl &model)
{
    loadingValues = true;
    Slider("tbExciterLowFreq")->setValue(model.ExciterFreq(0));
    Slider("tbExciterLowGain")->setValue(model.ExciterGain(0));
    Slider("tbExciterHighFreq")->setValue(model.ExciterFreq(1));
    Slider("tbExciterHighGain")->setValue(model.ExciterGain(1));
    auto *on = findChild<QRadioButton *>(QStringLiteral("rbExciterOn"));
    auto *off = findChild<QRadioButton *>(QStringLiteral("rbExciterOff"));
    on->setEnabled(false);
    off->setEnabled(false);
    (model.MicExciterOn() != 0 ? on : off)->setChecked(true);
    on->setEnabled(true);
    off->setEnabled(true);
    loadingValues = false;
}

void TfmExciter::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmExciter::ApplyLanguage()
{
    //% "Exciter Setting"
    setWindowTitle(qtTrId("30207"));
    setAccessibleName(windowTitle());
    for (const Caption &c : kCaptions) {
        if (auto *b = findChild<QAbstractButton *>(QString::fromLatin1(c.name)))
            b->setText(qtTrId(c.id));
        else if (auto *l = findChild<QLabel *>(QString::fromLatin1(c.name)))
            l->setText(qtTrId(c.id));
    }
    NameParameterSliders(this);
}
