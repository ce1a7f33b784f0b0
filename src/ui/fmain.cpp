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
#include "lcaptions.h"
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

// Caption entries of the main window's own controls and menus (object name, string entry).
struct CaptionEntry {
    const char *name;
    int id;
};
constexpr CaptionEntry kCaptions[] = {
    {"File", 30001}, {"Open", 30002}, {"Save", 30003}, {"Upload", 30004}, {"Download", 30005},
    {"FactoryDefault", 30006}, {"Exit", 30007}, {"View", 30008}, {"StatusBar1", 30009},
    {"ToolBar1", 30010}, {"Action", 30011}, {"COMSetup", 30012}, {"Language", 30013}, {"Help", 30014},
    {"About1", 30015}, {"WorkingStatus", 30098}, {"lbWorkingStatus", 30098}, {"LockSetup", 30101},
    {"gbExciter", 30960}, {"gbBBE", 30961},
    {"LevelDisplay", 30102}, {"NetworkSetup", 30970}, {"Memorize", 30031}, {"cbMemorize", 30031}, {"Forget", 30032},
    {"cbForget", 30032}, {"U01", 30033}, {"cbU01", 30033}, {"bStore", 30022}, {"bRecall", 30023},
    {"lPstNum", 30026}, {"lPstName", 30025}, {"gbPreset", 30027},
};
// Tab pages and their caption entries, in tab order.
struct PageEntry {
    const char *name;
    int id;
};
constexpr PageEntry kPages[] = {
    {"tsPreset", 30027}, {"tsGain", 30108}, {"tsInA", 30016}, {"tsInB", 30017},
    {"tsOut1", 30018},   {"tsOut2", 30107}, {"tsOut3", 30020}, {"tsEffect", 30021},
};

void SetCaption(QObject *o, const QString &text)
{
    if (auto *a = qobject_cast<QAction *>(o))
        a->setText(text);
    else if (auto *m = qobject_cast<QMenu *>(o))
        m->setTitle(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(o))
        b->setText(text);
    else if (auto *l = qobject_cast<QLabel *>(o))
        l->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(o))
        g->setTitle(text);
}

}  // namespace

TfmMain::TfmMain(QWidget *parent) : QMainWindow(parent), m_session(new LUnitSession(this))
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("FX4 Editor"));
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
    ApplyLanguage();
    WireSession();
    WireStatusReports();
    BuildEditing();
    InitNetwork();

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
    auto item = [this](QMenu *menu, const char *name, const char *text) {
        auto *a = new QAction(QString::fromUtf8(text), this);
        a->setObjectName(QString::fromLatin1(name));
        menu->addAction(a);
        return a;
    };
    auto menu = [this](QMenu *parentMenu, const char *name, const char *text) {
        auto *m = parentMenu ? new QMenu(QString::fromUtf8(text), parentMenu)
                             : new QMenu(QString::fromUtf8(text), this);
        m->setObjectName(QString::fromLatin1(name));
        if (parentMenu)
            parentMenu->addMenu(m);
        else
            menuBar()->addMenu(m);
        return m;
    };

    QMenu *file = menu(nullptr, "File", "File");
    QAction *open = item(file, "Open", "Open");
    QAction *save = item(file, "Save", "Save");
    file->addSeparator();
    item(file, "Upload", "Upload");
    item(file, "Download", "Download");
    item(file, "FactoryDefault", "Factory Default")->setVisible(false);
    file->addSeparator();
    connect(item(file, "Exit", "Exit"), &QAction::triggered, this, &QWidget::close);

    QMenu *view = menu(nullptr, "View", "View");
    m_statusBarItem = item(view, "StatusBar1", "Status Bar");
    m_toolBarItem = item(view, "ToolBar1", "Tool Bar");
    for (QAction *a : {m_statusBarItem, m_toolBarItem}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    connect(m_statusBarItem, &QAction::triggered, this, [this] { ToggleBar(statusBar(), m_statusBarItem); });
    connect(m_toolBarItem, &QAction::triggered, this, [this] { ToggleBar(m_toolBar, m_toolBarItem); });
    QAction *level = item(view, "LevelDisplay", "Level Display");
    level->setVisible(false);
    connect(level, &QAction::triggered, this, [this] {
        if (m_windows.fmLevel)
            m_windows.fmLevel->show();
    });

    QMenu *tools = menu(nullptr, "Action", "Tools");
    m_connect = item(tools, "Connect", "Connect");
    connect(m_connect, &QAction::triggered, this, [this] {
        if (m_bnConnect)
            m_bnConnect->click();
    });
    item(tools, "COMSetup", "COM Setup")->setVisible(false);
    item(tools, "NetworkSetup", "Network Setup")->setVisible(false);
    m_language = item(tools, "Language", "C&hinese");
    connect(m_language, &QAction::triggered, this, &TfmMain::LanguageClick);
    connect(item(tools, "LockSetup", "Operation Lock"), &QAction::triggered, this, [this] {
        if (m_windows.fmLockSetup)
            m_windows.fmLockSetup->open();
    });
    QMenu *status = menu(tools, "WorkingStatus", "Status");
    int value = 0;
    for (const char *name : {"Memorize", "Forget", "U01"}) {
        QAction *a = item(status, name, name);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, value] { SetWorkingStatusChecks(value); });
        ++value;
    }
    item(tools, "Exciter", "Exciter")->setVisible(false);

    QMenu *help = menu(nullptr, "Help", "Help");
    connect(item(help, "About1", "About"), &QAction::triggered, this, [this] {
        if (m_windows.fmAbout)
            m_windows.fmAbout->exec();
    });
    item(help, "Reverb1", "Reverb")->setVisible(false);
    item(help, "Phaser1", "Phaser")->setVisible(false);

    Q_UNUSED(open);
    Q_UNUSED(save);
}

void TfmMain::BuildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("ToolBar"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setMovable(false);
    auto button = [this](const char *name, const QString &text, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(m_toolBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(text);
        b->setText(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_toolBar->addWidget(b);
        return b;
    };
    m_bnConnect = button("bnConnect", QStringLiteral("Connect"), QStyle::SP_DriveNetIcon);
    m_bnConnect->setCheckable(true);
    connect(m_bnConnect, &QToolButton::clicked, this, &TfmMain::bnConnectClick);
    m_toolBar->addSeparator();
    QToolButton *bnOpen = button("bnOpen", QStringLiteral("Open"), QStyle::SP_DialogOpenButton);
    QToolButton *bnSave = button("bnSave", QStringLiteral("Save"), QStyle::SP_DialogSaveButton);
    m_toolBar->addSeparator();
    QToolButton *bnHelp = button("bnHelp", QStringLiteral("Help"), QStyle::SP_MessageBoxQuestion);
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
    const QString texts[3] = {QStringLiteral("FX4 Editor"), QStringLiteral("Status"), QString::fromLatin1(kOffLine)};
    for (int i = 0; i < 3; ++i) {
        m_panel[i] = new QLabel(texts[i], bar);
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

    auto *gb = new QGroupBox(QStringLiteral("Preset"), page);
    gb->setObjectName(QStringLiteral("gbPreset"));
    auto *grid = new QHBoxLayout(gb);
    auto *lPstNum = new QLabel(QStringLiteral("Number"), gb);
    lPstNum->setObjectName(QStringLiteral("lPstNum"));
    m_edPresetNum = new QLineEdit(gb);
    m_edPresetNum->setObjectName(QStringLiteral("edPresetNum"));
    m_edPresetNum->setReadOnly(true);
    m_edPresetNum->setMaximumWidth(70);
    auto *lPstName = new QLabel(QStringLiteral("Name"), gb);
    lPstName->setObjectName(QStringLiteral("lPstName"));
    m_edPreset = new QLineEdit(gb);
    m_edPreset->setObjectName(QStringLiteral("edPreset"));
    m_edPreset->setReadOnly(true);
    m_edPreset->setMaximumWidth(120);
    auto *bStore = new QPushButton(QStringLiteral("Store"), gb);
    bStore->setObjectName(QStringLiteral("bStore"));
    auto *bRecall = new QPushButton(QStringLiteral("Recall"), gb);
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
    auto *lbWorkingStatus = new QLabel(QStringLiteral("Status"), plStatus);
    lbWorkingStatus->setObjectName(QStringLiteral("lbWorkingStatus"));
    statusRow->addWidget(lbWorkingStatus);
    int value = 0;
    for (const char *name : {"cbMemorize", "cbForget", "cbU01"}) {
        auto *cb = new QCheckBox(QString::fromLatin1(name + 2), plStatus);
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
    auto *bnClear = new QPushButton(QStringLiteral("Clear"), page);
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
    m_pcMenuTab->addTab(BuildPresetPage(), QStringLiteral("Preset"));
    const struct {
        const char *page, *stem, *caption;
        int eqTag;
        bool eqAbove;
        void (LChannelControls::*build)(QWidget *);
    } pages[] = {
        {"tsGain", "Gain", "Gain", -1, false, &LChannelControls::BuildGainPage},
        {"tsInA", "InA", "Mic", fx4::ChMic, false, &LChannelControls::BuildMicPage},
        {"tsInB", "InB", "Music", fx4::ChMusic, false, &LChannelControls::BuildMusicPage},
        {"tsOut1", "Out1", "L/R", fx4::ChMain, false, &LChannelControls::BuildMainPage},
        {"tsOut2", "Out2", "Center", fx4::ChCentre, false, &LChannelControls::BuildCentrePage},
        {"tsOut3", "Out3", "Woofer", fx4::ChSub, true, &LChannelControls::BuildSubPage},
        {"tsEffect", "Out5", "Effect", fx4::ChEffect, true, &LChannelControls::BuildEffectPage},
    };
    for (const auto &p : pages) {
        const QString stem = QString::fromLatin1(p.stem);
        QWidget *page = BuildChannelPage(QString::fromLatin1(p.page), stem, p.eqTag, p.eqAbove);
        (m_controls->*p.build)(page->findChild<QWidget *>(QStringLiteral("ipPanel%1").arg(stem)));
        m_pcMenuTab->addTab(page, QString::fromLatin1(p.caption));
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
                ShowMessage(QString::fromLatin1(text) + QLatin1Char('\n')
                            + LCaptions::Instance().Text(30310).arg(identity.trimmed(),
                                                                    QString::fromLatin1(fx4::kUnitTypeVersion)));
            },
            Qt::QueuedConnection);
    connect(m_session, &LUnitSession::onlineChanged, this, &TfmMain::SetOnline);
    connect(m_session, &LUnitSession::connectCaptionChanged, this, [this](bool disconnect) {
        m_connect->setText(LCaptions::Instance().Text(disconnect ? 30089 : 30090));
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

bool TfmMain::LanguageChinese() const
{
    return LCaptions::Instance().Chinese();
}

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
    if (waiting > 0)
        ShowStatusNote(LCaptions::Instance().Text(30304).arg(waiting));
}

void TfmMain::SetOnline(bool online)
{
    m_panel[2]->setProperty("state", QString::fromLatin1(online ? kOnLine : kOffLine));
    m_panel[2]->setText(LCaptions::Instance().Text(online ? 30408 : 30407));
    QPalette p = statusBar()->palette();
    p.setColor(QPalette::Window, online ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Button));
    statusBar()->setPalette(p);
    if (!online) {
        m_bnConnect->setChecked(false);
        m_connect->setText(LCaptions::Instance().Text(30090));
    }
}

bool TfmMain::SavePresetTo(const QString &chosenPath)
{
    const QString path = fx4::SavePathWithExtension(chosenPath, QStringLiteral(".prs"));
    // The dialog asks about the name as typed; the name with ".prs" added is asked about here.
    if (path != chosenPath && QFileInfo::exists(path)
        && !Ask(LCaptions::Instance().Text(30306).arg(QFileInfo(path).fileName())))
        return false;
    const fx4::LFileResult r = fx4::SavePresetFile(path, m_session->Model());
    if (!r.ok) {
        ShowMessage(r.message);
        return false;
    }
    SetPresetFile(path);
    RememberFolder(path);
    ShowStatusNote(LCaptions::Instance().Text(30305).arg(QDir::toNativeSeparators(path)));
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
    BeginEditGroup(QStringLiteral("Open %1").arg(QFileInfo(path).fileName()));
    const bool started = m_session->StartPresetLoad(r.image);
    EndEditGroup();
    if (!started)
        return false;
    ShowUnitModel();
    SetPresetFile(path);
    RememberFolder(path);
    ShowStatusNote(LCaptions::Instance().Text(30311).arg(QDir::toNativeSeparators(path)));
    return true;
}

void TfmMain::bnSaveClick()
{
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), LastFolder(), LCaptions::Instance().Text(30313));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    if (!chosen.isEmpty())
        SavePresetTo(chosen);
}

void TfmMain::bnOpenClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), LastFolder(), LCaptions::Instance().Text(30313));
    if (!path.isEmpty())
        OpenPresetFrom(path);
}

void TfmMain::ShowMessage(const QString &text)
{
    if (m_messageSink)
        m_messageSink(text);
}

void TfmMain::LanguageClick()
{
    const bool chinese = m_language->text() == QLatin1String("C&hinese");
    LCaptions::Instance().SetChinese(chinese);
    const struct {
        const char *name;
        int chineseWidth, englishWidth;
    } widths[] = {{"plStatus", 553, 403}, {"cbU01", 219, 50}, {"stStatus", 558, 420}};
    for (const auto &w : widths) {
        if (auto *c = findChild<QWidget *>(QString::fromLatin1(w.name)))
            c->setFixedWidth(chinese ? w.chineseWidth : w.englishWidth);
    }
    ApplyLanguage();
    RememberLanguage();
    ApplyEffectLanguage();
}

void TfmMain::ApplyLanguage()
{
    const LCaptions &t = LCaptions::Instance();
    for (const CaptionEntry &e : kCaptions) {
        const QString name = QString::fromLatin1(e.name);
        for (QObject *o : findChildren<QObject *>(name))
            SetCaption(o, t.Text(e.id));
    }
    for (const PageEntry &e : kPages) {
        if (QWidget *page = m_pcMenuTab->findChild<QWidget *>(QString::fromLatin1(e.name)))
            m_pcMenuTab->setTabText(m_pcMenuTab->indexOf(page), t.Text(e.id));
    }
    m_connect->setText(t.Text(ConnectionState() == QLatin1String(kOffLine) ? 30090 : 30089));
    m_panel[1]->setText(t.Text(30409));
    m_panel[2]->setText(t.Text(ConnectionState() == QLatin1String(kOffLine) ? 30407 : 30408));
    m_controls->ApplyLanguage();
    m_eq->ApplyLanguage(t.Chinese());
    RefreshStatusText();
    ApplyMnemonics();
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
