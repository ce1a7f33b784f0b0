// Edit menu, undo and redo of real control gestures in the main window, and the compare table.
#include "codes.h"
#include "commands.h"
#include "fcompare.h"
#include "fmain.h"
#include "mainwindowfixture.h"
#include "ltranslation.h"
#include "ledithistory.h"
#include "limagediff.h"
#include "lmytrackbar.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "mypeqhplp.h"
#include "parameterapplier.h"
#include "presetfiles.h"
#include "simfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test gets its own main window from the fixture and shows it before any gesture. Find, Model
// and ShowPage reach into that one window: Model is the session's unit model, and ShowPage
// switches the pcMenuTab tab widget to the named page.
class EditWindow : public testing::Test {
protected:
    void SetUp() override
    {
        window->show();
        // QTest mouse and key events need a window that is mapped on screen. The ASSERT in SetUp
        // stops the test before any gesture goes to a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    template <class T = QWidget> T *Find(const char *name) { return f.Find<T>(name); }
    LUnitControl &Model() { return window->Session().Model(); }
    void ShowPage(const char *page) { Find<QTabWidget>("pcMenuTab")->setCurrentWidget(Find(page)); }

    // Drags a slider's thumb by dy pixels (negative: up) in steps, from press to release.
    void Drag(LMyTrackBar *s, int dy)
    {
        // The press lands on the thumb's centre so that the slider takes the gesture as a thumb
        // drag. Every later move and the release are offsets from this one point.
        const QPoint start = s->ThumbRect().center();
        QTest::mousePress(s, Qt::LeftButton, {}, start);
        // The drag goes in 4-pixel moves toward dy. For dy = -40 the moves are -4, -8 and so on
        // down to -40, ten in all. For dy = -30 the last move is -28, because -32 is past the end,
        // and only the release reaches -30.
        const int step = dy < 0 ? -4 : 4;
        for (int d = step; dy < 0 ? d >= dy : d <= dy; d += step) {
            QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, d)),
                             s->mapToGlobal(QPointF(start + QPoint(0, d))), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(s, &move);
            QTest::qWait(5);  // back to the event loop between moves, as in a real drag
            // The pause comes at the move nearest half-way, rounded toward zero to a whole step.
            // For dy = -40: -40 / 2 = -20, then -20 / -4 = 5, then 5 * -4 = -20. For dy = -30: -15
            // / -4 truncates to 3, so the pause comes at -12.
            if (d == dy / 2 / step * step)
                QTest::qWait(600);  // a pause with the button held does not split the drag
        }
        // The button is released at the full offset dy, even when the last move stopped short of
        // it, as it does for dy = -30.
        QTest::mouseRelease(s, Qt::LeftButton, {}, start + QPoint(0, dy));
    }
    void Wheel(QWidget *w, int steps)
    {
        // An angle delta of 120 is one wheel notch in Qt, so steps notches go in a single event.
        // Positive steps roll forward. The event is sent straight to the widget, so no cursor
        // position or focus matters.
        QWheelEvent e(QPointF(w->rect().center()), w->mapToGlobal(QPointF(w->rect().center())), {},
                      QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    void Screenshot(const QPixmap &pixmap, const char *file)
    {
        const QString dir = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
        // Nothing is written unless FX4_SCREENSHOT_DIR is set. A null pixmap, for example a failed
        // grab, is skipped as well.
        if (!dir.isEmpty() && !pixmap.isNull())
            pixmap.save(QDir(dir).filePath(QString::fromLatin1(file)));
    }

    // f must be declared before window and messages: those two are references into f's members,
    // and members are initialised in declaration order.
    MainWindowFixture f{false};
    std::unique_ptr<TfmMain> &window = f.window;
    QStringList &messages = f.messages;
};

// One drag and one quick run of wheel notches each make exactly one history step. Undo and redo
// then move both the slider and the model's raw gain back and forth through those steps.
TEST_F(EditWindow, DragAndWheelAreStepsThatUndoAndRedoMoveTheControls)
{
    ShowPage("tsInA");
    auto *gain = Find<LMyTrackBar>("tbInAGain");
    ASSERT_TRUE(gain);
    LEditHistory &h = window->EditHistory();
    // The slider position and the model's raw gain are recorded separately. The test checks each
    // of them after undo and redo, and the two are on different scales.
    const int start = gain->value();
    const uint8_t startRaw = Model().Gain(fx4::ChMic);

    Drag(gain, -40);
    const int dragged = gain->value();
    ASSERT_NE(dragged, start);
    EXPECT_EQ(h.Count(), 1) << "the whole drag is one step";
    EXPECT_TRUE(h.UndoName().startsWith(QStringLiteral("Mic level "))) << h.UndoName().toStdString();

    // Three notches 60 ms apart stay well inside the half second that keeps them in one run. That
    // run gives the second history step, not three more.
    for (int i = 0; i < 3; ++i) {
        Wheel(gain, 1);
        QTest::qWait(60);  // a run: well inside half a second
    }
    const int wheeled = gain->value();
    ASSERT_NE(wheeled, dragged);
    EXPECT_EQ(h.Count(), 2) << "the wheel run is one step";
    const uint8_t wheeledRaw = Model().Gain(fx4::ChMic);

    auto *undo = Find<QAction>("Undo");
    auto *redo = Find<QAction>("Redo");
    ASSERT_TRUE(undo && redo);
    // The Undo action's caption is "Undo " plus the step's name. Both Ctrl+Y and Ctrl+Shift+Z must
    // be among Redo's shortcuts. Redo is disabled here because nothing has been undone yet.
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + h.UndoName());
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    EXPECT_FALSE(redo->isEnabled());

    // The name is taken before triggering undo, because after the undo UndoName refers to the drag
    // step.
    const QString wheelStep = h.UndoName();
    undo->trigger();
    EXPECT_EQ(gain->value(), dragged) << "the slider follows the model";
    EXPECT_EQ(Find<QLabel>("StatusPanel0")->text(), QStringLiteral("Undo: ") + wheelStep);
    undo->trigger();
    EXPECT_EQ(gain->value(), start);
    EXPECT_EQ(Model().Gain(fx4::ChMic), startRaw);
    // Once both steps are undone, Undo has nothing left, and the raw gain is back to the value
    // read at the start.
    EXPECT_FALSE(undo->isEnabled());
    // The two redos replay the drag and then the wheel run, so the slider ends at the wheel run's
    // position, not the drag's.
    redo->trigger();
    redo->trigger();
    EXPECT_EQ(gain->value(), wheeled);
    EXPECT_EQ(Model().Gain(fx4::ChMic), wheeledRaw);

    if (!qEnvironmentVariableIsEmpty("FX4_SCREENSHOT_DIR")) {
        // This runs only when screenshots are wanted. One step is undone first so that the open
        // Edit menu shows both Undo and Redo enabled.
        undo->trigger();  // something to redo as well
        auto *edit = Find<QMenu>("Edit");
        edit->popup(window->mapToGlobal(window->menuBar()->actionGeometry(edit->menuAction()).bottomLeft()));
        QTest::qWait(300);
        Screenshot(window->screen()->grabWindow(0), "edit-menu-xvfb.png");
        edit->hide();
    }

    // A read-out replaces the settings: the history starts again.
    emit window->Session().modelChanged();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(h.Count(), 0);
}

TEST_F(EditWindow, AbSwitchShowsTheOtherSettingAndClearsTheHistory)
{
    ShowPage("tsInA");
    auto *gain = Find<LMyTrackBar>("tbInAGain");
    auto *a = Find<QToolButton>("bnCompareA");
    auto *b = Find<QToolButton>("bnCompareB");
    ASSERT_TRUE(a && b && gain);
    const int atA = gain->value();
    // Switching to B is what makes the later drag an edit of B rather than of A.
    b->click();  // B starts as a copy of A
    EXPECT_EQ(window->AbCompare().Active(), LAbCompare::B);
    Drag(gain, -30);
    const int atB = gain->value();
    ASSERT_NE(atA, atB);
    EXPECT_TRUE(window->EditHistory().CanUndo());
    // Going back to A shows A's level again and empties the history, so an undo can never reach
    // across the switch.
    a->click();
    EXPECT_EQ(gain->value(), atA);
    EXPECT_TRUE(a->isChecked());
    EXPECT_FALSE(window->EditHistory().CanUndo());
    b->click();
    EXPECT_EQ(gain->value(), atB);
    // Back on B, the model's mic gain equals the byte at kMicGain in the image stored for B. So
    // the switch loads the stored slot into the model.
    EXPECT_EQ(Model().Gain(fx4::ChMic), window->AbCompare().Stored(LAbCompare::B)[fx4::image::kMicGain]);
    Screenshot(window->grab(), "ab-switch-xvfb.png");
}

TEST_F(EditWindow, CompareTableAppliesTheSelectedRows)
{
    QTemporaryDir dir;
    // The file starts as the model's full image with exactly five changes: the name, the mic
    // level, the feedback setting, band 1's frequency and the echo repeat. That gives the five
    // rows asserted below.
    LUnitControl::Image file = fx4::FullImage(Model());
    // Only the seven characters are copied, not the string's terminator. The rest of the name
    // field keeps the model's bytes.
    std::copy_n("LIVE-1 ", 7, file.begin());
    file[fx4::image::kMicGain] = 40;
    file[fx4::image::kFbt] = 4;
    file[fx4::OffsetOf("main", "peq1.gain") + 2] = 200;  // band 1 frequency, low byte
    file[fx4::OffsetOf("echo", "repeat")] = 12;
    const QString path = dir.filePath(QStringLiteral("live.prs"));
    ASSERT_TRUE(fx4::SavePresetImage(path, file).ok);

    ASSERT_TRUE(window->CompareWithFile(path));
    auto *dlg = window->findChild<TfmCompare *>();
    ASSERT_TRUE(dlg);
    QTableWidget *table = dlg->Table();
    // One row per differing parameter. The keys listed below fix the row order the table must use.
    ASSERT_EQ(table->rowCount(), 5);
    // Each row names its parameter as the parameter table does, and keeps its key.
    QStringList names, keys;
    for (int r = 0; r < table->rowCount(); ++r) {
        names << table->item(r, 0)->text();
        keys << table->item(r, 0)->data(Qt::UserRole).toString();
    }
    EXPECT_EQ(keys, (QStringList{"preset.name", "mic.fbt", "mic.gain", "echo.repeat", "main.peq1.freq"}));
    EXPECT_EQ(names, (QStringList{"Preset name", "Mic feedback suppression", "Mic level", "Echo left repeat",
                                  "L/R EQ band 1 frequency"}));
    // The mic level row, whose file value is 40, shows -25 dB in column 2.
    EXPECT_EQ(table->item(2, 2)->text(), QStringLiteral("-25 dB"));
    // In Chinese the same rows read in Chinese, never as keys.
    window->SetLanguage(fx4::i18n::LLanguage::TraditionalChinese);
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("話筒音量"));
    EXPECT_EQ(table->item(2, 0)->data(Qt::UserRole).toString(), QStringLiteral("mic.gain"));
    window->SetLanguage(fx4::i18n::LLanguage::English);

    // Rows 2 (mic gain) and 4 (echo repeat): only those change, as one step.
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Row index 3 is the fourth row, echo.repeat. Each select call adds a whole row to the
    // selection, so both rows stay selected.
    table->selectionModel()->select(table->model()->index(3, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::qWait(50);
    Screenshot(dlg->grab(), "compare-table-xvfb.png");
    // A full image taken before Apply lets the test count exactly which parameters Apply changed.
    const LUnitControl::Image before = fx4::FullImage(Model());
    auto *apply = dlg->findChild<QPushButton *>(QStringLiteral("bnCompareApply"));
    ASSERT_TRUE(apply && apply->isEnabled());
    apply->click();
    const auto changed = fx4::ImageDifferences(before, fx4::FullImage(Model()));
    // Exactly the two selected rows change, in table order. The other three stay as they were in
    // the model.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].param->Key(), "mic.gain");
    EXPECT_EQ(changed[1].param->Key(), "echo.repeat");
    EXPECT_EQ(Model().Gain(fx4::ChMic), 40);
    // Five rows less the two applied leaves three still differing from the file.
    EXPECT_EQ(table->rowCount(), 3) << "the table shows what still differs";
    // The step name counts the applied rows and names the file, so undoing it reverts both rows
    // together.
    EXPECT_EQ(window->EditHistory().UndoName(), QStringLiteral("2 parameters from live.prs"));
    window->EditUndo();
    EXPECT_EQ(fx4::FullImage(Model()), before);

    // A missing file makes CompareWithFile return false. It adds exactly one message, since
    // nothing earlier in this test added any.
    EXPECT_FALSE(window->CompareWithFile(dir.filePath(QStringLiteral("missing.prs"))));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(EditWindow, OpeningAPresetFileIsOneStep)
{
    QTemporaryDir dir;
    LUnitControl::Image file = fx4::FullImage(Model());
    // Two bytes differ from the model, so undo and redo are checked by comparing whole images, not
    // by listing single values.
    file[fx4::OffsetOf("music", "gain")] = 70;
    file[fx4::image::kSubDelay + 1] = 50;
    const QString path = dir.filePath(QStringLiteral("night.prs"));
    ASSERT_TRUE(fx4::SavePresetImage(path, file).ok);
    const LUnitControl::Image before = fx4::FullImage(Model());
    ASSERT_TRUE(window->OpenPresetFrom(path));
    EXPECT_EQ(window->EditHistory().Count(), 1);
    // The step is named after the file, and the whole load is one step: Count is 1.
    EXPECT_EQ(window->EditHistory().UndoName(), QStringLiteral("Open night.prs"));
    ASSERT_TRUE(window->EditUndo());
    EXPECT_EQ(fx4::FullImage(Model()), before);
    ASSERT_TRUE(window->EditRedo());
    EXPECT_EQ(fx4::FullImage(Model()), file);
}

TEST_F(EditWindow, OnLineTheUnitReceivesTheUndoAndAReadOutClears)
{
    // The simulator stands in for the unit. The session is pointed at its device and connected,
    // and the first modelChanged marks the end of the initial read-out.
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    LUnitSession &s = window->Session();
    s.SetPreferredPorts({sim.Device()});
    QSignalSpy shown(&s, &LUnitSession::modelChanged);
    s.ConnectClicked();
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));

    ShowPage("tsInA");
    auto *gain = Find<LMyTrackBar>("tbInAGain");
    const uint8_t start = Model().Gain(fx4::ChMic);
    Drag(gain, -24);
    const uint8_t dragged = Model().Gain(fx4::ChMic);
    ASSERT_NE(start, dragged);
    // Scans every frame the simulator received and keeps the last one longer than 8 bytes whose
    // byte 5 is the gain code. So only the latest gain command counts.
    auto lastGain = [&] {
        QByteArray last;
        for (const QByteArray &f : sim.Frames('<')) {
            if (f.size() > 8 && uint8_t(f.at(5)) == fx4::code::Gain)
                last = f;
        }
        return last;
    };
    // Builds the exact frame the editor should send for the mic gain v. Received frames are then
    // compared byte for byte.
    auto gainFrame = [](uint8_t v) {
        const Bytes b = BuildFrame(CM_MCS_GAIN(1, 0, 0, v));
        return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
    };
    // Undo and redo must reach the unit too, not only the model: after each step the last gain
    // frame must carry that step's value.
    ASSERT_TRUE(WaitFor([&] { return lastGain() == gainFrame(dragged); }, 3000));
    ASSERT_TRUE(window->EditUndo());
    EXPECT_TRUE(WaitFor([&] { return lastGain() == gainFrame(start); }, 3000)) << "the unit is back";
    ASSERT_TRUE(window->EditRedo());
    EXPECT_TRUE(WaitFor([&] { return lastGain() == gainFrame(dragged); }, 3000));
    EXPECT_TRUE(window->EditHistory().CanUndo());

    // Connecting again reads the unit out: the history starts again.
    s.ConnectClicked();  // off line
    ASSERT_TRUE(WaitFor([&] { return !s.IsOnline(); }, 3000));
    EXPECT_TRUE(window->EditHistory().CanUndo()) << "going off line keeps the steps";
    s.ConnectClicked();
    // The second read-out, the second modelChanged, replaces the settings and so empties the
    // history and disables Undo.
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 2; }, 10000));
    EXPECT_FALSE(window->EditHistory().CanUndo());
    EXPECT_FALSE(Find<QAction>("Undo")->isEnabled());
}

// The unit as the frames leave it: every parameter command the editor sent, applied to the
// settings the unit started with.
class UnitTwin {
public:
    // The twin starts from a full image of the model and then changes only through the frames it
    // is given.
    explicit UnitTwin(const LUnitControl::Image &start) : m_image(start) {}
    // Each call takes every frame the link has recorded so far. Frames that do not parse, or whose
    // code is not a parameter code, are ignored.
    void Take(FakeLink &link)
    {
        for (const QByteArray &frame : link.Frames()) {
            const auto cmd = LCmd::Parse(std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(frame.constData()),
                                                                  size_t(frame.size())));
            if (cmd && fx4::sim::IsParameterCode(cmd->code)) {
                fx4::sim::ApplyParameter(m_image, *cmd);
                // The bool index counts Peq frames in slot 1 and every other parameter frame in
                // slot 0.
                ++m_bandFrames[cmd->code == fx4::code::Peq];
            }
        }
        // The link is cleared so that the next Take sees only frames sent after this one.
        link.Clear();
    }
    const LUnitControl::Image &Image() const { return m_image; }
    // Parameter frames taken so far: [0] other parameters, [1] equaliser bands.
    int BandFrames() const { return m_bandFrames[1]; }

private:
    LUnitControl::Image m_image;
    int m_bandFrames[2] = {0, 0};
};

// Undo, redo, the A/B switch and a copy never change a control without telling the unit: after each
// step the unit holds what the window shows (a ticked ByPass box is a band the unit plays flat).
TEST_F(EditWindow, UndoRedoAndAbKeepTheScreenAndTheUnitTogether)
{
    // A fake link records every frame the window sends. The twin replays those frames into its
    // image.
    f.UseFakeLink();
    ASSERT_TRUE(f.GoOnlineFake());
    ShowPage("tsInA");
    auto *peq = Find<TMyPEQHpLp>("peqInAPeq");
    auto *gain = Find<LMyTrackBar>("tbInAGain");
    ASSERT_TRUE(peq && gain);
    // Band 5 of the mic boosted first, so that bypassing it changes what the unit plays.
    peq->SetGainValue(4, 6.0);
    ASSERT_EQ(Model().Band(fx4::ChMic, 4).gain, 36);
    UnitTwin unit(fx4::FullImage(Model()));
    f.link->Clear();
    window->EditHistory().Clear();

    // After each step: the twin must equal the model's played image, where a bypassed band plays
    // flat; every ByPass box of the nine mic bands must match the model; and the slider must show
    // the model gain inverted.
    auto check = [&](const char *step) {
        unit.Take(*f.link);
        EXPECT_EQ(unit.Image(), Model().PlayedImage()) << step << ": the unit differs from the model";
        for (int b = 0; b < 9; ++b)
            EXPECT_EQ(peq->BypassBox(b)->isChecked(), Model().BandBypassed(fx4::ChMic, b)) << step << ", band " << b + 1;
        // The slider runs opposite to the model: a raw gain g sits at position maximum - g.
        EXPECT_EQ(gain->value(), gain->maximum() - Model().Gain(fx4::ChMic)) << step;
    };
    auto *undo = Find<QAction>("Undo");
    auto *redo = Find<QAction>("Redo");

    // Ticking ByPass on band 5 sends exactly one band frame, which is counted here as the baseline
    // for the later checks.
    peq->BypassBox(4)->click();
    QCoreApplication::processEvents();
    check("ByPass ticked");
    EXPECT_TRUE(peq->BypassBox(4)->isChecked());
    const int bandFrames = unit.BandFrames();
    EXPECT_EQ(bandFrames, 1);

    gain->setFocus();
    // Two Up key presses on the focused slider raise the mic level. The following undo takes both
    // presses back as one step.
    QTest::keyClick(gain, Qt::Key_Up);
    QTest::keyClick(gain, Qt::Key_Up);
    QCoreApplication::processEvents();
    check("level up twice");

    // Undoing the level step sends no band frame, and the bypass it did not touch stays ticked.
    undo->trigger();
    check("undo of the level");
    EXPECT_TRUE(peq->BypassBox(4)->isChecked()) << "the band stays bypassed, as the unit has it";
    EXPECT_EQ(unit.BandFrames(), bandFrames) << "no band frame for a level step";

    // Undoing the bypass sends one more band frame, which restores the boosted band on the unit.
    undo->trigger();
    check("undo of the ByPass");
    EXPECT_FALSE(peq->BypassBox(4)->isChecked());
    EXPECT_EQ(unit.BandFrames(), bandFrames + 1);

    redo->trigger();
    check("redo of the ByPass");
    redo->trigger();
    check("redo of the level");

    // On B the band is un-bypassed and band 3 is set to -3 dB. Switching back to A and copying B
    // onto A must each leave the unit holding what the window shows.
    Find<QToolButton>("bnCompareB")->click();
    check("switch to B");
    peq->BypassBox(4)->click();
    peq->SetGainValue(2, -3.0);
    QCoreApplication::processEvents();
    check("edits on B");
    Find<QToolButton>("bnCompareA")->click();
    check("back to A");
    window->CopyCompareSlot(LAbCompare::B, LAbCompare::A);
    check("copy B to A");
    // Undo and redo right after the copy must still keep the unit in step with the window.
    undo->trigger();
    redo->trigger();
    check("undo and redo after the copy");
}

}  // namespace
