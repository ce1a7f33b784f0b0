// Parameter controls of the pages: display texts, commands sent, interlocks, mirrors, send on release, echo mode, ShowUnitModel.
#include "channelcontrols.h"
#include "commands.h"
#include "ltranslation.h"
#include "lmytrackbar.h"
#include "lunitcontrol.h"
#include "lupdown.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using namespace fx4::text;
namespace code = fx4::code;

TEST(ChannelTexts, FormatsAtTheirBoundaries)
{
    // Each case pairs a formatter's result with the text it must give. Level and pre-gain
    // positions are half-dB steps up to 60 and whole-dB beyond: 1 gives -0.5dB, 60 gives -30dB, 61
    // gives -31dB and 90 gives -60dB; a negative level position is a boost, -24 giving +12dB.
    // Limit texts use the same scale with the sign turned. Delay is 48 samples per ms, so 4800
    // gives 100 ms and 34.4 m. Balance is centred on 100, and the reverb time switches from ms to
    // seconds at 99.
    const struct {
        QString got;
        const char *expected;
    } cases[] = {
        {LevelText(-24), "  +12dB"},   {LevelText(0), "  +0dB"},      {LevelText(1), "  -0.5dB"},
        {LevelText(60), "  -30dB"},    {LevelText(61), "  -31dB"},    {LevelText(90), "  -60dB"},
        {LevelText(-12), "  +6dB"},    {LevelText(-23), "  +11.5dB"},
        {LimitText(24), "12.0dB"},     {LimitText(-59), "-29.5dB"},   {LimitText(-60), "-30.0dB"},
        {LimitText(-61), "-31.0dB"},   {LimitText(-90), "-60.0dB"},   {EffectLimitText(24), "    24"},
        {DelayText(4800), "100.000 ms"}, {DelayText(0), " 0.000 ms"}, {MeterText(4800), " 34.400 M"},
        {MeterText(0), "  0.000 M"},
        {BalanceText(100), "   +000"}, {BalanceText(0), "   -100"},   {BalanceText(200), "   +100"},
        {BalanceText(50), "   -050"},
        {PreGainText(0), "  0dB"},     {PreGainText(1), "  -0.5dB"},  {PreGainText(60), "  -30dB"},
        {PreGainText(61), "  -31dB"},  {PreGainText(90), "  -60dB"},
        {AgcText(0), "- 0.0dB"},       {AgcText(120), "-60.0dB"},
        {EchoDelayText(250), "   250 ms"}, {EchoDelayText(0), "     0 ms"}, {EchoLevelText(15), "      15"},
        {RepeatText(48), "    48%"},   {RepeatText(100), "   100%"},  {ReverbLevelText(70), "    70"},
        {PreDelayText(1), "   1 ms"},  {PreDelayText(250), " 250 ms"}, {EffectText(70), "      70"},
        {ExciterText(16), "    16"},
        {ReverbTimeText(0), "0.1ms"},  {ReverbTimeText(1), "0.4ms"},  {ReverbTimeText(2), "0.9ms"},
        {ReverbTimeText(3), "1ms"},    {ReverbTimeText(9), "10ms"},   {ReverbTimeText(31), "102ms"},
        {ReverbTimeText(98), "980ms"}, {ReverbTimeText(99), "1.00s"}, {ReverbTimeText(199), "4.00s"},
        {HighCutText(285), " 14.25K"}, {HighCutText(200), " 2.00K"},  {HighCutText(300), " 20.16K"},
        {LowCutText(80), " 125.0"},    {LowCutText(0), " 19.7"},      {LowCutText(131), " 406.1"},
        {LowCutText(170), "1.00K"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
}

// One command as it reached the sender: its code, its argument bytes and the noMerge flag the
// caller passed.
struct Sent {
    uint8_t code;
    std::vector<uint8_t> data;
    bool noMerge;
};

// All pages built into one window, model and echo records going to one recorder.
class ChannelControls : public testing::Test {
protected:
    // English is installed so the caption and accessibility checks compare English texts. The
    // model and the controls share one recording sender and one updating flag, so commands from
    // model setters and from control handlers land in the same list, in the order they were sent.
    void SetUp() override
    {
        fx4::i18n::Install(fx4::i18n::LLanguage::English);
        auto record = [this](const LCmd &cmd, bool noMerge) { sent.push_back({cmd.code, cmd.data, noMerge}); };
        model.SetUpdatingFlag(&updating);
        model.SetSender(record);
        controls = new LChannelControls(model, updating, record, &window);
        auto *v = new QVBoxLayout(&window);
        // Each page is built into its own panel under the window, so every control can be found by
        // its object name from the window.
        for (auto build : {&LChannelControls::BuildGainPage, &LChannelControls::BuildMicPage,
                           &LChannelControls::BuildMusicPage, &LChannelControls::BuildMainPage,
                           &LChannelControls::BuildCentrePage, &LChannelControls::BuildSubPage,
                           &LChannelControls::BuildEffectPage}) {
            auto *panel = new QWidget(&window);
            v->addWidget(panel);
            (controls->*build)(panel);
        }
        // ShowUnitModel fills the controls from the model and ApplyLanguage sets the captions;
        // whatever they sent is then cleared, so each test starts from an empty record.
        controls->ShowUnitModel();
        controls->ApplyLanguage();
        sent.clear();
    }
    // Restores Traditional Chinese, so a test run in English does not leave English installed for
    // the next one.
    void TearDown() override { fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese); }

    // Looks a control up by object name anywhere under the window; a missing name is reported as a
    // test failure that carries the name.
    template <class T = QWidget> T *Find(const char *name)
    {
        T *w = window.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Text(const char *edit) { return Find<QLineEdit>(edit)->text(); }
    LMyTrackBar *Slider(const char *name) { return Find<LMyTrackBar>(name); }
    // Returns the argument bytes of the single command sent since the last clear and checks its
    // code; when nothing was sent it returns an empty vector, so the caller's comparison fails
    // instead of reading past the end.
    std::vector<uint8_t> Only(uint8_t code)
    {
        EXPECT_EQ(sent.size(), 1u);
        if (sent.empty())
            return {};
        EXPECT_EQ(sent[0].code, code);
        return sent[0].data;
    }

    QWidget window;
    LUnitControl model;
    // The updating flag the model and the controls share; ShowUnitModel must leave it false.
    bool updating = false;
    LChannelControls *controls = nullptr;
    // Every command sent, in order; tests clear it before the action they check.
    std::vector<Sent> sent;
};

using Bytes = std::vector<uint8_t>;

TEST_F(ChannelControls, EachControlSendsItsCommand)
{
    // A change of each kind of control: one command, its code and argument bytes.
    const struct {
        const char *what;
        std::function<void()> act;
        uint8_t code;
        // Worked encodings: a level byte is 90 minus the position, so main level -12 sends 102,
        // centre 10 sends 80 and sub 90 sends 0; pre-gain and the centre balance levels use the
        // same rule. Reverb sliders send the negated position, the high cut sends its value low
        // byte first (300 as 0x2C 0x01), and AGC position 0 sends 120.
        Bytes data;
    } cases[] = {
        {"main level +6 dB", [&] { Slider("tbOut1Gain")->setValue(-12); }, code::Gain, {1, 0, 102}},
        {"centre level", [&] { Slider("tbOut2Gain")->setValue(10); }, code::Gain, {1, 1, 80}},
        {"sub level", [&] { Slider("tbOut3Gain")->setValue(90); }, code::Gain, {1, 2, 0}},
        {"main balance", [&] { Slider("tbOut1Bal")->setValue(50); }, code::Bal, {1, 0, 50}},
        {"sub balance", [&] { Slider("tbOut3Bal")->setValue(200); }, code::Bal, {1, 2, 200}},
        {"centre music", [&] { Slider("tbOut2BalMusic")->setValue(-12); }, code::BalGain, {1, 1, 0, 102}},
        {"centre mic", [&] { Slider("tbOut2BalMic")->setValue(30); }, code::BalGain, {1, 1, 1, 60}},
        {"DVD pre-gain", [&] { Slider("tbInBDvdGain")->setValue(20); }, code::PreGain, {0, 70}},
        {"BGM pre-gain", [&] { Slider("tbInBBgmGain")->setValue(90); }, code::PreGain, {1, 0}},
        {"AGC", [&] { Slider("tbOut3Agc")->setValue(0); }, code::Agc, {120}},
        {"sub mute", [&] { Find<QPushButton>("plOut3Mute")->click(); }, code::Mute, {1, 2, 1}},
        {"mic and music mute", [&] { Find<QPushButton>("plAllMute")->click(); }, code::Mute, {1, 9, 1}},
        {"mic polarity", [&] { Find<QCheckBox>("cbMicInv")->click(); }, code::Polarity, {0, 1}},
        {"reverb polarity", [&] { Find<QCheckBox>("cbRvbInv")->click(); }, code::Polarity, {2, 1}},
        {"centre polarity", [&] { Find<QCheckBox>("cbOut2Inv")->click(); }, code::Polarity, {4, 1}},
        {"sub polarity", [&] { Find<QCheckBox>("cbOut3Inv")->click(); }, code::Polarity, {5, 1}},
        {"music gate (on by default)", [&] { Find<QCheckBox>("cbMusicAutoMute")->click(); }, code::AutoMute, {1, 0}},
        {"centre effect (on by default)", [&] { Find<QCheckBox>("cbCntMicBal")->click(); }, code::MicEffect, {1, 1, 0}},
        {"sub effect", [&] { Find<QCheckBox>("cbSubMicBal")->click(); }, code::MicEffect, {1, 2, 1}},
        {"input select BGM", [&] { Find<QRadioButton>("rgInSelectItem2")->click(); }, code::InSel, {2}},
        {"FBT level 3", [&] { Find<QRadioButton>("rgMicFbtItem3")->click(); }, code::Fbt, {3}},
        {"reverb level", [&] { Slider("tbInARvbGain")->setValue(-55); }, code::Rvb, {55}},
        {"reverb time", [&] { Slider("tbInARvbTime")->setValue(-99); }, code::RvbTime, {99}},
        {"reverb exciter", [&] { Slider("tbInARvbExciter")->setValue(-70); }, code::RvbExciter, {70}},
        {"reverb high cut", [&] { Slider("tbInARvbHighCut")->setValue(300); }, code::LowPass, {1, 4, 0x2C, 0x01, 0}},
        {"reverb low cut", [&] { Slider("tbInARvbLowCut")->setValue(0); }, code::HighPass, {1, 4, 0, 0, 0}},
        {"effect limit up", [&] { Find<LUpDown>("udInAEffectLimit")->StepUp(); }, code::Limit, {0, 6, 90}},
        {"mic limit down", [&] { Find<LUpDown>("udInALimit")->StepDown(); }, code::Limit, {0, 0, 113}},
    };
    // Known starting points for the two up-down cases (level below both limits).
    model.SetLimit(0, fx4::ChEffect, 89);
    model.SetEffectLevel(10);
    // Mic gain byte 0 is position 90, -60 dB, so the mic limit can step down from its top without
    // meeting the level.
    model.SetGain(0, 0, 0);
    // Puts these values into the controls; whatever the setters and this call sent is cleared by
    // the loop before each action.
    controls->ShowUnitModel();
    // The mic limit at its top position, 24 (+12 dB), so one step down lands on 23 and is sent as
    // 90 + 23 = 113; the effect limit likewise steps from 89 to 90.
    Find<LUpDown>("udInALimit")->SetPosition(24);
    // Each action must send exactly one command, and that command must allow merging.
    for (const auto &c : cases) {
        sent.clear();
        c.act();
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0].code, c.code) << c.what;
        EXPECT_EQ(sent[0].data, c.data) << c.what;
        EXPECT_FALSE(sent[0].noMerge) << c.what;
    }
    // The texts follow the last values set: AGC position 0 is byte 120, -60.0dB; reverb time 99 is
    // 1.00s; balance 50 is -050; high cut 300 is 20.16K.
    EXPECT_EQ(Text("edOut3Agc"), QStringLiteral("-60.0dB"));
    EXPECT_EQ(Text("edInARvbTime"), QStringLiteral("1.00s"));
    EXPECT_EQ(Text("edOut1Bal"), QStringLiteral("   -050"));
    EXPECT_EQ(Text("edInARvbHighCut"), QStringLiteral(" 20.16K"));
}

TEST_F(ChannelControls, LevelMirrorsShowAndSendTheSame)
{
    const struct {
        // Each row moves one slider of a pair. The other slider must follow, both texts must show
        // the same level, and only one Gain command may go out; the main backup at 61 sends 90 -
        // 61 = 29.
        const char *slider, *other, *edit, *otherEdit;
        int position;
        Bytes data;
    } cases[] = {
        {"tbOut1Gain", "tbOut1GainBackup", "edOut1Gain", "edOut1GainBackup", -12, {1, 0, 102}},
        {"tbOut1GainBackup", "tbOut1Gain", "edOut1GainBackup", "edOut1Gain", 61, {1, 0, 29}},
        {"tbInBGainBackup", "tbInBGain", "edInBGainBackup", "edInBGain", 1, {0, 1, 89}},
    };
    for (const auto &c : cases) {
        sent.clear();
        Slider(c.slider)->setValue(c.position);
        EXPECT_EQ(Only(code::Gain), c.data) << c.slider;
        EXPECT_EQ(Slider(c.other)->value(), c.position) << c.slider;
        EXPECT_EQ(Text(c.edit), LevelText(c.position));
        EXPECT_EQ(Text(c.otherEdit), LevelText(c.position));
    }
    // Mute panels: a click on either toggles the state the main one shows; both look alike.
    auto *main = Find<QPushButton>("plOut2Mute");
    auto *mirror = Find<QPushButton>("plOut2MuteBackup");
    sent.clear();
    mirror->click();
    EXPECT_EQ(Only(code::Mute), (Bytes{1, 1, 1}));
    // The Muted property of the main panel holds the state; the mirror's click turned it on, and
    // the matching style sheets make both panels look alike.
    EXPECT_TRUE(main->property("Muted").toBool());
    EXPECT_EQ(main->styleSheet(), mirror->styleSheet());
    sent.clear();
    main->click();
    EXPECT_EQ(Only(code::Mute), (Bytes{1, 1, 0}));
    // The main panel's click turns the state off again, and the mirror follows.
    EXPECT_FALSE(mirror->property("Muted").toBool());
    // Limit mirror.
    sent.clear();
    // One step down from the top gives position 23, sent as 90 + 23 = 113 for channel 1 and shown
    // as 11.5dB in both boxes.
    Find<LUpDown>("udInBLimitBackup")->StepDown();
    EXPECT_EQ(Only(code::Limit), (Bytes{0, 1, 113}));
    EXPECT_EQ(Find<LUpDown>("udInBLimit")->Position(), 23);
    EXPECT_EQ(Text("edInBLimit"), QStringLiteral("11.5dB"));
    EXPECT_EQ(Text("edInBLimitBackup"), QStringLiteral("11.5dB"));
}

TEST_F(ChannelControls, Interlocks)
{
    // A level above its limit springs back to the limit; the unit gets the limit as the level.
    model.SetLimit(0, 0, 80);
    sent.clear();
    // Position -24 (+12 dB, byte 114) is above the limit, so the slider and its mirror spring back
    // to 10 and byte 80 is sent.
    Slider("tbInAGain")->setValue(-24);
    EXPECT_EQ(Slider("tbInAGain")->value(), 10);
    EXPECT_EQ(Slider("tbInAGainBackup")->value(), 10);
    EXPECT_EQ(Only(code::Gain), (Bytes{0, 0, 80}));
    EXPECT_EQ(Text("edInAGain"), QStringLiteral("  -5dB"));

    // A limit below its level stops at the level.
    auto *ud = Find<LUpDown>("udInALimit");
    // A limit position is the limit byte minus 90, so -9 is 81, one step above the level's 80.
    ud->SetPosition(-9);
    sent.clear();
    ud->StepDown();  // -10, i.e. 80: equal to the level is allowed
    EXPECT_EQ(Only(code::Limit), (Bytes{0, 0, 80}));
    sent.clear();
    ud->StepDown();  // 79 < 80
    // The blocked step is still sent once, as the level's value 80, and the arrow is put back at
    // -10 in both up-downs.
    EXPECT_EQ(Only(code::Limit), (Bytes{0, 0, 80}));
    EXPECT_EQ(ud->Position(), -10);
    EXPECT_EQ(Find<LUpDown>("udInALimitBackup")->Position(), -10);
    EXPECT_EQ(Text("edInALimitBackup"), QStringLiteral("-5.0dB"));
    // Further clicks held back at the level are not sent again, and the arrow stays at the level;
    // a click the other way is handled at once.
    sent.clear();
    ud->StepDown();
    ud->StepDown();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ud->Position(), -10);
    ud->StepUp();
    // Stepping up leaves the held state at once, and 81 is sent.
    EXPECT_EQ(Only(code::Limit), (Bytes{0, 0, 81}));
    sent.clear();
    ud->StepDown();
    // Stepping down to the level again is sent, since the last value sent was 81.
    EXPECT_EQ(Only(code::Limit), (Bytes{0, 0, 80}));
    // An arrow pressed again at the end of the range changes nothing and sends nothing.
    ud->SetPosition(23);
    ud->StepUp();
    sent.clear();
    // 24 is the top of the range, so the second press changes nothing.
    ud->StepUp();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(ud->Position(), 24);

    // The effect level may not exceed the effect limit, and the effect limit not go below it.
    model.SetLimit(0, fx4::ChEffect, 24);
    sent.clear();
    Slider("tbInAEffectBackup")->setValue(-60);
    // The level stops at 24, shown as position -24 on both sliders and sent as 24.
    EXPECT_EQ(Slider("tbInAEffectBackup")->value(), -24);
    EXPECT_EQ(Slider("tbInAEffect")->value(), -24);
    EXPECT_EQ(Only(code::Effect), (Bytes{24}));
    EXPECT_EQ(Text("edInAEffect"), QStringLiteral("      24"));
    EXPECT_EQ(Text("edInAEffectBackup"), QStringLiteral("      24"));
    auto *eff = Find<LUpDown>("udInAEffectLimitBackup");
    eff->SetPosition(24);
    sent.clear();
    // A step down from 24 would put the effect limit below the effect level, so the up-down stays
    // at 24 and the limit 24 is sent for channel 6.
    eff->StepDown();
    EXPECT_EQ(Only(code::Limit), (Bytes{0, 6, 24}));
    EXPECT_EQ(eff->Position(), 24);
    EXPECT_EQ(Find<LUpDown>("udInAEffectLimit")->Position(), 24);
}

TEST_F(ChannelControls, DragSlidersSendOnceOnRelease)
{
    // The window is shown at a size that gives every slider real geometry, which ThumbRect and the
    // mouse positions below need.
    window.resize(900, 2400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const struct {
        const char *slider;
        uint8_t code;
        int dataBytes;
    } sliders[] = {
        {"tbOut1LDelay", code::Delay, 4}, {"tbOut1RDelay", code::Delay, 4}, {"tbOut2Delay", code::Delay, 4},
        {"tbOut3Delay", code::Delay, 4},  {"tbInAEchoDelay", code::Echo, 5}, {"tbInARvbPreDelay", code::RvbPredly, 1},
    };
    for (const auto &c : sliders) {
        LMyTrackBar *s = Slider(c.slider);
        s->setValue(s->minimum() + (s->maximum() - s->minimum()) / 2);  // to the middle, sent at once
        sent.clear();
        // Mouse: press on the thumb, drag down in steps, release.
        const QPoint start = s->ThumbRect().center();
        // The press lands on the thumb's centre, so the moves that follow drag the thumb.
        QTest::mousePress(s, Qt::LeftButton, {}, start);
        const int before = s->value();
        QStringList texts;
        for (int dy = 4; dy <= 40; dy += 4) {
            // A move with the left button held and no button changing, as a drag step produces.
            QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)), s->mapToGlobal(QPointF(start + QPoint(0, dy))),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(s, &move);
            // The edit box's name is the slider's with its "tb" prefix replaced by "ed".
            texts << window.findChild<QLineEdit *>(QString::fromLatin1(c.slider).replace(0, 2, QStringLiteral("ed")))->text();
        }
        EXPECT_TRUE(sent.empty()) << c.slider << ": nothing while the mouse is held";
        EXPECT_TRUE(controls->MouseHeld());
        // Moving down raises the value on these sliders.
        EXPECT_GT(s->value(), before) << c.slider << " moved down";
        texts.removeDuplicates();
        EXPECT_GT(texts.size(), 1) << c.slider << ": the text follows the drag";
        QTest::mouseRelease(s, Qt::LeftButton, {}, start + QPoint(0, 40));
        EXPECT_FALSE(controls->MouseHeld());
        // The release sends the one command with the byte count of its kind: 4 for a delay, 5 for
        // an echo record, 1 for the pre-delay.
        ASSERT_EQ(sent.size(), 1u) << c.slider;
        EXPECT_EQ(sent[0].code, c.code) << c.slider;
        EXPECT_EQ(int(sent[0].data.size()), c.dataBytes) << c.slider;

        // Keys: a held arrow key (auto-repeat) sends once, on release.
        sent.clear();
        s->setFocus();
        const int v0 = s->value();
        // Three presses without a release stand for auto-repeat; each Up press lowers the value by
        // one.
        for (int i = 0; i < 3; ++i)
            QTest::sendKeyEvent(QTest::KeyAction::Press, s, Qt::Key_Up, QString(), Qt::NoModifier);
        EXPECT_EQ(s->value(), v0 - 3) << c.slider;
        EXPECT_TRUE(sent.empty()) << c.slider;
        // The release ends the hold and sends once.
        QTest::sendKeyEvent(QTest::KeyAction::Release, s, Qt::Key_Up, QString(), Qt::NoModifier);
        ASSERT_EQ(sent.size(), 1u) << c.slider;
        EXPECT_EQ(sent[0].code, c.code);
    }
    // Double click, then drag: the second press arrives as a double-click event and holds the
    // slider as well; the drag sends once, on release.
    for (const char *name : {"tbOut2Delay", "tbInAEchoDelay", "tbInARvbPreDelay"}) {
        LMyTrackBar *s = Slider(name);
        s->setValue(s->minimum() + (s->maximum() - s->minimum()) / 2);
        const QPoint at = s->ThumbRect().center();
        QTest::mousePress(s, Qt::LeftButton, {}, at);
        QTest::mouseRelease(s, Qt::LeftButton, {}, at);
        sent.clear();
        // A double-click event arrives in place of the second press, so the slider must treat it
        // as a press to keep the hold.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), s->mapToGlobal(QPointF(at)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s, &dbl);
        const int before = s->value();
        for (int dy = 4; dy <= 40; dy += 4) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(0, dy)), s->mapToGlobal(QPointF(at + QPoint(0, dy))),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(s, &move);
        }
        EXPECT_GT(s->value(), before) << name << " was dragged";
        EXPECT_TRUE(sent.empty()) << name << ": nothing while held after a double click";
        QTest::mouseRelease(s, Qt::LeftButton, {}, at + QPoint(0, 40));
        EXPECT_EQ(sent.size(), 1u) << name;
        EXPECT_FALSE(controls->MouseHeld());
    }

    // A key whose release goes elsewhere (the focus left the slider) does not hold back later sends.
    LMyTrackBar *centre = Slider("tbOut2Delay");
    centre->setFocus();
    sent.clear();
    QTest::sendKeyEvent(QTest::KeyAction::Press, centre, Qt::Key_Tab, QString(), Qt::NoModifier);
    if (centre->hasFocus()) {  // the press did not move the focus here: as if it had
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(centre, &focusOut);
    }
    // The focus loss ends the key hold, and the value held back is sent at once as one 4-byte
    // delay command.
    EXPECT_FALSE(controls->KeyHeld());
    EXPECT_EQ(Only(code::Delay).size(), 4u);
    sent.clear();
    Slider("tbOut3Delay")->setValue(-480);  // e.g. by the wheel: sent at once again
    // 480 samples low byte first is 0xE0 0x01; group 1 index 2 is the sub delay.
    EXPECT_EQ(Only(code::Delay), (Bytes{1, 2, 0xE0, 0x01}));

    // The main left delay at the bottom: group 0, index 7, 4800 samples low byte first.
    LMyTrackBar *left = Slider("tbOut1LDelay");
    // One above the bottom, so a single Up press reaches -4800; keyClick is a press and a release,
    // so it sends once.
    left->setValue(-4799);
    left->setFocus();
    sent.clear();
    QTest::keyClick(left, Qt::Key_Up);
    // 4800 is 0x12C0, sent as 0xC0 0x12.
    EXPECT_EQ(Only(code::Delay), (Bytes{0, 7, 0xC0, 0x12}));
    EXPECT_EQ(Text("edOut1LDelay"), QStringLiteral("100.000 ms"));
    EXPECT_EQ(Text("edOut1LMeter"), QStringLiteral(" 34.400 M"));
    // The echo delay from 250 to 100 ms, released there: one record with the delay 0x64 0x00.
    LMyTrackBar *echo = Slider("tbInAEchoDelay");
    echo->setValue(-250);
    echo->setFocus();
    // The key is pressed and held while the value is set to -100, so that change is held back as
    // well.
    QTest::sendKeyEvent(QTest::KeyAction::Press, echo, Qt::Key_Down, QString(), Qt::NoModifier);
    echo->setValue(-100);
    sent.clear();
    // The release sends the held value; the echo record begins with the delay low byte first, 100
    // being 0x64 0x00.
    QTest::sendKeyEvent(QTest::KeyAction::Release, echo, Qt::Key_Down, QString(), Qt::NoModifier);
    const Bytes rec = Only(code::Echo);
    ASSERT_EQ(rec.size(), 5u);
    EXPECT_EQ(rec[0], 0x64);
    EXPECT_EQ(rec[1], 0x00);
}

TEST(ChannelTypedValues, TextsToPositions)
{
    // The typed text and the position it gives on each kind of fader; texts that do not read
    // as a value are refused.
    LMyTrackBar level, pre, delay, bal, agc, echo;
    // TypedPosition is given only the fader, so the fader's object name and range decide what kind
    // of value the text must be and where it clamps.
    level.setObjectName(QStringLiteral("tbInAGain"));
    level.setRange(-24, 90);
    pre.setObjectName(QStringLiteral("tbInBDvdGain"));
    pre.setRange(0, 90);
    delay.setObjectName(QStringLiteral("tbOut2Delay"));
    delay.setRange(-4800, 0);
    bal.setObjectName(QStringLiteral("tbOut1Bal"));
    bal.setRange(0, 200);
    agc.setObjectName(QStringLiteral("tbOut3Agc"));
    agc.setRange(-120, 0);
    echo.setObjectName(QStringLiteral("tbInAEchoRepeat"));
    echo.setRange(-100, 0);
    const struct {
        const LMyTrackBar *fader;
        const char *text;
        int position;  // INT_MIN: refused
    } cases[] = {
        {&level, "-6", 12},        {&level, "-6dB", 12},     {&level, " +12 db ", -24}, {&level, "-0.5", 1},
        {&level, "-31", 61},       {&level, "-60dB", 90},    {&level, "20", -24},       {&level, "-6 ms", INT_MIN},
        {&level, "abc", INT_MIN},  {&level, "", INT_MIN},    {&level, "--6", INT_MIN},  {&pre, "0", 0},
        {&pre, "-30dB", 60},       {&pre, "-31", 61},        {&delay, "10", -480},      {&delay, "12.5 ms", -600},
        {&delay, "200", -4800},    {&delay, "1dB", INT_MIN}, {&bal, "-50", 50},         {&bal, "+100", 200},
        {&agc, "-30dB", -60},      {&agc, "0", -120},        {&echo, "48%", -48},       {&echo, "48", -48},
    };
    // Worked readings: a level of -6 dB is position 12 and -31 is 61, as in the display texts; "
    // +12 db " with spaces and lower case is -24, and "20" clamps to -24. A delay of 10 ms is 480
    // samples, position -480, and 200 ms clamps to -4800. A balance of -50 is 50 around the centre
    // 100; AGC -30dB is -60. A unit of the wrong kind, such as ms on a level, is refused.
    for (const auto &c : cases) {
        // p starts at INT_MIN and is checked only when the text was accepted.
        int p = INT_MIN;
        const bool ok = LChannelControls::TypedPosition(c.fader, QString::fromUtf8(c.text), &p);
        EXPECT_EQ(ok, c.position != INT_MIN) << c.fader->objectName().toStdString() << " '" << c.text << "'";
        if (ok) {
            EXPECT_EQ(p, c.position) << c.fader->objectName().toStdString() << " '" << c.text << "'";
        }
    }
}

TEST_F(ChannelControls, TypedValuesMoveTheFaderAndSendOnce)
{
    // Shown so the box can take focus and key clicks.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLineEdit *box = Find<QLineEdit>("edInAGain");
    EXPECT_FALSE(box->isReadOnly());
    box->setFocus();
    box->selectAll();
    // The typed text replaces the selected text, and Return takes it.
    QTest::keyClicks(box, QStringLiteral("-6dB"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Slider("tbInAGain")->value(), 12);
    EXPECT_EQ(Slider("tbInAGainBackup")->value(), 12);
    // The level and its mirror's echo of it: the same value, as a drag step sends it.
    ASSERT_FALSE(sent.empty());
    // The level and its mirror may each send; every command must carry mic channel 0 and byte 90 -
    // 12 = 78.
    for (const Sent &s : sent)
        EXPECT_EQ(s.data, (Bytes{0, 0, 78}));
    // The box shows the value in its formatted text, not as typed.
    EXPECT_EQ(Text("edInAGain"), QStringLiteral("  -6dB"));
    EXPECT_EQ(Text("edInAGainBackup"), QStringLiteral("  -6dB"));

    // The same value again, or a text that is no value: nothing sent, the previous text back.
    sent.clear();
    // "-6" reads as the current value, so Return sends nothing.
    box->setText(QStringLiteral("-6"));
    QTest::keyClick(box, Qt::Key_Return);
    box->setText(QStringLiteral("loud"));
    // setModified marks the text as edited, so Enter tries to read it; "loud" is refused and the
    // previous text comes back.
    box->setModified(true);
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Text("edInAGain"), QStringLiteral("  -6dB"));
    // The model keeps 78.
    EXPECT_EQ(model.Gain(0), 78);

    // Leaving a changed box takes the value too; a mirror box works the same way.
    QLineEdit *delay = Find<QLineEdit>("edOut2Delay");
    delay->setFocus();
    delay->setText(QStringLiteral("10 ms"));
    delay->setModified(true);
    Find<QLineEdit>("edOut3Delay")->setFocus();
    // processEvents delivers the focus change, so the box's focus-out takes the edited value.
    QApplication::processEvents();
    // 10 ms is 480 samples, 0xE0 0x01, for the centre delay at group 1 index 1, and the meter text
    // follows the new delay.
    EXPECT_EQ(Only(code::Delay), (Bytes{1, 1, 0xE0, 0x01}));
    EXPECT_EQ(Text("edOut2Meter"), MeterText(480));
    sent.clear();
    QLineEdit *mirror = Find<QLineEdit>("edOut3GainBackup");
    mirror->setText(QStringLiteral("-3"));
    QTest::keyClick(mirror, Qt::Key_Return);
    // -3 dB is position 6 on the sub level, whose byte is 90 - 6 = 84.
    EXPECT_EQ(Slider("tbOut3Gain")->value(), 6);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].data, (Bytes{1, 2, 84}));

    // Accessible names and value texts in the current language.
    EXPECT_EQ(Slider("tbInAGain")->accessibleName(), QStringLiteral("Mic level"));
    EXPECT_EQ(Slider("tbInAGain")->accessibleDescription(), QStringLiteral("-6dB"));
    EXPECT_EQ(Find<QWidget>("udInALimit")->accessibleName(), QStringLiteral("Mic limit"));
    EXPECT_TRUE(Slider("tbInAGain")->toolTip().startsWith(QStringLiteral("Mic level (+12 dB to -60 dB)")))
        << Slider("tbInAGain")->toolTip().toStdString();
}

TEST_F(ChannelControls, EchoRecordsAndModeSwitching)
{
    // A repeat change sends the left record with the model's delay, level and double.
    Slider("tbInAEchoDelay")->setValue(-300);
    Slider("tbInAEchoLevel")->setValue(-40);
    Slider("tbInAEchoDouble")->setValue(-7);
    sent.clear();
    // The record is delay low byte, delay high byte, repeat, level and double: 300 is 0x012C, so
    // 2C 01, then 60, 40 and 7; the sends of the other sliders were cleared first.
    Slider("tbInAEchoRepeat")->setValue(-60);
    EXPECT_EQ(Only(code::Echo), (Bytes{0x2C, 0x01, 60, 40, 7}));
    EXPECT_EQ(Text("edInAEchoRepeat"), QStringLiteral("    60%"));

    auto *mono = Find<QCheckBox>("cbEchoMono");
    auto *stereo = Find<QCheckBox>("cbEchoStereo");
    const struct {
        QCheckBox *box;
        std::vector<uint8_t> codes;
        // Each step: the box clicked, the command codes expected in order, the mode then in force
        // and the height of the delay and repeat group boxes.
        int mode, groupHeight;
    } steps[] = {
        {stereo, {code::Echo2}, 1, 114},
        {mono, {code::Echo2, code::Echo}, 0, 228},
        {mono, {code::Echo2, code::Echo}, 0, 228},  // the selected mode again: stays, sends again
        {stereo, {code::Echo2}, 1, 114},
    };
    // Stereo sends only the right record; mono sends the right record and then the left one. Every
    // command a mode click sends has noMerge set.
    for (const auto &s : steps) {
        sent.clear();
        s.box->click();
        ASSERT_EQ(sent.size(), s.codes.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].code, s.codes[i]);
            EXPECT_TRUE(sent[i].noMerge);
        }
        // The first record's last byte is the mode: 1 stereo, 0 mono.
        EXPECT_EQ(sent[0].data.back(), s.mode);
        EXPECT_EQ(model.EchoMode(), s.mode);
        EXPECT_EQ(mono->isChecked(), s.mode == 0);
        EXPECT_EQ(stereo->isChecked(), s.mode == 1);
        // The right-tap sliders work only in stereo, where the groups are half height, 114 against
        // 228.
        EXPECT_EQ(Slider("tbInAEchoDelay2")->isEnabled(), s.mode == 1);
        EXPECT_EQ(Slider("tbInAEchoRepeat2")->isEnabled(), s.mode == 1);
        EXPECT_EQ(Find("gbInAEchoDelay")->height(), s.groupHeight);
        EXPECT_EQ(Find("gbInAEchoRepeat")->height(), s.groupHeight);
        EXPECT_EQ(Find<QLabel>("stMicDelay")->text(), QString::fromLatin1(s.mode ? "LDly" : "Delay"));
    }
    // Stereo: the right repeat sends the right record.
    sent.clear();
    Slider("tbInAEchoRepeat2")->setValue(-33);
    // The right record: the second delay low byte and high byte, repeat 33 and mode 1, four bytes
    // in all.
    EXPECT_EQ(Only(code::Echo2), (Bytes{uint8_t(model.EchoDelay2() & 0xFF), uint8_t(model.EchoDelay2() >> 8), 33, 1}));
}

TEST_F(ChannelControls, ShowUnitModelSendsNothingAndFillsEveryControl)
{
    // A second model filled with values that differ from the fixture's, then copied into the
    // fixture's model through its image.
    LUnitControl other;
    other.SetGain(0, 0, 70);
    other.SetGain(1, 1, 102);
    other.SetLimit(0, 1, 60);
    other.SetLimit(0, fx4::ChEffect, 90);
    other.SetEffectLevel(80);
    other.SetDelay(0, 7, 4800);
    other.SetDelay(1, 2, 480);
    other.SetBalance(1, 0, 0);
    other.SetAgc(120);
    other.SetMute(1, 1, true);
    other.SetMute(1, 9, true);
    other.SetEchoMode(1);
    other.SetEchoDelay(100);
    other.SetEchoRepeat2(5);
    other.SetReverbTime(0);
    other.SetEffectLowCut(0);
    other.SetEffectHighCut(285);
    other.SetPolarity(4, true);
    other.SetInputSelect(1);
    other.SetFbt(6);
    other.SetCarriesEffect(1, 2, true);
    model.ReadImage(other.WriteImage());
    model.SetMute(1, 9, true);  // not part of the image
    sent.clear();
    controls->ShowUnitModel();
    // Filling every control must send nothing, and the updating flag must be clear afterwards.
    EXPECT_TRUE(sent.empty()) << int(sent.size()) << " commands, first code " << int(sent.empty() ? 0 : sent[0].code);
    EXPECT_FALSE(updating);
    EXPECT_EQ(model.WriteImage(), other.WriteImage()) << "the handlers store what the model already holds";

    // Worked texts: gain byte 70 is position 20, -10dB; byte 102 is -12, +6dB; limit byte 60 is
    // position -30, -15.0dB; 4800 delay samples are 100 ms and 480 are 10 ms; balance 0 is -100;
    // AGC 120 is -60.0dB.
    const struct {
        const char *edit, *text;
    } texts[] = {
        {"edInAGain", "  -10dB"}, {"edInAGainBackup", "  -10dB"}, {"edOut2Gain", "  +6dB"},
        {"edInBLimit", "-15.0dB"}, {"edInBLimitBackup", "-15.0dB"}, {"edInAEffectLimit", "    90"},
        {"edInAEffect", "      80"}, {"edInAEffectBackup", "      80"}, {"edOut1LDelay", "100.000 ms"},
        {"edOut1LMeter", " 34.400 M"}, {"edOut3Delay", "10.000 ms"}, {"edOut1Bal", "   -100"},
        {"edOut3Agc", "-60.0dB"}, {"edInAEchoDelay", "   100 ms"}, {"edInAEchoRepeat2", "     5%"},
        {"edInARvbTime", "0.1ms"}, {"edInARvbLowCut", " 19.7"}, {"edInARvbHighCut", " 14.25K"},
    };
    for (const auto &t : texts)
        EXPECT_EQ(Text(t.edit), QString::fromLatin1(t.text)) << t.edit;
    // The limit mirror takes position 60 - 90 = -30.
    EXPECT_EQ(Find<LUpDown>("udInBLimitBackup")->Position(), -30);
    EXPECT_TRUE(Find<QPushButton>("plOut2Mute")->property("Muted").toBool());
    EXPECT_TRUE(Find<QPushButton>("plOut2MuteBackup")->property("Muted").toBool());
    EXPECT_FALSE(Find<QPushButton>("plOut1Mute")->property("Muted").toBool());
    // The mic-and-music mute comes from the direct SetMute, not from the image.
    EXPECT_TRUE(Find<QPushButton>("plAllMute")->property("Muted").toBool());
    EXPECT_TRUE(Find<QCheckBox>("cbEchoStereo")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("cbEchoMono")->isChecked());
    // Echo mode 1 enables the right-tap slider and gives the group the half height 114.
    EXPECT_TRUE(Slider("tbInAEchoDelay2")->isEnabled());
    EXPECT_EQ(Find("gbInAEchoDelay")->height(), 114);
    EXPECT_TRUE(Find<QCheckBox>("cbOut2Inv")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("cbSubMicBal")->isChecked());
    // Input select 1 checks the first radio button, and FBT 6 the sixth.
    EXPECT_TRUE(Find<QRadioButton>("rgInSelectItem1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("rgMicFbtItem6")->isChecked());

    // After the copy, controls send again.
    Slider("tbOut2Gain")->setValue(0);
    // Once the filling is over, sends are no longer held back: centre level position 0 sends 90.
    EXPECT_EQ(Only(code::Gain), (Bytes{1, 1, 90}));
}

}  // namespace

namespace {
TEST_F(ChannelControls, CaptionsInBothLanguages)
{
    const struct {
        // Each control's English caption and, where given, its Traditional Chinese one; a null
        // Chinese entry is only checked to be non-empty.
        const char *name, *english, *chinese;
    } cases[] = {
        {"stMicGain", "Level", "音量"},       {"lInALimit", "   Limit", nullptr}, {"cbOut2Inv", "Inv", "反相"},
        {"stMicFbt", "FBT", "反饋抑制"},      {"stMicGate", "Gate", "噪聲門"},   {"plOut1MuteBackup", "Mute", nullptr},
        {"gbMicMusicMute", "Mic&&Music", nullptr}, {"gbReverb", "Reverb", "混響"},
        {"lbEchoStereo", "Stereo", "立體聲"}, {"stRvbPreDelay", "Pre Dly", "預延時"}, {"cbMicAutoMute", "ON", "開"},
    };
    // A caption is a button's or label's text or a group box's title; anything else, or no such
    // object, reads "<missing>".
    auto caption = [this](const char *name) {
        QObject *o = window.findChild<QObject *>(QString::fromLatin1(name));
        if (auto *b = qobject_cast<QAbstractButton *>(o))
            return b->text();
        if (auto *l = qobject_cast<QLabel *>(o))
            return l->text();
        if (auto *g = qobject_cast<QGroupBox *>(o))
            return g->title();
        return QStringLiteral("<missing>");
    };
    // Chinese first, then English, each followed by ApplyLanguage so the captions are set again.
    for (const bool chinese : {true, false}) {
        fx4::i18n::Install(chinese ? fx4::i18n::LLanguage::TraditionalChinese : fx4::i18n::LLanguage::English);
        controls->ApplyLanguage();
        for (const auto &c : cases) {
            const QString text = caption(c.name);
            EXPECT_FALSE(text.isEmpty()) << c.name;
            if (!chinese) {
                EXPECT_EQ(text, QString::fromUtf8(c.english)) << c.name;
            } else if (c.chinese) {
                EXPECT_EQ(text, QString::fromUtf8(c.chinese)) << c.name;
            }
        }
    }
    // The echo tap captions follow the mode in either language.
    Find<QCheckBox>("cbEchoStereo")->click();
    // In English, stereo renames the delay caption to LDly, and mono brings back the plain repeat
    // caption.
    EXPECT_EQ(caption("stMicDelay"), QStringLiteral("LDly"));
    Find<QCheckBox>("cbEchoMono")->click();
    EXPECT_EQ(caption("stMicRepeat"), QStringLiteral("Repeat"));
    // Mono is now in force, so in Chinese the delay caption is the plain one until stereo gives
    // the left-tap one.
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
    controls->ApplyLanguage();
    EXPECT_EQ(caption("stMicDelay"), QStringLiteral("延時"));
    Find<QCheckBox>("cbEchoStereo")->click();
    EXPECT_EQ(caption("stMicDelay"), QStringLiteral("左延時"));
}
}  // namespace
