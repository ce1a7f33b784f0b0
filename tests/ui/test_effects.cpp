// Effect detail windows and the level window: texts and ranges, band and mode commands, reference
// values, filling from the model, captions, the main window's wiring on a recording link, and the
// level display against fx4-sim.
#include "codes.h"
#include "commands.h"
#include "effectvalues.h"
#include "fbbe.h"
#include "fexciter.h"
#include "flevel.h"
#include "fmain.h"
#include "mainwindowfixture.h"
#include "fphaser.h"
#include "freverb.h"
#include "ltranslation.h"
#include "llevelpoller.h"
#include "llink.h"
#include "lprogressbar.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "simfixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// gtest uses this to print a QString in failure messages. Without it, a failed QString comparison
// would show raw bytes instead of the text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using namespace fx4::effect;

// The texts are right-aligned in fixed-width fields. A frequency of 169 gives 977.2Hz, and the
// next value up, 170, switches to 1.00KHz.
TEST(EffectValues, TextsAndGainBytes)
{
    const struct {
        QString got;
        const char *expected;
    } texts[] = {
        {FrequencyText(49), "       61.1Hz"},   {FrequencyText(25), "       35.1Hz"},
        {FrequencyText(73), "       106.3Hz"},  {FrequencyText(64), "       86.4Hz"},
        {FrequencyText(170), "      1.00KHz"},  {FrequencyText(260), "      8.00KHz"},
        {FrequencyText(208), "      2.41KHz"},  {FrequencyText(288), "      15.28KHz"},
        {FrequencyText(214), "      2.76KHz"},  {FrequencyText(55), "       70.2Hz"},
        {FrequencyText(96), "       180.9Hz"},  {FrequencyText(270), "      10.08KHz"},
        {FrequencyText(169), "       977.2Hz"},
        {PercentText(5, 10), "         50%"},   {PercentText(0, 10), "          0%"},
        {PercentText(10, 10), "        100%"},  {PercentText(3, 5), "         15%"},
        {TankText(668), "   66.8"},             {TankText(6), "    0.6"},
        {PhaserDelayText(481), "  10004.80"},   {PhaserFrequencyText(466), "    750.05"},
        {PhaserTenthText(250), "     25.00"},   {PhaserTenthText(0), "      0.00"},
    };
    for (const auto &t : texts)
        EXPECT_EQ(t.got, QString::fromUtf8(t.expected));
}

// The template keyword is needed because W is a dependent type. TextOf returns <missing> for an
// edit that is not found, so a misnamed field fails the text comparison instead of crashing.
template <class W> QSlider *SliderOf(W &w, const char *name) { return w.template findChild<QSlider *>(QString::fromLatin1(name)); }
template <class W> QString TextOf(W &w, const char *name)
{
    auto *e = w.template findChild<QLineEdit *>(QString::fromLatin1(name));
    return e ? e->text() : QStringLiteral("<missing>");
}
template <class W> QRadioButton *RadioOf(W &w, const char *name) { return w.template findChild<QRadioButton *>(QString::fromLatin1(name)); }

// Saves a picture of a window when FX4_SCREENSHOT_DIR names a folder.
void Screenshot(QWidget &w, const char *file)
{
    const QString dir = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    // The window is shown only long enough to grab it, and it is hidden again only if it was
    // hidden before.
    const bool shown = w.isVisible();
    w.show();
    QTest::qWait(100);
    w.grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
    if (!shown)
        w.hide();
}

// One row for a range test: the slider's name, min, max and start value, the edit that shows its
// text and that text, and whether the slider is hidden.
struct SliderCase {
    const char *slider;
    int min, max, initial;
    const char *edit;
    const char *text;
    bool hidden;
};

// --- music enhancer ---------------------------------------------------------------------------------

struct BandCall {
    // One recorded band command. The exciter's callback has no width, so its calls record width 0.
    int gain, freq, width, band;
    bool noMerge;
    // Equality and printing let whole vectors of calls be compared with EXPECT_EQ, and show them
    // readably when a comparison fails.
    bool operator==(const BandCall &o) const
    {
        return gain == o.gain && freq == o.freq && width == o.width && band == o.band && noMerge == o.noMerge;
    }
};
std::ostream &operator<<(std::ostream &os, const BandCall &c)
{
    return os << "{gain " << c.gain << ", freq " << c.freq << ", width " << c.width << ", band " << c.band
              << (c.noMerge ? ", noMerge}" : "}");
}

class EnhancerWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // The window is built before SetUp runs, and the language is installed first. The tests
        // below expect Chinese captions from the start.
        fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
        // The three callbacks record band commands, mode commands and messages, in that order, so
        // the tests can check what the window would send without any link.
        fm.SetOperations({
            [this](uint8_t gain, uint16_t freq, uint8_t width, uint8_t band, bool noMerge) {
                bands.push_back({gain, freq, width, band, noMerge});
            },
            [this](uint8_t mode) { modes.push_back(mode); },
            [this](const QString &text) { messages.append(text); },
        });
    }
    // Reinstalling Traditional Chinese keeps one test's language switch from reaching the next
    // test.
    void TearDown() override { fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese); }

    TfmBbe fm;
    std::vector<BandCall> bands;
    std::vector<int> modes;
    QStringList messages;
};

TEST_F(EnhancerWindow, RangesInitialPositionsAndTexts)
{
    const SliderCase cases[] = {
        {"tbBbePeakFreq", 25, 73, 49, "edBbePeakFreq", "       61.1Hz", false},
        {"tbBbePeakGain", 0, 10, 5, "edBbePeakGain", "         50%", false},
        {"tbBbePeakBw", 0, 10, 0, "edBbePeakBw", "          0%", true},
        {"tbBbeHiShelfFreq", 208, 288, 260, "edBbeHiShelfFreq", "      8.00KHz", false},
        {"tbBbeHiShelfGain", 0, 10, 5, "edBbeHiShelfGain", "         50%", false},
        {"tbBbeHiShelfBw", 0, 20, 2, "edBbeHiShelfBw", "         10%", true},
    };
    for (const auto &c : cases) {
        QSlider *s = SliderOf(fm, c.slider);
        ASSERT_NE(s, nullptr) << c.slider;
        EXPECT_EQ(s->minimum(), c.min) << c.slider;
        EXPECT_EQ(s->maximum(), c.max) << c.slider;
        EXPECT_EQ(s->value(), c.initial) << c.slider;
        EXPECT_EQ(s->orientation(), Qt::Horizontal) << c.slider;
        EXPECT_EQ(s->isHidden(), c.hidden) << c.slider;
        EXPECT_EQ(TextOf(fm, c.edit), QString::fromUtf8(c.text)) << c.slider;
    }
    // The peak Q slider exists with a range of 28 to 44 but is hidden. The range tests above leave
    // no band or mode call behind.
    EXPECT_TRUE(SliderOf(fm, "tbBbePeakQ")->isHidden());
    EXPECT_EQ(SliderOf(fm, "tbBbePeakQ")->minimum(), 28);
    EXPECT_EQ(SliderOf(fm, "tbBbePeakQ")->maximum(), 44);
    EXPECT_TRUE(bands.empty());
    EXPECT_TRUE(modes.empty());
    EXPECT_TRUE(fm.isModal());
}

TEST_F(EnhancerWindow, SliderSendsItsWholeBand)
{
    SliderOf(fm, "tbBbePeakGain")->setValue(4);
    SliderOf(fm, "tbBbePeakGain")->setValue(5);
    SliderOf(fm, "tbBbeHiShelfGain")->setValue(4);
    SliderOf(fm, "tbBbeHiShelfGain")->setValue(5);
    SliderOf(fm, "tbBbeHiShelfFreq")->setValue(230);
    SliderOf(fm, "tbBbePeakFreq")->setValue(73);
    SliderOf(fm, "tbBbePeakQ")->setValue(40);  // hidden and in no command
    // Each move sends its whole band with the other sliders' current values. The peak gain sent is
    // 24 + 2 × slider (4 gives 32), and the shelf gain is 24 + slider (4 gives 28). Peak is band 0
    // and the shelf is band 1.
    const std::vector<BandCall> expected = {
        {32, 49, 0, 0, false}, {34, 49, 0, 0, false}, {28, 260, 2, 1, false},
        {29, 260, 2, 1, false}, {29, 230, 2, 1, false}, {34, 73, 0, 0, false},
    };
    EXPECT_EQ(bands, expected);
    EXPECT_EQ(TextOf(fm, "edBbePeakFreq"), QStringLiteral("       106.3Hz"));
}

TEST_F(EnhancerWindow, ReferenceButtonsSendTwoBandsUnmerged)
{
    fm.findChild<QPushButton *>(QStringLiteral("bnCantora"))->click();
    // A reference button sends both bands as unmerged calls, peak first. It moves the sliders too:
    // a shelf gain of 27 puts the shelf gain slider at 3.
    const std::vector<BandCall> cantora = {{34, 64, 0, 0, true}, {27, 214, 2, 1, true}};
    EXPECT_EQ(bands, cantora);
    EXPECT_EQ(SliderOf(fm, "tbBbeHiShelfGain")->value(), 3);
    EXPECT_EQ(TextOf(fm, "edBbeHiShelfFreq"), QStringLiteral("      2.76KHz"));
    EXPECT_EQ(TextOf(fm, "edBbePeakFreq"), QStringLiteral("       86.4Hz"));

    bands.clear();
    fm.findChild<QPushButton *>(QStringLiteral("bnExpert"))->click();
    const std::vector<BandCall> expert = {{34, 49, 0, 0, true}, {29, 260, 2, 1, true}};
    EXPECT_EQ(bands, expert);
    // After a reference button the window is no longer loading values. If it stayed in that state,
    // later slider moves could be taken as loads rather than edits.
    EXPECT_FALSE(fm.LoadingValues());
}

TEST_F(EnhancerWindow, OneModeCommandPerChangeAndAutoNote)
{
    EXPECT_TRUE(RadioOf(fm, "rbBbeOff")->isChecked());
    RadioOf(fm, "rbBbeOn")->click();
    RadioOf(fm, "rbBbeAuto")->click();
    // Clicking the radio that is already checked changes nothing, so it sends no mode command.
    // Modes are 1 for on, 2 for auto and 0 for off.
    RadioOf(fm, "rbBbeAuto")->click();  // already checked: nothing changes
    RadioOf(fm, "rbBbeOff")->click();
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 0}));

    // The note is made in the language current when it is shown. The button click gives the
    // Chinese text, and after English is installed the direct slot call gives the English one.
    fm.findChild<QToolButton *>(QStringLiteral("sbBbeAuto"))->click();
    fx4::i18n::Install(fx4::i18n::LLanguage::English);
    fm.sbBbeAutoClick();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("自動狀態下話筒打開時將自動關閉激勵效果"),
                                     QStringLiteral("In Auto mode, BBE will turn off automatically when MIC has signal")}));
}

TEST_F(EnhancerWindow, FillsFromModelWithoutSending)
{
    LUnitControl model;
    // SetEnhancerBand takes band, gain, frequency and width. A peak gain of 33 gives slider (33 -
    // 24) / 2 = 4, with integer division. A shelf gain of 29 gives slider 29 - 24 = 5.
    model.SetEnhancerBand(0, 33, 30, 7);
    model.SetEnhancerBand(1, 29, 280, 11);
    model.SetEnhancerOn(2);
    fm.ShowUnitModel(model);
    EXPECT_EQ(SliderOf(fm, "tbBbePeakGain")->value(), 4);
    EXPECT_EQ(SliderOf(fm, "tbBbePeakFreq")->value(), 30);
    EXPECT_EQ(SliderOf(fm, "tbBbePeakBw")->value(), 7);
    EXPECT_EQ(SliderOf(fm, "tbBbeHiShelfGain")->value(), 5);
    EXPECT_EQ(SliderOf(fm, "tbBbeHiShelfFreq")->value(), 280);
    EXPECT_EQ(SliderOf(fm, "tbBbeHiShelfBw")->value(), 11);
    EXPECT_EQ(TextOf(fm, "edBbePeakGain"), QStringLiteral("         40%"));
    EXPECT_TRUE(RadioOf(fm, "rbBbeAuto")->isChecked());
    // Under Auto the On radio stays enabled. Filling from the model moves the controls but sends
    // no band or mode call.
    EXPECT_TRUE(RadioOf(fm, "rbBbeOn")->isEnabled());

    model.SetEnhancerOn(1);
    fm.ShowUnitModel(model);
    EXPECT_TRUE(RadioOf(fm, "rbBbeOn")->isChecked());
    EXPECT_TRUE(bands.empty());
    EXPECT_TRUE(modes.empty());
    EXPECT_FALSE(fm.LoadingValues());
}

TEST_F(EnhancerWindow, CaptionsStartChineseAndFollowTheLanguage)
{
    auto button = [this](const char *n) { return fm.findChild<QAbstractButton *>(QString::fromLatin1(n))->text(); };
    auto label = [this](const char *n) { return fm.findChild<QLabel *>(QString::fromLatin1(n))->text(); };
    EXPECT_EQ(fm.windowTitle(), QStringLiteral("音樂激勵設定"));
    EXPECT_EQ(button("bnExpert"), QStringLiteral("專業箱參考值"));
    EXPECT_EQ(button("rbBbeOn"), QStringLiteral("激勵開"));
    EXPECT_EQ(button("rbBbeAuto"), QStringLiteral("自動狀態"));
    EXPECT_EQ(label("lbLowFreq"), QStringLiteral("低頻頻率"));

    // Installing a language re-translates the window by itself.
    fx4::i18n::Install(fx4::i18n::LLanguage::English);
    EXPECT_EQ(fm.windowTitle(), QStringLiteral("BBE Setting"));
    const struct {
        const char *name, *text;
    } english[] = {{"bnExpert", "Expert"}, {"bnCantora", "Cantora"}, {"rbBbeOn", "ON"}, {"rbBbeOff", "OFF"},
                   {"rbBbeAuto", "AUTO"}};
    for (const auto &e : english)
        EXPECT_EQ(button(e.name), QString::fromLatin1(e.text)) << e.name;
    for (const auto &e : {std::pair{"lbLowFreq", "Low Frequency"}, std::pair{"lbLowGain", "Gain"},
                          std::pair{"lbHighFreq", "High Frequency"}, std::pair{"lbHighGain", "Gain"}})
        EXPECT_EQ(label(e.first), QString::fromLatin1(e.second)) << e.first;

    fx4::i18n::Install(fx4::i18n::LLanguage::SimplifiedChinese);
    EXPECT_EQ(fm.windowTitle(), QStringLiteral("音乐激励设置"));
    EXPECT_EQ(button("rbBbeOn"), QStringLiteral("激励开"));
    EXPECT_EQ(button("bnCantora"), QStringLiteral("包房箱参考值"));
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
    EXPECT_EQ(fm.windowTitle(), QStringLiteral("音樂激勵設定"));
}

// --- microphone exciter -------------------------------------------------------------------------------

class ExciterWindow : public testing::Test {
protected:
    void SetUp() override
    {
        fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
        fm.SetOperations({
            [this](uint16_t freq, uint8_t gain, uint8_t band, bool noMerge) {
                bands.push_back({gain, freq, 0, band, noMerge});
            },
            [this](uint8_t state) { states.push_back(state); },
        });
    }
    void TearDown() override { fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese); }

    TfmExciter fm;
    std::vector<BandCall> bands;
    std::vector<int> states;
};

TEST_F(ExciterWindow, RangesTextsAndBandCommands)
{
    // Each slider case is checked for range, start value and shown text, as for the enhancer
    // window.
    const SliderCase cases[] = {
        {"tbExciterLowFreq", 55, 96, 69, "edExciterLowFreq", "       96.9Hz", false},
        {"tbExciterLowGain", 0, 20, 2, "edExciterLowGain", "         10%", false},
        {"tbExciterHighFreq", 200, 270, 236, "edExciterHighFreq", "      4.59KHz", false},
        {"tbExciterHighGain", 0, 20, 3, "edExciterHighGain", "         15%", false},
    };
    for (const auto &c : cases) {
        QSlider *s = SliderOf(fm, c.slider);
        ASSERT_NE(s, nullptr) << c.slider;
        EXPECT_EQ(s->minimum(), c.min) << c.slider;
        EXPECT_EQ(s->maximum(), c.max) << c.slider;
        EXPECT_EQ(s->value(), c.initial) << c.slider;
        EXPECT_EQ(TextOf(fm, c.edit), QString::fromUtf8(c.text)) << c.slider;
    }
    EXPECT_TRUE(bands.empty());

    SliderOf(fm, "tbExciterLowGain")->setValue(7);
    SliderOf(fm, "tbExciterHighFreq")->setValue(200);
    // A slider move sends its own band with the other slider of that band unchanged. The low band
    // is number 2 and the high band number 3.
    const std::vector<BandCall> expected = {{7, 69, 0, 2, false}, {3, 200, 0, 3, false}};
    EXPECT_EQ(bands, expected);
    EXPECT_EQ(TextOf(fm, "edExciterLowGain"), QStringLiteral("         35%"));
    EXPECT_EQ(TextOf(fm, "edExciterHighFreq"), QStringLiteral("      2.00KHz"));

    bands.clear();
    fm.findChild<QPushButton *>(QStringLiteral("bnMicCantora"))->click();
    // Reference buttons send both bands unmerged, low band first. Frequency 209 shows as 2.46KHz.
    const std::vector<BandCall> cantora = {{2, 69, 0, 2, true}, {6, 209, 0, 3, true}};
    EXPECT_EQ(bands, cantora);
    EXPECT_EQ(TextOf(fm, "edExciterHighFreq"), QStringLiteral("      2.46KHz"));
    bands.clear();
    fm.findChild<QPushButton *>(QStringLiteral("bnMicExpert"))->click();
    const std::vector<BandCall> expert = {{2, 69, 0, 2, true}, {3, 236, 0, 3, true}};
    EXPECT_EQ(bands, expert);
}

TEST_F(ExciterWindow, OnOffFillingAndCaptions)
{
    EXPECT_TRUE(RadioOf(fm, "rbExciterOn")->isChecked());
    RadioOf(fm, "rbExciterOff")->click();
    // The second click on Off sends nothing, so only one 0 and one 1 are recorded.
    RadioOf(fm, "rbExciterOff")->click();
    RadioOf(fm, "rbExciterOn")->click();
    EXPECT_EQ(states, (std::vector<int>{0, 1}));

    states.clear();
    LUnitControl model;
    model.SetExciterBand(0, 90, 12);
    model.SetExciterBand(1, 250, 20);
    model.SetMicExciterOn(0);
    fm.ShowUnitModel(model);
    EXPECT_EQ(SliderOf(fm, "tbExciterLowFreq")->value(), 90);
    EXPECT_EQ(SliderOf(fm, "tbExciterLowGain")->value(), 12);
    EXPECT_EQ(SliderOf(fm, "tbExciterHighFreq")->value(), 250);
    EXPECT_EQ(SliderOf(fm, "tbExciterHighGain")->value(), 20);
    EXPECT_TRUE(RadioOf(fm, "rbExciterOff")->isChecked());
    // Filling from the model checks the On radio for any non-zero state, and 5 is used here to
    // show it.
    model.SetMicExciterOn(5);  // any non-zero state is on
    fm.ShowUnitModel(model);
    EXPECT_TRUE(RadioOf(fm, "rbExciterOn")->isChecked());
    EXPECT_TRUE(bands.empty());
    EXPECT_TRUE(states.empty());

    EXPECT_EQ(fm.windowTitle(), QStringLiteral("話筒激勵設定"));
    fx4::i18n::Install(fx4::i18n::LLanguage::English);
    // The test calls ApplyLanguage itself after installing English, before reading the captions.
    fm.ApplyLanguage();
    EXPECT_EQ(fm.windowTitle(), QStringLiteral("Exciter Setting"));
    EXPECT_EQ(fm.findChild<QPushButton *>(QStringLiteral("bnMicExpert"))->text(), QStringLiteral("Expert"));
    EXPECT_EQ(fm.findChild<QLabel *>(QStringLiteral("lbMicHighFreq"))->text(), QStringLiteral("High Frequency"));
    EXPECT_EQ(RadioOf(fm, "rbExciterOff")->text(), QStringLiteral("OFF"));
}

// --- reverb tank and phaser ----------------------------------------------------------------------------

struct Sent {
    uint8_t address, code;
    Bytes data;
    bool noMerge;
};

TEST(RawWindows, ReverbTankWritesEverySliderChange)
{
    TfmReverb fm;
    std::vector<Sent> sent;
    // Every frame goes to the address the second callback returns, 3 here. That is why the test
    // expects address 3 on each one.
    fm.SetSender([&sent](const LCmd &c, bool noMerge) { sent.push_back({c.address, c.code, c.data, noMerge}); },
                 [] { return uint8_t(3); });
    EXPECT_EQ(TextOf(fm, "edEarlyAp"), QStringLiteral("   66.8"));
    EXPECT_EQ(TextOf(fm, "edTankFb"), QStringLiteral("    0.6"));
    // The tank allpass slider starts at 40, so 40 is its lowest value.
    EXPECT_EQ(SliderOf(fm, "tbTankAp")->minimum(), 40);
    const struct {
        const char *slider;
        int value;
        Bytes data;
    } cases[] = {
        {"tbEarlyAp", 1000, {0x8C, 0x67, 0xE8, 0x03}},
        {"tbTankAp", 40, {0x90, 0x67, 0x28, 0x00}},
        {"tbTankFf", 0, {0xA0, 0x67, 0x00, 0x00}},
        {"tbTankFb", 300, {0x9C, 0x67, 0x2C, 0x01}},
    };
    // Each slider change sends exactly one DspThousand frame. The data bytes of each frame are
    // compared whole.
    for (const auto &c : cases) {
        sent.clear();
        SliderOf(fm, c.slider)->setValue(c.value);
        ASSERT_EQ(sent.size(), 1u) << c.slider;
        EXPECT_EQ(sent[0].address, 3);
        EXPECT_EQ(sent[0].code, fx4::code::DspThousand);
        EXPECT_EQ(sent[0].data, c.data) << c.slider;
    }
    // The feedback slider at 300 shows 30.0, the same tenths format TankText uses.
    EXPECT_EQ(TextOf(fm, "edTankFb"), QStringLiteral("   30.0"));
}

TEST(RawWindows, PhaserSendsOnlyOnSendAndBypass)
{
    TfmPhaser fm;
    std::vector<Sent> sent;
    fm.SetSender([&sent](const LCmd &c, bool noMerge) { sent.push_back({c.address, c.code, c.data, noMerge}); },
                 [] { return uint8_t(1); });
    EXPECT_EQ(TextOf(fm, "edFrequency"), QStringLiteral("    750.05"));
    // Moving the phaser sliders only updates their texts. Nothing is sent until Bypass or OK is
    // pressed.
    SliderOf(fm, "tbDelay")->setValue(100);
    SliderOf(fm, "tbFrequency")->setValue(10000);
    SliderOf(fm, "tbDepth")->setValue(500);
    SliderOf(fm, "tbCoefficient")->setValue(1000);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(TextOf(fm, "edDelay"), QStringLiteral("   2080.00"));
    EXPECT_EQ(TextOf(fm, "edFrequency"), QStringLiteral("     34.95"));
    EXPECT_EQ(TextOf(fm, "edCoefficient"), QStringLiteral("    100.00"));

    auto *bypass = fm.findChild<QPushButton *>(QStringLiteral("plBypass"));
    bypass->click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, fx4::code::LonagAllpass);
    // One frame carries every slider value. Its last byte is the bypass state: 1 here, just after
    // Bypass was pressed.
    EXPECT_EQ(sent[0].data, (Bytes{0x00, 0x00, 0x10, 0x27, 0x64, 0x00, 0xF4, 0x01, 0xE8, 0x03, 0x01}));
    EXPECT_TRUE(fm.Bypassed());
    EXPECT_TRUE(bypass->property("Lowered").toBool());

    // OK sends the frame again with the bypass byte still 1. The next Bypass click sends 0 and
    // raises the button.
    fm.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    bypass->click();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].data.back(), 1);
    EXPECT_EQ(sent[2].data.back(), 0);
    EXPECT_FALSE(bypass->property("Lowered").toBool());

    fm.show();
    // Cancel hides the window and sends nothing, so the count stays at three.
    fm.findChild<QPushButton *>(QStringLiteral("bnCancel"))->click();
    EXPECT_FALSE(fm.isVisible());
    EXPECT_EQ(sent.size(), 3u);
}

// --- level window -----------------------------------------------------------------------------------------

TEST(LevelWindow, BarsFollowRepliesAndReopenAtZero)
{
    TfmLevel fm;
    EXPECT_EQ(fm.windowTitle(), QStringLiteral("音量表"));
    EXPECT_TRUE(fm.windowFlags() & Qt::WindowStaysOnTopHint);
    for (int i = 0; i < 9; ++i) {
        auto *bar = fm.findChild<LProgressBar *>(QStringLiteral("pbLevel%1").arg(i));
        ASSERT_NE(bar, nullptr) << i;
        // Each of the nine bars has positions 0 to 9 drawn in 8 segments. ZoneOf puts position 0
        // in zone 0, 2 in zone 1 and 3 in zone 2.
        EXPECT_EQ(bar->Max(), 9);
        EXPECT_EQ(bar->SegmentCount(), 8);
        EXPECT_EQ(bar->ZoneOf(0), 0);
        EXPECT_EQ(bar->ZoneOf(2), 1);
        EXPECT_EQ(bar->ZoneOf(3), 2);
        EXPECT_FALSE(fm.findChild<QLabel *>(QStringLiteral("lbLevel%1").arg(i))->text().isEmpty());
    }
    // A reply arriving while hidden still moves the bars.
    fm.OnLevels({0, 333166, 592462, 1053562, 1873527, 3331653, 5924612, 9389878, 0xFFFFFFFFu});
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(fm.Position(i), i) << i;
    EXPECT_EQ(fm.findChild<LProgressBar *>(QStringLiteral("pbLevel7"))->accessibleDescription(), QStringLiteral("7"));
    // SetLevel ignores a bar index outside 0 to 8.
    fm.SetLevel(9, 0xFFFFFFFFu);  // no such bar: nothing happens
    fm.SetLevel(-1, 1);

    // Showing the window resets every bar to 0 and starts polling every 300 ms.
    fm.show();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(fm.Position(i), 0) << i;
    EXPECT_TRUE(fm.Poller().Active());
    EXPECT_EQ(fm.Poller().Timer().interval(), 300);
    fm.SetLevel(4, 14881953);
    EXPECT_EQ(fm.Position(4), 8);
    fm.close();
    EXPECT_FALSE(fm.Poller().Active());
    // Closing stops the poller and zeroes the bars. A level set while the window is closed is not
    // shown after it reopens.
    EXPECT_EQ(fm.Position(4), 0);
    fm.SetLevel(4, 14881953);
    fm.show();
    EXPECT_EQ(fm.Position(4), 0);
}

TEST(LevelWindow, StopsAfterThreeUnansweredAndRetries)
{
    TfmLevel fm;
    int requests = 0;
    fm.Poller().SetCanPoll([] { return true; });
    fm.Poller().SetAddress([] { return uint8_t(1); });
    fm.Poller().SetSendRequest([&requests] { ++requests; });
    fm.show();
    // Four ticks with no answer send only three requests. The fourth tick gives up, stops the
    // poller and sets a status text.
    for (int i = 0; i < 4; ++i)
        fm.Poller().Tick();
    EXPECT_EQ(requests, 3);
    EXPECT_FALSE(fm.Poller().Active());
    EXPECT_FALSE(fm.StatusText().isEmpty());
    auto *retry = fm.findChild<QPushButton *>(QStringLiteral("bnRetry"));
    ASSERT_TRUE(retry->isVisible());
    // Retry restarts the poller and clears the status. Its next tick sends a request again.
    retry->click();
    EXPECT_TRUE(fm.Poller().Active());
    EXPECT_TRUE(fm.StatusText().isEmpty());
    fm.Poller().Tick();
    EXPECT_EQ(requests, 4);
}

// --- in the main window -------------------------------------------------------------------------------------

class EffectsInMainWindow : public testing::Test {
protected:
    // Every test here runs on a fake link that records frames. It goes on line only when GoOnline
    // is called.
    void SetUp() override { f.UseFakeLink(); }
    void GoOnline() { ASSERT_TRUE(f.GoOnlineFake()); }
    template <class T = QWidget> T *Find(const char *name) { return f.Find<T>(name); }
    // How often exactly this frame was sent.
    int Count(const QByteArray &frame) const
    {
        // Counts exact byte matches, so only identical frames are added up.
        int n = 0;
        for (const FakeLink::Sent &s : f.link->sent)
            n += s.frame == frame;
        return n;
    }

    MainWindowFixture f{true};
    std::unique_ptr<TfmMain> &window = f.window;
    QPointer<FakeLink> &link = f.link;
    QStringList &messages = f.messages;
};

TEST_F(EffectsInMainWindow, ExciterWindowsSendThroughTheSession)
{
    GoOnline();
    TfmBbe &bbe = *window->Windows().fmBbe;
    TfmExciter &exc = *window->Windows().fmExciter;
    LUnitControl &model = window->Session().Model();

    SliderOf(bbe, "tbBbePeakGain")->setValue(4);
    SliderOf(bbe, "tbBbePeakGain")->setValue(5);
    // The first frame comes from the move to 4, the second from the move to 5. The payload reads
    // gain, frequency in two bytes low byte first, width, band, and move commands can be merged.
    ASSERT_EQ(link->sent.size(), 2);
    EXPECT_EQ(link->sent[1].frame, Frame(1, fx4::code::BbeXover, {34, 49, 0, 0, 0}));
    EXPECT_FALSE(link->sent[1].noMerge);
    EXPECT_EQ(model.EnhancerGain(0), 34);
    EXPECT_EQ(model.EnhancerFreq(0), 49);

    link->sent.clear();
    bbe.findChild<QPushButton *>(QStringLiteral("bnCantora"))->click();
    ASSERT_EQ(link->sent.size(), 2);
    EXPECT_EQ(link->sent[0].frame, Frame(1, fx4::code::BbeXover, {34, 64, 0, 0, 0}));
    // Reference presets go out unmerged, so neither band can be folded into another queued frame.
    EXPECT_TRUE(link->sent[0].noMerge);
    EXPECT_EQ(link->sent[1].frame, Frame(1, fx4::code::BbeXover, {27, 214, 0, 2, 1}));
    EXPECT_TRUE(link->sent[1].noMerge);

    link->sent.clear();
    RadioOf(bbe, "rbBbeAuto")->click();
    ASSERT_EQ(link->sent.size(), 1);
    EXPECT_EQ(link->sent[0].frame, Frame(1, fx4::code::Bbe, {2}));
    EXPECT_EQ(model.EnhancerOn(), 2);
    // Auto counts as on for the switch on the main window.
    EXPECT_TRUE(Find("bBBE")->property("On").toBool());

    link->sent.clear();
    // The exciter window may start on or off, so the radio clicked is whichever changes the state.
    // The expected on/off frame follows that choice.
    SliderOf(exc, "tbExciterHighGain")->setValue(9);
    bool wasOn = RadioOf(exc, "rbExciterOn")->isChecked();
    RadioOf(exc, wasOn ? "rbExciterOff" : "rbExciterOn")->click();
    ASSERT_EQ(link->sent.size(), 2);
    EXPECT_EQ(link->sent[0].frame, Frame(1, fx4::code::BbeXover, {0, 236, 0, 9, 3}));
    EXPECT_EQ(link->sent[1].frame, Frame(1, fx4::code::MicExciter, {uint8_t(wasOn ? 0 : 1)}));
    EXPECT_EQ(model.ExciterFreq(1), 236);
    EXPECT_EQ(model.ExciterGain(1), 9);
    EXPECT_EQ(Find("bExciter")->property("On").toBool(), !wasOn);
}

TEST_F(EffectsInMainWindow, ShowUnitModelFillsTheWindowsWithoutSending)
{
    GoOnline();
    LUnitControl &model = window->Session().Model();
    bool &updating = window->Session().UpdatingControls();
    // The model is changed with the session's updating flag raised, and the link's record is
    // cleared afterwards. Only what ShowUnitModel itself sends is counted, and that must be
    // nothing.
    updating = true;
    model.SetEnhancerBand(0, 33, 40, 0);
    model.SetEnhancerOn(1);
    model.SetMicExciterOn(0);
    updating = false;
    link->sent.clear();
    window->ShowUnitModel();
    EXPECT_TRUE(link->sent.isEmpty());
    EXPECT_EQ(SliderOf(*window->Windows().fmBbe, "tbBbePeakGain")->value(), 4);
    EXPECT_TRUE(RadioOf(*window->Windows().fmBbe, "rbBbeOn")->isChecked());
    EXPECT_TRUE(RadioOf(*window->Windows().fmExciter, "rbExciterOff")->isChecked());
    EXPECT_TRUE(Find("bBBE")->property("On").toBool());
    EXPECT_FALSE(Find("bExciter")->property("On").toBool());
}

TEST_F(EffectsInMainWindow, SwitchesOpenModalWindowsAndMenus)
{
    // These effect menu entries are hidden. The level display entry is visible.
    for (const char *name : {"Exciter", "Reverb1", "Phaser1"})
        EXPECT_FALSE(Find<QAction>(name)->isVisible()) << name;
    EXPECT_TRUE(Find<QAction>("LevelDisplay")->isVisible());

    for (const auto &[switchName, windowName] : {std::pair{"bBBE", "fmBbe"}, std::pair{"bExciter", "fmExciter"}}) {
        bool wasModal = false;
        // The click opens a modal window whose event loop blocks inside click(). This zero-delay
        // timer runs inside that loop: it records which window is modal and closes it, so click()
        // can return.
        QTimer::singleShot(0, window.get(), [&] {
            auto *w = QApplication::activeModalWidget();
            wasModal = w && w->objectName() == QLatin1String(windowName);
            if (w)
                w->close();
        });
        Find<QAbstractButton>(switchName)->click();
        EXPECT_TRUE(wasModal) << switchName;
    }

    // A language switch reaches the exciter windows; they start Chinese.
    EXPECT_EQ(window->Windows().fmBbe->windowTitle(), QStringLiteral("音樂激勵設定"));
    // Switching the language from the menu reaches both exciter windows, which start with Chinese
    // titles.
    Find<QAction>("LanguageEn")->trigger();
    EXPECT_EQ(window->Windows().fmBbe->windowTitle(), QStringLiteral("BBE Setting"));
    EXPECT_EQ(window->Windows().fmExciter->windowTitle(), QStringLiteral("Exciter Setting"));

    Find<QAction>("LevelDisplay")->trigger();
    EXPECT_TRUE(window->Windows().fmLevel->isVisible());
    // Unlike the exciter windows, the level window opens without being modal.
    EXPECT_FALSE(window->Windows().fmLevel->isModal());
}

TEST_F(EffectsInMainWindow, LevelPollingOnlyOnLineAndStopsWhenUnanswered)
{
    TfmLevel &level = *window->Windows().fmLevel;
    // A 20 ms interval keeps the same polling rules but makes them quick to observe.
    level.Poller().Timer().setInterval(20);  // the polling rules, faster
    level.show();
    QTest::qWait(120);
    // While off line, the fixture has not created a link yet, so there is nothing to send through.
    EXPECT_EQ(link, nullptr) << "off line: nothing is sent";

    GoOnline();
    const QByteArray request = Frame(1, fx4::code::Levels);
    ASSERT_TRUE(WaitFor([&] { return Count(request) >= 1; }, 2000));
    for (const auto &s : link->sent) {
        if (s.frame == request) {
            EXPECT_TRUE(s.noMerge) << "level requests are never merged";
        }
    }
    QByteArray payload;
    // Each bar value is packed as four bytes, low byte first. The first bar's 333166 gives
    // position 1, and the last bar's 0xFFFFFFFF gives position 8.
    for (quint32 v : {333166u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0xFFFFFFFFu})
        for (int b = 0; b < 4; ++b)
            payload.append(char((v >> (8 * b)) & 0xFF));
    link->Deliver(Reply(1, fx4::code::Levels, payload));
    EXPECT_EQ(level.Position(0), 1);
    EXPECT_EQ(level.Position(8), 8);

    // The unit stops answering: after three requests the window stops and says so.
    ASSERT_TRUE(WaitFor([&] { return level.Poller().GaveUp(); }, 3000));
    const int sentBefore = Count(request);
    QTest::qWait(100);
    EXPECT_EQ(Count(request), sentBefore);
    EXPECT_FALSE(level.StatusText().isEmpty());
    EXPECT_TRUE(window->Session().IsOnline()) << "the session goes on";
    Screenshot(level, "level-stopped.png");

    // During a preset load the poller waits without counting.
    LUnitSession &session = window->Session();
    // Writing the model's own image starts a bulk operation. While it runs, Retry sends no request
    // and does not count toward giving up.
    ASSERT_TRUE(session.StartPresetLoad(session.Model().WriteImage()));
    ASSERT_TRUE(session.BulkOperationActive());
    level.findChild<QPushButton *>(QStringLiteral("bnRetry"))->click();
    QTest::qWait(100);
    EXPECT_EQ(Count(request), sentBefore);
    EXPECT_FALSE(level.Poller().GaveUp());
    // Acks are delivered until the load ends. The limit of 200 stops the loop if the load never
    // does.
    for (int i = 0; i < 200 && session.BulkOperationActive(); ++i)
        link->Deliver(Reply(1, fx4::code::Ack));
    ASSERT_FALSE(session.BulkOperationActive());
    // Frames still waiting on the link hold the requests back.
    link->waiting = 4;
    QTest::qWait(100);
    EXPECT_EQ(Count(request), sentBefore);
    link->waiting = 0;
    ASSERT_TRUE(WaitFor([&] { return Count(request) > sentBefore; }, 2000));

    level.close();
    // Closing the window zeroes the bars even after they showed replies.
    EXPECT_EQ(level.Position(0), 0);
    EXPECT_EQ(level.Position(8), 0);
}

// The exciter windows against fx4-sim: the read-out fills them, a reference button's two bands reach the unit.
TEST(EffectsWithSimulator, ReadOutFillsExciterWindowsAndBandsReachTheUnit)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
    TfmMain window;
    // The connect timer is stopped and the system port list is empty, so only the simulator's
    // device is used, and only after the explicit ConnectClicked. Messages are swallowed so no box
    // blocks the test.
    window.StartConnectTimer().stop();
    window.SetMessageSink([](const QString &) {});
    window.Session().SetSystemPortSource([] { return QStringList(); });
    window.Session().SetPreferredPorts({sim.Device()});
    window.CreateSecondaryWindows();
    window.show();
    window.Session().ConnectClicked();
    TfmBbe &bbe = *window.Windows().fmBbe;
    TfmExciter &exc = *window.Windows().fmExciter;
    // The read-out's ShowUnitModel moves the sliders to the unit's values.
    ASSERT_TRUE(WaitFor([&] { return !window.Session().CurrentRecord().isEmpty(); }, 10000));
    const LUnitControl &m = window.Session().Model();
    EXPECT_EQ(SliderOf(bbe, "tbBbePeakFreq")->value(), m.EnhancerFreq(0));
    // The peak gain slider holds (gain - 24) / 2, the reverse of the 24 + 2 × slider sent when it
    // moves.
    EXPECT_EQ(SliderOf(bbe, "tbBbePeakGain")->value(), (m.EnhancerGain(0) - 24) / 2);
    EXPECT_EQ(SliderOf(bbe, "tbBbeHiShelfFreq")->value(), m.EnhancerFreq(1));
    EXPECT_EQ(SliderOf(exc, "tbExciterHighFreq")->value(), m.ExciterFreq(1));
    EXPECT_EQ(SliderOf(exc, "tbExciterHighGain")->value(), m.ExciterGain(1));
    Screenshot(bbe, "bbe-zh.png");
    Screenshot(exc, "exciter-zh.png");
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("pcMenuTab"));
    tabs->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("tsInB")));
    Screenshot(window, "music-page-bbe-switch.png");

    bbe.findChild<QPushButton *>(QStringLiteral("bnExpert"))->click();
    const QByteArray peak = Frame(1, fx4::code::BbeXover, {34, 49, 0, 0, 0});
    // The shelf frequency 260 is sent low byte first as 4, 1.
    const QByteArray shelf = Frame(1, fx4::code::BbeXover, {29, 4, 1, 2, 1});
    EXPECT_TRUE(WaitFor([&] {
        const QList<QByteArray> got = sim.Frames('<');
        const auto p = got.indexOf(peak);
        // The shelf frame is searched for only after the peak frame's index, so the order of the
        // two is checked as well as their arrival.
        return p >= 0 && got.indexOf(shelf, p) > p;
    }, 5000)) << "both bands, peak first";

    window.findChild<QAction *>(QStringLiteral("LanguageEn"))->trigger();
    Screenshot(bbe, "bbe-en.png");
    Screenshot(exc, "exciter-en.png");
    window.close();
}

// The level window against fx4-sim: the bars move with the simulated signal.
TEST(LevelWithSimulator, BarsMove)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
    TfmMain window;
    window.StartConnectTimer().stop();
    window.SetMessageSink([](const QString &) {});
    window.Session().SetSystemPortSource([] { return QStringList(); });
    window.Session().SetPreferredPorts({sim.Device()});
    window.CreateSecondaryWindows();
    window.show();
    window.Session().ConnectClicked();
    // Polling needs the on-line state, so the test waits for it before opening the level window.
    ASSERT_TRUE(WaitFor([&] { return window.ConnectionState() == QLatin1String("OnLine"); }, 10000));
    TfmLevel &level = *window.Windows().fmLevel;
    window.findChild<QAction *>(QStringLiteral("LevelDisplay"))->trigger();
    auto lit = [&level] {
        int n = 0;
        for (int i = 0; i < 9; ++i)
            n += level.Position(i) > 0;
        return n;
    };
    // Three lit bars show that replies arrive. The snapshot then serves as the baseline for seeing
    // a bar move.
    ASSERT_TRUE(WaitFor([&] { return lit() >= 3; }, 5000));
    QList<int> first;
    for (int i = 0; i < 9; ++i)
        first.append(level.Position(i));
    Screenshot(level, "level-1.png");
    // The simulated levels change over time: some bar moves.
    EXPECT_TRUE(WaitFor([&] {
        for (int i = 0; i < 9; ++i)
            if (level.Position(i) != first[i])
                return true;
        return false;
    }, 5000));
    Screenshot(level, "level-2.png");
    // A running simulator answers every request, so the poller never gives up.
    EXPECT_FALSE(level.Poller().GaveUp());
    window.close();
}

}  // namespace
