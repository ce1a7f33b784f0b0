// TfmMain: menus, tool bar, status bar, pages, captions, and the wiring to the unit session.
#include "fmain.h"

#include "fabout.h"
#include "fbbe.h"
#include "fexciter.h"
#include "flevel.h"
#include "flockpassword.h"
#include "flocksetup.h"
#include "fnetworkscan.h"
#include "fnetworksetup.h"
#include "fphaser.h"
#include "fprocess.h"
#include "frecallpreset.h"
#include "freverb.h"
#include "fstorename.h"
#include "fstorepreset.h"
#include "channelcontrols.h"
#include "commands.h"
#include "llanguageswitch.h"
#include "lmessages.h"
#include "llink.h"
#include "leqediting.h"
#include "lunitsession.h"
#include "lunitcontrol.h"
#include "presetfiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr char kOffLine[] = "OffLine";
constexpr char kOnLine[] = "OnLine";

}  // namespace

TfmMain::TfmMain(QWidget *parent) : QMainWindow(parent), m_session(new LUnitSession(this))
{
    setObjectName(QStringLiteral("fmMain"));
    // Every caption comes from the installed catalogue; a window made before any language was
    // chosen comes up in the unit's own software's language.
    fx4::i18n::EnsureInstalled();
    m_messageSink = [this](const QString &text) {
        QMessageBox::information(this, windowTitle(), text, QMessageBox::Ok);
    };

    m_controls = new LChannelControls(
        m_session->Model(), m_session->UpdatingControls(),
        [this](const LCmd &cmd, bool noMerge) { m_session->SendCmd(cmd, noMerge); }, this);
    m_eq = new LEqEditing(m_session->Model(), m_session->UpdatingControls(), this);

    // Window creation: the controls are filled while updatingControls is set.
    m_session->UpdatingControls() = true;
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildPages();
    BuildShortcuts();
    m_pcMenuTab->setCurrentWidget(findChild<QWidget *>(QStringLiteral("tsPreset")));
    ShowUnitModel();
    m_session->UpdatingControls() = false;
    WireSession();
    WireStatusReports();
    BuildEditing();
    InitNetwork();
    ApplyLanguage();

    m_tmStartConnect.setSingleShot(true);
    m_tmStartConnect.setInterval(300);
    connect(&m_tmStartConnect, &QTimer::timeout, this, [this] {
        if (m_bnConnect)
            m_bnConnect->click();
    });
    m_tmStartConnect.start();
    // The equaliser pages like the height (plot and band editor above or beside the controls), but
    // the window never starts taller than the screen; below their minimum the pages scroll.
    setMinimumSize(kMinWidth, kMinHeight);
    int height = 860;
    if (const QScreen *s = screen())
        height = std::clamp(s->availableGeometry().height() - kFrameAllowance, kMinHeight, height);
    resize(kWidth, height);
}

TfmMain::~TfmMain() = default;

void TfmMain::CreateSecondaryWindows()
{
    LSecondaryWindows &w = m_windows;
    w.fmAbout = new TfmAbout(this);
    w.fmProcess = new TfmProcess(this);
    w.fmStoreName = new TfmStoreName(this);
    w.fmLockSetup = new TfmLockSetup(this);
    w.fmLockPassword = new TfmLockPassword(this);
    w.fmLevel = new TfmLevel(this);
    w.fmReverb = new TfmReverb(this);
    w.fmPhaser = new TfmPhaser(this);
    w.fmRecallPreset = new TfmRecallPreset(this);
    w.fmStorePreset = new TfmStorePreset(this);
    w.fmNetwork = new TfmNetwork(this);
    w.fmNetwork->Attach(m_session);
    connect(w.fmNetwork, &QDialog::finished, this, [this] {
        if (!m_session->IsOnline())
            m_bnConnect->setChecked(false);
    });
    w.fmExciter = new TfmExciter(this);
    w.fmBbe = new TfmBbe(this);
    w.fmNetworkSetup = new TfmNetworkSetup(this);
    RefreshStatusText();
    ApplyMnemonics();
    WireEffectWindows();
    WirePresetWindows();
}

// --- construction ----------------------------------------------------------------------------------

void TfmMain::BuildMenus()
{
    // Captions are set by ApplyLanguage.
    auto item = [this](QMenu *menu, const char *name) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        menu->addAction(a);
        return a;
    };
    auto menu = [this](QMenu *parentMenu, const char *name) {
        auto *m = parentMenu ? new QMenu(parentMenu) : new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        if (parentMenu)
            parentMenu->addMenu(m);
        else
            menuBar()->addMenu(m);
        return m;
    };

    QMenu *file = menu(nullptr, "File");
    QAction *open = item(file, "Open");
    QAction *save = item(file, "Save");
    file->addSeparator();
    item(file, "Upload");
    item(file, "Download");
    item(file, "FactoryDefault")->setVisible(false);
    file->addSeparator();
    connect(item(file, "Exit"), &QAction::triggered, this, &QWidget::close);

    QMenu *view = menu(nullptr, "View");
    m_statusBarItem = item(view, "StatusBar1");
    m_toolBarItem = item(view, "ToolBar1");
    for (QAction *a : {m_statusBarItem, m_toolBarItem}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    connect(m_statusBarItem, &QAction::triggered, this, [this] { ToggleBar(statusBar(), m_statusBarItem); });
    connect(m_toolBarItem, &QAction::triggered, this, [this] { ToggleBar(m_toolBar, m_toolBarItem); });
    QAction *level = item(view, "LevelDisplay");
    level->setVisible(false);
    connect(level, &QAction::triggered, this, [this] {
        if (m_windows.fmLevel)
            m_windows.fmLevel->show();
    });

    QMenu *tools = menu(nullptr, "Action");
    m_connect = item(tools, "Connect");
    connect(m_connect, &QAction::triggered, this, [this] {
        if (m_bnConnect)
            m_bnConnect->click();
    });
    item(tools, "COMSetup")->setVisible(false);
    item(tools, "NetworkSetup")->setVisible(false);
    // The languages, each named in its own: whoever cannot read the window still finds theirs.
    tools->addSeparator();
    m_languages = new LLanguageSwitch(this);
    m_languages->AddTo(tools);
    connect(m_languages, &LLanguageSwitch::languageChosen, this, [this] { RememberLanguage(); });
    tools->addSeparator();
    connect(item(tools, "LockSetup"), &QAction::triggered, this, [this] {
        if (m_windows.fmLockSetup)
            m_windows.fmLockSetup->open();
    });
    QMenu *status = menu(tools, "WorkingStatus");
    int value = 0;
    for (const char *name : {"Memorize", "Forget", "U01"}) {
        QAction *a = item(status, name);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, value] { SetWorkingStatusChecks(value); });
        ++value;
    }
    item(tools, "Exciter")->setVisible(false);

    QMenu *help = menu(nullptr, "Help");
    connect(item(help, "About1"), &QAction::triggered, this, [this] {
        if (m_windows.fmAbout)
            m_windows.fmAbout->exec();
    });
    item(help, "Reverb1")->setVisible(false);
    item(help, "Phaser1")->setVisible(false);

    Q_UNUSED(open);
    Q_UNUSED(save);
}

void TfmMain::BuildToolBar()
{
    m_toolBar = addToolBar(QString());
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setMovable(false);
    // Texts, tooltips and accessible names are set by ApplyLanguage.
    auto button = [this](const char *name, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(m_toolBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_toolBar->addWidget(b);
        return b;
    };
    m_bnConnect = button("bnConnect", QStyle::SP_DriveNetIcon);
    m_bnConnect->setCheckable(true);
    connect(m_bnConnect, &QToolButton::clicked, this, &TfmMain::bnConnectClick);
    m_toolBar->addSeparator();
    QToolButton *bnOpen = button("bnOpen", QStyle::SP_DialogOpenButton);
    QToolButton *bnSave = button("bnSave", QStyle::SP_DialogSaveButton);
    m_toolBar->addSeparator();
    QToolButton *bnHelp = button("bnHelp", QStyle::SP_MessageBoxQuestion);
    connect(bnHelp, &QToolButton::clicked, this, [this] {
        if (m_windows.fmAbout)
            m_windows.fmAbout->exec();
    });
    connect(bnOpen, &QToolButton::clicked, this, &TfmMain::bnOpenClick);
    connect(bnSave, &QToolButton::clicked, this, &TfmMain::bnSaveClick);
    // The Open and Save menu items press the tool bar buttons.
    connect(findChild<QAction *>(QStringLiteral("Open")), &QAction::triggered, bnOpen, &QToolButton::click);
    connect(findChild<QAction *>(QStringLiteral("Save")), &QAction::triggered, bnSave, &QToolButton::click);
}

void TfmMain::BuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setAutoFillBackground(true);
    const int widths[3] = {650, 60, 50};
    for (int i = 0; i < 3; ++i) {
        m_panel[i] = new QLabel(bar);
        m_panel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panel[i]->setMinimumWidth(widths[i]);
        if (i > 0) {
            m_panel[i]->setAlignment(Qt::AlignCenter);
            m_panel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        }
        bar->addWidget(m_panel[i], i == 0 ? 1 : 0);
    }
    m_panel[2]->setProperty("state", QString::fromLatin1(kOffLine));
}

QWidget *TfmMain::BuildPresetPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsPreset"));
    auto *layout = new QVBoxLayout(page);

    auto *gb = new QGroupBox(page);
    gb->setObjectName(QStringLiteral("gbPreset"));
    auto *grid = new QHBoxLayout(gb);
    auto *lPstNum = new QLabel(gb);
    lPstNum->setObjectName(QStringLiteral("lPstNum"));
    m_edPresetNum = new QLineEdit(gb);
    m_edPresetNum->setObjectName(QStringLiteral("edPresetNum"));
    m_edPresetNum->setReadOnly(true);
    m_edPresetNum->setMaximumWidth(70);
    auto *lPstName = new QLabel(gb);
    lPstName->setObjectName(QStringLiteral("lPstName"));
    m_edPreset = new QLineEdit(gb);
    m_edPreset->setObjectName(QStringLiteral("edPreset"));
    m_edPreset->setReadOnly(true);
    m_edPreset->setMaximumWidth(120);
    auto *bStore = new QPushButton(gb);
    bStore->setObjectName(QStringLiteral("bStore"));
    auto *bRecall = new QPushButton(gb);
    bRecall->setObjectName(QStringLiteral("bRecall"));
    connect(bStore, &QPushButton::clicked, this, [this] {
        if (m_windows.fmStorePreset)
            m_windows.fmStorePreset->open();
    });
    connect(bRecall, &QPushButton::clicked, this, [this] {
        if (m_windows.fmRecallPreset)
            m_windows.fmRecallPreset->open();
    });
    grid->addWidget(lPstNum);
    grid->addWidget(m_edPresetNum);
    grid->addSpacing(16);
    grid->addWidget(lPstName);
    grid->addWidget(m_edPreset);
    grid->addStretch();
    grid->addWidget(bStore);
    grid->addWidget(bRecall);
    layout->addWidget(gb);

    // Working status: the three boxes act as one radio group with the menu items.
    auto *plStatus = new QFrame(page);
    plStatus->setObjectName(QStringLiteral("plStatus"));
    plStatus->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *statusRow = new QHBoxLayout(plStatus);
    auto *lbWorkingStatus = new QLabel(plStatus);
    lbWorkingStatus->setObjectName(QStringLiteral("lbWorkingStatus"));
    statusRow->addWidget(lbWorkingStatus);
    int value = 0;
    for (const char *name : {"cbMemorize", "cbForget", "cbU01"}) {
        auto *cb = new QCheckBox(plStatus);
        cb->setObjectName(QString::fromLatin1(name));
        connect(cb, &QCheckBox::clicked, this, [this, value] { SetWorkingStatusChecks(value); });
        statusRow->addWidget(cb);
        ++value;
    }
    statusRow->addStretch();
    layout->addWidget(plStatus, 0, Qt::AlignLeft);

    auto *stStatus = new QLabel(page);
    stStatus->setObjectName(QStringLiteral("stStatus"));
    layout->addWidget(stStatus, 0, Qt::AlignLeft);

    // The log memo and its clear button exist but are hidden.
    m_memo = new QPlainTextEdit(page);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->hide();
    auto *bnClear = new QPushButton(page);
    bnClear->setObjectName(QStringLiteral("bnClear"));
    bnClear->hide();
    connect(bnClear, &QPushButton::clicked, m_memo, &QPlainTextEdit::clear);
    layout->addWidget(m_memo);
    layout->addWidget(bnClear);
    layout->addStretch();
    return page;
}

QWidget *TfmMain::BuildChannelPage(const QString &page, const QString &stem, int eqTag, bool eqAbove)
{
    auto *w = new QWidget;
    w->setObjectName(page);
    // The page scrolls when the window is smaller than the page can shrink to.
    auto *outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(w);
    scroll->setObjectName(page + QStringLiteral("Scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *inner = new QWidget;
    inner->setObjectName(page + QStringLiteral("Contents"));
    QBoxLayout *box = eqAbove ? static_cast<QBoxLayout *>(new QVBoxLayout(inner)) : new QHBoxLayout(inner);
    box->setContentsMargins(2, 2, 2, 2);
    if (eqTag >= 0) {
        auto *eq = new QWidget(inner);
        eq->setObjectName(QStringLiteral("eq%1").arg(stem));
        m_eq->BuildChannel(eqTag, eq);
        box->addWidget(eq, 1);
    }
    auto *panel = new QFrame(inner);
    panel->setObjectName(QStringLiteral("ipPanel%1").arg(stem));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    box->addWidget(panel, 0);
    scroll->setWidget(inner);
    return w;
}

void TfmMain::BuildPages()
{
    m_pcMenuTab = new QTabWidget(this);
    m_pcMenuTab->setObjectName(QStringLiteral("pcMenuTab"));
    m_pcMenuTab->addTab(BuildPresetPage(), QString());
    const struct {
        const char *page, *stem;
        int eqTag;
        bool eqAbove;
        void (LChannelControls::*build)(QWidget *);
    } pages[] = {
        {"tsGain", "Gain", -1, false, &LChannelControls::BuildGainPage},
        {"tsInA", "InA", fx4::ChMic, false, &LChannelControls::BuildMicPage},
        {"tsInB", "InB", fx4::ChMusic, false, &LChannelControls::BuildMusicPage},
        {"tsOut1", "Out1", fx4::ChMain, false, &LChannelControls::BuildMainPage},
        {"tsOut2", "Out2", fx4::ChCentre, false, &LChannelControls::BuildCentrePage},
        {"tsOut3", "Out3", fx4::ChSub, true, &LChannelControls::BuildSubPage},
        {"tsEffect", "Out5", fx4::ChEffect, true, &LChannelControls::BuildEffectPage},
    };
    for (const auto &p : pages) {
        const QString stem = QString::fromLatin1(p.stem);
        QWidget *page = BuildChannelPage(QString::fromLatin1(p.page), stem, p.eqTag, p.eqAbove);
        (m_controls->*p.build)(page->findChild<QWidget *>(QStringLiteral("ipPanel%1").arg(stem)));
        m_pcMenuTab->addTab(page, QString());
    }
    setCentralWidget(m_pcMenuTab);
}

void TfmMain::WireSession()
{
    // Message boxes run their own event loop: show them after the reply handler has returned,
    // since the link's I/O thread waits for that handler.
    connect(m_session, &LUnitSession::portOpenFailed, this,
            [this](const QString &port, fx4::PortProblem problem) {
                ShowMessage(QString::fromLatin1(fx4::kMsgComPortError) + QLatin1Char('\n') + PortErrorDetail(port, problem));
            },
            Qt::QueuedConnection);
    connect(m_session, &LUnitSession::identityRefused, this,
            [this](fx4::IdentityProblem problem, const QString &identity) {
                // The first line keeps the unit's own wording; the second says what was found.
                const char *text = problem == fx4::IdentityProblem::WrongType ? fx4::kMsgTypeMismatch
                                                                              : fx4::kMsgVersionMismatch;
                //% "Found \"%1\", expected \"%2\""
                const QString found = qtTrId("30310").arg(identity.trimmed(), QString::fromLatin1(fx4::kUnitTypeVersion));
                ShowMessage(QString::fromLatin1(text) + QLatin1Char('\n') + found);
            },
            Qt::QueuedConnection);
    connect(m_session, &LUnitSession::onlineChanged, this, &TfmMain::SetOnline);
    connect(m_session, &LUnitSession::connectCaptionChanged, this, [this](bool disconnect) {
        m_connectShowsDisconnect = disconnect;
        RefreshConnectCaption();
        if (!disconnect)
            m_bnConnect->setChecked(false);
    });
    connect(m_session, &LUnitSession::modelChanged, this, &TfmMain::ShowUnitModel);
    connect(m_session, &LUnitSession::scanFinished, this, [this](bool found) {
        if (!found && !m_session->IsOnline())
            m_bnConnect->setChecked(false);
    });
    connect(m_session, &LUnitSession::lockPromptRequested, this, [this] {
        if (m_windows.fmLockPassword)
            m_windows.fmLockPassword->open();
    });
}

// --- behaviour ------------------------------------------------------------------------------------------

QString TfmMain::ConnectionState() const
{
    // The panel shows the state in the window's language and keeps the state's own name.
    return m_panel[2]->property("state").toString();
}

void TfmMain::bnConnectClick()
{
    // The button stays down from the start of a connection until the editor goes off line.
    const bool offline = ConnectionState() == QLatin1String(kOffLine);
    m_bnConnect->setChecked(offline);
    // Changes still on their way when the user disconnects never reach the unit: say so.
    const int waiting = !offline && m_session->Link() ? m_session->Link()->FramesWaiting() : 0;
    m_session->ConnectClicked();
    if (waiting > 0) {
        //% "%1 change(s) never confirmed by the unit."
        ShowStatusNote(qtTrId("30304").arg(waiting));
    }
}

void TfmMain::SetOnline(bool online)
{
    m_panel[2]->setProperty("state", QString::fromLatin1(online ? kOnLine : kOffLine));
    RefreshConnectionPanel();
    QPalette p = statusBar()->palette();
    p.setColor(QPalette::Window, online ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Button));
    statusBar()->setPalette(p);
    if (!online) {
        m_bnConnect->setChecked(false);
        m_connectShowsDisconnect = false;
        RefreshConnectCaption();
    }
}

bool TfmMain::SavePresetTo(const QString &chosenPath)
{
    const QString path = fx4::SavePathWithExtension(chosenPath, QStringLiteral(".prs"));
    // The dialog asks about the name as typed; the name with ".prs" added is asked about here.
    //% "%1 already exists. Replace it?"
    const QString replace = qtTrId("30306").arg(QFileInfo(path).fileName());
    if (path != chosenPath && QFileInfo::exists(path) && !Ask(replace))
        return false;
    const fx4::LFileResult r = fx4::SavePresetFile(path, m_session->Model());
    if (!r.ok) {
        ShowMessage(r.message);
        return false;
    }
    SetPresetFile(path);
    RememberFolder(path);
    //% "Saved %1"
    ShowStatusNote(qtTrId("30305").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool TfmMain::OpenPresetFrom(const QString &path)
{
    const fx4::LPresetRead r = fx4::ReadPresetFile(path);
    if (!r.result.ok) {
        ShowMessage(r.result.message);
        return false;
    }
    // Every value is checked before anything is sent; the load's progress shows in the status bar.
    const QString fileName = QFileInfo(path).fileName();
    BeginEditGroup([fileName] {
        //% "Open %1"
        return qtTrId("30449").arg(fileName);
    });
    const bool started = m_session->StartPresetLoad(r.image);
    EndEditGroup();
    if (!started)
        return false;
    ShowUnitModel();
    SetPresetFile(path);
    RememberFolder(path);
    //% "Opened %1"
    ShowStatusNote(qtTrId("30311").arg(QDir::toNativeSeparators(path)));
    return true;
}

void TfmMain::bnSaveClick()
{
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), LastFolder(), PresetFileFilter());
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    if (!chosen.isEmpty())
        SavePresetTo(chosen);
}

void TfmMain::bnOpenClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), LastFolder(), PresetFileFilter());
    if (!path.isEmpty())
        OpenPresetFrom(path);
}

void TfmMain::ShowMessage(const QString &text)
{
    // The system's fixed messages read in the window's language.
    if (m_messageSink)
        m_messageSink(fx4::ui::MessageText(text));
}

void TfmMain::SetWorkingStatusChecks(int status)
{
    if (m_session->UpdatingControls())
        return;
    const char *items[3] = {"Memorize", "Forget", "U01"};
    const char *boxes[3] = {"cbMemorize", "cbForget", "cbU01"};
    for (int i = 0; i < 3; ++i) {
        findChild<QAction *>(QString::fromLatin1(items[i]))->setChecked(i == status);
        findChild<QCheckBox *>(QString::fromLatin1(boxes[i]))->setChecked(i == status);
    }
    // The entry already checked only re-checks itself: the session sends code 106 for a change.
    m_session->SetWorkingStatus(status);
}

void TfmMain::ShowUnitModel()
{
    bool &updating = m_session->UpdatingControls();
    const bool was = updating;
    updating = true;
    const int n = m_session->CurrentSlot();
    m_edPresetNum->setText(n > 3 ? QString::asprintf("U%02d", n - 3) : QString::asprintf("F%02d", n + 1));
    int status = 0;
    m_edPreset->setText(QString::fromStdString(m_session->Model().PresetName()));
    status = m_session->Model().WorkingStatus();
    const char *items[3] = {"Memorize", "Forget", "U01"};
    const char *boxes[3] = {"cbMemorize", "cbForget", "cbU01"};
    for (int i = 0; i < 3; ++i) {
        findChild<QAction *>(QString::fromLatin1(items[i]))->setChecked(i == status);
        findChild<QCheckBox *>(QString::fromLatin1(boxes[i]))->setChecked(i == status);
    }
    m_controls->ShowUnitModel();
    ShowEffectWindows();
    updating = was;
    m_eq->RefreshAll();
}

void TfmMain::ToggleBar(QWidget *bar, QAction *item)
{
    // The pages take or give the bar's height; the window keeps its size (growing it could push it
    // off a small screen).
    const bool show = !bar->isVisible();
    bar->setVisible(show);
    item->setChecked(show);
}

void TfmMain::closeEvent(QCloseEvent *e)
{
    if (!m_closing) {
        m_closing = true;
        m_tmStartConnect.stop();
        m_session->Shutdown();
    }
    QMainWindow::closeEvent(e);
}
