// TfmMain: the editor's main window; owns the unit session and shows what it reports.
#pragma once

#include "labcompare.h"
#include "lchain.h"
#include "lportlist.h"
#include "ltranslation.h"
#include "presetfiles.h"

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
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
    // How message boxes are shown (a modal information box unless replaced, e.g. by tests).
    void SetMessageSink(std::function<void(const QString &)> sink) { m_messageSink = std::move(sink); }
    // The connect timer (300 ms after creation) presses bnConnect; tests may stop it.
    QTimer &StartConnectTimer() { return m_tmStartConnect; }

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
    // Preset files without the dialogs. Saving writes the model's image to the chosen path with
    // the file name's extension made ".prs"; opening applies a preset file to the model, sends it
    // to the unit and shows it. A failure is shown as a message and changes nothing.
    bool SavePresetTo(const QString &chosenPath);
    bool OpenPresetFrom(const QString &path);
    // The file dialogs' filters, in the installed language.
    static QString PresetFileFilter();
    static QString UnitFileFilter();

public slots:
    void bnConnectClick();
    void bnOpenClick();
    void bnSaveClick();

    // --- network link (fmainnetwork.cpp) ---
    // The unit the Connect button reaches over TCP (--host, the Network Setup window); an
    // empty host scans the serial ports again.
    void SetNetworkTarget(const QString &host, quint16 port);
    // Tools > Network Setup: address, port and the discovery list.
    void ShowNetworkSetup();
public:
    // --- telling the user what is happening (fmainstatus.cpp) ---
    // Reads the remembered language (or on a first start takes the system locale's) and folder,
    // and remembers them from now on (the editor's entry calls it; without it nothing is read or
    // written).
    void RestoreSettings();
    // The language a start takes: the remembered one, else the system locale's.
    static fx4::i18n::LLanguage StartLanguage();
    // How yes/no questions are asked (a question box unless replaced, e.g. by tests).
    void SetQuestionSink(std::function<bool(const QString &)> sink) { m_questionSink = std::move(sink); }
    // The text of the first status-bar panel.
    QString StatusText() const;
    // What the editor is connected to: port, identity text and address; empty when off line.
    QString ConnectionDetail() const;
    // The preset file last opened or saved (empty when none).
    QString PresetFile() const { return m_presetFile; }
    // The folder the file dialogs start in: the last one used, the home folder the first time.
    QString LastFolder() const;
    // The cause of a port that could not be opened, in the current language.
    static QString PortErrorDetail(const QString &port, fx4::PortProblem problem);
    // --- effect detail windows and level display (fmaineffects.cpp) ---
    // Connects the exciter, reverb tank, phaser and level windows once the secondary windows exist.
    void WireEffectWindows();
    // What the exciter windows are offered: store a band in the model and send it; store and send
    // the enhancer mode (0 off, 1 on, 2 automatic) or the microphone exciter state.
    void StoreEnhancerBand(uint8_t gain, uint16_t freq, uint8_t width, uint8_t band, bool noMerge);
    void StoreExciterBand(uint16_t freq, uint8_t gain, uint8_t band, bool noMerge);
    void SetEnhancerMode(uint8_t mode);
    void SetMicExciterState(uint8_t state);
    // The "Set" switches of the Music and Mic pages (and the Exciter menu item): the window, modally.
    void bBBEClick();
    void bExciterClick();
    // ShowUnitModel's part for the exciter windows and the two switches.
    void ShowEffectWindows();
    // Whether the level window may send a request now, and sending it.
    bool LevelPollAllowed() const;
    void SendLevelRequest();
    // --- presets on the unit, whole-unit transfer, panel lock (fmainpresets.cpp) ---
    // Writes the last upload as a whole-unit file at the chosen path (extension ".unt"),
    // atomically; a failure is shown as a message.
    bool SaveUploadTo(const QString &chosenPath);
    // Reads a whole-unit file and starts its download (main window disabled meanwhile); a
    // refused file is shown as a message and nothing is sent.
    bool DownloadFrom(const QString &path);
    // Replaces the save dialog that follows an upload: returns the path, empty to cancel.
    void SetUploadPathChooser(std::function<QString()> chooser) { m_uploadPathChooser = std::move(chooser); }
    void UploadClick();
    void DownloadClick();
    void FactoryDefaultClick();

public:
    // --- edit history, A/B compare, compare with a file (fmainedit.cpp) ---
    LEditHistory &EditHistory() { return *m_history; }
    LAbCompare &AbCompare() { return m_ab; }
    // Recall, read-out and restore replace the settings: the history starts again.
    void ClearEditHistory();
    bool EditUndo();
    bool EditRedo();
    // Everything the model sends between these calls is one step of the history, named by `name`
    // when it is shown (so in the language of that moment).
    void BeginEditGroup(std::function<QString()> name);
    void EndEditGroup();
    // Makes slot 0 (A) or 1 (B) live; returns the number of commands sent.
    int SelectCompareSlot(int slot);
    int CopyCompareSlot(int from, int to);
    // Opens the table of differences to a preset file; false (with a message) when it cannot be read.
    bool CompareWithFile(const QString &path);
    // Applies the selected parameters of a preset file image; returns the number of commands sent.
    int ApplyFileParameters(const QString &fileName, const LUnitControl::Image &fileImage,
                            const QStringList &keys);

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildPages();
    QWidget *BuildPresetPage();
    // A channel page: the equaliser container (when the channel has one) beside or above the
    // background panel that carries the channel's parameter controls.
    QWidget *BuildChannelPage(const QString &page, const QString &stem, int eqTag, bool eqAbove);
    void WireSession();
    void SetOnline(bool online);
    void RefreshConnectCaption();
    void RefreshConnectionPanel();
    void ShowMessage(const QString &text);
    void SetWorkingStatusChecks(int status);
    void ToggleBar(QWidget *bar, QAction *item);

    // Network link wiring (fmainnetwork.cpp).
    void InitNetwork();
    void AttachNetworkSetup();
    bool m_networkSetupAttached = false;
    // --- telling the user what is happening (fmainstatus.cpp) ---
    void WireStatusReports();
    void RefreshStatusText();
    void ShowStatusNote(const QString &text);
    bool Ask(const QString &question);
    void SetPresetFile(const QString &path);
    void RememberFolder(const QString &path);
    void RememberLanguage();
    QString m_presetFile;
    QString m_lastFolder;
    QString m_statusNote;
    QTimer m_tmStatusNote;
    bool m_answering = true;
    bool m_remember = false;
    std::function<bool(const QString &)> m_questionSink;

    // --- keyboard and accessibility (fmainkeys.cpp) ---
    void BuildShortcuts();
    void ApplyMnemonics();

    LUnitSession *m_session;
    LChannelControls *m_controls = nullptr;
    LEqEditing *m_eq = nullptr;
    LSecondaryWindows m_windows;
    std::function<void(const QString &)> m_messageSink;
    QTimer m_tmStartConnect;
    bool m_closing = false;

    QAction *m_connect = nullptr;
    LLanguageSwitch *m_languages = nullptr;
    bool m_connectShowsDisconnect = false;
    QAction *m_statusBarItem = nullptr;
    QAction *m_toolBarItem = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolButton *m_bnConnect = nullptr;
    QTabWidget *m_pcMenuTab = nullptr;
    QLabel *m_panel[3] = {nullptr, nullptr, nullptr};
    QLineEdit *m_edPresetNum = nullptr;
    QLineEdit *m_edPreset = nullptr;
    QPlainTextEdit *m_memo = nullptr;

    // Presets on the unit, whole-unit transfer, panel lock (fmainpresets.cpp).
    void WirePresetWindows();
    void EndTransferWindow();
    void OnUploadTimer();
    bool StartDownloadWindow(const fx4::LUnitFile &unit, bool replaceHeader);
    // Turns a chain's outcome into what the window shows; the words for a refusal or a stop.
    void OnChainFinished(const fx4::ChainOutcome &outcome);
    QString OutcomeText(const fx4::ChainOutcome &outcome) const;
    static QString InterruptionText(fx4::Interruption why);
    std::optional<fx4::LUnitFile> m_downloadFile;  // the file of the download asked about
    QTimer m_tmUpload;
    std::function<QString()> m_uploadPathChooser;
    QProgressBar *m_pbPresetLoad = nullptr;

    // Edit history and compare (fmainedit.cpp).
    void BuildEditing();
    void RefreshEditActions();
    void ApplyEditLanguage();
    LEditHistory *m_history = nullptr;
    LAbCompare m_ab;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QToolButton *m_abButton[2] = {nullptr, nullptr};
};
