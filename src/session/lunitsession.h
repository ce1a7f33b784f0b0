// The editor's session with one unit: link ownership, port scan, probe, identity check, read-out
// and dispatch of every reply by its code. Widget-free; the main window shows what it reports.
#pragma once

#include "lcmd.h"
#include "lportlist.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QElapsedTimer>
#include <QTimer>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "lchain.h"
#include "llink.h"
class LUnitControl;
class LRecall;
class LStore;
class LFactoryDefault;
class LPresetLoad;
class LUpload;
class LDownload;
class LPanelLock;
class LPanelUnlock;
namespace fx4 {
struct LUnitFile;
}

namespace fx4 {
// Identity texts a unit must report.
inline constexpr char kUnitType[] = "4CH DEDADOVU";           // first 12 characters
inline constexpr char kUnitTypeVersion[] = "4CH DEDADOVU V870";  // first 17 characters
inline constexpr char kMsgComPortError[] = "COM Port Error!!";
inline constexpr char kMsgTypeMismatch[] = "The Control Unit's Type is UnMatched!!";
inline constexpr char kMsgVersionMismatch[] = "The Control Unit's Version is UnMatched!!";
inline constexpr int kUserPresets = 16;
inline constexpr int kPacketCount = 7;
inline constexpr int kPacketBytes = 40;
inline constexpr int kRecordSize = 260;  // marker, 254-byte image, working status, 4 more
inline constexpr int kLevelCount = 9;
inline constexpr char kMsgConnectFirst[] = "You Must Connect First !!";
inline constexpr char kMsgNoStoredPreset[] = "No Saving Preset Exist!!";
inline constexpr char kMsgFactoryConfirm[] = "Are you Sure to Reset Unit to Factory Default?";
inline constexpr char kMsgUploadBusy[] = "Uploading presets now, please wait...";
inline constexpr char kMsgDownloadBusy[] = "Downloading presets now, please wait...";

// Why the identity check refused a unit: another type, or the right type with another version.
enum class IdentityProblem { WrongType, WrongVersion };
}  // namespace fx4

Q_DECLARE_METATYPE(fx4::IdentityProblem)
Q_DECLARE_METATYPE(fx4::PortProblem)

class LUnitSession : public QObject {
    Q_OBJECT
public:
    // Creates and opens a link on the named port; returns nullptr when the port cannot be opened.
    // The session takes ownership of the returned link.
    using LinkFactory = std::function<LLink *(const QString &portName, QObject *parent)>;

    explicit LUnitSession(QObject *parent = nullptr);
    ~LUnitSession() override;

    // Replaces the way links are created (the default opens the serial link).
    void SetLinkFactory(LinkFactory factory) { m_factory = std::move(factory); }
    // Ports tried first by every scan, in the order given (the editor's --port options).
    void SetPreferredPorts(const QStringList &ports) { m_preferredPorts = ports; }
    // Replaces the system port enumeration (tests use a fixed list).
    void SetSystemPortSource(std::function<QStringList()> source) { m_systemPorts = std::move(source); }

    // Session timings; the defaults are those the editor runs with.
    struct Timing {
        int comScanMs = 1;
        int disconnectMs = 300;
        int lockPromptMs = 100;
        int scanNextMs = 100;
        int releaseWaitMs = 1000;  // how long closing waits for the release to go out
        int releaseGraceMs = 300;  // how long a released link stays open before it is closed
        // How long setting the panel lock waits for the unit's acknowledgement; the session ends
        // 100 ms after the password went out, or on the acknowledgement after that.
        int lockAckWaitMs = 100;
        // After a download the unit restarts: the session tries its port again every
        // reconnectPauseMs until the unit answers, for up to restartWaitMs.
        int reconnectPauseMs = 500;
        int restartWaitMs = 15000;
    };
    void SetTiming(const Timing &t);
    // The editor makes its own folder the current directory when a read-out packet arrives and
    // when it goes off line; a command-line tool that takes relative paths turns this off.
    void SetEnterProgramFolder(bool on) { m_enterProgramFolder = on; }

    // --- operations ---
    // The Connect button: off line starts a scan, on line goes off line.
    void ConnectClicked();
    // Builds the port list and tries the first port.
    void StartScan();
    // Opens a link on PortName() and probes address UnitAddress().
    void ConnectSerial();
    // Ends the session (release to 0xFF, off line, link closed) if a unit was found.
    void GoOffline();
    // Sends the release if a unit was found, lets it go out, and closes the link: window close.
    void Shutdown();
    // The scan window was closed by the user (Exit or its close box).
    void ScanWindowClosed();
    // After a download the restarted unit is read again by the session itself (the editor turns
    // this on; a command-line tool that waits for the restart its own way leaves it off).
    void SetReconnectAfterRestart(bool on) { m_reconnectAfterRestart = on; }
    // True while the session waits for a unit restarted by a download to answer again on the
    // port (or TCP address) it was on; the read-out follows as on any connection.
    bool IsReconnecting() const { return m_reconnecting; }
    // Stops waiting for the restarted unit (the Connect button while it waits).
    void StopReconnecting();
    // Frames and sends one command through the open link; dropped when there is none.
    void SendCmd(const LCmd &cmd, bool noMerge);

    // --- network link ---
    // Opens a TCP link for one connection (the session takes ownership); nullptr when it
    // cannot even start (the link's ErrorText is then lost, so say why in the factory).
    using NetLinkFactory = std::function<LLink *(const QString &host, quint16 port, QObject *parent)>;
    void SetNetLinkFactory(NetLinkFactory factory) { m_netFactory = std::move(factory); }
    // Connects to a unit over TCP instead of scanning serial ports: the same probe, identity
    // check and read-out, reported through the scan signals as a scan of one "port" named
    // HOST:PORT. Failures (refused, unreachable, no unit, a dropped connection, a peer that
    // does not speak the protocol) are reported with networkError and leave the session off
    // line. Ignored while on line.
    void ConnectNetwork(const QString &host, quint16 port);
    // Where the Connect button goes: a TCP unit when host is not empty, the serial scan otherwise.
    void SetNetworkTarget(const QString &host, quint16 port);
    QString NetworkHost() const { return m_netHost; }
    quint16 NetworkPort() const { return m_netPort; }
    // True while the current (or last) connection attempt runs over TCP.
    bool IsNetwork() const { return m_network; }
    // The TCP peer of the current (or last) connection attempt.
    QString ConnectHost() const { return m_connectHost; }
    quint16 ConnectPort() const { return m_connectPort; }
    // Sends a request the unit is free to ignore (a level poll): when it goes unanswered after
    // its resends it is dropped, bestEffortUnanswered is emitted, and the session stays on line.
    void SendCmdBestEffort(const LCmd &cmd);

    // --- state ---
    bool IsOnline() const { return m_online; }
    bool IsScanning() const { return m_scanning; }
    bool UnitFound() const { return m_found; }
    bool ScanWindowOpen() const { return m_scanWindowOpen; }
    bool HasLink() const { return m_link != nullptr; }
    LLink *Link() const { return m_link; }
    uint8_t UnitAddress() const { return m_unitAddress; }
    int ProbeLimit() const { return m_probeLimit; }
    int ProbeCount() const { return m_probeCount; }
    const QVector<uint8_t> &FoundUnits() const { return m_foundUnits; }
    // The unit reported its panel locked and the lock prompt has not been answered yet; any
    // acknowledgement clears it.
    bool LockPromptPending() const { return m_lockPromptPending; }
    int CurrentSlot() const { return m_currentSlot; }
    QString PortName() const { return m_portName; }
    void SetPortName(const QString &name) { m_portName = name; }
    const QStringList &ScanPorts() const { return m_scanPorts; }
    int ScanIndex() const { return m_scanIndex; }
    QString IdentityText() const { return m_identity; }
    // User preset names as last reported (7 characters each; "Default" until read).
    const QStringList &UserNames() const { return m_userNames; }
    const std::array<bool, fx4::kUserPresets> &PresetExists() const { return m_presetExists; }
    // The last complete record of the current settings (valid after modelChanged).
    const QByteArray &CurrentRecord() const { return m_record; }
    // The window's updatingControls flag; the unit model's setters read it.
    bool &UpdatingControls() { return m_updatingControls; }
    LUnitControl &Model() { return *m_model; }

    // --- presets on the unit, whole-unit transfer, panel lock ---
    // Each is a chain (lchain.h) the session runs, one at a time: while one runs another is
    // refused (busy). Every run ends in exactly one chainFinished with its outcome, refusals
    // included; a session that ends for any reason interrupts the running chain.
    // Recall slot 0..19 (F01..F04 = 0..3, U01..U16 = 4..19), then read the settings back.
    bool StartRecall(int slot);
    // Store the current settings into user preset 0..15 with this name (padded to 7); a name
    // the unit cannot hold (fx4::IsStorableName) is refused.
    bool StartStore(int userIndex, const QString &name);
    // Reset the unit to its factory state (the caller has asked the user), then read it out again.
    bool StartFactoryDefault();
    // 0 Memorize, 1 Forget, 2 U01: sends code 106 only for a change; false when nothing was sent.
    bool SetWorkingStatus(int value);
    // Loads a preset image into the model and the unit (88 commands) after checking every value;
    // a refused image sends nothing and leaves the model unchanged. Progress is counted by the
    // unit's acknowledgements. Off line only the model changes (done at once).
    bool StartPresetLoad(std::span<const uint8_t> image);
    // Reads the unit header and every stored user preset; done: UploadedUnit() and UploadedSlots().
    bool StartUpload();
    // Writes a whole-unit file into the unit after checking it and comparing the unit's own
    // header with the file's (refused where they differ unless replaceHeader), resets the unit's
    // controller and ends the session.
    bool StartDownload(const fx4::LUnitFile &unit, bool replaceHeader = false);
    // Panel lock: the unlock password (four printable characters), giving up (the session
    // ends), and setting the lock password (the session ends with it).
    bool SubmitPassword(const QString &password);
    void CancelUnlock();
    bool SetLockPassword(const QString &password);
    // --- changes made off line ---
    // The settings differ from those the editor held when it last went off line (or started):
    // the user changed them off line.
    bool HoldsOfflineEdits() const;
    // The unit's settings read on connecting, held back because the editor holds changes made
    // off line (offlineEditsFound); one of the two calls below settles it.
    bool UnitSettingsHeld() const { return m_recordHeld; }
    // The unit's settings replace the editor's (the read-out as usual: modelChanged).
    void TakeUnitSettings();
    // The editor's settings go to the unit as a preset load (its progress and outcome as for Open).
    bool SendEditorSettings();

    // Stops the running chain (the user or a signal): its outcome says how far it got.
    void CancelChain();
    // The chain running now, if any.
    std::optional<fx4::ChainKind> ActiveChain() const;
    // True while a preset load, an upload or a download runs.
    bool BulkOperationActive() const { return m_bulk; }
    // The unit reported its panel lock active in this session.
    bool UnitLocked() const { return m_unitLocked; }
    const fx4::LUnitFile &UploadedUnit() const;
    const std::array<uint8_t, fx4::kUserPresets> &UploadedSlots() const;
    LUpload &Upload() { return *m_upload; }
    LDownload &Download() { return *m_download; }
    LPanelUnlock &PanelUnlock() { return *m_unlock; }
    quint64 FramesSentCount() const { return m_framesSent; }
    // Changes of the unit's settings (fx4::code::ChangesSettings) the link holds unanswered:
    // keep-alives, level polls and the session's own requests are not counted.
    int ChangesWaiting() const;

signals:
    // The port of a scan step could not be opened; the scan stops there.
    void portOpenFailed(const QString &port, fx4::PortProblem problem);
    // The unit's identity text is not the one the editor works with; the unit is released and
    // the session ends 300 ms later.
    void identityRefused(fx4::IdentityProblem problem, const QString &identity);
    void onlineChanged(bool online);
    // The Connect menu item reads "Disconnect" (true) or "Connect" (false).
    void connectCaptionChanged(bool disconnect);
    // Scan window: shown with a new scan; trying port index (1-based) of count.
    void scanStarted();
    void scanProgress(int index, int count, const QString &port);
    // The scan ended: found closes the window; otherwise "No Device found." with buttons enabled.
    void scanFinished(bool found);
    // The read-out has finished: the model holds the unit's settings (ShowUnitModel).
    void modelChanged();
    // The unit restarted by a download is being waited for (true), answered again (found) or
    // did not answer within the restart wait (false, not found).
    void reconnectStarted();
    void reconnectFinished(bool found);
    // The read-out on connecting has finished while the editor holds changes made off line: the
    // unit's settings are held back until TakeUnitSettings or SendEditorSettings.
    void offlineEditsFound();
    void userNameChanged(int userIndex, const QString &name);
    void presetListChanged();
    void currentSlotChanged(int slot);
    void lockPromptRequested();
    void lockResultReceived(int result);
    void levelsReceived(const QVector<quint32> &levels);
    // Replies handed on to later parts of the editor.
    void memoryReceived(const QByteArray &data);
    void downloadProgress(int packet);
    void uploadBlockReceived(const QByteArray &data);
    void downloadAcknowledged();
    // While on line: false from the first reply time-out of an unanswered frame, true again
    // when the unit answers.
    void unitAnswering(bool answering);
    // The link reported a failure while on line (status code, fx4::linkstatus) with this many
    // changes the user made (ChangesWaiting) sent and not yet answered, or still queued; the
    // session goes off line right after.
    void connectionLost(int status, int changesWaiting);
    // TCP connection progress: "Network Connecting", then "Connecting IP:" and the peer.
    void networkProgress(const QString &text);
    // A TCP connection failed or broke; the text says how. The session is off line.
    void networkError(const QString &text);
    // A request sent with SendCmdBestEffort was not answered and has been dropped.
    void bestEffortUnanswered(uint8_t code);
    // The preset page's number and name boxes: slot 0..19 and the preset name.
    void presetShown(int slot, const QString &name);
    void workingStatusChanged(int value);
    // Every plain acknowledgement (reply code 1), after the session has acted on it.
    void acknowledged();
    void presetLoadProgress(int sent, int total);
    void uploadProgress(int position, int maximum);
    void downloadProgressChanged(int position, int maximum);
    void bulkOperationChanged(bool active);
    // A chain run ended (done, refused, failed or interrupted); exactly once per run.
    void chainFinished(const fx4::ChainOutcome &outcome);
    // Every frame handed to the link and every frame received, for logging and tests.
    void frameSent(const QByteArray &frame);
    void frameHandled(const QByteArray &frame);
    // A frame the link has written to the line: resends and the link's own keep-alives too,
    // and the release of a session that is ending.
    void frameWritten(const QByteArray &frame);
    // Every command handed to SendCmd, also off line (the edit history watches these).
    void commandIssued(const LCmd &cmd, bool noMerge);
    // Every status report of the current link (codes in fx4::linkstatus).
    void linkStatusReported(int code);

private:
    void OnFrame(const QByteArray &frame);
    void OnStatus(int code);
    void OnOverdue(bool overdue);
    void Dispatch(const LCmd &cmd);
    void OnAck();
    void OnProbeAnswer(const LCmd &cmd);
    void OnIdentity(const LCmd &cmd);
    void OnCurrentSlot(const LCmd &cmd);
    void OnPresetList(const LCmd &cmd);
    void OnCurrentPacket(const LCmd &cmd);
    void OnName(const LCmd &cmd);
    void OnLockStatus(const LCmd &cmd);
    void OnLockResult(const LCmd &cmd);
    void OnLevels(const LCmd &cmd);
    void ReportResult(bool found);
    void OnScanTimer();
    void TryPort(int index);
    void SetOnline(bool online);
    void DropLink();
    void RetireLink(int graceMs);
    void SendSimple(uint8_t code);
    void SendSimple(uint8_t code, uint8_t arg);
    void SendRelease();
    void SetReplyTimeout(int ms);
    void SetCurrentSlot(int slot);
    void KeepOfflineBaseline();
    void StartReconnect();
    void TryReconnect();
    void ApplyRecord();
    // A user preset stored under this name: flags and names as a list reply would set them.
    void MarkStored(int userIndex, const QString &paddedName);
    void GoOfflineFor(fx4::Interruption why);
    void EndChains(fx4::Interruption why);
    void UpdateBulk();
    // Runs a chain's start unless another chain runs; reports a refusal or an outcome reached
    // at once. True when the chain runs now or is already done.
    bool Run(LChain &chain, const std::function<std::optional<fx4::ChainOutcome>()> &start);
    void FinishChain(const fx4::ChainOutcome &outcome);
    void AttachLink(LLink *link);

    class Context;
    friend class Context;

    LinkFactory m_factory;
    NetLinkFactory m_netFactory;
    QString m_netHost;
    quint16 m_netPort = 0;
    bool m_network = false;
    QString m_connectHost;  // the TCP peer of the current attempt
    quint16 m_connectPort = 0;
    std::function<QStringList()> m_systemPorts;
    QStringList m_preferredPorts;
    Timing m_timing;
    bool m_enterProgramFolder = true;

    QPointer<LLink> m_link;
    QPointer<LLink> m_retiring;
    QString m_portName;
    uint8_t m_unitAddress = 0;
    int m_probeLimit = 1;
    int m_probeCount = 0;
    QVector<uint8_t> m_foundUnits;
    bool m_scanning = false;
    bool m_online = false;
    bool m_lockPromptPending = false;
    int m_currentSlot = 0;
    bool m_updatingControls = false;
    QString m_identity;

    // Port scan.
    QStringList m_scanPorts;
    int m_scanIndex = 0;
    bool m_found = false;
    bool m_scanWindowOpen = false;

    QTimer m_tmComScan;
    QTimer m_tmDisconnect;
    QTimer m_tmLockPrompt;
    QTimer m_tmConnect;

    QStringList m_userNames;
    std::array<bool, fx4::kUserPresets> m_presetExists{};
    QByteArray m_packets;  // 7 x 40 bytes being assembled
    QByteArray m_record;
    std::unique_ptr<LUnitControl> m_model;
    // The settings as they were when the editor went off line, to tell changes made off line.
    std::vector<uint8_t> m_offlineImage;
    std::array<uint16_t, 7> m_offlineBypass{};
    bool m_askOnReadout = false;  // this connection's read-out waits for the user's choice
    bool m_recordHeld = false;
    // Waiting for a unit restarted by a download.
    bool m_reconnectAfterRestart = false;
    bool m_reconnectDue = false;
    bool m_reconnecting = false;
    QElapsedTimer m_reconnectClock;
    QTimer m_tmReconnect;

    quint64 m_framesSent = 0;
    bool m_bulk = false;
    bool m_unitLocked = false;
    QObject m_wire;  // receives what links write, also from a link that is being retired
    std::unique_ptr<Context> m_context;
    std::unique_ptr<LRecall> m_recall;
    std::unique_ptr<LStore> m_store;
    std::unique_ptr<LFactoryDefault> m_factoryDefault;
    std::unique_ptr<LPresetLoad> m_presetLoad;
    std::unique_ptr<LUpload> m_upload;
    std::unique_ptr<LDownload> m_download;
    std::unique_ptr<LPanelLock> m_lock;
    std::unique_ptr<LPanelUnlock> m_unlock;
    LChain *m_active = nullptr;
};

// The link the editor uses: the serial link opened at 9600 8N1 on a COM<n> name by number,
// otherwise on the device name. nullptr when the port cannot be opened.
LLink *OpenSerialLink(const QString &portName, QObject *parent);
// The TCP link the editor uses; nullptr when it cannot start connecting.
LLink *OpenNetworkLink(const QString &host, quint16 port, QObject *parent);
