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
#include "editcontroller.h"
#include "effectwindowscontroller.h"
#include "networkcontroller.h"
#include "presetcontroller.h"
#include "statuscontroller.h"
#include "transfercontroller.h"
#include "windowstacking.h"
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
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QSettings Settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("fx4"), QStringLiteral("fx4-editor"));
}
}  // namespace

// The session is made in the initializer list because every control set and controller built below
// takes it, and the controllers must exist before the menus, tool bar, status bar and pages are
// built, since those steps call into them.
TfmMain::TfmMain(QWidget *parent) : QMainWindow(parent), m_session(new LUnitSession(this))
{
    setObjectName(QStringLiteral("fmMain"));
    // Every caption comes from the installed catalogue; a window made before any language was
    // chosen comes up in the unit's own software's language.
    fx4::i18n::EnsureInstalled();

    // Commands from the channel controls go straight to the session, with the caller's noMerge
    // flag passed through unchanged.
    m_controls = new LChannelControls(
        m_session->Model(), m_session->UpdatingControls(),
        [this](const LCmd &cmd, bool noMerge) { m_session->SendCmd(cmd, noMerge); }, this);
    m_eq = new LEqEditing(m_session->Model(), m_session->UpdatingControls(), this);
    // After a download the unit restarts: the editor reads it again by itself.
    m_session->SetReconnectAfterRestart(true);
    // Each controller gets references to this window and the session; none of them sees the
    // secondary windows until CreateSecondaryWindows hands them over.
    m_stacking = new WindowStacking(this);
    m_status = new StatusController(*this, *m_session);
    m_transfers = new TransferController(*this, *m_session);
    m_edits = new EditController(*this, *m_session);
    m_effects = new EffectWindowsController(*this, *m_session);
    m_presets = new PresetController(*this, *m_session);

    // Window creation: the controls are filled while updatingControls is set.
    m_session->UpdatingControls() = true;
    BuildMenus();
    BuildToolBar();
    m_status->BuildStatusBar(statusBar());
    m_status->SetConnectControls(findChild<QAction *>(QStringLiteral("Connect")), m_bnConnect);
    BuildPages();
    BuildShortcuts();
    // The page named tsPreset is made the first one shown; the lookup only works because
    // BuildPages has already added the preset page.
    m_pcMenuTab->setCurrentWidget(findChild<QWidget *>(QStringLiteral("tsPreset")));
    ShowUnitModel();
    // The flag is cleared before modelChanged is connected, so only model changes after
    // construction reach ShowUnitModel through the signal.
    m_session->UpdatingControls() = false;
    connect(m_session, &LUnitSession::modelChanged, this, &TfmMain::ShowUnitModel);
    // The preset menu and the edit controls are wired only after BuildMenus and BuildPages, and
    // the network controller is created last of all.
    m_presets->WireMenu();
    m_edits->Build();
    m_network = new NetworkController(*this, *m_session);
    ApplyLanguage();

    // A single-shot 300 ms timer presses the Connect button once the event loop runs; closeEvent
    // stops it, so a window closed sooner never connects.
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
    // For example, an available height of 1040 gives 1040 - 60 = 980, clamped to 860; 700 gives
    // 640; 500 gives 440, raised to the 480 minimum.
    int height = 860;
    if (const QScreen *s = screen())
        height = std::clamp(s->availableGeometry().height() - kFrameAllowance, kMinHeight, height);
    resize(kWidth, height);
}

TfmMain::~TfmMain() = default;

// Until this runs, every LSecondaryWindows pointer is null, which is why the About handlers test
// fmAbout. Each window is parented to the main window, so Qt deletes it with the main window.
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
    w.fmExciter = new TfmExciter(this);
    w.fmBbe = new TfmBbe(this);
    w.fmNetworkSetup = new TfmNetworkSetup(this);
    // The stacking helper and each controller receive the windows only after all of them exist,
    // and mnemonics are applied last, once every window is there.
    m_stacking->SetMeter(w.fmLevel);
    m_status->AttachWindows(w);
    m_effects->AttachWindows(w);
    m_presets->AttachWindows(w);
    m_transfers->AttachWindows(w);
    m_network->AttachWindows(w);
    ApplyMnemonics();
}

// --- construction ----------------------------------------------------------------------------------

void TfmMain::BuildMenus()
{
    // Captions are set by ApplyLanguage.
    auto item = [this](QMenu *menu, const char *name) {
        // Each action is owned by the main window, and its object name is the key that
        // ApplyLanguage and the findChild lookups use.
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        menu->addAction(a);
        return a;
    };
    auto menu = [this](QMenu *parentMenu, const char *name) {
        // A menu with no parent menu goes on the menu bar and is owned by the window; otherwise it
        // becomes a submenu of its parent.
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
    // Hidden items are still created, so lookups by name find them even though the user never sees
    // them.
    item(file, "FactoryDefault")->setVisible(false);
    file->addSeparator();
    connect(item(file, "Exit"), &QAction::triggered, this, &QWidget::close);

    QMenu *view = menu(nullptr, "View");
    m_statusBarItem = item(view, "StatusBar1");
    m_toolBarItem = item(view, "ToolBar1");
    // Both View items start checked because the status bar and tool bar both start visible.
    for (QAction *a : {m_statusBarItem, m_toolBarItem}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    connect(m_statusBarItem, &QAction::triggered, this, [this] { ToggleBar(statusBar(), m_statusBarItem); });
    connect(m_toolBarItem, &QAction::triggered, this, [this] { ToggleBar(m_toolBar, m_toolBarItem); });
    item(view, "LevelDisplay")->setVisible(false);

    QMenu *tools = menu(nullptr, "Action");
    item(tools, "Connect");
    item(tools, "COMSetup")->setVisible(false);
    item(tools, "NetworkSetup")->setVisible(false);
    // The languages, each named in its own: whoever cannot read the window still finds theirs.
    tools->addSeparator();
    m_languages = new LLanguageSwitch(this);
    m_languages->AddTo(tools);
    // Choosing a language is written to the settings only after RestoreSettings has turned
    // remembering on.
    connect(m_languages, &LLanguageSwitch::languageChosen, this, [this] { RememberLanguage(); });
    tools->addSeparator();
    connect(item(tools, "LockSetup"), &QAction::triggered, this, [this] { ShowModal(m_windows.fmLockSetup); });
    QMenu *status = menu(tools, "WorkingStatus");
    // These three working-status items are only made checkable here; nothing in this file reacts
    // to them.
    for (const char *name : {"Memorize", "Forget", "U01"})
        item(status, name)->setCheckable(true);
    item(tools, "Exciter")->setVisible(false);

    QMenu *help = menu(nullptr, "Help");
    connect(item(help, "About1"), &QAction::triggered, this, [this] {
        if (m_windows.fmAbout)
            m_windows.fmAbout->exec();
    });
    item(help, "Reverb1")->setVisible(false);
    item(help, "Phaser1")->setVisible(false);

    // The Open and Save actions are reached again by name in BuildToolBar; the local pointers are
    // not used here.
    Q_UNUSED(open);
    Q_UNUSED(save);
}

void TfmMain::BuildToolBar()
{
    // The tool bar starts with an empty title and cannot be dragged, so ToggleBar alone decides
    // whether it shows.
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
    // Nothing here connects the Connect button's click; the constructor hands it to the status
    // controller along with the Connect action.
    m_bnConnect = button("bnConnect", QStyle::SP_DriveNetIcon);
    m_bnConnect->setCheckable(true);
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

QWidget *TfmMain::BuildChannelPage(const QString &page, const QString &stem, int eqTag, bool eqAbove)
{
    // The widgets nest as page, scroll area, inner widget, then a box holding the optional
    // equaliser and the panel. A negative eqTag, as on the Gain page, leaves the equaliser out.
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
    // eqAbove selects a vertical box so the equaliser sits above the panel, as on Out3 and the
    // Effect page; otherwise the two sit side by side.
    QBoxLayout *box = eqAbove ? static_cast<QBoxLayout *>(new QVBoxLayout(inner)) : new QHBoxLayout(inner);
    box->setContentsMargins(2, 2, 2, 2);
    if (eqTag >= 0) {
        auto *eq = new QWidget(inner);
        eq->setObjectName(QStringLiteral("eq%1").arg(stem));
        m_eq->BuildChannel(eqTag, eq);
        // The equaliser gets stretch 1 and the panel stretch 0, so the equaliser takes all spare
        // room.
        box->addWidget(eq, 1);
    }
    auto *panel = new QFrame(inner);
    panel->setObjectName(QStringLiteral("ipPanel%1").arg(stem));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    box->addWidget(panel, 0);
    // Because the scroll area resizes its widget, the inner widget follows the viewport until it
    // reaches its minimum size, and then the page scrolls.
    scroll->setWidget(inner);
    return w;
}

void TfmMain::BuildPages()
{
    m_pcMenuTab = new QTabWidget(this);
    m_pcMenuTab->setObjectName(QStringLiteral("pcMenuTab"));
    // The preset page is tab 0 and the channel pages follow in table order. Every tab caption is
    // left empty for ApplyLanguage to fill.
    m_pcMenuTab->addTab(m_presets->BuildPage(), QString());
    const struct {
        const char *page, *stem;
        int eqTag;
        bool eqAbove;
        // Each row names its page builder as a pointer to a member of LChannelControls, which the
        // loop calls on m_controls.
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

// --- forwarding to the controllers ---------------------------------------------------------------

void TfmMain::SetMessageSink(std::function<void(const QString &)> sink) { m_status->SetMessageSink(std::move(sink)); }
void TfmMain::SetQuestionSink(std::function<bool(const QString &)> sink) { m_status->SetQuestionSink(std::move(sink)); }
QString TfmMain::ConnectionState() const { return m_status->ConnectionState(); }
QString TfmMain::StatusText() const { return m_status->StatusText(); }
QString TfmMain::ConnectionDetail() const { return m_status->ConnectionDetail(); }
QString TfmMain::PresetFile() const { return m_status->PresetFile(); }
QString TfmMain::PortErrorDetail(const QString &port, fx4::PortProblem problem)
{
    return StatusController::PortErrorDetail(port, problem);
}
void TfmMain::bnConnectClick() { m_status->ConnectClicked(); }
bool TfmMain::SavePresetTo(const QString &chosenPath) { return m_transfers->SavePresetTo(chosenPath); }
bool TfmMain::OpenPresetFrom(const QString &path) { return m_transfers->OpenPresetFrom(path); }
void TfmMain::bnOpenClick() { m_transfers->OpenClick(); }
void TfmMain::bnSaveClick() { m_transfers->SaveClick(); }
bool TfmMain::SaveUploadTo(const QString &chosenPath) { return m_transfers->SaveUploadTo(chosenPath); }
bool TfmMain::DownloadFrom(const QString &path) { return m_transfers->DownloadFrom(path); }
void TfmMain::SetUploadPathChooser(std::function<QString()> chooser) { m_transfers->SetUploadPathChooser(std::move(chooser)); }
void TfmMain::UploadClick() { m_transfers->UploadClick(); }
void TfmMain::DownloadClick() { m_transfers->DownloadClick(); }
void TfmMain::FactoryDefaultClick() { m_presets->FactoryDefaultClick(); }
LEditHistory &TfmMain::EditHistory() { return m_edits->History(); }
LAbCompare &TfmMain::AbCompare() { return m_edits->AbCompare(); }
bool TfmMain::EditUndo() { return m_edits->Undo(); }
bool TfmMain::EditRedo() { return m_edits->Redo(); }
int TfmMain::SelectCompareSlot(int slot) { return m_edits->SelectCompareSlot(slot); }
int TfmMain::CopyCompareSlot(int from, int to) { return m_edits->CopyCompareSlot(from, to); }
bool TfmMain::CompareWithFile(const QString &path) { return m_edits->CompareWithFile(path); }
void TfmMain::SetNetworkTarget(const QString &host, quint16 port) { m_network->SetTarget(host, port); }
void TfmMain::ShowNetworkSetup() { m_network->ShowSetup(); }

// --- behaviour ------------------------------------------------------------------------------------------

void TfmMain::ShowUnitModel()
{
    // The previous flag value is saved and put back rather than cleared, so a call made while the
    // flag is already set leaves it set. The equaliser refresh runs after the flag is restored.
    bool &updating = m_session->UpdatingControls();
    const bool was = updating;
    updating = true;
    m_presets->ShowUnitModel();
    m_controls->ShowUnitModel();
    m_effects->ShowUnitModel();
    updating = was;
    m_eq->RefreshAll();
}

// The new state comes from the bar's real visibility, not from the action. The action's check
// state is then set to match, whatever the trigger did to it.
void TfmMain::ToggleBar(QWidget *bar, QAction *item)
{
    // The pages take or give the bar's height; the window keeps its size (growing it could push it
    // off a small screen).
    const bool show = !bar->isVisible();
    bar->setVisible(show);
    item->setChecked(show);
}

// The m_closing guard means a second close event neither shuts the session down nor closes the
// messages again.
void TfmMain::closeEvent(QCloseEvent *e)
{
    if (!m_closing) {
        m_closing = true;
        m_tmStartConnect.stop();
        m_session->Shutdown();
        m_status->CloseMessages();
    }
    QMainWindow::closeEvent(e);
}

// --- settings remembered between runs ------------------------------------------------------------

QString TfmMain::LastFolder() const
{
    // The remembered folder is used only while it still exists as a directory; an empty or
    // vanished folder falls back to the home folder.
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    return QDir::homePath();
}

void TfmMain::RememberFolder(const QString &path)
{
    // The folder is taken from the file's path, so "/a/b/x" gives "/a/b". It is always kept for
    // this run but written to the settings only once remembering is on.
    m_lastFolder = QFileInfo(path).absolutePath();
    if (m_remember)
        Settings().setValue(QStringLiteral("files/lastFolder"), m_lastFolder);
}

void TfmMain::RememberVenue(const QString &path)
{
    if (m_remember)
        Settings().setValue(QStringLiteral("venue/file"), path);
}

// A temporary QSettings object is used, and it writes its changes when it is destroyed at the end
// of the block.
void TfmMain::RememberLanguage()
{
    if (m_remember) {
        QSettings s = Settings();
        LLanguageSwitch::Remember(s, Language());
    }
}

// This is static, so the start-up language can be read before any window exists.
fx4::i18n::LLanguage TfmMain::StartLanguage()
{
    return LLanguageSwitch::StartLanguage(Settings(), QLocale::system());
}

// m_remember is set only at the end, so any Remember call reached while selecting the language or
// opening the venue writes nothing back. An empty venue entry opens nothing.
void TfmMain::RestoreSettings()
{
    QSettings s = Settings();
    m_lastFolder = s.value(QStringLiteral("files/lastFolder")).toString();
    m_languages->Select(LLanguageSwitch::StartLanguage(s, QLocale::system()));
    const QString venue = s.value(QStringLiteral("venue/file")).toString();
    if (!venue.isEmpty())
        m_network->OpenVenue(venue);  // a file gone or refused is said
    m_remember = true;
}
