// The main window: layout names, hidden items, captions in both languages, start-up windows, and a
// session against fx4-sim through the window (on line, scan window, release on close).
#include "fabout.h"
#include "fmain.h"
#include "fnetworkscan.h"
#include "lcaptions.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "simfixture.h"

#include <QAction>
#include <QProcess>
#include <csignal>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        LCaptions::Instance().SetChinese(true);
        window = std::make_unique<TfmMain>();
        window->StartConnectTimer().stop();
        window->SetMessageSink([this](const QString &m) { messages.append(m); });
        window->Session().SetSystemPortSource([] { return QStringList(); });
        window->CreateSecondaryWindows();
    }
    void TearDown() override
    {
        window->close();
        window.reset();
        LCaptions::Instance().SetChinese(true);
    }
    template <class T = QWidget> T *Find(const char *name) { return window->findChild<T *>(QString::fromLatin1(name)); }

    // Saves a picture of the window when FX4_SCREENSHOT_DIR names a folder.
    void Screenshot(const char *file)
    {
        const QString dir = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
    }

    std::unique_ptr<TfmMain> window;
    QStringList messages;
};

// Save and Open of the tool bar without their dialogs: a saved preset opens back into the controls;
// a file of the wrong size is refused with the unit's message and changes nothing.
TEST_F(MainWindow, PresetFileSaveAndOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto *gain = Find<QSlider>("tbInAGain");
    ASSERT_TRUE(gain);
    gain->setValue(10);  // 80 on the level scale
    ASSERT_EQ(window->Session().Model().Gain(0), 80);

    ASSERT_TRUE(window->SavePresetTo(dir.filePath(QStringLiteral("live.txt"))));
    const QString saved = dir.filePath(QStringLiteral("live.prs"));
    ASSERT_EQ(QFileInfo(saved).size(), 256);

    gain->setValue(40);
    ASSERT_EQ(window->Session().Model().Gain(0), 50);
    ASSERT_TRUE(window->OpenPresetFrom(saved));
    EXPECT_EQ(window->Session().Model().Gain(0), 80);
    EXPECT_EQ(gain->value(), 10);
    EXPECT_TRUE(messages.isEmpty());

    QFile shortFile(dir.filePath(QStringLiteral("short.prs")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(255, '\x18'));
    shortFile.close();
    EXPECT_FALSE(window->OpenPresetFrom(shortFile.fileName()));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0), QStringLiteral(" The unit type is unmatched!! "));
    EXPECT_EQ(window->Session().Model().Gain(0), 80);
    EXPECT_EQ(gain->value(), 10);

    // A save that cannot be written is reported, not taken for a success.
    EXPECT_FALSE(window->SavePresetTo(dir.filePath(QStringLiteral("missing/folder/x.prs"))));
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(MainWindow, LayoutNamesAndHiddenItems)
{
    for (const char *name : {"bnConnect", "bnOpen", "bnSave", "bnHelp"})
        EXPECT_NE(Find<QToolButton>(name), nullptr) << name;
    for (const char *name : {"edPresetNum", "edPreset"})
        EXPECT_NE(Find<QLineEdit>(name), nullptr) << name;
    for (const char *name : {"bStore", "bRecall"})
        EXPECT_NE(Find<QPushButton>(name), nullptr) << name;
    for (const char *name : {"cbMemorize", "cbForget", "cbU01"})
        EXPECT_NE(Find<QCheckBox>(name), nullptr) << name;
    for (const char *name : {"fftInADraw", "peqInAPeq", "fftInBDraw", "peqInBPeq", "fftOut1Draw", "peqOut1Peq",
                             "fftOut2Draw", "peqOut2Peq", "fftOut3Draw", "peqOut3Peq", "fftOut5Draw", "peqOut5Peq",
                             "ipPanelGain", "ipPanelInA", "ipPanelOut5"})
        EXPECT_NE(Find(name), nullptr) << name;

    auto *tabs = Find<QTabWidget>("pcMenuTab");
    ASSERT_NE(tabs, nullptr);
    const char *pages[] = {"tsPreset", "tsGain", "tsInA", "tsInB", "tsOut1", "tsOut2", "tsOut3", "tsEffect"};
    ASSERT_EQ(tabs->count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tabs->widget(i)->objectName(), QString::fromLatin1(pages[i]));
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tsPreset"));

    for (const char *name : {"FactoryDefault", "COMSetup", "LevelDisplay", "Exciter", "Reverb1", "Phaser1"})
        EXPECT_FALSE(Find<QAction>(name)->isVisible()) << name;
    for (const char *name : {"Open", "Save", "Upload", "Download", "Exit", "Connect", "Language", "LockSetup", "About1",
                             "Memorize", "Forget", "U01", "StatusBar1", "ToolBar1", "NetworkSetup"})
        EXPECT_TRUE(Find<QAction>(name)->isVisible()) << name;
    EXPECT_TRUE(Find("Memo")->isHidden());
    EXPECT_TRUE(Find("bnClear")->isHidden());
    EXPECT_EQ(window->width(), TfmMain::kWidth);
    EXPECT_EQ(window->ConnectionState(), QStringLiteral("OffLine"));
    EXPECT_TRUE(Find<QAction>("Memorize")->isChecked());

    // The secondary windows exist, created in start-up order.
    QStringList order;
    for (QObject *o : window->children())
        if (auto *d = qobject_cast<QDialog *>(o))
            order.append(d->objectName());
    EXPECT_EQ(order, (QStringList{"fmAbout", "fmProcess", "fmStoreName", "fmLockSetup", "fmLockPassword", "fmLevel",
                                  "fmReverb", "fmPhaser", "fmRecallPreset", "fmStorePreset", "fmNetwork", "fmExciter",
                                  "fmBbe", "fmNetworkSetup"}));
}

TEST_F(MainWindow, CaptionsStartChineseAndSwitch)
{
    auto *file = Find<QMenu>("File");
    auto *language = Find<QAction>("Language");
    auto *tabs = Find<QTabWidget>("pcMenuTab");
    EXPECT_EQ(file->title(), QStringLiteral("文件"));
    EXPECT_EQ(language->text(), QStringLiteral("English"));
    EXPECT_EQ(Find<QAction>("Connect")->text(), QStringLiteral("連線"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("話筒"));
    EXPECT_EQ(Find<QCheckBox>("cbU01")->text(), QStringLiteral("斷電不記憶且開機默認U01"));
    Screenshot("mainwindow-chinese.png");

    language->trigger();
    EXPECT_FALSE(window->LanguageChinese());
    EXPECT_EQ(file->title(), QStringLiteral("File"));
    EXPECT_EQ(language->text(), QStringLiteral("C&hinese"));
    EXPECT_EQ(Find<QAction>("Connect")->text(), QStringLiteral("Connect"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Gain"));
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("Center"));
    EXPECT_EQ(Find<QPushButton>("bStore")->text(), QStringLiteral("Store"));
    EXPECT_EQ(Find("plStatus")->width(), 403);
    EXPECT_EQ(Find("cbU01")->width(), 50);
    EXPECT_EQ(Find("stStatus")->width(), 420);

    language->trigger();
    EXPECT_TRUE(window->LanguageChinese());
    EXPECT_EQ(file->title(), QStringLiteral("文件"));
    EXPECT_EQ(Find("plStatus")->width(), 553);
    EXPECT_EQ(Find("cbU01")->width(), 219);
    EXPECT_EQ(Find("stStatus")->width(), 558);
}

TEST_F(MainWindow, OnLineWithSimulatorAndReleaseOnClose)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    window->Session().SetPreferredPorts({sim.Device()});
    window->show();
    window->StartConnectTimer().start();  // presses bnConnect 300 ms later, as at start-up
    auto *scan = window->Windows().fmNetwork;
    ASSERT_TRUE(WaitFor([&] { return scan->isVisible(); }, 2000));
    ASSERT_TRUE(WaitFor([&] { return window->ConnectionState() == QLatin1String("OnLine"); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return Find<QLineEdit>("edPreset")->text() == QLatin1String("VOX1   "); }, 5000));
    EXPECT_EQ(Find<QLineEdit>("edPresetNum")->text(), QStringLiteral("F01"));
    EXPECT_EQ(window->statusBar()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(Find<QToolButton>("bnConnect")->isChecked());
    EXPECT_EQ(Find<QAction>("Connect")->text(), QStringLiteral("斷線"));
    EXPECT_TRUE(WaitFor([&] { return !scan->isVisible(); }, 1000)) << "the scan window closes once the unit answers";
    EXPECT_TRUE(messages.isEmpty());
    Screenshot("mainwindow-online.png");

    window->close();
    const QList<QByteArray> received = sim.Frames('<');
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received.last().toHex(), QByteArray("1002 00ff 0111 1003 ee").replace(' ', ""));
}

TEST_F(MainWindow, ScanWindowWithoutUnit)
{
    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    window->Session().SetPreferredPorts({pty.Device()});
    auto *scan = window->Windows().fmNetwork;
    auto *lblScan = scan->findChild<QLabel *>(QStringLiteral("lblScan"));
    auto *lblDeviceID = scan->findChild<QLabel *>(QStringLiteral("lblDeviceID"));
    auto *btnOK = scan->findChild<QPushButton *>(QStringLiteral("btnOK"));
    auto *btnExit = scan->findChild<QPushButton *>(QStringLiteral("btnExit"));
    auto *pbScan = scan->findChild<QProgressBar *>(QStringLiteral("pbScan"));
    Find<QToolButton>("bnConnect")->click();
    EXPECT_TRUE(scan->isVisible());
    EXPECT_EQ(scan->windowTitle(), QStringLiteral("Device Connecting"));
    EXPECT_EQ(lblScan->text(), QStringLiteral("搜索") + pty.Device() + QStringLiteral(" ......"));
    EXPECT_EQ(lblDeviceID->text(), QStringLiteral("1/1"));
    EXPECT_EQ(pbScan->maximum(), 1);
    EXPECT_FALSE(btnOK->isEnabled());
    EXPECT_FALSE(btnExit->isEnabled());
    EXPECT_EQ(btnOK->text(), QStringLiteral("重新搜索"));
    EXPECT_EQ(btnExit->text(), QStringLiteral("演示模式"));
    EXPECT_EQ(Find<QAction>("Connect")->text(), QStringLiteral("斷線"));

    ASSERT_TRUE(WaitFor([&] { return btnOK->isEnabled(); }, 5000));
    EXPECT_EQ(lblScan->text(), QStringLiteral("未發現USB硬件，確認進入演示模式。"));
    EXPECT_TRUE(lblDeviceID->text().isEmpty());
    EXPECT_TRUE(btnExit->isEnabled());
    EXPECT_EQ(window->ConnectionState(), QStringLiteral("OffLine"));
    EXPECT_FALSE(window->Session().HasLink());
    btnExit->click();
    EXPECT_FALSE(scan->isVisible());
    EXPECT_FALSE(window->Session().ScanWindowOpen());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainWindow, TypeMismatchShowsMessageAndStaysOffLine)
{
    SimProcess sim({QStringLiteral("--identity"), QStringLiteral("2CH MIXER V1")});
    ASSERT_TRUE(sim.Ok());
    window->Session().SetPreferredPorts({sim.Device()});
    Find<QToolButton>("bnConnect")->click();
    ASSERT_TRUE(WaitFor([&] { return !messages.isEmpty(); }, 5000));
    EXPECT_EQ(messages, QStringList{QString::fromLatin1(fx4::kMsgTypeMismatch)});
    EXPECT_TRUE(WaitFor([&] { return !window->Session().HasLink(); }, 2000));
    EXPECT_EQ(window->ConnectionState(), QStringLiteral("OffLine"));
    EXPECT_FALSE(window->Windows().fmNetwork->isVisible());
    EXPECT_EQ(Find<QAction>("Connect")->text(), QStringLiteral("連線"));
    EXPECT_FALSE(Find<QToolButton>("bnConnect")->isChecked());
}

// The editor process releases the unit when it is asked to stop by SIGTERM or SIGINT.
TEST(EditorProcess, ReleaseOnSignal)
{
    for (int sig : {SIGTERM, SIGINT}) {
        SimProcess sim;
        ASSERT_TRUE(sim.Ok());
        QProcess editor;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        editor.setProcessEnvironment(env);
        editor.start(QStringLiteral(FX4_EDITOR_PATH), {QStringLiteral("--port"), sim.Device()});
        ASSERT_TRUE(editor.waitForStarted(5000));
        // On line and read out: the last packet request has reached the unit.
        const QByteArray lastPacket = QByteArray::fromHex("100200010227061003") + char(0x23);
        ASSERT_TRUE(WaitFor([&] { return sim.Frames('<').contains(lastPacket); }, 10000)) << sig;
        ::kill(pid_t(editor.processId()), sig);
        ASSERT_TRUE(editor.waitForFinished(5000)) << sig;
        EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_EQ(editor.exitCode(), 0) << sig;
        const QList<QByteArray> received = sim.Frames('<');
        ASSERT_FALSE(received.isEmpty());
        EXPECT_EQ(received.last().toHex(), QByteArray("100200ff01111003ee")) << sig;
    }
}

TEST_F(MainWindow, EmptyPortListEndsAtOnce)
{
    Find<QToolButton>("bnConnect")->click();
    auto *scan = window->Windows().fmNetwork;
    EXPECT_EQ(scan->findChild<QLabel *>(QStringLiteral("lblScan"))->text(), LCaptions::Instance().Text(30036));
    EXPECT_TRUE(scan->findChild<QPushButton *>(QStringLiteral("btnExit"))->isEnabled());
    EXPECT_FALSE(scan->findChild<QPushButton *>(QStringLiteral("btnOK"))->isEnabled());
}

}  // namespace
