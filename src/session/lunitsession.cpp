// Session logic: scan, probe, identity, read-out chain, reply dispatch and release.
#include "lunitsession.h"

#include "ltranslation.h"

#include "codes.h"
#include "commands.h"
#include "llink.h"
#include "lnet.h"

#include "ldownload.h"
#include "lpanellock.h"
#include "lpresetops.h"
#include "lunitcontrol.h"
#include "limagediff.h"
#include "lupload.h"
#include "presetfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <cstring>
#include <utility>

namespace {
// A port without a unit should fail fast, so the probe waits only 100 ms, while the identity
// request gets 2 s.
constexpr int kReplyProbeMs = 100;
constexpr int kReplyIdentityMs = 2000;
constexpr int kReplyOperationMs = 2000;
// Name shown for every user preset until the unit reports its names.
constexpr char kDefaultName[] = "Default";

// The program's own folder becomes the current directory before file-related steps.
void EnterProgramFolder(bool enabled)
{
    // Does nothing unless the option is on or the program folder is unknown.
    if (!enabled)
        return;
    const QString dir = QCoreApplication::applicationDirPath();
    if (!dir.isEmpty())
        QDir::setCurrent(dir);
}
// Closes a link the session no longer listens to; a frame hand-over still queued for this thread
// is dropped by Close().
void CloseLink(LLink *link)
{
    if (!link)
        return;
    link->Close();
}
}  // namespace

// What the chains may ask of the session.
class LUnitSession::Context : public LChainContext {
public:
    // Chains reach the session only through this adaptor, which forwards to the session's private
    // members.
    explicit Context(LUnitSession &s) : m_s(s) {}
    // Online alone is not enough: after the link is dropped there is nothing to send on.
    bool Connected() const override { return m_s.m_online && m_s.m_link; }
    void Send(const LCmd &cmd, bool noMerge) override { m_s.SendCmd(cmd, noMerge); }
    uint8_t UnitAddress() const override { return m_s.m_unitAddress; }
    void SetReplyTimeout(int ms) override { m_s.SetReplyTimeout(ms); }
    LUnitControl &Model() override { return *m_s.m_model; }
    // Counts only frames that went to a link, which LPresetLoad uses to learn how many
    // acknowledgements it awaits.
    quint64 FramesSent() const override { return m_s.m_framesSent; }
    void SetCurrentSlot(int slot) override { m_s.SetCurrentSlot(slot); }
    void MarkStored(int userIndex, const QString &paddedName) override { m_s.MarkStored(userIndex, paddedName); }
    void EndSession() override { m_s.GoOffline(); }
    // Only preset load, upload and download report progress; other kinds are dropped.
    void Progress(fx4::ChainKind kind, int position, int maximum) override
    {
        switch (kind) {
        case fx4::ChainKind::PresetLoad: emit m_s.presetLoadProgress(position, maximum); break;
        case fx4::ChainKind::Upload: emit m_s.uploadProgress(position, maximum); break;
        case fx4::ChainKind::Download: emit m_s.downloadProgressChanged(position, maximum); break;
        default: break;
        }
    }
    void Finish(const fx4::ChainOutcome &outcome) override { m_s.FinishChain(outcome); }

private:
    LUnitSession &m_s;
};

// The serial and network link factories and the port lister are held as callables and only called
// when a connection is attempted.
LUnitSession::LUnitSession(QObject *parent)
    : QObject(parent), m_factory(OpenSerialLink), m_netFactory(OpenNetworkLink), m_systemPorts(fx4::SystemPortNames)
{
    qRegisterMetaType<fx4::ChainOutcome>();
    qRegisterMetaType<fx4::IdentityProblem>();
    qRegisterMetaType<fx4::PortProblem>();
    // Every session timer fires once per start; each use restarts it explicitly.
    for (QTimer *t : {&m_tmComScan, &m_tmDisconnect, &m_tmLockPrompt, &m_tmConnect, &m_tmReconnect})
        t->setSingleShot(true);
    connect(&m_tmReconnect, &QTimer::timeout, this, &LUnitSession::TryReconnect);
    connect(&m_tmComScan, &QTimer::timeout, this, [this] {
        // An echoed frame: this port has no unit behind it. Once a unit has identified itself
        // on this port (the scan window closes 100 ms later) the port is kept.
        if (!m_scanWindowOpen || m_found)
            return;
        DropLink();
        ReportResult(false);
    });
    connect(&m_tmDisconnect, &QTimer::timeout, this, &LUnitSession::GoOffline);
    connect(&m_tmLockPrompt, &QTimer::timeout, this, [this] {
        if (m_lockPromptPending)
            emit lockPromptRequested();
    });
    connect(&m_tmConnect, &QTimer::timeout, this, &LUnitSession::OnScanTimer);

    // Starting state before any unit is read: default names, a zero-filled buffer for all settings
    // packets, and a model whose edits go out through SendCmd.
    for (int i = 0; i < fx4::kUserPresets; ++i)
        m_userNames.append(QString::fromLatin1(kDefaultName));
    m_packets.fill('\0', fx4::kPacketCount * fx4::kPacketBytes);
    m_model = std::make_unique<LUnitControl>();
    // The model sets this flag while it updates the controls, and SetWorkingStatus ignores changes
    // made then.
    m_model->SetUpdatingFlag(&m_updatingControls);
    m_model->SetSender([this](const LCmd &cmd, bool noMerge) { SendCmd(cmd, noMerge); });
    // The model's state at construction is the first baseline that HoldsOfflineEdits compares
    // against.
    KeepOfflineBaseline();

    // The context must exist before the chains, since each chain keeps a reference to it.
    m_context = std::make_unique<Context>(*this);
    m_recall = std::make_unique<LRecall>(*m_context);
    m_store = std::make_unique<LStore>(*m_context);
    m_factoryDefault = std::make_unique<LFactoryDefault>(*m_context);
    m_presetLoad = std::make_unique<LPresetLoad>(*m_context);
    m_upload = std::make_unique<LUpload>(*m_context);
    m_download = std::make_unique<LDownload>(*m_context);
    m_lock = std::make_unique<LPanelLock>(*m_context);
    m_unlock = std::make_unique<LPanelUnlock>(*m_context);
}

// The lock chain takes its acknowledgement wait from the timing; the other values are read where
// they are used.
void LUnitSession::SetTiming(const Timing &t)
{
    m_timing = t;
    m_lock->SetAckWait(t.lockAckWaitMs);
}

// The session is going away, so links are deleted at once rather than through deleteLater.
LUnitSession::~LUnitSession()
{
    // Links are closed here without the release: Shutdown() is the orderly end.
    if (m_link) {
        m_link->disconnect(this);
        CloseLink(m_link);
        delete m_link.data();
    }
    if (m_retiring) {
        CloseLink(m_retiring);
        delete m_retiring.data();
    }
}

// --- sending -------------------------------------------------------------------------------

void LUnitSession::SendCmd(const LCmd &cmd, bool noMerge)
{
    // Observers see every command, even with no link; only a frame handed to a link is counted and
    // reported as sent.
    emit commandIssued(cmd, noMerge);
    if (!m_link)
        return;
    const Bytes frame = BuildFrame(cmd);
    const QByteArray bytes(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size()));
    m_link->Send(bytes, noMerge);
    ++m_framesSent;
    emit frameSent(bytes);
}

void LUnitSession::SendSimple(uint8_t code)
{
    SendCmd(CM_MCS_CMD(m_unitAddress, code), true);
}

void LUnitSession::SendSimple(uint8_t code, uint8_t arg)
{
    SendCmd(CM_MCS_CMD(m_unitAddress, code, arg), true);
}

// The release is addressed with fx4::kBroadcast rather than the unit's address and goes out
// through SendFinal, not through the normal queue.
void LUnitSession::SendRelease()
{
    // The release goes out now, ahead of anything still queued and in place of a frame the unit
    // has not answered: a unit that stopped answering is released all the same.
    const LCmd cmd(fx4::kBroadcast, fx4::code::Release);
    emit commandIssued(cmd, true);
    if (!m_link)
        return;
    const Bytes frame = BuildFrame(cmd);
    const QByteArray bytes(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size()));
    m_link->SendFinal(bytes);
    ++m_framesSent;
    emit frameSent(bytes);
}

// --- connection ------------------------------------------------------------------------------

void LUnitSession::ConnectClicked()
{
    // The button does three things: it stops a reconnect in progress, connects when offline, and
    // otherwise disconnects with the reason Cancelled.
    if (m_reconnecting) {
        StopReconnecting();
        return;
    }
    if (!m_online) {
        // Probing starts at address 1 with a limit of 1, so the first answer goes straight to the
        // identity request.
        m_unitAddress = 1;
        m_model->SetAddress(m_unitAddress);
        m_probeLimit = 1;
        // A network target that was set, even one whose host is empty after trimming, takes the
        // place of the serial scan.
        if (!m_netHost.isEmpty())
            ConnectNetwork(m_netHost, m_netPort);
        else
            StartScan();
        emit connectCaptionChanged(true);
    } else {
        emit connectCaptionChanged(false);
        GoOfflineFor(fx4::Interruption::Cancelled);
    }
}

// The scan window is open from here until a unit is found or the window is closed; an empty port
// list ends the scan at once as failed.
void LUnitSession::StartScan()
{
    m_network = false;
    m_found = false;
    m_scanWindowOpen = true;
    m_tmConnect.stop();
    m_scanPorts = fx4::BuildPortList(m_preferredPorts, m_systemPorts ? m_systemPorts() : QStringList());
    emit scanStarted();
    if (m_scanPorts.isEmpty()) {
        m_scanIndex = 0;
        emit scanFinished(false);
        emit connectCaptionChanged(false);
        return;
    }
    // Scan indices are 1-based: index 1 is m_scanPorts[0].
    TryPort(1);
}

void LUnitSession::TryPort(int index)
{
    m_scanIndex = index;
    m_portName = m_scanPorts.at(index - 1);
    emit scanProgress(index, int(m_scanPorts.size()), m_portName);
    ConnectSerial();
}

// Each attempt starts clean: any previous link is dropped and a running chain is ended as
// SessionEnded.
void LUnitSession::ConnectSerial()
{
    DropLink();
    EndChains(fx4::Interruption::SessionEnded);
    m_unitLocked = false;
    if (m_retiring) {
        // The port may be the one a released link still holds.
        CloseLink(m_retiring);
        m_retiring->deleteLater();
        m_retiring = nullptr;
    }
    LLink *link = nullptr;
    // m_network selects a network link to m_connectHost:m_connectPort; otherwise the serial
    // factory opens m_portName.
    if (m_network) {
        link = m_netFactory ? m_netFactory(m_connectHost, m_connectPort, this) : nullptr;
        if (!link) {
            if (!m_reconnecting) {
                //% "Cannot connect to %1."
                emit networkError(fx4::i18n::Text(QT_TRID_NOOP("30612")).arg(m_portName));
            }
            ReportResult(false);
            return;
        }
        // Only the current link may report progress; a late report from an older link is ignored.
        connect(link, &LLink::connected, this, [this](const QString &peer) {
            //% "Connecting IP:"
            const QString connecting = fx4::i18n::Text(QT_TRID_NOOP("30613"));
            if (sender() == m_link)
                emit networkProgress(connecting + peer);
        });
    } else {
        link = m_factory ? m_factory(m_portName, this) : nullptr;
    }
    // A serial port that cannot be opened outside a reconnect ends the scan here: the reason is
    // reported and, since ReportResult is not called, no further port is tried.
    if (!link) {
        if (m_reconnecting) {
            ReportResult(false);  // a restarting adapter may be away for a moment: tried again
            return;
        }
        emit portOpenFailed(m_portName, fx4::DiagnosePort(m_portName));
        return;
    }
    AttachLink(link);
    // Frames come synchronously from the link's I/O thread; status reports are posted.
    connect(link, &LLink::frameReceived, this, &LUnitSession::OnFrame);
    connect(link, &LLink::statusReported, this, &LUnitSession::OnStatus);
    connect(link, &LLink::answerOverdue, this, &LUnitSession::OnOverdue);
    m_probeCount = 0;
    m_foundUnits.clear();
    // While probing, an unanswered frame is not repeated and fails after 100 ms, which OnStatus
    // treats as this port's failure.
    link->SetReplyTimeout(kReplyProbeMs);
    link->SetRetries(0);
    m_scanning = true;
    SendSimple(fx4::code::Probe);
}

// Connects the two reports that must reach observers and makes the link current.
void LUnitSession::AttachLink(LLink *link)
{
    connect(link, &LLink::bestEffortUnanswered, this, [this](quint8 code) {
        if (sender() == m_link)
            emit bestEffortUnanswered(code);
    });
    // Not through `this`: a retired link keeps reporting what it writes (the release).
    connect(link, &LLink::frameWritten, &m_wire, [this](const QByteArray &frame) { emit frameWritten(frame); });
    m_link = link;
}

// m_link is cleared first, so a late report from this link fails every sender() == m_link check.
// deleteLater covers the case where it is dropped from inside one of its own signals.
void LUnitSession::DropLink()
{
    if (!m_link)
        return;
    LLink *link = m_link;
    m_link = nullptr;
    link->disconnect(this);
    CloseLink(link);
    link->deleteLater();
}

// Only one link is retired at a time: a link still retiring is closed at once. The grace timer
// belongs to the link, so it is dropped if the link is deleted first.
void LUnitSession::RetireLink(int graceMs)
{
    if (!m_link)
        return;
    LLink *link = m_link;
    m_link = nullptr;
    link->disconnect(this);
    if (m_retiring) {
        CloseLink(m_retiring);
        m_retiring->deleteLater();
    }
    m_retiring = link;
    // The release just queued gets a moment to leave before the port closes.
    QTimer::singleShot(graceMs, link, [this, link] {
        CloseLink(link);
        link->deleteLater();
        // A newer retired link may have taken the slot; it is left alone.
        if (m_retiring == link)
            m_retiring = nullptr;
    });
}

// Going offline clears the held record and the read-out question, and takes the model as it is now
// as the new offline baseline.
void LUnitSession::SetOnline(bool online)
{
    if (m_online == online)
        return;
    m_online = online;
    if (!online) {
        m_recordHeld = false;
        m_askOnReadout = false;
        KeepOfflineBaseline();
    }
    emit onlineChanged(online);
}

// The full image and the bypass state are kept; together they are what HoldsOfflineEdits compares.
void LUnitSession::KeepOfflineBaseline()
{
    const LUnitControl::Image image = fx4::FullImage(*m_model);
    m_offlineImage.assign(image.begin(), image.end());
    m_offlineBypass = m_model->Bypass();
}

// True when the image or the bypass state differs from the baseline kept when the session last
// went offline.
bool LUnitSession::HoldsOfflineEdits() const
{
    const LUnitControl::Image image = fx4::FullImage(*m_model);
    return !std::equal(image.begin(), image.end(), m_offlineImage.begin(), m_offlineImage.end())
           || m_model->Bypass() != m_offlineBypass;
}

// Fills the model from the record read out of the unit, then shows the current slot with the
// model's preset name.
void LUnitSession::ApplyRecord()
{
    m_model->ReadImageFromRecord(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(m_record.constData()), size_t(m_record.size())));
    emit modelChanged();
    emit presetShown(m_currentSlot, QString::fromLatin1(m_model->PresetName()));
}

// The user chose the unit's settings: the held record is applied, but only once and only if one is
// held.
void LUnitSession::TakeUnitSettings()
{
    if (!m_recordHeld)
        return;
    m_recordHeld = false;
    ApplyRecord();
}

// The user chose the editor's settings: the whole model is loaded into the unit as a preset load
// chain. Returns false when no record is held, when offline, or when the chain was refused.
bool LUnitSession::SendEditorSettings()
{
    if (!m_recordHeld || !m_online)
        return false;
    m_recordHeld = false;
    const LUnitControl::Image image = fx4::FullImage(*m_model);
    return StartPresetLoad(image);
}

void LUnitSession::GoOffline()
{
    GoOfflineFor(fx4::Interruption::SessionEnded);
}

// The order matters: chains end first, then the release goes out while the link is still current,
// and only then is the link retired with a grace period so the release can leave.
void LUnitSession::GoOfflineFor(fx4::Interruption why)
{
    m_tmDisconnect.stop();
    EndChains(why);
    // Without a found unit there is nothing to release; during a scan the link is kept for the
    // scan's own handling.
    if (!m_found) {
        // No unit was found: nothing to release. A link left over outside a scan is closed so
        // that Connect starts afresh.
        if (!m_scanWindowOpen)
            DropLink();
        SetOnline(false);
        emit connectCaptionChanged(false);
        return;
    }
    m_scanning = false;
    SendRelease();
    EnterProgramFolder(m_enterProgramFolder);
    SetOnline(false);
    RetireLink(m_timing.releaseGraceMs);
    // The reconnect flag is cleared in every case, but a reconnect starts only when the session
    // ended by itself, not when the user cancelled.
    if (std::exchange(m_reconnectDue, false) && why == fx4::Interruption::SessionEnded) {
        StartReconnect();
        return;
    }
    emit connectCaptionChanged(false);
}

// The clock measures the whole reconnect against restartWaitMs; the first attempt waits
// reconnectPauseMs.
void LUnitSession::StartReconnect()
{
    m_reconnecting = true;
    m_reconnectClock.start();
    emit reconnectStarted();
    emit connectCaptionChanged(true);
    m_tmReconnect.start(m_timing.reconnectPauseMs);
}

// Retries the last port, or host:port text, alone; a network session reconnects through
// ConnectSerial with m_network still set.
void LUnitSession::TryReconnect()
{
    if (!m_reconnecting)
        return;
    // One "scan" of the port the unit was on, shown nowhere: the scan window is not opened.
    m_unitAddress = 1;
    m_model->SetAddress(m_unitAddress);
    m_probeLimit = 1;
    m_found = false;
    m_scanWindowOpen = true;
    m_scanPorts = QStringList{m_portName};
    m_scanIndex = 1;
    ConnectSerial();
}

// Ends the reconnect as failed and drops any link of the last attempt.
void LUnitSession::StopReconnecting()
{
    if (!m_reconnecting)
        return;
    m_reconnecting = false;
    m_tmReconnect.stop();
    m_tmConnect.stop();
    m_scanWindowOpen = false;
    m_scanning = false;
    DropLink();
    emit reconnectFinished(false);
    emit connectCaptionChanged(false);
}

// Aborting the active chain yields its interrupted outcome, which is emitted like a normal end. A
// pending lock prompt is also cancelled.
void LUnitSession::EndChains(fx4::Interruption why)
{
    m_lockPromptPending = false;
    m_tmLockPrompt.stop();
    if (LChain *chain = std::exchange(m_active, nullptr)) {
        const fx4::ChainOutcome outcome = chain->Abort(why);
        UpdateBulk();
        emit chainFinished(outcome);
    }
    UpdateBulk();
}

// m_active is cleared before chainFinished, so a listener may start the next chain straight away.
void LUnitSession::FinishChain(const fx4::ChainOutcome &outcome)
{
    m_active = nullptr;
    UpdateBulk();
    // After a successful download the session ends after disconnectMs, and reconnects then only if
    // the reconnect-after-restart option is set.
    if (outcome.chain == fx4::ChainKind::Download && outcome.Done()) {
        // The unit restarts: the session ends, and the unit is read again once it answers.
        m_reconnectDue = m_reconnectAfterRestart;
        m_tmDisconnect.start(m_timing.disconnectMs);
    }
    emit chainFinished(outcome);
}

// Returns false when busy or refused; true when the chain is running, or when it ended at once
// without a refusal, as an offline preset load does.
bool LUnitSession::Run(LChain &chain, const std::function<std::optional<fx4::ChainOutcome>()> &start)
{
    // One chain at a time: the link carries one chain's requests and replies.
    if (m_active) {
        emit chainFinished(fx4::ChainOutcome::Refuse(chain.Kind(), fx4::Refusal::Busy));
        return false;
    }
    // The chain is made active before Start, so anything it receives during Start reaches it.
    m_active = &chain;
    const std::optional<fx4::ChainOutcome> ended = start();
    if (ended) {
        // Start may already have finished the chain through the context, leaving m_active cleared
        // or set to another chain.
        if (m_active == &chain)
            m_active = nullptr;
        UpdateBulk();
        emit chainFinished(*ended);
        return ended->end != fx4::ChainEnd::Refused;
    }
    UpdateBulk();
    return true;
}

std::optional<fx4::ChainKind> LUnitSession::ActiveChain() const
{
    if (!m_active)
        return std::nullopt;
    return m_active->Kind();
}

void LUnitSession::CancelChain()
{
    EndChains(fx4::Interruption::Cancelled);
}

// bulkOperationChanged fires only when the state changes.
void LUnitSession::UpdateBulk()
{
    const bool bulk = m_active && m_active->IsTransfer();
    if (bulk == m_bulk)
        return;
    m_bulk = bulk;
    emit bulkOperationChanged(bulk);
}

// Unlike GoOffline, the release is given time here with a nested event loop of releaseWaitMs, then
// the links are closed and deleted at once, and no reconnect follows.
void LUnitSession::Shutdown()
{
    m_reconnecting = false;
    m_tmReconnect.stop();
    m_tmConnect.stop();
    m_tmComScan.stop();
    m_tmDisconnect.stop();
    m_tmLockPrompt.stop();
    EndChains(fx4::Interruption::SessionEnded);
    if (m_found && m_link) {
        SendRelease();
        // Keep handling frames meanwhile: the link hands replies over synchronously and only
        // then writes the next queued frame.
        QEventLoop loop;
        QTimer::singleShot(m_timing.releaseWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (m_link) {
        m_link->disconnect(this);
        CloseLink(m_link);
        delete m_link.data();
        m_link = nullptr;
    }
    if (m_retiring) {
        CloseLink(m_retiring);
        delete m_retiring.data();
        m_retiring = nullptr;
    }
    SetOnline(false);
}

// The scan stops at the next timer tick because OnScanTimer sees the window closed.
void LUnitSession::ScanWindowClosed()
{
    m_scanWindowOpen = false;
    m_tmConnect.stop();
}

// --- network link ---------------------------------------------------------------------------

void LUnitSession::SetNetworkTarget(const QString &host, quint16 port)
{
    // An empty host after trimming makes Connect scan serial ports.
    m_netHost = host.trimmed();
    m_netPort = port;
}

// Ignored while online. The connection runs as a one-entry scan whose entry is the host:port text,
// so the scan signals and the failure handling are the same as for a serial port.
void LUnitSession::ConnectNetwork(const QString &host, quint16 port)
{
    if (m_online)
        return;
    m_unitAddress = 1;
    m_model->SetAddress(m_unitAddress);
    m_probeLimit = 1;
    m_network = true;
    m_connectHost = host;
    m_connectPort = port;
    m_found = false;
    m_scanWindowOpen = true;
    m_tmConnect.stop();
    const QString where = fx4::net::HostPortText(host, port);
    m_scanPorts = QStringList{where};
    emit scanStarted();
    emit connectCaptionChanged(true);
    m_scanIndex = 1;
    m_portName = where;
    emit scanProgress(1, 1, where);
    //% "Network Connecting"
    emit networkProgress(fx4::i18n::Text(QT_TRID_NOOP("30614")));
    ConnectSerial();
}

// Unlike SendCmd, this emits no commandIssued and does not count the frame, so a preset load never
// waits for it to be acknowledged.
void LUnitSession::SendCmdBestEffort(const LCmd &cmd)
{
    if (!m_link)
        return;
    const Bytes frame = BuildFrame(cmd);
    const QByteArray bytes(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size()));
    m_link->SendBestEffort(bytes);
    emit frameSent(bytes);
}

// --- port scan ---------------------------------------------------------------------------------

void LUnitSession::ReportResult(bool found)
{
    // The result is acted on only after scanNextMs, by OnScanTimer.
    m_found = found;
    m_tmConnect.start(m_timing.scanNextMs);
}

// A reconnect ends as found, waits and tries again while restartWaitMs has not passed, or gives
// up. A plain scan ends as found, stops when the window was closed, fails after the last port, or
// tries the next port.
void LUnitSession::OnScanTimer()
{
    if (m_reconnecting) {
        if (m_found) {
            m_reconnecting = false;
            m_scanWindowOpen = false;
            emit reconnectFinished(true);
            return;
        }
        if (m_reconnectClock.elapsed() < m_timing.restartWaitMs) {
            m_tmReconnect.start(m_timing.reconnectPauseMs);  // the unit may still be restarting
            return;
        }
        StopReconnecting();
        return;
    }
    if (m_found) {
        m_scanWindowOpen = false;
        emit scanFinished(true);
        return;
    }
    if (!m_scanWindowOpen)
        return;  // the user closed the scan window: no further ports are tried
    // Since indices are 1-based, an index equal to the list size means the last port was tried.
    if (m_scanIndex >= m_scanPorts.size()) {
        emit scanFinished(false);
        emit connectCaptionChanged(false);
        return;
    }
    TryPort(m_scanIndex + 1);
}

// --- link reports ------------------------------------------------------------------------------

void LUnitSession::OnStatus(int code)
{
    // Reports a link status. A network failure also gets an error text, with a fallback message
    // when the link gives none.
    if (sender() != m_link)
        return;  // a late report of a link already dropped
    emit linkStatusReported(code);
    if (m_network && m_link && !m_reconnecting && (m_scanning || (m_scanWindowOpen && !m_found) || m_online)) {
        QString text = m_link->ErrorText();
        if (text.isEmpty()) {
            //% "The unit at %1 stopped answering."
            const QString stopped = fx4::i18n::Text(QT_TRID_NOOP("30615"));
            //% "%1 accepted the connection, but no unit answered."
            const QString silent = fx4::i18n::Text(QT_TRID_NOOP("30616"));
            text = (m_online ? stopped : silent).arg(m_portName);
        }
        emit networkError(text);
    }
    // While probing or before a unit is found, any status counts as this port failing.
    if (m_scanning || (m_scanWindowOpen && !m_found)) {
        // The probe or the identity request went unanswered: this port failed.
        m_scanning = false;
        DropLink();
        ReportResult(false);
        return;
    }
    // Online, no reply means the unit went silent; any other status means the line was lost.
    if (m_online) {
        emit connectionLost(code, ChangesWaiting());
        GoOfflineFor(code == fx4::linkstatus::NoReply ? fx4::Interruption::UnitSilent : fx4::Interruption::LineLost);
    }
}

void LUnitSession::OnOverdue(bool overdue)
{
    if (sender() != m_link || !m_online || m_scanning)
        return;
    emit unitAnswering(!overdue);
}

// Frames that do not parse are dropped. A frame with address 0 restarts the single-shot echo
// timer, so the port is dropped comScanMs after the last such frame unless a unit has identified
// itself by then.
void LUnitSession::OnFrame(const QByteArray &frame)
{
    if (sender() != m_link)
        return;
    const auto cmd = LCmd::Parse(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(frame.constData()), size_t(frame.size())));
    if (!cmd)
        return;
    emit frameHandled(frame);
    if (cmd->address == 0) {
        m_tmComScan.start(m_timing.comScanMs);
        return;
    }
    Dispatch(*cmd);
}

// Acknowledgements and unknown codes return early and never reach the chain's OnReply;
// acknowledgements reach it through OnAck.
void LUnitSession::Dispatch(const LCmd &cmd)
{
    namespace c = fx4::code;
    switch (cmd.code) {
    case c::Ack: OnAck(); return;
    case c::Probe: OnProbeAnswer(cmd); break;
    case c::Identity: OnIdentity(cmd); break;
    case c::CurrentSlot: OnCurrentSlot(cmd); break;
    case c::ReadEeprom:
        m_model->SetUnitHeader(cmd.data);
        emit memoryReceived(QByteArray(reinterpret_cast<const char *>(cmd.data.data()), qsizetype(cmd.data.size())));
        break;
    case c::PresetList: OnPresetList(cmd); break;
    case c::CurrentPacketReply: OnCurrentPacket(cmd); break;
    case c::Download:
        // The first data byte is passed on as the download's progress report.
        if (!cmd.data.empty())
            emit downloadProgress(cmd.data[0]);
        break;
    case c::SlotPacket:
        emit uploadBlockReceived(QByteArray(reinterpret_cast<const char *>(cmd.data.data()), qsizetype(cmd.data.size())));
        break;
    case c::Name: OnName(cmd); break;
    case c::LockStatus: OnLockStatus(cmd); break;
    case c::PassSubmit: OnLockResult(cmd); break;
    case c::Levels: OnLevels(cmd); break;
    default: return;  // other codes are ignored
    }
    // The running chain sees the reply after the session has acted on it.
    if (m_active)
        m_active->OnReply(cmd);
}

// --- reply handlers ------------------------------------------------------------------------------

void LUnitSession::OnAck()
{
    // An acknowledgement ends the wait for the lock prompt (the prompt is then not shown) and
    // moves the running chain on.
    m_lockPromptPending = false;
    if (m_active)
        m_active->OnAck();
    emit acknowledged();
}

// Each answer is recorded, and the next address is probed while the answering address is below
// m_probeLimit. With the limit of 1, an answer from address 1 goes straight to the identity
// request with 2 retries and a 2 s timeout.
void LUnitSession::OnProbeAnswer(const LCmd &cmd)
{
    if (!m_link)
        return;
    m_link->SetReplyTimeout(kReplyProbeMs);
    m_unitAddress = cmd.address;
    m_model->SetAddress(m_unitAddress);
    // The first answer of this probe round replaces the model's list of found units.
    if (m_probeCount == 0)
        m_model->ClearFoundUnits();
    // The list of answering units is bounded by the addresses a probe can reach, however often
    // a unit answers.
    if (m_probeCount < 256) {
        m_foundUnits.resize(m_probeCount + 1);
        m_foundUnits[m_probeCount] = cmd.address;
        m_model->AddFoundUnit(cmd.address);
    }
    ++m_probeCount;
    if (cmd.address < m_probeLimit) {
        SendCmd(CM_MCS_CMD(uint8_t(cmd.address + 1), fx4::code::Probe), true);
        return;
    }
    m_scanning = false;
    SendSimple(fx4::code::Identity);
    m_link->SetKeepAlivePaused(false);
    m_link->SetRetries(2);
    m_link->SetReplyTimeout(kReplyIdentityMs);
}

// The port counts as found even when the unit is refused, which ends the scan. The type prefix is
// checked first, then the longer version prefix.
void LUnitSession::OnIdentity(const LCmd &cmd)
{
    ReportResult(true);
    m_identity = QString::fromLatin1(reinterpret_cast<const char *>(cmd.data.data()), qsizetype(cmd.data.size()));
    auto startsWith = [&cmd](const char *prefix) {
        const size_t n = std::strlen(prefix);
        return cmd.data.size() >= n && std::memcmp(cmd.data.data(), prefix, n) == 0;
    };
    std::optional<fx4::IdentityProblem> refused;
    if (!startsWith(fx4::kUnitType))
        refused = fx4::IdentityProblem::WrongType;
    else if (!startsWith(fx4::kUnitTypeVersion))
        refused = fx4::IdentityProblem::WrongVersion;
    if (!refused) {
        // Whether the editor was changed offline is decided before going online, against the
        // baseline kept at the last disconnect.
        m_askOnReadout = HoldsOfflineEdits();
        SetOnline(true);
        SendSimple(fx4::code::LockStatus);
        return;
    }
    // A refused unit is released, keep-alive stops, and the session ends after disconnectMs.
    SendRelease();
    if (m_link)
        m_link->SetKeepAlivePaused(true);
    m_tmDisconnect.start(m_timing.disconnectMs);
    emit identityRefused(*refused, m_identity);
}

// The read-out goes on with the name of user preset 0.
void LUnitSession::OnCurrentSlot(const LCmd &cmd)
{
    if (cmd.data.empty())
        return;
    m_currentSlot = cmd.data[0];
    emit currentSlotChanged(m_currentSlot);
    SendSimple(fx4::code::Name, 0);
}

// The read-out runs lock status, then preset list, current slot, names 0..15 and packets 0..6. The
// current slot is requested even when the list is too short to apply.
void LUnitSession::OnPresetList(const LCmd &cmd)
{
    SendSimple(fx4::code::CurrentSlot);
    // A list shorter than one byte per user slot is not applied.
    if (cmd.data.size() < size_t(fx4::kUserPresets))
        return;
    for (int i = 0; i < fx4::kUserPresets; ++i) {
        // A byte of 0xFF marks the user preset as stored; every name is reset to the default until
        // the name replies arrive.
        m_presetExists[size_t(i)] = cmd.data[size_t(i)] == 0xFF;
        m_userNames[i] = QString::fromLatin1(kDefaultName);
    }
    for (int i = 0; i < fx4::kUserPresets; ++i)
        m_model->SetSlotStored(i, m_presetExists[size_t(i)]);
    emit presetListChanged();
}

// Packet n is copied to offset n times kPacketBytes; at most kPacketBytes of it are taken, and a
// shorter reply leaves the rest as it was. Packets 0..5 each ask for the next one.
void LUnitSession::OnCurrentPacket(const LCmd &cmd)
{
    if (cmd.data.empty())
        return;
    const int n = cmd.data[0];
    if (n >= fx4::kPacketCount)
        return;  // no such packet: nothing stored, nothing requested
    EnterProgramFolder(m_enterProgramFolder);
    const size_t count = std::min<size_t>(cmd.data.size() - 1, fx4::kPacketBytes);
    std::memcpy(m_packets.data() + n * fx4::kPacketBytes, cmd.data.data() + 1, count);
    m_model->StorePacket(n, std::span<const uint8_t>(cmd.data.data() + 1, count));
    // Packet 6 completes the read-out; the record is the first kRecordSize bytes of all packets.
    if (n > 5) {
        m_record = m_packets.left(fx4::kRecordSize);
        // The question is asked only on a plain read-out after connecting, not while a chain such
        // as recall reads the settings back.
        if (std::exchange(m_askOnReadout, false) && !m_active) {
            // The editor holds changes made off line: the user says whose settings count.
            m_recordHeld = true;
            emit offlineEditsFound();
            return;
        }
        ApplyRecord();
    } else {
        SendSimple(fx4::code::CurrentPacket, uint8_t(n + 1));
    }
}

// Name replies for 20 and above are dropped, and the read-out stops there. Any reply from 15 to 19
// moves on to packet 0.
void LUnitSession::OnName(const LCmd &cmd)
{
    if (cmd.data.empty())
        return;
    const int n = cmd.data[0];
    if (n >= 20)
        return;
    // Only the sixteen user presets have a name; a reply without all 7 name bytes leaves the
    // name as it was but still moves the read-out on.
    if (n < fx4::kUserPresets && cmd.data.size() >= 8) {
        // The seven name bytes follow the preset number; NUL bytes become spaces.
        QByteArray raw(reinterpret_cast<const char *>(cmd.data.data() + 1), 7);
        raw.replace('\0', ' ');
        m_userNames[n] = QString::fromLatin1(raw);
        // The current-slot reply numbers slots as recall and store do (user preset n is slot
        // n + 4), so the name of the current user preset is the model's preset name.
        if (m_currentSlot == n + 4)
            m_model->SetPresetName(raw.toStdString());
        emit userNameChanged(n, m_userNames[n]);
    }
    if (n + 1 > 15)
        SendSimple(fx4::code::CurrentPacket, 0);
    else
        SendSimple(fx4::code::Name, uint8_t(n + 1));
}

void LUnitSession::OnLockStatus(const LCmd &cmd)
{
    // Without byte 5 the lock state is unknown: the reply is ignored rather than read past its end
    // or taken as "unlocked".
    if (cmd.data.size() < 6)
        return;
    // A locked unit gets the password prompt after lockPromptMs, unless an acknowledgement clears
    // the pending flag first. An unlocked unit goes on with the preset list.
    m_unitLocked = cmd.data[5] != 0;
    if (cmd.data[5] != 0) {
        m_lockPromptPending = true;
        m_tmLockPrompt.start(m_timing.lockPromptMs);
    } else {
        SendCmd(CM_MCS_CMD(m_unitAddress, fx4::code::PresetList), false);
    }
}

// Only replies with 0 in the first byte count; a result of 1 marks the unit unlocked, and every
// result is passed on.
void LUnitSession::OnLockResult(const LCmd &cmd)
{
    if (cmd.data.size() < 2 || cmd.data[0] != 0)
        return;
    if (cmd.data[1] == 1)
        m_unitLocked = false;
    emit lockResultReceived(cmd.data[1]);
}

// Each level is four bytes, least significant first: the bytes 01 02 00 00 give 513. A reply too
// short for all levels is dropped.
void LUnitSession::OnLevels(const LCmd &cmd)
{
    if (cmd.data.size() < size_t(fx4::kLevelCount * 4))
        return;
    QVector<quint32> levels(fx4::kLevelCount);
    for (int i = 0; i < fx4::kLevelCount; ++i) {
        const uint8_t *p = cmd.data.data() + i * 4;
        levels[i] = quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    emit levelsReceived(levels);
}

// --- presets on the unit, transfer, lock ---------------------------------------------------------

void LUnitSession::SetReplyTimeout(int ms)
{
    if (m_link)
        m_link->SetReplyTimeout(ms);
}

void LUnitSession::SetCurrentSlot(int slot)
{
    m_currentSlot = slot;
    emit currentSlotChanged(slot);
}

// User index n shows as slot n + 4, as in recall and store.
void LUnitSession::MarkStored(int userIndex, const QString &paddedName)
{
    if (userIndex < 0 || userIndex >= fx4::kUserPresets)
        return;
    m_presetExists[size_t(userIndex)] = true;
    m_model->SetSlotStored(userIndex, true);
    m_userNames[userIndex] = paddedName;
    emit userNameChanged(userIndex, paddedName);
    emit presetShown(userIndex + 4, paddedName);
}

bool LUnitSession::StartRecall(int slot)
{
    return Run(*m_recall, [&] { return m_recall->Start(slot); });
}

bool LUnitSession::StartStore(int userIndex, const QString &name)
{
    return Run(*m_store, [&] { return m_store->Start(userIndex, name); });
}

bool LUnitSession::StartFactoryDefault()
{
    return Run(*m_factoryDefault, [&] { return m_factoryDefault->Start(); });
}

// Accepts only 0..2, and only a real change made by the user; changes made while the model updates
// the controls are ignored.
bool LUnitSession::SetWorkingStatus(int value)
{
    if (value < 0 || value > 2 || m_updatingControls || m_model->WorkingStatus() == value)
        return false;
    m_model->SetWorkingStatus(uint8_t(value));
    SendCmd(CM_MCS_CMD(m_unitAddress, fx4::code::WorkingStatus, uint8_t(value)), true);
    emit workingStatusChanged(value);
    return true;
}

bool LUnitSession::StartPresetLoad(std::span<const uint8_t> image)
{
    return Run(*m_presetLoad, [&] { return m_presetLoad->Start(image); });
}

bool LUnitSession::StartUpload()
{
    return Run(*m_upload, [&] { return m_upload->Start(); });
}

bool LUnitSession::StartDownload(const fx4::LUnitFile &unit, bool replaceHeader)
{
    return Run(*m_download, [&] { return m_download->Start(unit, replaceHeader); });
}

bool LUnitSession::SubmitPassword(const QString &password)
{
    return Run(*m_unlock, [&] { return m_unlock->Start(password); });
}

// Always ends the session, whether or not an unlock is running.
void LUnitSession::CancelUnlock()
{
    if (m_active == m_unlock.get())
        EndChains(fx4::Interruption::Cancelled);
    GoOffline();
}

bool LUnitSession::SetLockPassword(const QString &password)
{
    return Run(*m_lock, [&] { return m_lock->Start(password); });
}

// Byte 5 of each frame still waiting on the link is read as its command code; frames of six bytes
// or more whose code changes settings are counted.
int LUnitSession::ChangesWaiting() const
{
    if (!m_link)
        return 0;
    int n = 0;
    for (const QByteArray &frame : m_link->WaitingFrames())
        n += frame.size() > 5 && fx4::code::ChangesSettings(uint8_t(frame.at(5))) ? 1 : 0;
    return n;
}

const fx4::LUnitFile &LUnitSession::UploadedUnit() const
{
    return m_upload->Unit();
}

const std::array<uint8_t, fx4::kUserPresets> &LUnitSession::UploadedSlots() const
{
    return m_upload->Stored();
}
