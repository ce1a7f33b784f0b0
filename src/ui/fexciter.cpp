// TfmExciter: the exciter's description, texts, band and on/off commands and reference values.
#include "fexciter.h"

#include "effectvalues.h"
#include "effectwidgets.h"
#include "lunitcontrol.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>

using namespace fx4::effect;

namespace {
// Each slider carries one of these tags; ShowText uses TagOf to tell frequency from gain.
enum Tag { TagFreq = 0, TagGain = 1 };

TwoBandWindow::Design ExciterDesign()
{
    TwoBandWindow::Design s;
    s.objectName = "fmExciter";
    //% "Exciter Setting"
    s.titleId = QT_TRID_NOOP("30207");
    // Each band has only a frequency slider and a gain slider, with no width or Q.
    s.bands[0] = {"gbExciterLow", "lbMicLowFreq", "lbMicLowGain",
                  {{"tbExciterLowFreq", "edExciterLowFreq", TagFreq, 69},
                   {"tbExciterLowGain", "edExciterLowGain", TagGain, 2}}};
    s.bands[1] = {"gbExciterHigh", "lbMicHighFreq", "lbMicHighGain",
                  {{"tbExciterHighFreq", "edExciterHighFreq", TagFreq, 236},
                   {"tbExciterHighGain", "edExciterHighGain", TagGain, 3}}};
    s.expertButton = "bnMicExpert";
    s.cantoraButton = "bnMicCantora";
    // The tag of the checked button is the state passed on through setState: ON 1, OFF 0. Unlike
    // the enhancer, the window starts in mode 1, ON.
    s.modes = {{"rbExciterOn", 1}, {"rbExciterOff", 0}};
    s.initialMode = 1;
    s.captions = {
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
    return s;
}
}  // namespace

TfmExciter::TfmExciter(QWidget *parent) : TwoBandWindow(ExciterDesign(), parent)
{
    Build();
    // These connects rely on Build having created both buttons from the design's button names.
    connect(findChild<QAbstractButton *>(QStringLiteral("bnMicExpert")), &QAbstractButton::clicked, this,
            &TfmExciter::bnMicExpertClick);
    connect(findChild<QAbstractButton *>(QStringLiteral("bnMicCantora")), &QAbstractButton::clicked, this,
            &TfmExciter::bnMicCantoraClick);
}

void TfmExciter::ShowText(QSlider *sender, int band)
{
    const bool freq = TagOf(sender) == TagFreq;
    // For example, the gain slider of band 1 writes to edExciterHighGain.
    const QString name = QStringLiteral("edExciter%1%2").arg(QLatin1String(band == 0 ? "Low" : "High"),
                                                             QLatin1String(freq ? "Freq" : "Gain"));
    if (auto *e = findChild<QLineEdit *>(name))
        e->setText(freq ? FrequencyText(sender->value()) : PercentText(sender->value(), 5));
}

void TfmExciter::SendBand(int band, bool noMerge)
{
    const bool low = band == 0;
    if (m_ops.storeBand)
        m_ops.storeBand(uint16_t(Position(low ? "tbExciterLowFreq" : "tbExciterHighFreq")),
                        uint8_t(Position(low ? "tbExciterLowGain" : "tbExciterHighGain")), uint8_t(low ? 2 : 3),
                        noMerge);
}

void TfmExciter::ModeChosen(int tag)
{
    if (m_ops.setState)
        m_ops.setState(uint8_t(tag));
}

void TfmExciter::tbExciterLowFreqChange(QSlider *sender)
{
    SliderChanged(sender, 0);
}

void TfmExciter::tbExciterHighFreqChange(QSlider *sender)
{
    SliderChanged(sender, 1);
}

void TfmExciter::bnMicExpertClick()
{
    const ExciterReference &r = kExciterExpert;
    // The reference sets all four sliders at once.
    ApplyReference({{"tbExciterLowFreq", r.lowFreq},
                    {"tbExciterLowGain", r.lowGain},
                    {"tbExciterHighFreq", r.highFreq},
                    {"tbExciterHighGain", r.highGain}});
}

void TfmExciter::bnMicCantoraClick()
{
    const ExciterReference &r = kExciterCantora;
    ApplyReference({{"tbExciterLowFreq", r.lowFreq},
                    {"tbExciterLowGain", r.lowGain},
                    {"tbExciterHighFreq", r.highFreq},
                    {"tbExciterHighGain", r.highGain}});
}

void TfmExciter::rbExciterOffClick(QAbstractButton *sender)
{
    // Clicks are ignored while loadingValues is set, so filling from the model sends nothing back.
    if (loadingValues || !sender)
        return;
    ModeChosen(TagOf(sender));
}

void TfmExciter::ShowUnitModel(const LUnitControl &model)
{
    ShowValues({{"tbExciterLowFreq", model.ExciterFreq(0)},
                {"tbExciterLowGain", model.ExciterGain(0)},
                {"tbExciterHighFreq", model.ExciterFreq(1)},
                {"tbExciterHighGain", model.ExciterGain(1)}},
               model.MicExciterOn() != 0 ? 1 : 0);
}
