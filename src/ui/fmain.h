// TfmMain: the editor's main window; owns the unit session and shows what it reports.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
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

    bool LanguageChinese() const;
    // Reloads every caption of the window from the string table in the current language.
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

public slots:
    void bnConnectClick();
    void LanguageClick();
    void bnOpenClick();
    void bnSaveClick();

    // --- network link (fmainnetwork.cpp) ---
    // The unit the Connect button reaches over TCP (--host, the Network Setup window); an
    // empty host scans the serial ports again.
    void SetNetworkTarget(const QString &host, quint16 port);
    // Tools > Network Setup: address, port and the discovery list.
    void ShowNetworkSetup();

protected:
    void closeEvent(QCloseEvent *e) override;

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
    void ShowMessage(const QString &text);
    void SetWorkingStatusChecks(int status);
    void ToggleBar(QWidget *bar, QAction *item);

    // Network link wiring (fmainnetwork.cpp).
    void InitNetwork();
    void AttachNetworkSetup();
    bool m_networkSetupAttached = false;

    LUnitSession *m_session;
    LChannelControls *m_controls = nullptr;
    LEqEditing *m_eq = nullptr;
    LSecondaryWindows m_windows;
    std::function<void(const QString &)> m_messageSink;
    QTimer m_tmStartConnect;
    bool m_closing = false;

    QAction *m_connect = nullptr;
    QAction *m_language = nullptr;
    QAction *m_statusBarItem = nullptr;
    QAction *m_toolBarItem = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolButton *m_bnConnect = nullptr;
    QTabWidget *m_pcMenuTab = nullptr;
    QLabel *m_panel[3] = {nullptr, nullptr, nullptr};
    QLineEdit *m_edPresetNum = nullptr;
    QLineEdit *m_edPreset = nullptr;
    QPlainTextEdit *m_memo = nullptr;
};
