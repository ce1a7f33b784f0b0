// TfmBbe: the enhancer's description, texts, band and mode commands and reference values.
#include "fbbe.h"

#include "effectvalues.h"
#include "effectwidgets.h"
#include "lunitcontrol.h"
#include "parametertable.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QToolButton>

using namespace fx4::effect;

namespace {
// Each slider carries one of these tags. TagOf reads it back to choose the edit box in ShowText
// and to single out the Q slider.
enum Tag { TagFreq = 0, TagGain = 1, TagQ = 2, TagWidth = 3 };

TwoBandWindow::Design EnhancerDesign()
{
    // Band 0 is the peak band, with frequency, gain, width and Q sliders; band 1 is the high
    // shelf, without Q. Only the Q entry carries an explicit kPeakQFirst..kPeakQLast range.
    TwoBandWindow::Design s;
    s.objectName = "fmBbe";
    //% "BBE Setting"
    s.titleId = QT_TRID_NOOP("30200");
    s.bands[0] = {"gbBbePeak", "lbLowFreq", "lbLowGain",
                  {{"tbBbePeakFreq", "edBbePeakFreq", TagFreq, 49},
                   {"tbBbePeakGain", "edBbePeakGain", TagGain, 5},
                   {"tbBbePeakBw", "edBbePeakBw", TagWidth, 0, true},
                   {"tbBbePeakQ", "edBbePeakQ", TagQ, 36, true, false, kPeakQFirst, kPeakQLast, true}}};
    s.bands[1] = {"gbBbeHiShelf", "lbHighFreq", "lbHighGain",
                  {{"tbBbeHiShelfFreq", "edBbeHiShelfFreq", TagFreq, 260},
                   {"tbBbeHiShelfGain", "edBbeHiShelfGain", TagGain, 5},
                   {"tbBbeHiShelfBw", "edBbeHiShelfBw", TagWidth, 2, true}}};
    s.expertButton = "bnExpert";
    s.cantoraButton = "bnCantora";
    // The tag of the checked button is the enhancer mode passed on through setMode: ON 1, OFF 0,
    // AUTO 2. The window starts with mode 0, OFF.
    s.modes = {{"rbBbeOn", 1}, {"rbBbeOff", 0}, {"rbBbeAuto", 2}};
    s.initialMode = 0;
    s.captions = {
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
    return s;
}
}  // namespace

TfmBbe::TfmBbe(QWidget *parent) : TwoBandWindow(EnhancerDesign(), parent)
{
    Build();
    // Each button's handler is picked by the third character of its name: "bnExpert" has 'E' there
    // and "bnCantora" has 'C'. Both buttons must exist, since Build creates them from the design's
    // expertButton and cantoraButton names.
    for (const char *name : {"bnExpert", "bnCantora"}) {
        auto *b = findChild<QAbstractButton *>(QString::fromLatin1(name));
        const bool expert = name[2] == 'E';
        connect(b, &QAbstractButton::clicked, this, [this, expert] { expert ? bnExpertClick() : bnCantoraClick(); });
    }
}

void TfmBbe::ExtendModeRow(QBoxLayout *row)
{
    // The "?" button sits in the mode row next to the three mode buttons; its click only explains
    // AUTO and changes no value.
    auto *sbBbeAuto = new QToolButton(this);
    sbBbeAuto->setObjectName(QStringLiteral("sbBbeAuto"));
    sbBbeAuto->setText(QStringLiteral("?"));
    connect(sbBbeAuto, &QToolButton::clicked, this, &TfmBbe::sbBbeAutoClick);
    row->addWidget(sbBbeAuto);
}

void TfmBbe::ShowText(QSlider *sender, int band)
{
    const int p = sender->value();
    auto set = [this](const QString &name, const QString &text) {
        if (auto *e = findChild<QLineEdit *>(name))
            e->setText(text);
    };
    // Band 0 maps to "Peak" and every other band to "HiShelf", giving edit names such as
    // edBbePeakGain or edBbeHiShelfBw.
    const QString stem = band == 0 ? QStringLiteral("Peak") : QStringLiteral("HiShelf");
    switch (TagOf(sender)) {
    case TagFreq: set(QStringLiteral("edBbe%1Freq").arg(stem), FrequencyText(p)); break;
    // Gain text uses PercentText with 10 in both bands. Width uses 10 for the peak band and 5 for
    // the shelf.
    case TagGain: set(QStringLiteral("edBbe%1Gain").arg(stem), PercentText(p, 10)); break;
    // Only the peak band has a Q slider, so its edit box name is fixed.
    case TagQ: set(QStringLiteral("edBbePeakQ"), PeakQText(p)); break;
    case TagWidth: set(QStringLiteral("edBbe%1Bw").arg(stem), PercentText(p, band == 0 ? 10 : 5)); break;
    default: break;
    }
}

void TfmBbe::SendBand(int band, bool noMerge)
{
    const bool peak = band == 0;
    // Gains go through the parameter table: the slider position is turned into a raw value by
    // position.Raw. Frequency and width positions are sent as they are.
    const fx4::LParam &gainParam = peak ? fx4::Param("enhancer", "peak.gain") : fx4::Param("enhancer", "shelf.gain");
    const auto gain = uint8_t(gainParam.position.Raw(Position(peak ? "tbBbePeakGain" : "tbBbeHiShelfGain")));
    const auto freq = uint16_t(Position(peak ? "tbBbePeakFreq" : "tbBbeHiShelfFreq"));
    const auto width = uint8_t(Position(peak ? "tbBbePeakBw" : "tbBbeHiShelfBw"));
    if (m_ops.storeBand)
        m_ops.storeBand(gain, freq, width, uint8_t(band), noMerge);
}

void TfmBbe::ModeChosen(int tag)
{
    if (m_ops.setMode)
        m_ops.setMode(uint8_t(tag));
}

void TfmBbe::tbBbePeakFreqChange(QSlider *sender)
{
    // For the Q slider, SliderChanged's third argument is false; for every other peak slider it is
    // true. The shelf handler leaves it at its default.
    SliderChanged(sender, 0, TagOf(sender) != TagQ);
}

void TfmBbe::tbBbeHiShelfFreqChange(QSlider *sender)
{
    SliderChanged(sender, 1);
}

void TfmBbe::bnExpertClick()
{
    // The reference sets all six frequency, gain and width sliders; the peak Q slider is not among
    // them and keeps its position.
    const EnhancerReference &r = kEnhancerExpert;
    ApplyReference({{"tbBbePeakFreq", r.peakFreq},
                    {"tbBbePeakGain", r.peakGain},
                    {"tbBbePeakBw", r.peakWidth},
                    {"tbBbeHiShelfFreq", r.shelfFreq},
                    {"tbBbeHiShelfGain", r.shelfGain},
                    {"tbBbeHiShelfBw", r.shelfWidth}});
}

void TfmBbe::bnCantoraClick()
{
    const EnhancerReference &r = kEnhancerCantora;
    ApplyReference({{"tbBbePeakFreq", r.peakFreq},
                    {"tbBbePeakGain", r.peakGain},
                    {"tbBbePeakBw", r.peakWidth},
                    {"tbBbeHiShelfFreq", r.shelfFreq},
                    {"tbBbeHiShelfGain", r.shelfGain},
                    {"tbBbeHiShelfBw", r.shelfWidth}});
}

void TfmBbe::rbBbeOffClick(QAbstractButton *sender)
{
    // Clicks are ignored while loadingValues is set, so filling the window from the model does not
    // send the mode back. The button's tag is the mode value.
    if (loadingValues || !sender)
        return;
    ModeChosen(TagOf(sender));
}

void TfmBbe::sbBbeAutoClick()
{
    //% "In Auto mode, BBE will turn off automatically when MIC has signal"
    const QString text = qtTrId("30225");
    // When the controller supplied a message function, the text goes to the main window's status
    // line; otherwise a modal information box shows it.
    if (m_ops.message)
        m_ops.message(text);
    else
        QMessageBox::information(this, windowTitle(), text, QMessageBox::Ok);
}

void TfmBbe::ShowUnitModel(const LUnitControl &model)
{
    // A model value outside 0..2 is passed to ShowValues as -1 instead of the raw number.
    const int mode = model.EnhancerOn();
    ShowValues({{"tbBbePeakFreq", model.EnhancerFreq(0)},
                {"tbBbePeakGain", fx4::Param("enhancer", "peak.gain").position.Of(model.EnhancerGain(0))},
                {"tbBbePeakBw", model.EnhancerBw(0)},
                {"tbBbeHiShelfFreq", model.EnhancerFreq(1)},
                {"tbBbeHiShelfGain", fx4::Param("enhancer", "shelf.gain").position.Of(model.EnhancerGain(1))},
                {"tbBbeHiShelfBw", model.EnhancerBw(1)}},
               mode >= 0 && mode <= 2 ? mode : -1);
}

void TfmBbe::ApplyLanguage()
{
    // The base class sets the design's captions first; the Q slider and help button then get their
    // accessible names.
    TwoBandWindow::ApplyLanguage();
    if (QSlider *q = Slider("tbBbePeakQ")) {
        //% "BBE peak Q"
        q->setAccessibleName(qtTrId("30670"));
    }
    if (auto *help = findChild<QToolButton *>(QStringLiteral("sbBbeAuto"))) {
        //% "What AUTO does"
        help->setAccessibleName(qtTrId("30669"));
        // The tooltip copies the translated accessible name, so both follow language changes
        // together.
        help->setToolTip(help->accessibleName());
    }
}
