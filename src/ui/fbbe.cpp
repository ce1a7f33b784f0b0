// TfmBbe: layout, slider texts, band and mode commands, reference values, filling from the model.
#include "fbbe.h"

#include "effectvalues.h"
#include "effectwidgets.h"
#include "lcaptions.h"
#include "lunitcontrol.h"
#include "parametertable.h"

#include <QButtonGroup>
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
    int id;
};
constexpr Caption kCaptions[] = {
    {"bnExpert", 30218}, {"bnCantora", 30219}, {"lbLowFreq", 30202}, {"lbLowGain", 30203},
    {"lbHighFreq", 30204}, {"lbHighGain", 30205}, {"rbBbeOn", 30216}, {"rbBbeOff", 30217},
    {"rbBbeAuto", 30224},
};
}  // namespace

TfmBbe::TfmBbe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmBbe"));
    setWindowTitle(QStringLiteral("音樂激勵設定"));
    setAccessibleName(QStringLiteral("fmBbe"));
    setModal(true);

    auto *top = new QVBoxLayout(this);
    // One group per band: frequency and gain rows visible, width (and the peak's Q) hidden.
    auto band = [this](const char *box, const char *freqLabel, const char *gainLabel, int labelId, const char *stem,
                       int fInit, int wInit, bool withQ) {
        auto *g = new QGroupBox(this);
        g->setObjectName(QString::fromLatin1(box));
        auto *grid = new QGridLayout(g);
        grid->setColumnMinimumWidth(0, 120);  // both bands' sliders line up in either language
        const QString s = QString::fromLatin1(stem);
        // The layout's captions are the Chinese entries.
        const LCaptions &t = LCaptions::Instance();
        grid->addWidget(MakeLabel(g, QString::fromLatin1(freqLabel), t.Raw(labelId + LCaptions::kChineseOffset)), 0, 0);
        grid->addWidget(MakeParamSlider(g, QStringLiteral("tbBbe%1Freq").arg(s), TagFreq, fInit), 0, 1);
        grid->addWidget(MakeText(g, QStringLiteral("edBbe%1Freq").arg(s)), 0, 2);
        grid->addWidget(MakeLabel(g, QString::fromLatin1(gainLabel), t.Raw(labelId + 1 + LCaptions::kChineseOffset)), 1, 0);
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
    top->addWidget(band("gbBbePeak", "lbLowFreq", "lbLowGain", 30202, "Peak", 49, 0, true));
    top->addWidget(band("gbBbeHiShelf", "lbHighFreq", "lbHighGain", 30204, "HiShelf", 260, 2, false));

    auto *row = new QHBoxLayout;
    auto *bnExpert = new QPushButton(QStringLiteral("專業箱參考值"), this);
    bnExpert->setObjectName(QStringLiteral("bnExpert"));
    auto *bnCantora = new QPushButton(QStringLiteral("包房箱參考值"), this);
    bnCantora->setObjectName(QStringLiteral("bnCantora"));
    connect(bnExpert, &QPushButton::clicked, this, &TfmBbe::bnExpertClick);
    connect(bnCantora, &QPushButton::clicked, this, &TfmBbe::bnCantoraClick);
    row->addWidget(bnExpert);
    row->addWidget(bnCantora);
    row->addSpacing(16);

    auto *group = new QButtonGroup(this);
    const struct {
        const char *name, *text;
        int tag;
    } radios[] = {{"rbBbeOn", "激勵開", 1}, {"rbBbeOff", "激勵關", 0}, {"rbBbeAuto", "自動狀態", 2}};
    for (const auto &r : radios) {
        auto *rb = new QRadioButton(QString::fromUtf8(r.text), this);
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
    sbBbeAuto->setAccessibleName(QStringLiteral("sbBbeAuto"));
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
    for (QWidget *w : findChildren<QWidget *>())
        if (w->accessibleName().isEmpty())
            w->setAccessibleName(w->objectName());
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
    const QString text = LCaptions::Instance().Text(30225);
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

void TfmBbe::ApplyLanguage()
{
    const LCaptions &t = LCaptions::Instance();
    setWindowTitle(t.Text(30200));
    for (const Caption &c : kCaptions) {
        if (auto *b = findChild<QAbstractButton *>(QString::fromLatin1(c.name)))
            b->setText(t.Text(c.id));
        else if (auto *l = findChild<QLabel *>(QString::fromLatin1(c.name)))
            l->setText(t.Text(c.id));
    }
}
