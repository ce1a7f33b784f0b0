// The main window: layout names, hidden items, captions in both languages, start-up windows, and a
// session against fx4-sim through the window (on line, scan window, release on close).
#include "fabout.h"
#include "flevel.h"
#include "fcompare.h"
#include "flocksetup.h"
#include "statuscontroller.h"
#include "fmain.h"
#include "fulldisk.h"
#include "mainwindowfixture.h"
#include "testfiles.h"
#include "fnetworkscan.h"
#include "ltranslation.h"
#include "lmytrackbar.h"
#include "mypeqhplp.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "presetfiles.h"
#include "simfixture.h"
#include "tcppeer.h"
#include "lnet.h"

#include <QAction>
#include <QFileDialog>
#include <QTimer>
#include <QApplication>
#include <QMessageBox>
#include <QWindow>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QToolBar>
#include <QScreen>
#include <functional>
#include <vector>
#include <QTest>
#include <unistd.h>
#include "llink.h"
#include "commands.h"
#include <QSignalSpy>
#include <QProcess>
#include <csignal>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <QTemporaryDir>
#include <QTcpSocket>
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
    template <class T = QWidget> T *Find(const char *name) { return f.Find<T>(name); }

    // Saves a picture of the window when FX4_SCREENSHOT_DIR names a folder.
    void Screenshot(const char *file)
    {
        const QString dir = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
    }

    MainWindowFixture f{true};
    std::unique_ptr<TfmMain> &window = f.window;
    QStringList &messages = f.messages;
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

    EXPECT_EQ(window->LastFolder(), QDir::homePath()) << "the home folder before any file was used";
    ASSERT_TRUE(window->SavePresetTo(dir.filePath(QStringLiteral("live.txt"))));
    const QString saved = dir.filePath(QStringLiteral("live.prs"));
    ASSERT_EQ(QFileInfo(saved).size(), 256);
    // The title names the file in use, the status bar confirms, the dialogs start in its folder.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("live.prs"))) << window->windowTitle().toStdString();
    EXPECT_TRUE(window->StatusText().contains(QStringLiteral("live.prs")));
    EXPECT_TRUE(window->StatusText().startsWith(qtTrId("30305").section(QLatin1Char('%'), 0, 0)));
    EXPECT_EQ(window->LastFolder(), QFileInfo(saved).absolutePath());

    // "live" typed where live.prs exists: asked first; a No leaves the file as it was.
    QStringList questions;
    bool answer = false;
    window->SetQuestionSink([&](const QString &q) {
        questions.append(q);
        return answer;
    });
    gain->setValue(20);
    EXPECT_FALSE(window->SavePresetTo(dir.filePath(QStringLiteral("live"))));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("live.prs")));
    {
        LUnitControl check;
        ASSERT_TRUE(fx4::LoadPresetFile(saved, check).ok);
        EXPECT_EQ(check.Gain(0), 80) << "the refused save did not write";
    }
    answer = true;
    EXPECT_TRUE(window->SavePresetTo(dir.filePath(QStringLiteral("live"))));
    EXPECT_EQ(questions.size(), 2);
    gain->setValue(10);
    ASSERT_TRUE(window->SavePresetTo(saved));  // the exact name was confirmed in the dialog
    EXPECT_EQ(questions.size(), 2);

    gain->setValue(40);
    ASSERT_EQ(window->Session().Model().Gain(0), 50);
    // A band bypassed before the load: the load sends every band active, and the page says so.
    auto *peq = Find<TMyPEQHpLp>("peqInAPeq");
    ASSERT_TRUE(peq);
    peq->BypassBox(3)->setChecked(true);
    ASSERT_TRUE(window->OpenPresetFrom(saved));
    EXPECT_EQ(window->Session().Model().Gain(0), 80);
    EXPECT_EQ(gain->value(), 10);
    EXPECT_FALSE(peq->BypassBox(3)->isChecked());
    EXPECT_TRUE(messages.isEmpty());

    QFile shortFile(dir.filePath(QStringLiteral("short.prs")));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(255, '\x18'));
    shortFile.close();
    EXPECT_FALSE(window->OpenPresetFrom(shortFile.fileName()));
    ASSERT_EQ(messages.size(), 1);
    // The unit's fixed message, in the window's language.
    EXPECT_EQ(messages.at(0), QStringLiteral("機器型號不匹配！！"));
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

    for (const char *name : {"FactoryDefault", "COMSetup", "Exciter", "Reverb1", "Phaser1"})
        EXPECT_FALSE(Find<QAction>(name)->isVisible()) << name;
    for (const char *name : {"Open", "Save", "Upload", "Download", "Exit", "Connect", "LanguageZhTw", "LanguageZhCn",
                             "LanguageEn", "LockSetup", "About1",
                             "Memorize", "Forget", "U01", "StatusBar1", "ToolBar1", "LevelDisplay",
                             "NetworkSetup"})
        EXPECT_TRUE(Find<QAction>(name)->isVisible()) << name;
    // Every slider of the window: silver thumb 25 pixels long, page size 10.
    const auto sliders = window->findChildren<LMyTrackBar *>();
    EXPECT_GE(sliders.size(), 40);
    for (const LMyTrackBar *s : sliders) {
        EXPECT_EQ(s->ThumbColor(), QColor(0xC0, 0xC0, 0xC0)) << s->objectName().toStdString();
        EXPECT_EQ(s->ThumbLength(), 25) << s->objectName().toStdString();
        EXPECT_EQ(s->pageStep(), 10) << s->objectName().toStdString();
    }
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

// The Tools menu offers the three languages, each named in its own; choosing one re-translates the
// window (menus, tabs, edit menu, widths) and checks the entry.
TEST_F(MainWindow, CaptionsStartChineseAndSwitch)
{
    auto *file = Find<QMenu>("File");
    auto *tabs = Find<QTabWidget>("pcMenuTab");
    QAction *traditional = Find<QAction>("LanguageZhTw");
    QAction *simplified = Find<QAction>("LanguageZhCn");
    QAction *english = Find<QAction>("LanguageEn");
    for (QAction *entry : {traditional, simplified, english})
        ASSERT_NE(entry, nullptr);
    EXPECT_EQ(traditional->text(), QStringLiteral("繁體中文"));
    EXPECT_EQ(simplified->text(), QStringLiteral("简体中文"));
    EXPECT_EQ(english->text(), QStringLiteral("English"));
    EXPECT_TRUE(traditional->isChecked());
    EXPECT_TRUE(Find<QMenu>("Action")->actions().contains(simplified));
    EXPECT_EQ(file->title(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(Find<QAction>("Connect")->text(), QStringLiteral("連線"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("話筒"));
    EXPECT_EQ(Find<QCheckBox>("cbU01")->text(), QStringLiteral("斷電不記憶且開機默認U01"));
    Screenshot("mainwindow-chinese.png");
    EXPECT_EQ(Find<QMenu>("Edit")->title(), QStringLiteral("編輯(&E)"));

    english->trigger();
    EXPECT_EQ(window->Language(), fx4::i18n::LLanguage::English);
    EXPECT_TRUE(english->isChecked() && !traditional->isChecked());
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    EXPECT_EQ(Find<QMenu>("Edit")->title(), QStringLiteral("&Edit"));
    EXPECT_EQ(Find<QAction>("Connect")->text(), QStringLiteral("Connect"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Gain"));
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("Center"));
    EXPECT_EQ(Find<QPushButton>("bStore")->text(), QStringLiteral("Store"));
    EXPECT_EQ(Find("plStatus")->width(), 403);
    EXPECT_EQ(Find("cbU01")->width(), 50);
    EXPECT_EQ(Find("stStatus")->width(), 420);
    EXPECT_EQ(english->text(), QStringLiteral("English"));
    EXPECT_EQ(simplified->text(), QStringLiteral("简体中文"));

    simplified->trigger();
    EXPECT_EQ(window->Language(), fx4::i18n::LLanguage::SimplifiedChinese);
    EXPECT_EQ(file->title(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(Find<QMenu>("View")->title(), QStringLiteral("视图(&V)"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("预设"));
    EXPECT_EQ(Find<QAction>("Connect")->text(), QStringLiteral("连接"));
    EXPECT_EQ(Find("plStatus")->width(), 553);

    traditional->trigger();
    EXPECT_EQ(window->Language(), fx4::i18n::LLanguage::TraditionalChinese);
    EXPECT_EQ(Find<QMenu>("View")->title(), QStringLiteral("窗體(&V)"));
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
    // The Connect button's tooltip says what a press does now.
    EXPECT_EQ(Find<QToolButton>("bnConnect")->toolTip(), QStringLiteral("連線"));
    window->StartConnectTimer().start();  // presses bnConnect 300 ms later, as at start-up
    auto *scan = window->Windows().fmNetwork;
    ASSERT_TRUE(WaitFor([&] { return scan->isVisible(); }, 2000));
    ASSERT_TRUE(WaitFor([&] { return window->ConnectionState() == QLatin1String("OnLine"); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return Find<QLineEdit>("edPreset")->text() == QLatin1String("VOX1   "); }, 5000));
    EXPECT_EQ(Find<QLineEdit>("edPresetNum")->text(), QStringLiteral("F01"));
    EXPECT_EQ(window->statusBar()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(Find<QToolButton>("bnConnect")->isChecked());
    EXPECT_EQ(Find<QAction>("Connect")->text(), QStringLiteral("斷線"));
    EXPECT_EQ(Find<QToolButton>("bnConnect")->toolTip(), QStringLiteral("斷線"));
    EXPECT_TRUE(WaitFor([&] { return !scan->isVisible(); }, 1000)) << "the scan window closes once the unit answers";
    EXPECT_TRUE(messages.isEmpty());
    // The status bar and the About window say what the editor is connected to.
    const QString detail = window->ConnectionDetail();
    EXPECT_TRUE(detail.contains(sim.Device())) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("4CH DEDADOVU V870"))) << detail.toStdString();
    EXPECT_TRUE(detail.endsWith(QStringLiteral(" 1"))) << detail.toStdString();
    EXPECT_EQ(window->StatusText(), detail);
    // About adds the serial line's settings.
    EXPECT_EQ(window->Windows().fmAbout->ConnectionText(),
              detail + QStringLiteral("\n串口：%1，9600 波特，8 位數據位，無校驗，1 位停止位").arg(sim.Device()));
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
    EXPECT_EQ(scan->windowTitle(), QStringLiteral("設備連接中"));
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
    EXPECT_EQ(Find<QAction>("Connect")->text(), QStringLiteral("連線")) << "off line after the scan: Connect";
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
    ASSERT_EQ(messages.size(), 1);
    // The unit's text first, then what was found against what was expected.
    const QStringList lines = messages[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("控制機器的型號不匹配！！"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("2CH MIXER V1"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("4CH DEDADOVU V870"))) << lines[1].toStdString();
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

namespace {
// The editor as its own process on the offscreen platform, with a home of its own and a frame trace.
class EditorRun {
public:
    explicit EditorRun(QStringList args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        process.setProcessEnvironment(env);
        args << QStringLiteral("--trace") << m_home.filePath(QStringLiteral("trace.jsonl"));
        process.start(QStringLiteral(FX4_EDITOR_PATH), args);
    }
    QByteArray Trace() const
    {
        QFile f(m_home.filePath(QStringLiteral("trace.jsonl")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // SIGTERM, then true once the process has ended (the test's event loop keeps turning).
    bool Terminate(int ms)
    {
        ::kill(pid_t(process.processId()), SIGTERM);
        return WaitFor([&] { return process.state() == QProcess::NotRunning; }, ms);
    }
    QProcess process;

private:
    QTemporaryDir m_home;
};

const QByteArray kRelease = QByteArray::fromHex("100200ff01111003ee");
}  // namespace

// SIGTERM ends the editor when the line drops as the release goes out: the loss is reported
// while the editor is ending, and no message box may keep the process waiting for an OK. The
// unit is reached through a relay that hangs up on the release.
TEST(EditorProcess, SignalEndsTheEditorWhenTheLineDropsOnTheRelease)
{
    SimProcess sim({QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(sim.Ok());
    QString host;
    quint16 port = 0;
    ASSERT_TRUE(fx4::net::ParseHostPort(sim.Device(), &host, &port));
    QTcpSocket unit;
    unit.connectToHost(host, port);
    ASSERT_TRUE(unit.waitForConnected(5000));
    TcpPeer relay;
    QObject::connect(&unit, &QTcpSocket::readyRead, &relay, [&] { relay.Write(unit.readAll()); });
    relay.onFrame = [&](const QByteArray &frame) {
        if (frame == kRelease)
            relay.Drop();
        else
            unit.write(frame);
    };

    EditorRun editor({QStringLiteral("--host"), QStringLiteral("127.0.0.1:%1").arg(relay.Port())});
    ASSERT_TRUE(editor.process.waitForStarted(5000));
    // On line and read out: the last packet request has reached the unit and been answered.
    const QByteArray lastPacket = QByteArray::fromHex("100200010227061003") + char(0x23);
    ASSERT_TRUE(WaitFor([&] { return sim.Frames('<').contains(lastPacket); }, 10000));
    QTest::qWait(300);
    ASSERT_EQ(editor.process.state(), QProcess::Running);
    ASSERT_TRUE(editor.Terminate(5000)) << "the editor kept running after the line dropped on the release";
    EXPECT_EQ(editor.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.process.exitCode(), 0);
    ASSERT_FALSE(relay.Frames().isEmpty());
    EXPECT_EQ(relay.Frames().last().toHex(), kRelease.toHex());
    EXPECT_TRUE(editor.Trace().contains("\"status\"")) << "the drop reached the editor";
}

// SIGTERM while the unlock window of a locked unit waits for a password: the unit is released
// and the editor ends.
TEST(EditorProcess, SignalEndsTheEditorWhileTheUnlockWindowWaits)
{
    SimProcess sim({QStringLiteral("--locked"), QStringLiteral("1234")});
    ASSERT_TRUE(sim.Ok());
    EditorRun editor({QStringLiteral("--port"), sim.Device()});
    ASSERT_TRUE(editor.process.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return editor.Trace().contains("\"code\":44"); }, 10000));
    QTest::qWait(500);  // the window is up
    ASSERT_EQ(editor.process.state(), QProcess::Running);
    ASSERT_TRUE(editor.Terminate(5000)) << "the editor kept running with the unlock window open";
    EXPECT_EQ(editor.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.process.exitCode(), 0);
    const QList<QByteArray> received = sim.Frames('<');
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received.last().toHex(), kRelease.toHex());
}

TEST_F(MainWindow, EmptyPortListEndsAtOnce)
{
    Find<QToolButton>("bnConnect")->click();
    auto *scan = window->Windows().fmNetwork;
    EXPECT_EQ(scan->findChild<QLabel *>(QStringLiteral("lblScan"))->text(), qtTrId("30036"));
    EXPECT_TRUE(scan->findChild<QPushButton *>(QStringLiteral("btnExit"))->isEnabled());
    EXPECT_FALSE(scan->findChild<QPushButton *>(QStringLiteral("btnOK"))->isEnabled());
}

// Off line the window says where changes go; a unit that stops answering is reported from the
// first time-out; losing the line gives a message with the changes the unit never confirmed.
TEST_F(MainWindow, StatusBarSaysWhatIsHappening)
{
    window->SetLanguage(fx4::i18n::LLanguage::English);
    EXPECT_EQ(window->StatusText(), QStringLiteral("Off line: changes stay in the editor; on connecting you choose whether the unit takes them."));
    EXPECT_EQ(window->Windows().fmAbout->ConnectionText(), QStringLiteral("Not connected"));

    SimProcess sim({QStringLiteral("--mute-after"), QStringLiteral("45")});
    ASSERT_TRUE(sim.Ok());
    window->Session().SetPreferredPorts({sim.Device()});
    Find<QToolButton>("bnConnect")->click();
    ASSERT_TRUE(WaitFor([&] { return window->Session().IsOnline(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return Find<QLineEdit>("edPreset")->text() == QLatin1String("VOX1   "); }, 5000));
    EXPECT_TRUE(window->StatusText().startsWith(QStringLiteral("On line: "))) << window->StatusText().toStdString();
    auto *inv = Find<QCheckBox>("cbMicInv");
    const QString notAnswering = QStringLiteral("Unit not answering…");
    for (int i = 0; i < 40 && window->StatusText() != notAnswering; ++i) {
        inv->click();
        WaitFor([&] { return window->StatusText() == notAnswering; }, 100);
    }
    EXPECT_TRUE(WaitFor([&] { return window->StatusText() == notAnswering; }, 5000));
    EXPECT_TRUE(window->Session().IsOnline()) << "still on line while the link retries";
    // Disconnecting now leaves changes the unit never confirmed: the status bar says how many.
    inv->click();
    Find<QToolButton>("bnConnect")->click();
    EXPECT_FALSE(window->Session().IsOnline());
    static const QRegularExpression unconfirmed(QStringLiteral("^[1-9][0-9]* change\\(s\\) never confirmed by the unit\\.$"));
    EXPECT_TRUE(unconfirmed.match(window->StatusText()).hasMatch()) << window->StatusText().toStdString();
}

TEST_F(MainWindow, LosingTheUnitGivesAMessage)
{
    window->SetLanguage(fx4::i18n::LLanguage::English);
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    window->Session().SetPreferredPorts({sim.Device()});
    Find<QToolButton>("bnConnect")->click();
    ASSERT_TRUE(WaitFor([&] { return window->Session().IsOnline(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return Find<QLineEdit>("edPreset")->text() == QLatin1String("VOX1   "); }, 5000));
    messages.clear();
    sim.Stop();
    Find<QCheckBox>("cbMicInv")->click();  // a change on its way when the line goes
    ASSERT_TRUE(WaitFor([&] { return !messages.isEmpty(); }, 20000));
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The connection to the unit on ") + sim.Device()))
        << messages[0].toStdString();
    EXPECT_TRUE(WaitFor([&] { return !window->Session().IsOnline(); }, 2000));
    EXPECT_EQ(window->StatusText(), QStringLiteral("Off line: changes stay in the editor; on connecting you choose whether the unit takes them."));
}

// One message at a time, above the window it concerns: with the level meter up, a message (and any
// dialog of the main window) opens on the meter and is kept above it; a message about a modal
// dialog belongs to that dialog. A modal dialog blocks every other window. A box is wide enough for
// its title.
TEST_F(MainWindow, MessagesComeOneAtATimeAboveTheWindowTheyConcern)
{
    window->SetLanguage(fx4::i18n::LLanguage::English);
    window->SetMessageSink(nullptr);  // the real boxes
    window->show();
    TfmLevel *meter = window->Windows().fmLevel;
    meter->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(meter));
    auto boxes = [] {
        QList<QMessageBox *> shown;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
                shown << b;
        }
        return shown;
    };
    auto near = [](const QPoint &a, const QPoint &b) { return (a - b).manhattanLength() <= 4; };
    StatusController &status = window->Status();
    status.ShowMessage(QStringLiteral("first"));
    status.ShowMessage(QStringLiteral("second"));
    status.ShowMessage(QStringLiteral("first"));  // said once
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes().size(), 1);
    QMessageBox *box = boxes().first();
    EXPECT_EQ(box->text(), QStringLiteral("first"));
    EXPECT_EQ(status.MessagesShown(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    ASSERT_TRUE(box->windowHandle());
    EXPECT_EQ(box->windowHandle()->transientParent(), meter->windowHandle()) << "kept above the meter";
    EXPECT_TRUE(near(box->frameGeometry().center(), meter->frameGeometry().center()));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("FX4 Editor"));
    EXPECT_GE(box->sizeHint().width(), box->fontMetrics().horizontalAdvance(box->windowTitle()) + 100)
        << "room for the whole title";
    box->button(QMessageBox::Ok)->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(WaitFor([&] { return boxes().size() == 1 && boxes().first()->text() == QLatin1String("second"); }, 1000));
    boxes().first()->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(WaitFor([&] { return boxes().isEmpty(); }, 1000));

    // A dialog of the main window opens on the meter, modal to every window.
    Find<QAction>("LockSetup")->trigger();
    TfmLockSetup *lock = window->Windows().fmLockSetup;
    ASSERT_TRUE(lock->isVisible());
    EXPECT_EQ(lock->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), lock);
    EXPECT_EQ(lock->windowHandle()->transientParent(), meter->windowHandle());
    EXPECT_TRUE(near(lock->frameGeometry().center(), meter->frameGeometry().center()));
    // A message while it is open belongs to it.
    status.ShowMessage(QStringLiteral("about the lock"));
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first()->parentWidget(), lock);
    boxes().first()->button(QMessageBox::Ok)->click();
    lock->reject();
    meter->hide();
}

// Every file dialog starts in the folder of the file used last, whichever way it was used: saved,
// compared with, or read for a download.
TEST_F(MainWindow, FileDialogsStartInTheRememberedFolder)
{
    f.UseFakeLink();
    ASSERT_TRUE(f.GoOnlineFake());
    // The folder the next file dialog opens in (the dialog is then cancelled).
    auto dialogFolder = [&](const char *action) {
        QString folder = QStringLiteral("(no dialog)");
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                folder = d->directory().absolutePath();
                d->reject();
            }
        });
        poll.start(20);
        Find<QAction>(action)->trigger();
        return folder;
    };
    QTemporaryDir saved, compared, downloaded;
    ASSERT_TRUE(window->SavePresetTo(saved.filePath(QStringLiteral("a.prs"))));
    for (const char *action : {"Open", "CompareFile", "Download"})
        EXPECT_EQ(dialogFolder(action), QDir(saved.path()).absolutePath()) << action;

    const QString other = compared.filePath(QStringLiteral("b.prs"));
    ASSERT_TRUE(fx4::SavePresetImage(other, fx4::kDefaultImage).ok);
    ASSERT_TRUE(window->CompareWithFile(other));
    window->findChild<TfmCompare *>()->close();
    EXPECT_EQ(dialogFolder("Download"), QDir(compared.path()).absolutePath());

    const QString unit = downloaded.filePath(QStringLiteral("c.unt"));
    ASSERT_TRUE(fx4::WriteUnitFile(unit, window->Session().Model()).ok);
    window->DownloadFrom(unit);  // the fake unit does not answer: only the file's folder counts here
    window->Session().ConnectClicked();  // off line, the download given up
    ASSERT_TRUE(WaitFor([&] { return !window->Session().IsOnline(); }, 3000));
    window->setEnabled(true);
    EXPECT_EQ(dialogFolder("CompareFile"), QDir(downloaded.path()).absolutePath());
}

// The title names the preset file the settings came from, until a read-out (here after a
// recall) replaces them with the unit's.
TEST_F(MainWindow, ReadOutDropsThePresetFileFromTheTitle)
{
    window->SetLanguage(fx4::i18n::LLanguage::English);
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    ASSERT_TRUE(f.ConnectTo(sim.Device()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("night.prs"));
    ASSERT_TRUE(fx4::SavePresetImage(path, fx4::kDefaultImage).ok);
    ASSERT_TRUE(window->OpenPresetFrom(path));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("night.prs — FX4 Editor"));
    EXPECT_EQ(window->PresetFile(), path);
    QSignalSpy shown(&window->Session(), &LUnitSession::modelChanged);
    ASSERT_TRUE(WaitFor([&] { return !window->Session().BulkOperationActive(); }, 10000));
    ASSERT_TRUE(window->Session().StartRecall(1));
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("FX4 Editor"));
    EXPECT_TRUE(window->PresetFile().isEmpty());
}

// Connecting while the editor holds changes made off line asks whose settings count: the editor's
// go to the unit as a preset load, or the unit's are shown. Without such changes nothing is asked.
TEST(OffLineEdits, ConnectingAsksWhoseSettingsCount)
{
    const struct {
        const char *name;
        bool edit;    // -10 dB typed into the Mic level while off line
        bool sendEditor;
    } cases[] = {{"no change off line", false, false},
                 {"take the unit's", true, false},
                 {"send the editor's", true, true}};
    auto gainFrame = [](uint8_t v) {
        const Bytes b = BuildFrame(CM_MCS_GAIN(1, 0, 0, v));
        return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
    };
    constexpr uint8_t kTyped = 70;  // -10 dB
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowFixture f(false);
        f.answer = [&](const QString &) { return c.sendEditor; };
        TfmMain &window = *f.window;
        SimProcess sim;
        ASSERT_TRUE(sim.Ok());
        if (c.edit) {
            auto *edit = f.Find<QLineEdit>("edInAGain");
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("-10"));
            QTest::keyClick(edit, Qt::Key_Return);
            ASSERT_EQ(window.Session().Model().Gain(fx4::ChMic), kTyped);
        }
        QSignalSpy loaded(&window.Session(), &LUnitSession::chainFinished);
        window.Session().SetPreferredPorts({sim.Device()});
        window.show();
        window.Session().ConnectClicked();
        ASSERT_TRUE(WaitFor([&] { return window.Session().IsOnline(); }, 10000));
        if (!c.edit) {
            ASSERT_TRUE(WaitFor([&] { return !window.Session().UnitSettingsHeld() && f.Find<QLineEdit>("edPreset")->text() == QLatin1String("VOX1   "); }, 5000));
            EXPECT_TRUE(f.questions.isEmpty());
            EXPECT_NE(window.Session().Model().Gain(fx4::ChMic), kTyped);
            continue;
        }
        ASSERT_TRUE(WaitFor([&] { return !f.questions.isEmpty(); }, 5000));
        EXPECT_EQ(f.questions.size(), 1);
        EXPECT_TRUE(f.questions[0].contains(QLatin1String("off line"))) << f.questions[0].toStdString();
        if (!c.sendEditor) {
            EXPECT_NE(window.Session().Model().Gain(fx4::ChMic), kTyped) << "the unit's value is shown";
            EXPECT_NE(f.Find<QLineEdit>("edInAGain")->text().trimmed(), QStringLiteral("-10dB"));
            EXPECT_FALSE(sim.Frames('<').contains(gainFrame(kTyped)));
            EXPECT_TRUE(window.StatusText().contains(QLatin1String("not sent"))) << window.StatusText().toStdString();
            continue;
        }
        // The editor's settings go out as a preset load the unit confirms command by command.
        ASSERT_TRUE(WaitFor([&] {
            for (const QList<QVariant> &args : loaded) {
                const auto o = args[0].value<fx4::ChainOutcome>();
                if (o.chain == fx4::ChainKind::PresetLoad && o.Done())
                    return true;
            }
            return false;
        }, 15000));
        EXPECT_EQ(window.Session().Model().Gain(fx4::ChMic), kTyped);
        EXPECT_EQ(f.Find<QLineEdit>("edInAGain")->text().trimmed(), QStringLiteral("-10dB"));
        EXPECT_TRUE(sim.Frames('<').contains(gainFrame(kTyped)));
        ASSERT_TRUE(WaitFor([&] { return window.StatusText().startsWith(QLatin1String("Preset loaded")); }, 2000))
            << window.StatusText().toStdString();
        // The unit keeps it: connecting again (no change off line now) reads it back, unasked.
        window.Session().ConnectClicked();
        ASSERT_TRUE(WaitFor([&] { return !window.Session().IsOnline(); }, 3000));
        QSignalSpy shown(&window.Session(), &LUnitSession::modelChanged);
        window.Session().ConnectClicked();
        ASSERT_TRUE(WaitFor([&] { return shown.size() == 1; }, 10000));
        EXPECT_EQ(f.questions.size(), 1);
        EXPECT_EQ(window.Session().Model().Gain(fx4::ChMic), kTyped);
    }
}

// A port that cannot be opened: the unit's text with the reason on a second line, and a scan
// window the user can leave (Escape) or scan again from.
TEST_F(MainWindow, PortErrorSaysWhyAndLeavesTheScanWindowUsable)
{
    window->SetLanguage(fx4::i18n::LLanguage::English);
    window->Session().SetLinkFactory([](const QString &, QObject *) -> LLink * { return nullptr; });
    const QString missing = QStringLiteral("/dev/fx4-no-such-port");
    window->Session().SetPreferredPorts({missing});
    Find<QToolButton>("bnConnect")->click();
    ASSERT_TRUE(WaitFor([&] { return !messages.isEmpty(); }, 2000));
    EXPECT_EQ(messages[0], QStringLiteral("COM Port Error!!\n") + missing + QStringLiteral(": no such device"));
    auto *scan = window->Windows().fmNetwork;
    ASSERT_TRUE(scan->isVisible());
    EXPECT_TRUE(scan->findChild<QPushButton *>(QStringLiteral("btnExit"))->isEnabled());
    EXPECT_TRUE(scan->findChild<QPushButton *>(QStringLiteral("btnOK"))->isEnabled());
    QTest::keyClick(scan, Qt::Key_Escape);
    EXPECT_FALSE(scan->isVisible());
    EXPECT_FALSE(window->Session().ScanWindowOpen());
    EXPECT_FALSE(Find<QToolButton>("bnConnect")->isChecked());

    // The second line names the cause a user can act on.
    using P = fx4::PortProblem;
    const QString port = QStringLiteral("/dev/ttyUSB0");
    EXPECT_EQ(TfmMain::PortErrorDetail(port, P::Permission),
              port + QStringLiteral(": permission denied — add the user to the dialout group"));
    EXPECT_EQ(TfmMain::PortErrorDetail(port, P::Busy), port + QStringLiteral(": busy — another program is using it"));
    EXPECT_EQ(TfmMain::PortErrorDetail(port, P::Missing), port + QStringLiteral(": no such device"));
    EXPECT_EQ(TfmMain::PortErrorDetail(port, P::NotSerial), port + QStringLiteral(": not a serial port"));
}

// Save and the file of an upload are written as fx4ctl writes them: on a full disk the old file
// stays as it was and the message names the file and the reason.
TEST_F(MainWindow, SaveAndUploadOnAFullDiskKeepTheOldFile)
{
    FullDisk disk;
    if (!disk.Ok())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString prs = disk.Path(QStringLiteral("live.prs"));
    const QString unt = disk.Path(QStringLiteral("venue.unt"));
    WriteBytes(prs, QByteArray(256, 'o'));
    WriteBytes(unt, QByteArray(4242, 'u'));
    ASSERT_TRUE(disk.Fill());
    EXPECT_FALSE(window->SavePresetTo(prs));
    EXPECT_FALSE(window->SaveUploadTo(unt));
    ASSERT_EQ(messages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(messages[i].contains(i == 0 ? prs : unt)) << messages[i].toStdString();
        // The reason in the window's language (Qt's own words for the system's error).
        EXPECT_TRUE(messages[i].contains(QCoreApplication::translate("QIODevice", "No space left on device")))
            << messages[i].toStdString();
    }
    EXPECT_EQ(ReadAll(prs), QByteArray(256, 'o'));
    EXPECT_EQ(ReadAll(unt), QByteArray(4242, 'u'));
    EXPECT_TRUE(window->PresetFile().isEmpty()) << "a file not written is not the file in use";
}

TEST_F(MainWindow, ShortcutsAndRememberedLanguage)
{
    EXPECT_EQ(Find<QAction>("Open")->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(Find<QAction>("Save")->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(Find<QAction>("About1")->shortcut(), QKeySequence(Qt::Key_F1));
    for (const char *menu : {"File", "View", "Action", "Help"})
        EXPECT_TRUE(Find<QMenu>(menu)->title().contains(QLatin1Char('&'))) << menu;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return !window->isVisible(); }, 2000)) << "Ctrl+Q closes the window";

    // The language chosen is the one the next run starts with.
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    {
        TfmMain first;
        first.StartConnectTimer().stop();
        first.RestoreSettings();
        ASSERT_TRUE((first.Language() != fx4::i18n::LLanguage::English));
        first.SetLanguage(fx4::i18n::LLanguage::English);
        EXPECT_FALSE((first.Language() != fx4::i18n::LLanguage::English));
    }
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);  // as a new run starts
    {
        TfmMain second;
        second.StartConnectTimer().stop();
        second.RestoreSettings();
        EXPECT_FALSE((second.Language() != fx4::i18n::LLanguage::English));
        EXPECT_EQ(second.findChild<QMenu *>(QStringLiteral("File"))->title(), QStringLiteral("&File"));
    }
}

// In Chinese every caption a user reads is Chinese: no English word is left on any page, in the
// band tables, lists, status bar or scan window (unit names such as dB, Hz, DVD, BGM, AGC stay).
TEST_F(MainWindow, ChineseModeHasNoStrayEnglish)
{
    ASSERT_TRUE((window->Language() != fx4::i18n::LLanguage::English));
    const QSet<QString> allowed = {QStringLiteral("dB"),  QStringLiteral("ms"),  QStringLiteral("Hz"),
                                   QStringLiteral("KHz"), QStringLiteral("DVD"), QStringLiteral("BGM"),
                                   QStringLiteral("AGC"), QStringLiteral("PC"),  QStringLiteral("COM"),
                                   QStringLiteral("USB"), QStringLiteral("Q"),   QStringLiteral("English"),
                                   QStringLiteral("U01"), QStringLiteral("K"),   QStringLiteral("M"),
                                   QStringLiteral("dialout"), QStringLiteral("A"),   QStringLiteral("B"),
                                   QStringLiteral("BBE")};
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
    QStringList stray;
    auto check = [&](const QString &where, const QString &text) {
        QString plain = text;
        plain.remove(QRegularExpression(QStringLiteral("\\(&[A-Z]\\)")));
        for (auto it = word.globalMatch(plain); it.hasNext();) {
            const QString w = it.next().captured();
            if (!allowed.contains(w))
                stray << where + QStringLiteral(": ") + text;
        }
    };
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->isVisibleTo(window.get()))
            check(l->objectName(), l->text());
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(window.get()) && !qobject_cast<QToolButton *>(b))
            check(b->objectName(), b->text());
    for (QGroupBox *g : window->findChildren<QGroupBox *>())
        check(g->objectName(), g->title());
    for (QComboBox *c : window->findChildren<QComboBox *>())
        if (c->isVisibleTo(window.get()))
            for (int i = 0; i < c->count(); ++i)
                check(c->objectName(), c->itemText(i));
    auto *tabs = Find<QTabWidget>("pcMenuTab");
    for (int i = 0; i < tabs->count(); ++i)
        check(QStringLiteral("tab"), tabs->tabText(i));
    for (QAction *a : window->findChildren<QAction *>())
        if (a->isVisible())
            check(a->objectName(), a->text());
    check(QStringLiteral("status"), window->StatusText());
    check(QStringLiteral("state"), Find<QLabel>("StatusPanel2")->text());
    EXPECT_TRUE(stray.isEmpty()) << stray.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Find<TMyPEQHpLp>("peqInAPeq")->Heading(1), QStringLiteral("頻率"));
}

// Every control can be found by its accessible name in the window's language, tells its value
// text, and can be operated through the accessibility interface (what AT-SPI hands to screen
// readers and UI automation).
TEST_F(MainWindow, AccessibleNamesFindReadAndOperate)
{
    window->SetLanguage(fx4::i18n::LLanguage::English);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(root, nullptr);
    QHash<QString, QAccessibleInterface *> byName;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (!node)
            return;
        const QString name = node->text(QAccessible::Name);
        if (!name.isEmpty() && !byName.contains(name))
            byName.insert(name, node);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    // Pages not shown are not in the tree: visit each.
    auto *tabs = Find<QTabWidget>("pcMenuTab");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        walk(root);
    }
    for (const char *name : {"Mic level", "Mic limit", "Mic EQ band 4 gain", "Mic EQ band 1 frequency",
                             "Woofer high-pass frequency", "Woofer low-pass frequency", "L/R left delay",
                             "Echo left delay", "Reverb time", "Center mute", "Mic feedback suppression", "Effect level"})
        EXPECT_TRUE(byName.contains(QString::fromUtf8(name))) << name;
    // On Linux Qt reports a list's current item as its accessible name (the name proper travels as
    // the widget's accessible name and label relation); check the widget's.
    EXPECT_EQ(Find("cbOut3LpType")->accessibleName(), QStringLiteral("Woofer low-pass type"));
    EXPECT_EQ(window->accessibleName(), QStringLiteral("Main window"));
    EXPECT_EQ(window->Windows().fmNetwork->accessibleName(), window->Windows().fmNetwork->windowTitle());

    // Read and operate the mic level: its value text, then a new value set through the interface.
    tabs->setCurrentWidget(Find("tsInA"));
    QAccessibleInterface *level = byName.value(QStringLiteral("Mic level"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->role(), QAccessible::Slider);
    EXPECT_EQ(level->text(QAccessible::Description), Find<QLineEdit>("edInAGain")->text().trimmed());
    ASSERT_NE(level->valueInterface(), nullptr);
    level->valueInterface()->setCurrentValue(12);
    EXPECT_EQ(window->Session().Model().Gain(0), 78);
    EXPECT_EQ(level->text(QAccessible::Description), QStringLiteral("-6dB"));

    // Chinese names after a switch.
    window->SetLanguage(fx4::i18n::LLanguage::TraditionalChinese);
    EXPECT_EQ(Find("tbInAGain")->accessibleName(), QStringLiteral("話筒音量"));
    EXPECT_TRUE(Find("tbInAGain")->toolTip().startsWith(QStringLiteral("話筒音量")));
}

// The window fits a 1366x768 and a 1280x720 screen: it starts no larger than the screen allows,
// its minimum leaves every page usable (pages scroll below their own minimum), and showing or
// hiding the tool bar leaves its size alone.
TEST_F(MainWindow, FitsSmallScreensAndBarsKeepTheSize)
{
    // The "Status" caption reads as text, not as a sunken panel that looks like a button; the
    // on-line state beside it keeps its bezel.
    EXPECT_EQ(Find<QLabel>("StatusPanel1")->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(Find<QLabel>("StatusPanel2")->frameShape(), QFrame::Panel);
    EXPECT_LE(window->minimumSize().width(), 1280);
    EXPECT_LE(window->minimumSize().height(), 720 - TfmMain::kFrameAllowance);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *tabs = Find<QTabWidget>("pcMenuTab");
    for (const QSize screen : {QSize(1366, 768), QSize(1280, 720)}) {
        window->resize(TfmMain::kWidth, screen.height() - TfmMain::kFrameAllowance);
        QApplication::processEvents();
        EXPECT_EQ(window->size(), QSize(TfmMain::kWidth, screen.height() - TfmMain::kFrameAllowance));
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            auto *scroll = tabs->widget(i)->findChild<QScrollArea *>();
            ASSERT_NE(scroll, nullptr) << i;
            // Named controls of one parent never overlap.
            const auto controls = scroll->widget()->findChildren<QWidget *>();
            for (QWidget *a : controls) {
                if (!a->isVisible() || a->objectName().isEmpty() || qobject_cast<QScrollArea *>(a))
                    continue;
                for (QWidget *b : controls) {
                    if (b == a || b->parentWidget() != a->parentWidget() || !b->isVisible() || b->objectName().isEmpty())
                        continue;
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << tabs->widget(i)->objectName().toStdString() << ": " << a->objectName().toStdString()
                        << " overlaps " << b->objectName().toStdString();
                }
            }
            // At 1366x768 nothing needs scrolling.
            if (screen.width() == 1366) {
                EXPECT_FALSE(scroll->verticalScrollBar()->isVisible() || scroll->horizontalScrollBar()->isVisible())
                    << tabs->widget(i)->objectName().toStdString() << ": needs "
                    << scroll->widget()->minimumSizeHint().width() << "x" << scroll->widget()->minimumSizeHint().height()
                    << ", has " << scroll->viewport()->width() << "x" << scroll->viewport()->height();
            }
        }
    }
    const QSize before = window->size();
    Find<QAction>("ToolBar1")->trigger();
    Find<QAction>("StatusBar1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(window->size(), before);
    Find<QAction>("ToolBar1")->trigger();
    Find<QAction>("StatusBar1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(window->size(), before);
    EXPECT_FALSE(Find<QToolBar>("ToolBar")->isHidden());
}

// The Effect and Woofer pages at a laptop's sizes: every Echo value box can be brought into view in
// both echo modes, the right echo sliders carry the left ones' ticks, and a larger window goes to the
// Woofer plot and its crossover sliders rather than to the space between the band rows.
TEST_F(MainWindow, EffectAndWooferPagesUseTheScreen)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *tabs = Find<QTabWidget>("pcMenuTab");
    tabs->setCurrentWidget(Find("tsEffect"));
    auto *scroll = Find<QScrollArea>("tsEffectScroll");
    const char *edits[] = {"edInAEchoDelay", "edInAEchoDelay2", "edInAEchoRepeat", "edInAEchoRepeat2",
                           "edInAEchoLevel", "edInAEchoDouble"};
    for (const QSize screen : {QSize(1366, 768), QSize(1280, 720)}) {
        for (const int width : {TfmMain::kWidth, screen.width()}) {
            for (const char *mode : {"cbEchoMono", "cbEchoStereo"}) {
                Find<QCheckBox>(mode)->click();
                window->resize(width, screen.height() - TfmMain::kFrameAllowance);
                QApplication::processEvents();
                for (const char *name : edits) {
                    auto *e = Find<QLineEdit>(name);
                    if (!e->isVisible())
                        continue;
                    // Scroll the box's top-left corner as far up and left as the page allows.
                    const QPoint inPage = e->mapTo(scroll->widget(), QPoint(0, 0));
                    scroll->verticalScrollBar()->setValue(inPage.y());
                    scroll->horizontalScrollBar()->setValue(inPage.x());
                    QApplication::processEvents();
                    QRect shown(e->mapTo(scroll->viewport(), QPoint(0, 0)), e->size());
                    shown = shown.intersected(scroll->viewport()->rect());
                    // No group it sits in cuts it off either.
                    for (QWidget *w = e->parentWidget(); w != scroll->widget(); w = w->parentWidget())
                        shown = shown.intersected(QRect(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size()));
                    EXPECT_EQ(shown.size(), e->size())
                        << name << " (" << mode << ") at " << width << "x" << window->height() << ": "
                        << shown.width() << "x" << shown.height() << " of it can be brought into view";
                }
            }
        }
    }
    for (const auto &[right, left] : {std::pair{"tbInAEchoDelay2", "tbInAEchoDelay"}, std::pair{"tbInAEchoRepeat2", "tbInAEchoRepeat"}}) {
        EXPECT_EQ(Find<QSlider>(right)->tickInterval(), Find<QSlider>(left)->tickInterval()) << right;
        EXPECT_EQ(Find<QSlider>(right)->tickPosition(), Find<QSlider>(left)->tickPosition()) << right;
    }

    // The Woofer page from the smallest window to a full 1366x768 screen: the plot and the crossover
    // sliders take at least half the height the page gains.
    tabs->setCurrentWidget(Find("tsOut3"));
    QWidget *page = Find<QScrollArea>("tsOut3Scroll")->widget();
    const char *grows[] = {"fftOut3Draw", "tbOut3HpFreq", "tbOut3LpFreq"};
    window->resize(window->minimumSize());
    QApplication::processEvents();
    const int smallPage = page->height();
    std::vector<int> before;
    for (const char *name : grows)
        before.push_back(Find(name)->height());
    window->resize(1366, 768 - TfmMain::kFrameAllowance);
    QApplication::processEvents();
    const int extra = page->height() - smallPage;
    ASSERT_GT(extra, 40);
    for (std::size_t i = 0; i < std::size(grows); ++i)
        EXPECT_GE(Find(grows[i])->height() - before[i], extra / 2)
            << grows[i] << ": " << before[i] << " -> " << Find(grows[i])->height() << " on a page " << extra << " taller";
}

// Pictures of every page on line, for looking at a layout on a real screen: run under xvfb-run
// with QT_QPA_PLATFORM=xcb (scripts/screenshots.sh). Skipped unless FX4_SCREENSHOT_DIR is set;
// FX4_SCREENSHOT_TAG names the set (screen size, language, scale), FX4_SCREENSHOT_LANG=en
// starts in English and FX4_SCREENSHOT_MAXIMISED=1 gives the window the whole screen.
TEST(Screenshots, PagesOnLine)
{
    const QString dir = qEnvironmentVariable("FX4_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "FX4_SCREENSHOT_DIR not set";
    const QString tag = qEnvironmentVariable("FX4_SCREENSHOT_TAG", QStringLiteral("shot"));
    fx4::i18n::Install((qEnvironmentVariable("FX4_SCREENSHOT_LANG") != QLatin1String("en")) ? fx4::i18n::LLanguage::TraditionalChinese : fx4::i18n::LLanguage::English);
    SimProcess sim;
    ASSERT_TRUE(sim.Ok());
    TfmMain w;
    w.StartConnectTimer().stop();
    w.Session().SetPreferredPorts({sim.Device()});
    w.Session().SetSystemPortSource([] { return QStringList(); });
    w.CreateSecondaryWindows();
    // FX4_SCREENSHOT_MAXIMISED=1 gives the window the whole screen, as a maximised window has it.
    const bool maximised = qEnvironmentVariable("FX4_SCREENSHOT_MAXIMISED") == QLatin1String("1");
    if (maximised)
        w.setGeometry(w.screen()->availableGeometry());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.findChild<QToolButton *>(QStringLiteral("bnConnect"))->click();
    ASSERT_TRUE(WaitFor([&] { return w.Session().IsOnline(); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return w.findChild<QLineEdit *>(QStringLiteral("edPreset"))->text() == QLatin1String("VOX1   "); }, 5000));
    QTest::qWait(300);
    // The window starts within the screen's height.
    const QRect avail = w.screen()->availableGeometry();
    EXPECT_LE(w.height(), avail.height()) << "screen " << avail.width() << "x" << avail.height();
    if (maximised) {
        EXPECT_EQ(w.size(), avail.size());
    }
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("pcMenuTab"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QTest::qWait(100);
        const QString page = tabs->widget(i)->objectName();
        EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(page, tag))));
        // A page that scrolls is also taken scrolled to its end.
        if (auto *scroll = tabs->widget(i)->findChild<QScrollArea *>(); scroll && scroll->verticalScrollBar()->isVisible()) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QTest::qWait(100);
            EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QStringLiteral("%1-%2-end.png").arg(page, tag))));
        }
    }
    w.close();
    fx4::i18n::Install(fx4::i18n::LLanguage::TraditionalChinese);
}

}  // namespace
