// Preset windows, transfer progress and lock windows in the main window, on line with fx4-sim.
#include "flockpassword.h"
#include "flocksetup.h"
#include "fmain.h"
#include "mainwindowfixture.h"
#include "fprocess.h"
#include "frecallpreset.h"
#include "fstorename.h"
#include "fstorepreset.h"
#include "ltranslation.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "parametertable.h"
#include "presetlistpanel.h"
#include "presetfiles.h"
#include "simfixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture for the main window's preset, transfer and lock tests: each test calls Connect once per
// simulator run, then drives the windows the main window owns and inspects the frames the
// simulator logged.
class PresetWindows : public testing::Test {
protected:
    // With waitForReadOut the connection must complete its read-out before the test goes on.
    // Without it the method only starts connecting and returns, so a test can meet a window that
    // appears mid-connect, such as the unlock window.
    void Connect(const QStringList &simOptions, bool waitForReadOut = true)
    {
        // Assigning a new process destroys any previous one, so a test may call Connect again to
        // start a fresh simulator.
        sim = std::make_unique<SimProcess>(simOptions);
        ASSERT_TRUE(sim->Ok());
        if (waitForReadOut) {
            ASSERT_TRUE(f.ConnectTo(sim->Device()));
            return;
        }
        // The simulator's port is made the preferred one, so the connect click finds this device.
        window->Session().SetPreferredPorts({sim->Device()});
        window->show();
        window->Session().ConnectClicked();
    }
    // findChild searches all descendants by object name and yields nullptr when no child has that
    // name and type.
    template <class T = QWidget> T *Find(QObject *in, const char *name)
    {
        return in->findChild<T *>(QString::fromLatin1(name));
    }
    // Saves a picture of a window when FX4_SCREENSHOT_DIR names a folder.
    static void Screenshot(QWidget *w, const char *file)
    {
        const QString dir = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
    }
    // Counts the frames sent to the unit whose byte 5 equals code; frames of five bytes or fewer
    // are passed over so at(5) stays in range. Example: two logged frames with byte 5 equal to 106
    // give 2 for code 106.
    int SentCount(uint8_t code) const
    {
        int n = 0;
        for (const QByteArray &f : sim->Frames('<'))
            n += f.size() > 5 && uint8_t(f.at(5)) == code ? 1 : 0;
        return n;
    }

    // Declared before the reference members below, so the fixture exists when they are bound to
    // its members.
    MainWindowFixture f{false};
    std::unique_ptr<TfmMain> &window = f.window;
    QStringList &messages = f.messages;
    // Null until Connect runs; SentCount and the frame checks need it set.
    std::unique_ptr<SimProcess> sim;
};

// The recall list pads its key and name columns with spaces, and the name window confirms the
// choice before anything is sent.
TEST_F(PresetWindows, RecallFromTheListShowsTheRecalledPreset)
{
    Connect({});
    Find<QPushButton>(window.get(), "bRecall")->click();
    TfmRecallPreset *list = window->Windows().fmRecallPreset;
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(Find<QLabel>(list, "lPresetSelect")->text(), QStringLiteral("Recall Preset"));
    // Row 4 already holds U01, so the user presets follow the first four rows.
    ASSERT_EQ(list->RowCount(), 20);
    EXPECT_EQ(list->RowKey(0), QStringLiteral("     F01"));
    EXPECT_EQ(list->RowName(1), QStringLiteral("  VOX2"));
    EXPECT_EQ(list->RowKey(4), QStringLiteral("     U01"));
    EXPECT_EQ(list->RowName(4), QStringLiteral("  Live   "));
    EXPECT_EQ(list->RowName(6), QStringLiteral("  Default"));
    Screenshot(list, "recall-list.png");

    list->ChooseRow(2);
    TfmStoreName *name = window->Windows().fmStoreName;
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(Find<QLabel>(name, "lTitle")->text(), QStringLiteral("F02 : "));
    // In recall mode the name is only shown and cannot be edited.
    EXPECT_FALSE(Find<QLineEdit>(name, "edName")->isEnabled());
    // Cancel closes only the name window.
    Find<QPushButton>(name, "bnCancel")->click();
    EXPECT_FALSE(name->isVisible());
    EXPECT_TRUE(list->isVisible());

    // Choosing the row again reopens the name window, so the Return below goes to a fresh prompt.
    list->ChooseRow(2);
    QTest::keyClick(name, Qt::Key_Return);  // Enter = OK
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(list->isVisible());
    // The recall travels over the link, so the main window's fields change only after the unit
    // answers; WaitFor polls for up to 5000 ms.
    ASSERT_TRUE(WaitFor([&] { return Find<QLineEdit>(window.get(), "edPresetNum")->text() == "F02"; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return Find<QLineEdit>(window.get(), "edPreset")->text() == "VOX2   "; }, 5000));
}

// The Preset page lists the unit's presets with the current one marked. A double-click (or Enter)
// asks as the recall window does before recalling; the Store button stores into the selected user
// preset under a name asked for, and the list follows.
TEST_F(PresetWindows, PresetPageListRecallsAndStores)
{
    // The page list shows names without the padding the recall list keeps: "VOX2" here against "
    // VOX2" there.
    Connect({});
    auto *tabs = Find<QTabWidget>(window.get(), "pcMenuTab");
    auto *list = Find<PresetListPanel>(window.get(), "tblPresets");
    auto *store = Find<QPushButton>(window.get(), "bnStoreSelected");
    ASSERT_TRUE(tabs && list && store);
    tabs->setCurrentWidget(Find(window.get(), "tsPreset"));
    ASSERT_EQ(list->rowCount(), 20);
    EXPECT_EQ(list->SlotNumber(1), QStringLiteral("F02"));
    EXPECT_EQ(list->SlotName(1), QStringLiteral("VOX2"));
    EXPECT_EQ(list->SlotNumber(4), QStringLiteral("U01"));
    EXPECT_EQ(list->SlotName(4), QStringLiteral("Live")) << "the names the unit reported";
    EXPECT_EQ(list->SlotName(6), QStringLiteral("Default"));
    // Slot 0 is current right after the read-out and carries the mark.
    EXPECT_EQ(list->CurrentSlot(), 0);
    EXPECT_TRUE(list->IsMarked(0));
    Screenshot(window.get(), "preset-page.png");

    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(list->isVisible());
    // The click lands on the centre of column 2 of the slot's row, so it reaches a visible cell of
    // that row.
    auto doubleClick = [&](int slot) {
        const QPoint at = list->visualItemRect(list->item(slot, 2)).center();
        // The second press of a double click arrives as a double-click event only.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    // The page reuses the main window's single name window for its recall confirmation and its
    // store prompt.
    TfmStoreName *name = window->Windows().fmStoreName;
    doubleClick(1);
    ASSERT_TRUE(name->isVisible()) << "a recall is confirmed first";
    EXPECT_EQ(Find<QLabel>(name, "lTitle")->text(), QStringLiteral("F02 : "));
    Find<QPushButton>(name, "bnCancel")->click();
    // The short wait gives a stray frame time to reach the simulator log before it is counted.
    QTest::qWait(100);
    EXPECT_EQ(SentCount(32), 0) << "cancelled: nothing recalled";
    EXPECT_TRUE(list->IsMarked(0));
    doubleClick(1);
    ASSERT_TRUE(name->isVisible());
    QTest::keyClick(name, Qt::Key_Return);
    // Confirming sends the recall; the mark moves from slot 0 to slot 1 only once the unit's
    // answer arrives.
    ASSERT_TRUE(WaitFor([&] { return list->CurrentSlot() == 1; }, 5000));
    EXPECT_TRUE(list->IsMarked(1));
    EXPECT_FALSE(list->IsMarked(0));
    EXPECT_EQ(Find<QLineEdit>(window.get(), "edPresetNum")->text(), QStringLiteral("F02"));

    // Store: only into a user preset.
    list->selectRow(2);
    // Row 2 is a factory preset, so selecting it leaves Store disabled; row 6 is U03, a user
    // preset.
    EXPECT_FALSE(store->isEnabled()) << "a factory preset cannot be overwritten";
    list->selectRow(6);
    ASSERT_TRUE(store->isEnabled());
    store->click();
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(Find<QLabel>(name, "lTitle")->text(), QStringLiteral("U03 : "));
    auto *edName = Find<QLineEdit>(name, "edName");
    // selectAll makes the typed name replace the preset's current name instead of being added to
    // it.
    edName->selectAll();
    QTest::keyClicks(edName, QStringLiteral("Night"));
    QTest::keyClick(edName, Qt::Key_Return);
    EXPECT_FALSE(name->isVisible());
    // Both lists take the new name at once, the page list plain and the recall list padded, while
    // the current slot changes only after the unit answers.
    EXPECT_EQ(list->SlotName(6), QStringLiteral("Night"));
    EXPECT_EQ(window->Windows().fmRecallPreset->RowName(6), QStringLiteral("  Night  "));
    ASSERT_TRUE(WaitFor([&] { return list->CurrentSlot() == 6; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return SentCount(33) == 1; }, 5000));

    // Enter on the selected row asks for a recall as a double-click does.
    list->selectRow(5);
    // Row 5 is U02, as the title below shows.
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(Find<QLabel>(name, "lTitle")->text(), QStringLiteral("U02 : "));
    Find<QPushButton>(name, "bnCancel")->click();
}

TEST_F(PresetWindows, StoreUnderATypedNameUpdatesBothLists)
{
    // The store list has 16 rows, four fewer than the recall list's 20, and its row 2 is U03, the
    // preset the recall list shows at row 6.
    Connect({});
    Find<QPushButton>(window.get(), "bStore")->click();
    TfmStorePreset *list = window->Windows().fmStorePreset;
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->RowCount(), 16);
    // Keyboard: the third row made current, Enter chooses it.
    auto *table = Find<QTableWidget>(list, "vledPresetName");
    // Making the cell current and pressing Return chooses the row, the same as a click.
    table->setCurrentCell(2, 0);
    QTest::keyClick(table, Qt::Key_Return);
    TfmStoreName *name = window->Windows().fmStoreName;
    ASSERT_TRUE(name->isVisible());
    auto *edName = Find<QLineEdit>(name, "edName");
    EXPECT_EQ(Find<QLabel>(name, "lTitle")->text(), QStringLiteral("U03 : "));
    EXPECT_TRUE(edName->isEnabled());
    edName->selectAll();
    QTest::keyClicks(edName, QStringLiteral("Live"));
    Screenshot(name, "store-name.png");
    QTest::keyClick(edName, Qt::Key_Return);  // Enter presses OK
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(list->isVisible());
    // The name "Live" is padded to seven characters ("Live   ") in the preset field and centred
    // with spaces in the lists.
    EXPECT_EQ(list->RowName(2), QStringLiteral("  Live   "));
    EXPECT_EQ(window->Windows().fmRecallPreset->RowName(6), QStringLiteral("  Live   "));
    EXPECT_EQ(Find<QLineEdit>(window.get(), "edPresetNum")->text(), QStringLiteral("U03"));
    EXPECT_EQ(Find<QLineEdit>(window.get(), "edPreset")->text(), QStringLiteral("Live   "));
    EXPECT_TRUE(WaitFor([&] { return SentCount(33) == 1; }, 5000));
    // After the first store frame arrives, the extra 200 ms lets a duplicate arrive; the counts
    // that follow then prove Enter stored only once.
    QTest::qWait(200);
    EXPECT_EQ(SentCount(38), 1) << "one press of Enter stores once";
    EXPECT_EQ(SentCount(33), 1);
}

// Every action ends with a word once the unit confirmed it: in the status bar, or for the panel
// lock (which ends the session) in a message.
TEST_F(PresetWindows, EveryActionEndsWithAWord)
{
    // The steps share one connection and run in table order, so each acts on the unit as the
    // earlier steps left it. The panel lock is last because it ends the session.
    Connect({});
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("room1"));
    // The chooser returns a fixed path, so the upload writes its backup without asking for a file.
    window->SetUploadPathChooser([&backup] { return backup; });
    // Every question is answered yes, so the factory default and the other steps that ask go
    // ahead.
    f.answer = [](const QString &) { return true; };
    const struct {
        const char *action;
        std::function<void()> run;
        const char *said;  // how the status bar (or, marked by a leading '!', the message) begins
    } steps[] = {
        {"working status", [&] { Find<QCheckBox>(window.get(), "cbForget")->click(); },
         "Working status: Forget. The unit confirmed it."},
        {"recall", [&] { window->Session().StartRecall(1); }, "Recalled F02 \"VOX2\""},
        {"store", [&] { window->Session().StartStore(2, QStringLiteral("Live   ")); },
         "Stored the settings as \"Live\" in U03."},
        {"upload", [&] { window->UploadClick(); }, "Saved 4 presets to "},
        {"copy A to B", [&] { Find<QAction>(window.get(), "CopyAToB")->trigger(); }, "Copied A to B."},
        {"factory default", [&] { window->FactoryDefaultClick(); }, "The unit was reset to its factory settings"},
        {"panel lock", [&] { window->Session().SetLockPassword(QStringLiteral("1234")); },
         "!The panel is locked with the new password. The editor has disconnected"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.action);
        const QString said = QString::fromUtf8(step.said);
        // A leading '!' in the expected text marks a step whose result arrives as a message
        // instead of status-bar text; the '!' is dropped before comparing.
        const bool message = said.startsWith(QLatin1Char('!'));
        const QString expected = message ? said.mid(1) : said;
        // Messages are cleared per step, so the check after each step covers only that step's
        // output.
        messages.clear();
        step.run();
        if (message) {
            ASSERT_TRUE(WaitFor([&] { return !messages.isEmpty(); }, 10000));
            EXPECT_TRUE(messages[0].startsWith(expected)) << messages[0].toStdString();
            EXPECT_EQ(window->ConnectionState(), QStringLiteral("OffLine"));
            continue;
        }
        // The status check polls for 10 s because each step completes only once the unit confirms
        // it.
        EXPECT_TRUE(WaitFor([&] { return window->StatusText().startsWith(expected); }, 10000))
            << window->StatusText().toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    }
    // The upload step wrote its backup with ".unt" appended to the chosen path.
    EXPECT_TRUE(QFile::exists(backup + QStringLiteral(".unt")));
}

// Re-choosing the working status that is already in effect, from the menu or the checkbox, must
// send no frame; only a real change does.
TEST_F(PresetWindows, WorkingStatusReChosenSendsNothing)
{
    Connect({});
    auto *forget = Find<QAction>(window.get(), "Forget");
    auto *cbForget = Find<QCheckBox>(window.get(), "cbForget");
    forget->trigger();
    forget->trigger();  // the checked entry again
    // A click on the already checked box re-chooses Forget and leaves it checked, as the checks
    // below show.
    cbForget->click();
    EXPECT_TRUE(forget->isChecked());
    EXPECT_TRUE(cbForget->isChecked());
    EXPECT_FALSE(Find<QAction>(window.get(), "Memorize")->isChecked());
    Find<QCheckBox>(window.get(), "cbU01")->click();
    EXPECT_TRUE(Find<QAction>(window.get(), "U01")->isChecked());
    // Exactly two frames of code 106 are expected: one for the first choice of Forget and one for
    // the change to U01.
    EXPECT_TRUE(WaitFor([&] { return SentCount(106) == 2; }, 3000));
    // The extra wait gives a late third frame the chance to appear before the count is fixed.
    QTest::qWait(200);
    EXPECT_EQ(SentCount(106), 2);
}

TEST_F(PresetWindows, UploadShowsProgressThenSaves)
{
    // The slow 9600 baud link keeps the upload long enough for the progress window to be seen
    // part-way through.
    Connect({QStringLiteral("--baud"), QStringLiteral("9600")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backup"));
    window->SetUploadPathChooser([&path] { return path; });
    bool finished = false;
    // finished becomes true only when an upload chain is done; the window is the context, so the
    // connection is dropped when the window is destroyed.
    QObject::connect(&window->Session(), &LUnitSession::chainFinished, window.get(),
                     [&](const fx4::ChainOutcome &o) { finished = o.chain == fx4::ChainKind::Upload && o.Done(); });
    Find<QAction>(window.get(), "Upload")->trigger();
    TfmProcess *process = window->Windows().fmProcess;
    ASSERT_TRUE(process->isVisible());
    // The progress window is shown, but an upload leaves the main window usable.
    EXPECT_TRUE(window->isEnabled()) << "the main window stays enabled during an upload";
    EXPECT_EQ(process->StatusText(), QStringLiteral("Uploading presets now, please wait..."));
    EXPECT_EQ(process->Maximum(), 3);  // the simulator's stored presets
    // Position 1 means one of the three presets has arrived and the transfer is still running.
    ASSERT_TRUE(WaitFor([&] { return process->Position() == 1; }, 5000));
    Screenshot(process, "upload-progress.png");
    ASSERT_TRUE(WaitFor([&] { return finished; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return !process->isVisible(); }, 1000));
    // The backup file name is the chosen path with ".unt" added, and its size must equal the full
    // unit file size.
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(path + ".unt"); }, 2000));
    EXPECT_EQ(QFile(path + ".unt").size(), qint64(fx4::kUnitFileSize));
    EXPECT_TRUE(messages.isEmpty());
}

// The file's header is not the unit's: asked first, showing both. Then the window stays disabled
// until the unit hangs up, and the message says what the unit now holds.
TEST_F(PresetWindows, DownloadAsksAboutTheHeaderAndSaysWhatTheUnitHoldsWhenCut)
{
    // The unit hangs up after the read-out, three header reads (one per answer, and the one of
    // the download that goes ahead), the header write and three packets of U01.
    Connect({QStringLiteral("--hangup-after"), QString::number(28 + 3 + 1 + 3)});
    // Each QTemporaryDir removes its folder and files when the test ends.
    QTemporaryDir dir;
    // blocks[0] holds one preset: byte 0 is the slot number, the preset image starts at byte 2,
    // and stored[0] is set for it.
    fx4::LUnitFile unit;
    for (auto &b : unit.blocks)
        b.fill(0x64);
    unit.blocks[0].fill(0);
    unit.blocks[0][0] = 4;
    unit.blocks[0][1] = 0xFF;
    const LUnitControl::Image image = fx4::kDefaultImage;
    std::copy(image.begin(), image.end(), unit.blocks[0].begin() + 2);
    std::array<uint8_t, 16> stored{};
    stored[0] = 1;
    // The header bytes differ from the simulated unit's, which makes the editor ask before
    // downloading.
    unit.header.fill(0xFF);  // not this unit's header
    const QString good = dir.filePath(QStringLiteral("good.unt"));
    ASSERT_TRUE(fx4::WriteUnitFile(good, unit, stored).ok);
    // bad.unt is written from the same data with slot 3, which is not a user slot, so only that
    // byte tells the two files apart.
    unit.blocks[0][0] = 3;  // not a user slot
    const QString bad = dir.filePath(QStringLiteral("bad.unt"));
    ASSERT_TRUE(fx4::WriteUnitFile(bad, unit, stored).ok);

    // The log size taken here is the baseline for showing that the refused file and the No answer
    // send no more than one header read.
    const qsizetype before = sim->Frames('<').size();
    // The bad file is refused before any frame goes out; its message names block 1.
    EXPECT_FALSE(window->DownloadFrom(bad));
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 1; }, 1000));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("block 1"))) << messages[0].toStdString();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(sim->Frames('<').size(), before);

    // Answered No: nothing is written.
    ASSERT_TRUE(window->DownloadFrom(good));
    // With the answer the fixture starts with, which the test treats as No, the question shows the
    // file's header, and the window stays enabled.
    ASSERT_TRUE(WaitFor([&] { return f.questions.size() == 1; }, 3000));
    EXPECT_TRUE(f.questions[0].contains(QStringLiteral("ff ff ff"))) << f.questions[0].toStdString();
    EXPECT_TRUE(window->isEnabled());
    QTest::qWait(100);
    // Only the header read went out before the question; no write followed.
    EXPECT_EQ(sim->Frames('<').size(), before + 1) << "only the header was read";

    // Answered Yes: the download runs with the file's header.
    f.answer = [](const QString &) { return true; };
    // With yes as the answer the download starts at once and disables the main window while the
    // progress window stays usable.
    ASSERT_TRUE(window->DownloadFrom(good));
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(window->Windows().fmProcess->isVisible());
    EXPECT_TRUE(window->Windows().fmProcess->isEnabled());
    EXPECT_EQ(window->Windows().fmProcess->StatusText(), QStringLiteral("Downloading presets now, please wait..."));
    ASSERT_TRUE(WaitFor([&] { return f.questions.size() == 2; }, 3000));
    // The second message arrives after the unit hangs up part-way through U01; it names the
    // incomplete preset and says to try again.
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 2; }, 10000));
    EXPECT_TRUE(messages[1].contains(QStringLiteral("U01 is incomplete"))) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].contains(QStringLiteral("again"))) << messages[1].toStdString();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->Windows().fmProcess->isVisible());
    // The hang-up ends the session, so the window is enabled again and offline.
    EXPECT_EQ(window->ConnectionState(), QStringLiteral("OffLine"));
}

// A finished download says so; the session ends as the unit restarts, and the editor reads the
// restarted unit by itself, so the pages show what it now holds. A unit that does not come back
// is said in a message.
TEST_F(PresetWindows, FinishedDownloadSaysSoAndReadsTheRestartedUnit)
{
    // Both rounds run the same download; only what the simulator does after its restart differs.
    for (const bool unitReturns : {true, false}) {
        SCOPED_TRACE(unitReturns ? "the unit answers again" : "the unit stays away");
        messages.clear();
        // Each round starts a new simulator that takes 300 ms to restart, and the session waits at
        // most 2000 ms for it.
        Connect({QStringLiteral("--reset-time"), QStringLiteral("300")});
        LUnitSession::Timing timing;
        timing.restartWaitMs = 2000;
        window->Session().SetTiming(timing);
        // The unit starts with U01 after a restart; the file's U01 has the mic at -25 dB.
        Find<QCheckBox>(window.get(), "cbU01")->click();
        QTemporaryDir dir;
        fx4::LUnitFile unit;
        for (auto &b : unit.blocks)
            b.fill(0x64);
        unit.blocks[0].fill(0);
        unit.blocks[0][0] = 4;
        unit.blocks[0][1] = 0xFF;
        LUnitControl::Image image = fx4::kDefaultImage;
        std::copy_n("RESTART", 7, image.begin());
        // kMicGain is set to 40 in the file's image, which is the value the gain check below reads
        // once the unit is back.
        image[fx4::image::kMicGain] = 40;
        std::copy(image.begin(), image.end(), unit.blocks[0].begin() + 2);
        std::array<uint8_t, 16> stored{};
        stored[0] = 1;
        // A header different from the unit's; the yes answer lets the download write it.
        unit.header.fill(0x11);
        const QString path = dir.filePath(QStringLiteral("venue.unt"));
        ASSERT_TRUE(fx4::WriteUnitFile(path, unit, stored).ok);
        f.answer = [](const QString &) { return true; };  // the file's header goes in too

        bool done = false, scanShown = false;
        QString statusWhenDone;  // the restarted unit's read-out replaces it soon after
        // The connections below use round as their context, so they are dropped when round is
        // destroyed at the end of each pass and cannot touch the pass's locals afterwards.
        QObject round;           // ends this round's connections with its variables
        QObject::connect(&window->Session(), &LUnitSession::chainFinished, &round, [&](const fx4::ChainOutcome &o) {
            if (o.chain == fx4::ChainKind::Download && o.Done()) {
                done = true;
                // A zero-delay timer reads the status only after the window has handled the same
                // chainFinished signal, and before the restarted unit's read-out overwrites it.
                QTimer::singleShot(0, &round, [&] { statusWhenDone = window->StatusText(); });
            }
        });
        QObject::connect(&window->Session(), &LUnitSession::scanStarted, &round, [&] { scanShown = true; });
        ASSERT_TRUE(window->DownloadFrom(path));
        ASSERT_TRUE(WaitFor([&] { return done; }, 15000));
        ASSERT_TRUE(WaitFor([&] { return !statusWhenDone.isEmpty(); }, 1000));
        EXPECT_TRUE(statusWhenDone.startsWith(QLatin1String("Download complete"))) << statusWhenDone.toStdString();
        EXPECT_TRUE(statusWhenDone.contains(QLatin1String("U01"))) << statusWhenDone.toStdString();
        EXPECT_TRUE(window->isEnabled());
        EXPECT_FALSE(window->Windows().fmProcess->isVisible());
        // After the download the session goes offline and starts reconnecting to the restarting
        // unit by itself.
        ASSERT_TRUE(WaitFor([&] { return window->Session().IsReconnecting(); }, 2000));
        EXPECT_EQ(window->ConnectionState(), QStringLiteral("OffLine"));
        if (!unitReturns) {
            // Stopping the simulator keeps the unit from answering; the 6 s wait covers the 2000
            // ms restart wait with room to spare.
            sim->Stop();
            // Exactly one message is expected, and reconnecting stops with the Connect action back
            // to its offline text.
            ASSERT_TRUE(WaitFor([&] { return !messages.isEmpty(); }, 6000));
            EXPECT_TRUE(messages[0].contains(QLatin1String("did not answer after its restart"))) << messages[0].toStdString();
            EXPECT_EQ(messages.size(), 1);
            EXPECT_FALSE(window->Session().IsReconnecting());
            EXPECT_EQ(window->ConnectionState(), QStringLiteral("OffLine"));
            EXPECT_EQ(Find<QAction>(window.get(), "Connect")->text(), QStringLiteral("Connect"));
            continue;
        }
        // The reconnect is finished once the session is online and no longer reconnecting.
        ASSERT_TRUE(WaitFor([&] { return window->Session().IsOnline() && !window->Session().IsReconnecting(); }, 10000));
        ASSERT_TRUE(WaitFor([&] { return window->Session().Model().Gain(fx4::ChMic) == 40; }, 10000))
            << "the pages show what the restarted unit holds";
        EXPECT_EQ(Find<QLineEdit>(window.get(), "edPreset")->text(), QStringLiteral("RESTART"));
        EXPECT_TRUE(WaitFor([&] { return window->StatusText().contains(QLatin1String("restarted")); }, 2000))
            << window->StatusText().toStdString();
        // The reconnect goes straight back to the same unit without a scan, so scanStarted is
        // never emitted.
        EXPECT_FALSE(scanShown) << "no scan window for the unit it was just talking to";
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        // Disconnecting ends the round so the next Connect starts offline; the round where the
        // unit stays away skips this because its session is already offline.
        window->Session().ConnectClicked();
        ASSERT_TRUE(WaitFor([&] { return !window->Session().IsOnline(); }, 3000));
    }
}

TEST_F(PresetWindows, UnlockWindow)
{
    // The locked simulator blocks the read-out, so Connect must not wait for one.
    Connect({QStringLiteral("--locked"), QStringLiteral("AB12")}, false);
    TfmLockPassword *unlock = window->Windows().fmLockPassword;
    ASSERT_TRUE(WaitFor([&] { return unlock->isVisible(); }, 10000));
    auto *edName = Find<QLineEdit>(unlock, "edName");
    auto *ok = Find<QPushButton>(unlock, "btnOK");
    // The unlock window opens with an empty box and OK disabled.
    EXPECT_EQ(edName->text(), QString());
    EXPECT_FALSE(ok->isEnabled());
    Screenshot(unlock, "unlock.png");
    // Return on an empty box does nothing; the wait gives a frame time to appear before the count
    // shows none was sent.
    QTest::keyClick(edName, Qt::Key_Return);  // nothing typed, nothing sent
    QTest::qWait(150);
    EXPECT_EQ(SentCount(45), 0);
    // Letters typed in lower case appear in upper case.
    QTest::keyClicks(edName, QStringLiteral("ab1"));
    EXPECT_EQ(edName->text(), QStringLiteral("AB1"));
    EXPECT_FALSE(ok->isEnabled()) << "four characters are needed";
    QTest::keyClicks(edName, QStringLiteral("3"));
    // "AB13" is wrong against the simulator's "AB12".
    ok->click();
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 1; }, 2000));
    EXPECT_EQ(messages[0], QStringLiteral("Password Error!!"));
    EXPECT_TRUE(unlock->isVisible());
    // After the error the box is cleared and OK disabled again, while the window stays open for
    // another try.
    EXPECT_EQ(edName->text(), QString()) << "the wrong password is not offered again";
    EXPECT_FALSE(ok->isEnabled());
    // Typed in lower case, the right password becomes "AB12", and the read-out then finishes with
    // the first preset's name.
    QTest::keyClicks(edName, QStringLiteral("ab12"));
    QTest::keyClick(edName, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !unlock->isVisible(); }, 2000));
    EXPECT_TRUE(WaitFor([&] { return Find<QLineEdit>(window.get(), "edPreset")->text() == "VOX1   "; }, 5000));
    EXPECT_EQ(window->ConnectionState(), QStringLiteral("OnLine"));
}

TEST_F(PresetWindows, CancelledUnlockDisconnects)
{
    // Escape closes the unlock window and disconnects, so the locked unit is never read.
    Connect({QStringLiteral("--locked"), QStringLiteral("AB12")}, false);
    TfmLockPassword *unlock = window->Windows().fmLockPassword;
    ASSERT_TRUE(WaitFor([&] { return unlock->isVisible(); }, 10000));
    QTest::keyClick(unlock, Qt::Key_Escape);
    EXPECT_FALSE(unlock->isVisible());
    EXPECT_EQ(window->ConnectionState(), QStringLiteral("OffLine"));
    EXPECT_EQ(Find<QAction>(window.get(), "Connect")->text(), QStringLiteral("Connect"));
    EXPECT_EQ(SentCount(34), 0) << "the locked unit was never read";
}

TEST_F(PresetWindows, LockSetupSendsThePasswordAndDisconnects)
{
    // Lock Setup needs the new password in both boxes; Return moves from the first box to the
    // second.
    Connect({});
    Find<QAction>(window.get(), "LockSetup")->trigger();
    TfmLockSetup *setup = window->Windows().fmLockSetup;
    ASSERT_TRUE(setup->isVisible());
    auto *edName = Find<QLineEdit>(setup, "edName");
    auto *edRepeat = Find<QLineEdit>(setup, "edRepeat");
    EXPECT_EQ(edName->text(), QString());
    // Return on the empty first box neither sends a frame nor moves the focus.
    QTest::keyClick(edName, Qt::Key_Return);  // nothing typed, nothing sent
    QTest::keyClicks(edName, QStringLiteral("x9y1"));
    QTest::keyClick(edName, Qt::Key_Return);  // on to the second box
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->focusWidget(), edRepeat);
    // The second box is typed in upper case while the first was lower case; they still match,
    // because entry is upper-cased.
    QTest::keyClicks(edRepeat, QStringLiteral("X9Y1"));
    QTest::keyClick(edRepeat, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !setup->isVisible(); }, 2000));
    EXPECT_EQ(window->ConnectionState(), QStringLiteral("OffLine"));
    EXPECT_EQ(Find<QAction>(window.get(), "Connect")->text(), QStringLiteral("Connect"));
    EXPECT_TRUE(WaitFor([&] { return SentCount(47) == 1; }, 2000));
    // The loop variable f hides the fixture member; bytes 6 to 9 of the frame carry the password
    // in upper case.
    for (const QByteArray &f : sim->Frames('<')) {
        if (uint8_t(f.at(5)) == 47) {
            EXPECT_EQ(f.mid(6, 4), QByteArray("X9Y1"));
        }
    }
}

// Both lock windows open empty every time, whatever was typed before; OK comes on only for four
// printable characters, and Lock Setup wants the new password typed twice alike.
TEST(LockWindows, OkOnlyForAPasswordTheUserTyped)
{
    // The same two dialogs serve every case, so each show must clear what the case before typed.
    TfmLockSetup setup;
    TfmLockPassword unlock;
    // A case with second set to nullptr uses the unlock window, which has no repeat box.
    const struct {
        const char *first;
        const char *second;  // nullptr: the unlock window, which asks once
        bool ok;
        bool differ;  // the note says the two differ
    } cases[] = {
        {"", "", false, false},           {"AB1", "AB1", false, false}, {"AB12", "", false, false},
        {"AB12", "AB1", false, false},    {"AB12", "AB13", false, true}, {"ab12", "AB12", true, false},
        {"7 #~", "7 #~", true, false},    {"", nullptr, false, false},  {"AB1", nullptr, false, false},
        {"ab 1", nullptr, true, false},   {"7593", nullptr, true, false},
    };
    for (const auto &c : cases) {
        const bool twice = c.second != nullptr;
        // Both windows are QDialog subclasses, so the casts give one pointer type for the shared
        // checks.
        QDialog *w = twice ? static_cast<QDialog *>(&setup) : static_cast<QDialog *>(&unlock);
        SCOPED_TRACE(std::string(c.first) + " / " + (twice ? c.second : "(once)"));
        w->show();
        auto *edName = w->findChild<QLineEdit *>(QStringLiteral("edName"));
        auto *edRepeat = w->findChild<QLineEdit *>(QStringLiteral("edRepeat"));
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("btnOK"));
        auto *note = w->findChild<QLabel *>(QStringLiteral("lblPasswordNote"));
        ASSERT_TRUE(edName && ok);
        EXPECT_EQ(edRepeat != nullptr, twice) << "the new password is typed twice, the unlock password once";
        // Each showing starts empty, even though the previous case left text in the boxes.
        EXPECT_EQ(edName->text(), QString()) << "opens empty";
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(edName, QString::fromLatin1(c.first));
        // The repeat box is typed only for Lock Setup, and only if it exists, so a missing box
        // fails the check above instead of crashing.
        if (twice && edRepeat) {
            EXPECT_EQ(edRepeat->text(), QString());
            QTest::keyClicks(edRepeat, QString::fromLatin1(c.second));
        }
        EXPECT_EQ(ok->isEnabled(), c.ok);
        // The unlock window may have no note label, in which case note is null and the check
        // expects no note. With "AB12" against "AB13" both are four characters and differ, so the
        // note shows; "AB12" against "AB1" is not yet complete, so it does not.
        EXPECT_EQ(note && note->isVisibleTo(w), c.differ) << "the note says the two differ";
        w->hide();  // typed text stays in the boxes until the next showing
    }
}

TEST_F(PresetWindows, LockTheUnitDoesNotConfirmIsSaid)
{
    // The simulator stops answering after 28 frames, so the lock frame gets no confirmation.
    Connect({QStringLiteral("--mute-after"), QStringLiteral("28")});
    Find<QAction>(window.get(), "LockSetup")->trigger();
    TfmLockSetup *setup = window->Windows().fmLockSetup;
    ASSERT_TRUE(setup->isVisible());
    QTest::keyClicks(Find<QLineEdit>(setup, "edName"), QStringLiteral("2468"));
    QTest::keyClicks(Find<QLineEdit>(setup, "edRepeat"), QStringLiteral("2468"));
    // Return in the repeat box sends the password even though the unit will not answer.
    QTest::keyClick(Find<QLineEdit>(setup, "edRepeat"), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !setup->isVisible(); }, 2000));
    EXPECT_EQ(window->ConnectionState(), QStringLiteral("OffLine"));
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 1; }, 1000));
    // Without a confirmation the editor still goes offline, and its single message says the unit
    // did not confirm.
    EXPECT_TRUE(messages[0].contains(QStringLiteral("did not confirm"))) << messages[0].toStdString();
}

// The unit keeps 7 bytes of ASCII: other characters are refused as they are typed, with a note.
TEST_F(PresetWindows, NameWindowTakesOnlyWhatTheUnitStores)
{
    // No connection is needed: the name window is prepared and shown by hand.
    TfmStoreName *name = window->Windows().fmStoreName;
    name->Prepare(TfmStoreName::StoreMode, QStringLiteral("U07 : "), QString(), 6);
    name->show();
    auto *edName = Find<QLineEdit>(name, "edName");
    edName->clear();
    EXPECT_FALSE(name->NameNoteShown());
    // Each character is sent as a key event that carries only text, so the two non-ASCII
    // characters reach the box's input check and are refused there, while '7' is kept.
    for (const QChar ch : QStringLiteral("包廂7")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edName, &press);
    }
    EXPECT_EQ(edName->text(), QStringLiteral("7"));
    EXPECT_TRUE(name->NameNoteShown());
    EXPECT_TRUE(name->NameNote().contains(QStringLiteral("7 characters")));
    // Typed after "7", "Room-1" fills the seven places, so '!' and 'x' are refused as the box is
    // full.
    QTest::keyClicks(edName, QStringLiteral("Room-1!x"));
    EXPECT_EQ(edName->text(), QStringLiteral("7Room-1"));
    // The name already has seven characters, so the padding adds nothing.
    EXPECT_EQ(name->PaddedName(), QStringLiteral("7Room-1"));
    name->hide();
}

TEST_F(PresetWindows, OpenShowsTheLoadInTheStatusBarAndRefusesOutOfRangeValues)
{
    // The slow link keeps the 88-frame load long enough to watch the progress bar.
    Connect({QStringLiteral("--baud"), QStringLiteral("9600")});
    QTemporaryDir dir;
    LUnitControl::Image image = fx4::kDefaultImage;
    std::copy_n("Opened ", 7, image.begin());
    const QString good = dir.filePath(QStringLiteral("good.prs"));
    ASSERT_TRUE(fx4::SavePresetImage(good, image).ok);
    // The gain's offset is found by scanning the parameter table for the key "mic.gain"; if the
    // key is absent the offset stays 0.
    size_t gainOffset = 0;
    for (const fx4::LParam &p : fx4::PresetParameters())
        if (p.Key() == "mic.gain")
            gainOffset = p.offset;
    // 255 is outside the allowed range for mic.gain, so the loud file must be refused.
    image[gainOffset] = 255;
    const QString loud = dir.filePath(QStringLiteral("loud.prs"));
    ASSERT_TRUE(fx4::SavePresetImage(loud, image).ok);

    const qsizetype before = sim->Frames('<').size();
    // The loud file is refused before sending: the message names the parameter and its value, the
    // preset name stays "VOX1   ", and the frame count stays at the baseline.
    EXPECT_FALSE(window->OpenPresetFrom(loud));
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 1; }, 1000));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("mic.gain has the value 255"))) << messages[0].toStdString();
    EXPECT_EQ(Find<QLineEdit>(window.get(), "edPreset")->text(), QStringLiteral("VOX1   "));
    QTest::qWait(100);
    EXPECT_EQ(sim->Frames('<').size(), before);

    auto *bar = Find<QProgressBar>(window.get(), "pbPresetLoad");
    ASSERT_NE(bar, nullptr);
    // Opening the good file shows the load bar with a maximum of 88.
    ASSERT_TRUE(window->OpenPresetFrom(good));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 88);
    // The bar must be seen part-way, above 10 and still visible, before it hides at the end.
    ASSERT_TRUE(WaitFor([&] { return bar->value() > 10; }, 5000));
    EXPECT_TRUE(bar->isVisible());
    ASSERT_TRUE(WaitFor([&] { return !bar->isVisible(); }, 10000));
    // The good load sends 88 frames, the same as the bar's maximum, and the preset field then
    // shows the file's name.
    EXPECT_EQ(sim->Frames('<').size(), before + 88);
    EXPECT_EQ(Find<QLineEdit>(window.get(), "edPreset")->text(), QStringLiteral("Opened "));
}

}  // namespace
