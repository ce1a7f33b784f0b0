// Parameter pages of the main window on line with fx4-sim: changes reach the unit's working image, a level drag at 9600 baud, page pictures.
#include "fmain.h"
#include "fnetworkscan.h"
#include "ltranslation.h"
#include "lmytrackbar.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "lupdown.h"
#include "simfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

// Builds a main window that stays offline until the test asks. The connect timer is stopped so no
// connection starts by itself, messages are dropped, and the system port source returns an empty
// list. The secondary windows are created before the simulator's device is set as the preferred
// port.
std::unique_ptr<TfmMain> OpenWindow(const QString &device)
{
    auto w = std::make_unique<TfmMain>();
    w->StartConnectTimer().stop();
    w->SetMessageSink([](const QString &) {});
    w->Session().SetSystemPortSource([] { return QStringList(); });
    w->CreateSecondaryWindows();
    w->Session().SetPreferredPorts({device});
    return w;
}

// Shows the window and clicks Connect. It then waits up to 10 s for the state "OnLine" and up to 5
// s more for the preset field to fill. It returns false if either wait times out, and && skips the
// second wait when the first one fails.
bool GoOnline(TfmMain &w)
{
    w.show();
    w.findChild<QToolButton *>(QStringLiteral("bnConnect"))->click();
    return WaitFor([&] { return w.ConnectionState() == QLatin1String("OnLine"); }, 10000)
           && WaitFor([&] { return !w.findChild<QLineEdit *>(QStringLiteral("edPreset"))->text().isEmpty(); }, 5000);
}

// Waits until the simulator has received no frame for `quietMs`.
void WaitQuiet(const SimProcess &sim, int quietMs, int maxMs)
{
    // The total timer bounds the wait. The quiet timer restarts whenever the simulator's count of
    // received ('<') frames changes. Reaching maxMs simply returns, without telling the caller
    // that the line never went quiet.
    QElapsedTimer total;
    total.start();
    // Starting at -1 makes the first poll always count as a change. With quietMs 60 and polls
    // every 50 ms, the function returns on the second unchanged poll, about 100 ms after the last
    // frame.
    qsizetype last = -1;
    QElapsedTimer quiet;
    quiet.start();
    while (total.elapsed() < maxMs) {
        const qsizetype n = sim.Frames('<').size();
        if (n != last) {
            last = n;
            quiet.restart();
        } else if (quiet.elapsed() >= quietMs) {
            return;
        }
        QTest::qWait(50);
    }
}

// Lets the link finish the exchange a change started.
void Settle(const SimProcess &sim) { WaitQuiet(sim, 60, 3000); }

template <class T = QWidget> T *Find(TfmMain &w, const char *name)
{
    // A missing widget records a non-fatal failure naming it, and null is still returned to the
    // caller.
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

TEST(ChannelWindow, ChangesReachTheUnitsWorkingImage)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    // Both images are declared outside the block so they outlive the first window, which is
    // destroyed at the closing brace before the second window connects to the same simulator.
    LUnitControl::Image before{}, edited{};
    {
        auto w = OpenWindow(sim.Device());
        ASSERT_TRUE(GoOnline(*w));
        // The 500 ms quiet window is longer than Settle's 60 ms because the initial read-out can
        // pause between frames.
        WaitQuiet(sim, 500, 10000);  // the read-out of the unit's state has finished
        before = w->Session().Model().WriteImage();
        TfmMain &m = *w;
        // One change of every kind of control, made through the widgets, each after the unit has
        // answered the one before (as a user's changes come).
        Find<LMyTrackBar>(m, "tbInAGain")->setValue(40);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInBGainBackup")->setValue(20);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbOut1Gain")->setValue(-12);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbOut2GainBackup")->setValue(30);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbOut3Gain")->setValue(50);
        Settle(sim);
        Find<LUpDown>(m, "udInALimit")->StepDown();
        Settle(sim);
        Find<LUpDown>(m, "udInBLimitBackup")->StepDown();
        Settle(sim);
        Find<LUpDown>(m, "udInAEffectLimit")->StepDown();
        Settle(sim);
        Find<LMyTrackBar>(m, "tbOut1Bal")->setValue(20);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbOut3Bal")->setValue(180);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbOut2BalMusic")->setValue(10);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbOut2BalMic")->setValue(20);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInBDvdGain")->setValue(10);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInBBgmGain")->setValue(70);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbOut3Agc")->setValue(-100);
        Settle(sim);
        Find<QPushButton>(m, "plOut1MuteBackup")->click();
        Settle(sim);
        Find<QPushButton>(m, "plOut3Mute")->click();
        Settle(sim);
        Find<QPushButton>(m, "plAllMute")->click();
        Settle(sim);
        for (const char *box : {"cbMicInv", "cbEchoInv", "cbRvbInv", "cbOut1Inv", "cbOut2Inv", "cbOut3Inv",
                                "cbMicAutoMute", "cbMusicAutoMute", "cbCntMicBal", "cbSubMicBal"}) {
            Find<QCheckBox>(m, box)->click();
            Settle(sim);
        }
        Find<QRadioButton>(m, "rgInSelectItem1")->click();
        Settle(sim);
        Find<QRadioButton>(m, "rgMicFbtItem4")->click();
        Settle(sim);
        // Delay sliders: moved by key, sent when the key is released.
        for (const char *name : {"tbOut1LDelay", "tbOut1RDelay", "tbOut2Delay", "tbOut3Delay", "tbInAEchoDelay",
                                 "tbInARvbPreDelay"}) {
            auto *s = Find<LMyTrackBar>(m, name);
            s->setFocus();
            // Pages of 10 positions: far enough that both bytes of a 16-bit delay change.
            for (int i = 0; i < 30; ++i)
                QTest::keyClick(s, Qt::Key_PageUp);
            Settle(sim);
        }
        Find<QCheckBox>(m, "cbEchoStereo")->click();
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInAEchoDelay2")->setValue(-123);
        Settle(sim);
        QTest::keyClick(Find<LMyTrackBar>(m, "tbInAEchoDelay2"), Qt::Key_Down);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInAEchoRepeat2")->setValue(-12);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInAEchoRepeat")->setValue(-77);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInAEchoLevel")->setValue(-66);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInAEchoDouble")->setValue(-5);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInARvbGain")->setValue(-33);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInARvbTime")->setValue(-150);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInARvbExciter")->setValue(-3);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInARvbHighCut")->setValue(250);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInARvbLowCut")->setValue(31);
        Settle(sim);
        Find<LMyTrackBar>(m, "tbInAEffectBackup")->setValue(-11);
        Settle(sim);
        // A final long quiet period lets any exchange still queued after the last change finish
        // before the image is taken.
        WaitQuiet(sim, 600, 20000);
        edited = w->Session().Model().WriteImage();
        // The first window is closed before the second editor opens on the same device.
        w->close();
    }
    // Counts the image bytes that differ between before and after the edits. At least 50 must
    // differ for the edits to count as having reached the model.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < edited.size(); ++i)
        changed += before[i] != edited[i];
    EXPECT_GE(changed, 50u) << "fields changed by the controls";

    // A second editor reads the unit back: its image is the one the first editor built.
    auto w2 = OpenWindow(sim.Device());
    // The second window reads the whole image back from the simulator, so every byte must match
    // what the first window built.
    ASSERT_TRUE(GoOnline(*w2));
    WaitQuiet(sim, 500, 10000);
    const LUnitControl::Image readBack = w2->Session().Model().WriteImage();
    for (std::size_t i = 0; i < edited.size(); ++i)
        EXPECT_EQ(int(readBack[i]), int(edited[i])) << "image byte " << i;
    // And the second window shows it.
    EXPECT_EQ(Find<QLineEdit>(*w2, "edOut1Gain")->text(), QStringLiteral("  +6dB"));
    // The main output gain and its backup field both show the same text, because both reflect the
    // same gain value.
    EXPECT_EQ(Find<QLineEdit>(*w2, "edOut1GainBackup")->text(), QStringLiteral("  +6dB"));
    EXPECT_TRUE(Find<QCheckBox>(*w2, "cbEchoStereo")->isChecked());
    // The mute state is read from the button's "Muted" property, not from a checked state.
    EXPECT_TRUE(Find<QPushButton>(*w2, "plOut1Mute")->property("Muted").toBool());
    w2->close();
}

TEST(ChannelWindow, LevelDragAt9600Baud)
{
    // The simulator runs at 9600 baud, so each frame occupies the line long enough for level
    // changes to pile up during a drag.
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("9600")});
    ASSERT_TRUE(sim.Ok());
    auto w = OpenWindow(sim.Device());
    ASSERT_TRUE(GoOnline(*w));
    WaitQuiet(sim, 400, 5000);
    // The input page is made current so the slider has real on-screen geometry for the pointer
    // events below.
    w->findChild<QTabWidget *>(QStringLiteral("pcMenuTab"))->setCurrentWidget(Find(*w, "tsInA"));
    auto *s = Find<LMyTrackBar>(*w, "tbInAGain");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    s->setValue(0);  // 0 dB, then wait for the line to go quiet
    WaitQuiet(sim, 400, 5000);

    // Drags from 0 dB to near the bottom of the slider: one pointer step every 2 ms (the event loop
    // runs between steps), then the same drag as one burst of pointer events.
    int changes = 0;
    // Connected once for both passes. The counter is reset before each drag, so it counts one pass
    // at a time.
    QObject::connect(s, &QSlider::valueChanged, [&] { ++changes; });
    for (const bool burst : {false, true}) {
        s->setValue(0);
        WaitQuiet(sim, 400, 5000);
        // Only frames that arrive after this point are examined for this pass.
        const qsizetype framesBefore = sim.Frames('<').size();
        changes = 0;
        const QPoint start = s->ThumbRect().center();
        QTest::mousePress(s, Qt::LeftButton, {}, start);
        // The drag runs down to 8 px above the slider's bottom edge, with at least 10 steps. For
        // example, a 300 px slider whose thumb centre is at y 150 gives 142 one-pixel steps.
        const int steps = qMax(10, s->height() - start.y() - 8);
        for (int dy = 1; dy <= steps; ++dy) {
            const QPointF p(start + QPoint(0, dy));
            // Each move event carries LeftButton as held, so the slider treats it as a drag.
            // sendEvent delivers it synchronously, so in burst mode no frame goes out between
            // steps.
            QMouseEvent move(QEvent::MouseMove, p, s->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(s, &move);
            if (!burst)
                QTest::qWait(2);
        }
        QTest::mouseRelease(s, Qt::LeftButton, {}, start + QPoint(0, steps));
        // The level is 90 minus the slider position. For example, a slider at 60 gives a level of
        // 30.
        const int finalValue = 90 - s->value();
        WaitQuiet(sim, 600, 20000);

        const QList<QByteArray> frames = sim.Frames('<').mid(framesBefore);
        int gainFrames = 0;
        QByteArray lastGain;
        for (const QByteArray &f : frames) {
            // Frames longer than 8 bytes with byte 5 equal to 52 are counted as level frames, and
            // the last one is kept for the final check.
            if (f.size() > 8 && uint8_t(f[5]) == 52) {
                ++gainFrames;
                lastGain = f;
            }
        }
        std::cout << "[ drag " << (burst ? "burst" : "2 ms ") << " ] pointer steps " << steps << ", level changes "
                  << changes << ", frames received by the unit " << frames.size() << " (level frames " << gainFrames
                  << "), final level " << finalValue << std::endl;
        ASSERT_GT(changes, 20);
        ASSERT_GE(gainFrames, 1);
        // There are never more level frames than value changes. In burst mode there must be fewer
        // than a quarter as many, because queued changes are merged.
        EXPECT_LE(gainFrames, changes);
        if (burst) {
            EXPECT_LT(gainFrames, changes / 4) << "queued level frames are merged while the line is busy";
        }
        ASSERT_GE(lastGain.size(), 9);
        // Byte 8 of the last level frame must equal the level computed from the slider's final
        // position.
        EXPECT_EQ(uint8_t(lastGain[8]), finalValue) << "the last level frame carries the final position";
    }
    w->close();
}

// The window's own copy of a model (parameter pages and equaliser pages together) sends nothing.
TEST(ChannelWindow, ShowUnitModelSendsNothing)
{
    // The window is never shown or connected. The counting sender stands in for the link, so any
    // send the model attempts is seen.
    TfmMain w;
    w.StartConnectTimer().stop();
    LUnitControl &model = w.Session().Model();
    int sent = 0;
    model.SetSender([&](const LCmd &, bool) { ++sent; });
    LUnitControl::Image image = model.WriteImage();
    // Flipping the low bit of every byte from index 7 on moves each field one step. Bytes 0–6 are
    // left as they were.
    for (std::size_t i = 7; i < image.size(); ++i)
        image[i] = uint8_t(image[i] ^ 1);  // every field one step away from where it was
    model.ReadImage(image);
    // Copying the model into the widgets must not trigger a send, and must leave the session's
    // updating-controls flag cleared.
    w.ShowUnitModel();
    EXPECT_EQ(sent, 0);
    EXPECT_FALSE(w.Session().UpdatingControls());
    // The slider position is 90 minus the model's gain, and the main and backup sliders both
    // follow the same channel.
    EXPECT_EQ(Find<LMyTrackBar>(w, "tbOut1Gain")->value(), 90 - model.Gain(fx4::ChMain));
    EXPECT_EQ(Find<LMyTrackBar>(w, "tbOut1GainBackup")->value(), 90 - model.Gain(fx4::ChMain));
    // Once the copy is done, a user-style change goes through the sender exactly once.
    Find<LMyTrackBar>(w, "tbOut1Gain")->setValue(0);
    EXPECT_EQ(sent, 1) << "changes made after the copy are sent";
    w.close();
}

// Pictures of every parameter page in both languages when FX4_SCREENSHOT_DIR names a folder; in any
// case every control of a page lies inside the window.
TEST(ChannelWindow, PagesFitTheWindow)
{
    const QString dir = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
    for (const bool chinese : {false, true}) {
        // The language is installed before the window is constructed, so the pages are built with
        // that language's texts.
        fx4::i18n::Install(chinese ? fx4::i18n::LLanguage::TraditionalChinese : fx4::i18n::LLanguage::English);
        TfmMain w;
        w.StartConnectTimer().stop();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The height a 1366x768 screen leaves for the window.
        w.resize(TfmMain::kWidth, 768 - TfmMain::kFrameAllowance);
        QTest::qWait(20);
        EXPECT_EQ(w.width(), TfmMain::kWidth) << "no page needs a wider window";
        auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("pcMenuTab"));
        // Index 0 is skipped. Each page is made current and given a moment to lay out before its
        // children are measured.
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QTest::qWait(20);
            QWidget *page = tabs->widget(i);
            for (QWidget *c : page->findChildren<QWidget *>()) {
                // Hidden controls and controls with no object name are not checked.
                if (!c->isVisible() || c->objectName().isEmpty())
                    continue;
                // The control's rectangle is mapped into the window's coordinates, so its right
                // and bottom edges can be compared with the window's size.
                const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
                EXPECT_LE(r.right(), w.width()) << page->objectName().toStdString() << " "
                                                << c->objectName().toStdString();
                EXPECT_LE(r.bottom(), w.height()) << page->objectName().toStdString() << " "
                                                  << c->objectName().toStdString();
            }
            // Pictures are saved only when the variable is set, named after the page and language,
            // for example tsInA-en.png.
            if (!dir.isEmpty())
                w.grab().save(QDir(dir).filePath(
                    QStringLiteral("%1-%2.png").arg(page->objectName(), chinese ? QStringLiteral("zh") : QStringLiteral("en"))));
        }
        w.close();
    }
    // Traditional Chinese is reinstalled after both passes, so later code runs with that language.
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
}

}  // namespace
