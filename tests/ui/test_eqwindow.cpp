// The equaliser pages inside the main window on line with fx4-sim: drags on the Mic and Woofer plots reach the unit.
#include "fmain.h"
#include "ltranslation.h"
#include "lmyfftdraw.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "simfixture.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Copies the bytes that BuildFrame produces for a command into a QByteArray, so the test can look
// for it among the frames the simulator recorded.
QByteArray Frame(const LCmd &cmd)
{
    const Bytes b = BuildFrame(cmd);
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

// GetBlockPos gives a marker's position inside the plot area; adding the plot's left and top
// offsets turns it into a widget coordinate that the QTest mouse events can use.
QPoint MarkerAt(const LMyFFTDraw *plot, int slot)
{
    return QPoint(plot->PlotLeft(), plot->PlotTop()) + plot->GetBlockPos(slot);
}

}  // namespace

TEST(EqWindow, DragsOnTheMicAndWooferPagesReachTheUnit)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    fx4::i18n::Install(fx4::i18n::LLanguage::English);
    TfmMain window;
    // Stops the connect timer first, so the empty system port list and the simulator's device are
    // set before any connect attempt; the timer starts again once the window is shown.
    window.StartConnectTimer().stop();
    window.Session().SetSystemPortSource([] { return QStringList(); });
    window.CreateSecondaryWindows();
    window.Session().SetPreferredPorts({sim.Device()});
    window.show();
    window.StartConnectTimer().start();
    // Polls for up to 10 s until the window reports the OnLine state.
    ASSERT_TRUE(WaitFor([&] { return window.ConnectionState() == QLatin1String("OnLine"); }, 10000));
    auto *preset = window.findChild<QLineEdit *>(QStringLiteral("edPreset"));
    ASSERT_TRUE(preset);
    // Waits until the preset field shows this name, so the model holds the unit's values before
    // any drag reads or changes them.
    ASSERT_TRUE(WaitFor([&] { return preset->text() == QLatin1String("VOX1   "); }, 5000));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("pcMenuTab"));
    ASSERT_TRUE(tabs);
    LUnitControl &model = window.Session().Model();
    // Screenshots are saved only when this variable is set; an empty value skips both grabs.
    const QString shots = qEnvironmentVariable("FX4_SCREENSHOT_DIR");

    // Mic: band 3 dragged up and to the right; the unit receives the band as the model now holds it.
    tabs->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("tsInA")));
    auto *mic = window.findChild<LMyFFTDraw *>(QStringLiteral("fftInADraw"));
    ASSERT_TRUE(mic && mic->isVisible());
    // Lets the newly shown page lay out, so the marker positions are read from its final geometry.
    QApplication::processEvents();
    const LBand before = model.Band(fx4::ChMic, 3);
    const QPoint from = MarkerAt(mic, 3);
    QTest::mousePress(mic, Qt::LeftButton, {}, from);
    // Moves 25 px right and up by a sixth of the plot height; upward is a negative y offset.
    QTest::mouseMove(mic, from + QPoint(25, -mic->GetPlotHeight() / 6));
    QTest::mouseRelease(mic, Qt::LeftButton, {}, from + QPoint(25, -mic->GetPlotHeight() / 6));
    const LBand after = model.Band(fx4::ChMic, 3);
    EXPECT_GT(after.freq, before.freq);
    EXPECT_GT(after.gain, before.gain);
    // The expected frame is built from the values the model holds after the drag. The test
    // therefore checks that the drag was sent to the unit, not which exact values it produced.
    const QByteArray peq = Frame(CM_MCS_PEQ(model.Address(), 0, 0, 3, CM_MCS_PEQ::PackGainFreq(after.gain, after.freq),
                                            CM_MCS_PEQ::PackQType(after.q, after.type), 0));
    // Checks the simulator's recorded frames for up to 3 s; on failure, prints the expected bytes
    // in hex.
    EXPECT_TRUE(WaitFor([&] { return sim.Frames('<').contains(peq); }, 3000)) << peq.toHex(' ').toStdString();
    QApplication::processEvents();
    if (!shots.isEmpty())
        window.grab().save(QDir(shots).filePath(QStringLiteral("eq-window-mic.png")));

    // Woofer: band 2 raised, then the low-pass circle dragged to a lower frequency.
    tabs->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("tsOut3")));
    auto *sub = window.findChild<LMyFFTDraw *>(QStringLiteral("fftOut3Draw"));
    ASSERT_TRUE(sub && sub->isVisible());
    QApplication::processEvents();
    const QPoint band = MarkerAt(sub, 2);
    QTest::mousePress(sub, Qt::LeftButton, {}, band);
    QTest::mouseMove(sub, band + QPoint(0, -sub->GetPlotHeight() / 4));
    QTest::mouseRelease(sub, Qt::LeftButton, {}, band + QPoint(0, -sub->GetPlotHeight() / 4));
    const LBand raised = model.Band(fx4::ChSub, 2);
    EXPECT_GT(raised.gain, 24);
    const QByteArray subPeq = Frame(CM_MCS_PEQ(model.Address(), 1, 2, 2, CM_MCS_PEQ::PackGainFreq(raised.gain, raised.freq),
                                               CM_MCS_PEQ::PackQType(raised.q, raised.type), 0));
    EXPECT_TRUE(WaitFor([&] { return sim.Frames('<').contains(subPeq); }, 3000)) << subPeq.toHex(' ').toStdString();
    // Reads the low-pass frequency before the drag, so the test can check that it decreases.
    const int lpBefore = model.HighCutFreq(fx4::ChSub);
    const QPoint circle = MarkerAt(sub, 20);
    QTest::mousePress(sub, Qt::LeftButton, {}, circle);
    // The drag goes 30 px left and 40 px down; the test only requires the low-pass frequency to
    // end lower than before.
    QTest::mouseMove(sub, circle + QPoint(-30, 40));
    QTest::mouseRelease(sub, Qt::LeftButton, {}, circle + QPoint(-30, 40));
    const int lpAfter = model.HighCutFreq(fx4::ChSub);
    EXPECT_LT(lpAfter, lpBefore);
    // Uses the model's current low-pass type, so the frame matches whatever type the unit is
    // expected to receive with the new frequency.
    const QByteArray lp = Frame(CM_MCS_LOW_PASS(model.Address(), 1, 2, uint16_t(lpAfter), model.HighCutType(fx4::ChSub)));
    EXPECT_TRUE(WaitFor([&] { return sim.Frames('<').contains(lp); }, 3000)) << lp.toHex(' ').toStdString();
    QApplication::processEvents();
    if (!shots.isEmpty())
        window.grab().save(QDir(shots).filePath(QStringLiteral("eq-window-woofer.png")));

    window.close();
    // Reinstalls Traditional Chinese, the same language the Languages fixture restores on
    // teardown; this line is not reached if an ASSERT above fails.
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
}
