// TfmMain: the editor's main window; owns the unit session and shows what it reports.
#pragma once

#include "labcompare.h"
#include "lportlist.h"
#include "ltranslation.h"
#include "lunitcontrol.h"

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <functional>

class QAction;
class QTabWidget;
class QToolBar;
class QToolButton;
class LUnitSession;
class LChannelControls;
class LEqEditing;
class TfmAbout;
class TfmProcess;
class TfmStoreName;
class TfmLockSetup;
class TfmLockPassword;
class TfmLevel;
class TfmReverb;
class TfmPhaser;
class TfmRecallPreset;
class TfmStorePreset;
class TfmNetwork;
class TfmExciter;
class TfmBbe;
class TfmNetworkSetup;
class LEditHistory;
class LLanguageSwitch;
class StatusController;
class TransferController;
class EditController;
class EffectWindowsController;
class NetworkController;
class PresetController;
class WindowStacking;

// The secondary windows, created at start-up in this order after the main window.
struct LSecondaryWindows {
    TfmAbout *fmAbout = nullptr;
    TfmProcess *fmProcess = nullptr;
    TfmStoreName *fmStoreName = nullptr;
    TfmLockSetup *fmLockSetup = nullptr;
    TfmLockPassword *fmLockPassword = nullptr;
    TfmLevel *fmLevel = nullptr;
    TfmReverb *fmReverb = nullptr;
    TfmPhaser *fmPhaser = nullptr;
    TfmRecallPreset *fmRecallPreset = nullptr;
    TfmStorePreset *fmStorePreset = nullptr;
    TfmNetwork *fmNetwork = nullptr;
    TfmExciter *fmExciter = nullptr;
    TfmBbe *fmBbe = nullptr;
    TfmNetworkSetup *fmNetworkSetup = nullptr;
};

class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 897;
    // The smallest window: every page stays usable, scrolling where it cannot shrink further.
    static constexpr int kMinWidth = 640, kMinHeight = 480;
    // Room left for the window frame and a desktop panel when the first size is taken from the screen.
    static constexpr int kFrameAllowance = 60;

    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    // Creates the secondary windows in start-up order and wires them to this window.
    void CreateSecondaryWindows();
    const LSecondaryWindows &Windows() const { return m_windows; }

    LUnitSession &Session() { return *m_session; }
    // The feature controllers the window builds and wires.
    StatusController &Status() { return *m_status; }
    TransferController &Transfers() { return *m_transfers; }
    EditController &Edits() { return *m_edits; }
    EffectWindowsController &EffectWindows() { return *m_effects; }
    NetworkController &Network() { return *m_network; }
    PresetController &Presets() { return *m_presets; }
    WindowStacking &Stacking() { return *m_stacking; }

    // How message boxes are shown (a modal information box unless replaced, e.g. by tests).
    void SetMessageSink(std::function<void(const QString &)> sink);
    // How yes/no questions are asked (a question box unless replaced, e.g. by tests).
    void SetQuestionSink(std::function<bool(const QString &)> sink);
    // The connect timer (300 ms after creation) presses bnConnect; tests may stop it.
    QTimer &StartConnectTimer() { return m_tmStartConnect; }
    // True once the window has started to close (the session is being shut down).
    bool IsClosing() const { return m_closing; }

    // The language the windows are in, and choosing one as the Tools menu does (remembered when
    // settings are remembered).
    fx4::i18n::LLanguage Language() const;
    void SetLanguage(fx4::i18n::LLanguage language);
    // Reloads every caption of the window from the installed catalogue (also on QEvent::LanguageChange).
    void ApplyLanguage();
    // Copies the model into the controls.
    void ShowUnitModel();
    // The text of the connection panel of the status bar: "OffLine" or "OnLine".
    QString ConnectionState() const;
    // The text of the first status-bar panel.
    QString StatusText() const;
    // What the editor is connected to: port, identity text and address; empty when off line.
    QString ConnectionDetail() const;
    // The preset file last opened or saved (empty when none).
    QString PresetFile() const;
    // Preset files without the dialogs (TransferController).
    bool SavePresetTo(const QString &chosenPath);
    bool OpenPresetFrom(const QString &path);
    // The file dialogs' filters, in the installed language.
    static QString PresetFileFilter();
    static QString UnitFileFilter();
    // The cause of a port that could not be opened, in the current language.
    static QString PortErrorDetail(const QString &port, fx4::PortProblem problem);

    // Reads the remembered language (or on a first start takes the system locale's), folder and
    // venue file (opened again in Network Setup), and remembers them from now on (the editor's entry calls it; without it nothing is read or
    // written).
    void RestoreSettings();
    // The language a start takes: the remembered one, else the system locale's.
    static fx4::i18n::LLanguage StartLanguage();
    // The folder the file dialogs start in: the last one used, the home folder the first time.
    QString LastFolder() const;
    // A file dialog was used in the folder of this path: the next one starts there.
    void RememberFolder(const QString &path);
    // The venue file last opened or saved in Network Setup: the next start opens it again.
    void RememberVenue(const QString &path);

    // Whole-unit transfer (TransferController).
    bool SaveUploadTo(const QString &chosenPath);
    bool DownloadFrom(const QString &path);
    void SetUploadPathChooser(std::function<QString()> chooser);
    void UploadClick();
    void DownloadClick();
    void FactoryDefaultClick();

    // Edit history, A/B compare, compare with a file (EditController).
    LEditHistory &EditHistory();
    LAbCompare &AbCompare();
    bool EditUndo();
    bool EditRedo();
    int SelectCompareSlot(int slot);
    int CopyCompareSlot(int from, int to);
    bool CompareWithFile(const QString &path);

public slots:
    void bnConnectClick();
    void bnOpenClick();
    void bnSaveClick();
    // The unit the Connect button reaches over TCP (--host, the Network Setup window); an
    // empty host scans the serial ports again.
    void SetNetworkTarget(const QString &host, quint16 port);
    // Tools > Network Setup: address, port and the discovery list.
    void ShowNetworkSetup();

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildPages();
    // A channel page: the equaliser container (when the channel has one) beside or above the
    // background panel that carries the channel's parameter controls.
    QWidget *BuildChannelPage(const QString &page, const QString &stem, int eqTag, bool eqAbove);
    void ToggleBar(QWidget *bar, QAction *item);
    void RememberLanguage();
    // Keyboard shortcuts, menu mnemonics and the accessible names of the window's own parts (fmainkeys.cpp).
    void BuildShortcuts();
    void ApplyMnemonics();

    LUnitSession *m_session;
    LChannelControls *m_controls = nullptr;
    LEqEditing *m_eq = nullptr;
    StatusController *m_status = nullptr;
    TransferController *m_transfers = nullptr;
    EditController *m_edits = nullptr;
    EffectWindowsController *m_effects = nullptr;
    NetworkController *m_network = nullptr;
    PresetController *m_presets = nullptr;
    WindowStacking *m_stacking = nullptr;
    LSecondaryWindows m_windows;
    QTimer m_tmStartConnect;
    bool m_closing = false;

    LLanguageSwitch *m_languages = nullptr;
    QAction *m_statusBarItem = nullptr;
    QAction *m_toolBarItem = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolButton *m_bnConnect = nullptr;
    QTabWidget *m_pcMenuTab = nullptr;

    // Settings remembered between runs.
    QString m_lastFolder;
    bool m_remember = false;
};
