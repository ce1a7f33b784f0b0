// TfmBbe: layout, slider texts, band and mode commands, reference values, filling from the model.
#include "fbbe.h"

#include "effectvalues.h"
#include "effectwidgets.h"
#include "lunitcontrol.h"
#include "parametertable.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

using namespace fx4::effect;

namespace {
enum Tag { TagFreq = 0, TagGain = 1, TagQ = 2, TagWidth = 3 };

struct Caption {
    const char *name;
    const char *id;
};
constexpr Caption kCaptions[] = {
    //% "Expert"
    {"bnExpert", QT_TRID_NOOP("30218")},
    //% "Cantora"
    {"bnCantora", QT_TRID_NOOP("30219")},
    //% "Low Frequency"
    {"lbLowFreq", QT_TRID_NOOP("30202")},
    //% "Gain"
    {"lbLowGain", QT_TRID_NOOP("30203")},
    //% "High Frequency"
    {"lbHighFreq", QT_TRID_NOOP("30204")},
    //% "Gain"
    {"lbHighGain", QT_TRID_NOOP("30205")},
    //% "ON"
    {"rbBbeOn", QT_TRID_NOOP("30216")},
    //% "OFF"
    {"rbBbeOff", QT_TRID_NOOP("30217")},
    //% "AUTO"
    {"rbBbeAuto", QT_TRID_NOOP("30224")},
};
}  // namespace

TfmBbe::TfmBbe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmBbe"));
    setModal(true);

    auto *top = new QVBoxLayout(this);
    // One group per band: frequency and gain rows visible, width (and the peak's Q) hidden.
    auto band = [this](const char *box, const char *freqLabel, const char *gainLabel, const char *stem, int fInit,
                       int wInit, bool withQ) {
        auto *g = new QGroupBox(this);
        g->setObjectName(QString::fromLatin1(box));
        auto *grid = new QGridLayout(g);
        grid->setColumnMinimumWidth(0, 120);  // both bands' sliders line up in either language
        const QString s = QString::fromLatin1(stem);
        grid->addWidget(MakeLabel(g, QString::fromLatin1(freqLabel), QString()), 0, 0);
        grid->addWidget(MakeParamSlider(g, QStringLiteral("tbBbe%1Freq").arg(s), TagFreq, fInit), 0, 1);
        grid->addWidget(MakeText(g, QStringLiteral("edBbe%1Freq").arg(s)), 0, 2);
        grid->addWidget(MakeLabel(g, QString::fromLatin1(gainLabel), QString()), 1, 0);
        grid->addWidget(MakeParamSlider(g, QStringLiteral("tbBbe%1Gain").arg(s), TagGain, 5), 1, 1);
        grid->addWidget(MakeText(g, QStringLiteral("edBbe%1Gain").arg(s)), 1, 2);
        QSlider *bw = MakeParamSlider(g, QStringLiteral("tbBbe%1Bw").arg(s), TagWidth, wInit);
        QLineEdit *edBw = MakeText(g, QStringLiteral("edBbe%1Bw").arg(s));
        grid->addWidget(bw, 2, 1);
        grid->addWidget(edBw, 2, 2);
        bw->hide();
        edBw->hide();
        if (withQ) {
            QSlider *q = MakeSlider(g, QStringLiteral("tbBbe%1Q").arg(s), TagQ, kPeakQFirst, kPeakQLast, 36);
            QLineEdit *edQ = MakeText(g, QStringLiteral("edBbe%1Q").arg(s));
            grid->addWidget(q, 3, 1);
            grid->addWidget(edQ, 3, 2);
            q->hide();
            edQ->hide();
        }
        return g;
    };
    top->addWidget(band("gbBbePeak", "lbLowFreq", "lbLowGain", "Peak", 49, 0, true));
    top->addWidget(band("gbBbeHiShelf", "lbHighFreq", "lbHighGain", "HiShelf", 260, 2, false));

    auto *row = new QHBoxLayout;
    auto *bnExpert = new QPushButton(this);
    bnExpert->setObjectName(QStringLiteral("bnExpert"));
    auto *bnCantora = new QPushButton(this);
    bnCantora->setObjectName(QStringLiteral("bnCantora"));
    connect(bnExpert, &QPushButton::clicked, this, &TfmBbe::bnExpertClick);
    connect(bnCantora, &QPushButton::clicked, this, &TfmBbe::bnCantoraClick);
    row->addWidget(bnExpert);
    row->addWidget(bnCantora);
    row->addSpacing(16);

    auto *group = new QButtonGroup(this);
    const struct {
        const char *name;
        int tag;
    } radios[] = {{"rbBbeOn", 1}, {"rbBbeOff", 0}, {"rbBbeAuto", 2}};
    for (const auto &r : radios) {
        auto *rb = new QRadioButton(this);
        rb->setObjectName(QString::fromLatin1(r.name));
        rb->setProperty("Tag", r.tag);
        group->addButton(rb, r.tag);
        connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
            if (on)
                rbBbeOffClick(rb);
        });
        row->addWidget(rb);
    }
    auto *sbBbeAuto = new QToolButton(this);
    sbBbeAuto->setObjectName(QStringLiteral("sbBbeAuto"));
    sbBbeAuto->setText(QStringLiteral("?"));
    connect(sbBbeAuto, &QToolButton::clicked, this, &TfmBbe::sbBbeAutoClick);
    row->addWidget(sbBbeAuto);
    row->addStretch();
    top->addLayout(row);

    for (QSlider *s : findChildren<QSlider *>()) {
        const bool peak = s->objectName().startsWith(QLatin1String("tbBbePeak"));
        connect(s, &QSlider::valueChanged, this, [this, s, peak] {
            if (peak)
                tbBbePeakFreqChange(s);
            else
                tbBbeHiShelfFreqChange(s);
        });
    }
    // Initial texts without sending.
    loadingValues = true;
    for (QSlider *s : findChildren<QSlider *>()) {
        if (s->objectName().startsWith(QLatin1String("tbBbePeak")))
            tbBbePeakFreqChange(s);
        else
            tbBbeHiShelfFreqChange(s);
    }
    loadingValues = false;
    static_cast<QRadioButton *>(group->button(0))->setChecked(true);
    ApplyLanguage();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QSlider *TfmBbe::Slider(const char *name) const { return findChild<QSlider *>(QString::fromLatin1(name)); }

void TfmBbe::ShowText(QSlider *sender, const char *freqEdit, const char *gainEdit, const char *widthEdit,
                      int widthStep)
{
    const int p = sender->value();
    auto set = [this](const char *name, const QString &text) {
        if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(name)))
            e->setText(text);
    };
    switch (TagOf(sender)) {
    case TagFreq: set(freqEdit, FrequencyText(p)); break;
    case TagGain: set(gainEdit, PercentText(p, 10)); break;
    case TagQ: set("edBbePeakQ", PeakQText(p)); break;
    case TagWidth: set(widthEdit, PercentText(p, widthStep)); break;
    default: break;
    }
}

void TfmBbe::SendBand(uint8_t band, bool noMerge)
{
    const char *stem = band == 0 ? "Peak" : "HiShelf";
    auto pos = [this, stem](const char *field) {
        QSlider *s = findChild<QSlider *>(QStringLiteral("tbBbe%1%2").arg(QLatin1String(stem), QLatin1String(field)));
        return s ? s->value() : 0;
    };
    const fx4::LParam &gainParam = band == 0 ? fx4::Param("enhancer", "peak.gain") : fx4::Param("enhancer", "shelf.gain");
    const auto gain = uint8_t(gainParam.position.Raw(pos("Gain")));
    if (m_ops.storeBand)
        m_ops.storeBand(gain, uint16_t(pos("Freq")), uint8_t(pos("Bw")), band, noMerge);
}

void TfmBbe::tbBbePeakFreqChange(QSlider *sender)
{
    ShowText(sender, "edBbePeakFreq", "edBbePeakGain", "edBbePeakBw", 10);
    if (loadingValues || TagOf(sender) == TagQ)
        return;
    SendBand(0, false);
}

void TfmBbe::tbBbeHiShelfFreqChange(QSlider *sender)
{
    ShowText(sender, "edBbeHiShelfFreq", "edBbeHiShelfGain", "edBbeHiShelfBw", 5);
    if (loadingValues)
        return;
    SendBand(1, false);
}

void TfmBbe::ApplyReference(int peakFreq, int peakGain, int peakWidth, int shelfFreq, int shelfGain, int shelfWidth)
{
    loadingValues = true;
    Slider("tbBbePeakFreq")->setValue(peakFreq);
    Slider("tbBbePeakGain")->setValue(peakGain);
    Slider("tbBbePeakBw")->setValue(peakWidth);
    Slider("tbBbeHiShelfFreq")->setValue(shelfFreq);
    Slider("tbBbeHiShelfGain")->setValue(shelfGain);
    Slider("tbBbeHiShelfBw")->setValue(shelfWidth);
    loadingValues = false;
    SendBand(0, true);
    SendBand(1, true);
}

void TfmBbe::bnExpertClick()
{
    const EnhancerReference &r = kEnhancerExpert;
    ApplyReference(r.peakFreq, r.peakGain, r.peakWidth, r.shelfFreq, r.shelfGain, r.shelfWidth);
}

void TfmBbe::bnCantoraClick()
{
    const EnhancerReference &r = kEnhancerCantora;
    ApplyReference(r.peakFreq, r.peakGain, r.peakWidth, r.shelfFreq, r.shelfGain, r.shelfWidth);
}

void TfmBbe::rbBbeOffClick(QAbstractButton *sender)
{
    if (loadingValues || !sender)
        return;
    if (m_ops.setMode)
        m_ops.setMode(uint8_t(TagOf(sender)));
}

void TfmBbe::sbBbeAutoClick()
{
    //% "In Auto mode, BBE will turn off automatically when MIC has signal"
    const QString text = qtTrId("30225");
    if (m_ops.message)
        m_ops.message(text);
    else
        QMessageBox::information(this, windowTitle(), text, QMessageBox::Ok);
}

void TfmBbe::ShowUnitModel(const LUnitControl &model)
{
    loadingValues = true;
    Slider("tbBbePeakFreq")->setValue(model.EnhancerFreq(0));
    Slider("tbBbePeakGain")->setValue(fx4::Param("enhancer", "peak.gain").position.Of(model.EnhancerGain(0)));
    Slider("tbBbePeakBw")->setValue(model.EnhancerBw(0));
    Slider("tbBbeHiShelfFreq")->setValue(model.EnhancerFreq(1));
    Slider("tbBbeHiShelfGain")->setValue(fx4::Param("enhancer", "shelf.gain").position.Of(model.EnhancerGain(1)));
    Slider("tbBbeHiShelfBw")->setValue(model.EnhancerBw(1));
    const char *names[3] = {"rbBbeOff", "rbBbeOn", "rbBbeAuto"};
    const int mode = model.EnhancerOn();
    for (const char *n : names)
        findChild<QRadioButton *>(QString::fromLatin1(n))->setEnabled(false);
    if (mode >= 0 && mode <= 2)
        findChild<QRadioButton *>(QString::fromLatin1(names[mode]))->setChecked(true);
    for (const char *n : names)
        findChild<QRadioButton *>(QString::fromLatin1(n))->setEnabled(true);
    loadingValues = false;
}

void TfmBbe::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        ApplyLanguage();
    QDialog::changeEvent(e);
}

void TfmBbe::ApplyLanguage()
{
    //% "BBE Setting"
    setWindowTitle(qtTrId("30200"));
    setAccessibleName(windowTitle());
    for (const Caption &c : kCaptions) {
        if (auto *b = findChild<QAbstractButton *>(QString::fromLatin1(c.name)))
            b->setText(qtTrId(c.id));
        else if (auto *l = findChild<QLabel *>(QString::fromLatin1(c.name)))
            l->setText(qtTrId(c.id));
    }
    NameParameterSliders(this);
    if (QSlider *q = Slider("tbBbePeakQ")) {
        //% "BBE peak Q"
        q->setAccessibleName(qtTrId("30670"));
    }
    if (auto *help = findChild<QToolButton *>(QStringLiteral("sbBbeAuto"))) {
        //% "What AUTO does"
        help->setAccessibleName(qtTrId("30669"));
        help->setToolTip(help->accessibleName());
    }
}
