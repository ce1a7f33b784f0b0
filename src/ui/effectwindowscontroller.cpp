// EffectWindowsController: exciter and enhancer bands and modes into the model and the unit, the
// "Set" switches, the service windows and the level window's polling.
#include "effectwindowscontroller.h"

#include "codes.h"
#include "commands.h"
#include "fbbe.h"
#include "fexciter.h"
#include "flevel.h"
#include "fmain.h"
#include "fphaser.h"
#include "freverb.h"
#include "llevelpoller.h"
#include "llink.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "statuscontroller.h"

#include <QAbstractButton>
#include <QAction>

namespace {
constexpr char kSwitchOnStyle[] =
    "QPushButton { background: rgb(0,200,0); color: black; border: 2px outset rgb(0,120,0); padding: 3px 10px; }";
constexpr char kSwitchOffStyle[] =
    "QPushButton { background: rgb(0,70,0); color: white; border: 2px outset rgb(0,40,0); padding: 3px 10px; }";

// A "Set" switch shows whether its effect is on (for the enhancer: on or automatic).
void ShowSwitch(QAbstractButton *b, bool on)
{
    if (!b)
        return;
    b->setStyleSheet(QString::fromLatin1(on ? kSwitchOnStyle : kSwitchOffStyle));
    b->setProperty("On", on);
}
}  // namespace

EffectWindowsController::EffectWindowsController(TfmMain &main, LUnitSession &session)
    : QObject(&main), m_main(main), m_session(session)
{
}

// Only the address of w is kept in m_windows, so the LSecondaryWindows structure must stay alive
// as long as this controller. The menu slots and ShowUnitModel read through it later.
void EffectWindowsController::AttachWindows(const LSecondaryWindows &w)
{
    m_windows = &w;
    // Both helpers capture this and ask the session each time they run, so the reverb and phaser
    // windows use the session's unit address at the moment of sending, not one fixed when they
    // were attached.
    auto send = [this](const LCmd &cmd, bool noMerge) { m_session.SendCmd(cmd, noMerge); };
    auto address = [this] { return m_session.UnitAddress(); };

    if (w.fmBbe) {
        // The three entries fill TfmBbe::Operations in the order of its fields: storeBand,
        // setMode, message.
        w.fmBbe->SetOperations({
            [this](uint8_t gain, uint16_t freq, uint8_t width, uint8_t band, bool noMerge) {
                // The enhancer hands over gain before frequency, while the exciter below hands
                // over frequency first; each lambda matches its own window's Operations signature.
                StoreEnhancerBand(gain, freq, width, band, noMerge);
            },
            [this](uint8_t mode) { SetEnhancerMode(mode); },
            [this](const QString &text) { m_main.Status().ShowMessage(text); },
        });
    }
    if (w.fmExciter) {
        // The two entries fill TfmExciter::Operations in field order: storeBand, then setState.
        w.fmExciter->SetOperations({
            [this](uint16_t freq, uint8_t gain, uint8_t band, bool noMerge) {
                StoreExciterBand(freq, gain, band, noMerge);
            },
            [this](uint8_t state) { SetMicExciterState(state); },
        });
    }
    if (w.fmReverb)
        w.fmReverb->SetSender(send, address);
    if (w.fmPhaser)
        w.fmPhaser->SetSender(send, address);

    // Buttons and actions are looked up by object name. When a name is absent, nothing is
    // connected and no error is raised.
    if (auto *b = m_main.findChild<QAbstractButton *>(QStringLiteral("bBBE")))
        connect(b, &QAbstractButton::clicked, this, &EffectWindowsController::bBBEClick);
    if (auto *b = m_main.findChild<QAbstractButton *>(QStringLiteral("bExciter")))
        connect(b, &QAbstractButton::clicked, this, &EffectWindowsController::bExciterClick);
    // The Exciter, Reverb and Phaser items stay hidden: they are for service use.
    if (auto *a = m_main.findChild<QAction *>(QStringLiteral("Exciter")))
        connect(a, &QAction::triggered, this, &EffectWindowsController::bExciterClick);
    if (auto *a = m_main.findChild<QAction *>(QStringLiteral("Reverb1")))
        connect(a, &QAction::triggered, this, [this] {
            // m_windows is set at the top of this method, before any of these slots can fire, so
            // only the individual window pointers need checking.
            if (m_windows->fmReverb)
                m_windows->fmReverb->show();
        });
    if (auto *a = m_main.findChild<QAction *>(QStringLiteral("Phaser1")))
        connect(a, &QAction::triggered, this, [this] {
            if (m_windows->fmPhaser)
                m_windows->fmPhaser->show();
        });

    // The level window: visible in the View menu, polling through the session.
    if (auto *a = m_main.findChild<QAction *>(QStringLiteral("LevelDisplay"))) {
        // Only the level action is made visible here; the service items keep the visibility they
        // already have.
        a->setVisible(true);
        connect(a, &QAction::triggered, this, [this] {
            if (m_windows->fmLevel)
                m_windows->fmLevel->show();
        });
    }
    if (w.fmLevel) {
        // The poller gets four callbacks: whether it may poll, the unit address, how to send a
        // request and whether the link still has frames queued. Replies come back through the
        // session's levelsReceived signal to TfmLevel::OnLevels.
        LLevelPoller &poller = w.fmLevel->Poller();
        poller.SetCanPoll([this] { return LevelPollAllowed(); });
        poller.SetAddress(address);
        poller.SetSendRequest([this] { SendLevelRequest(); });
        // The link counts as busy only when a link exists and has at least one frame waiting; with
        // no link, the poller is told it is not busy.
        poller.SetLinkBusy([this] { return m_session.Link() && m_session.Link()->FramesWaiting() > 0; });
        connect(&m_session, &LUnitSession::levelsReceived, w.fmLevel, &TfmLevel::OnLevels);
    }
    // The switches show the model; the exciter windows keep their layout positions until the
    // first ShowUnitModel after a read-out.
    const LUnitControl &m = m_session.Model();
    // Any nonzero enhancer mode lights the switch, so mode 2 (automatic) shows the same as mode 1.
    ShowSwitch(m_main.findChild<QAbstractButton *>(QStringLiteral("bBBE")), m.EnhancerOn() != 0);
    ShowSwitch(m_main.findChild<QAbstractButton *>(QStringLiteral("bExciter")), m.MicExciterOn() != 0);
}

// No level requests while off line or while a preset load, an upload or a download runs.
bool EffectWindowsController::LevelPollAllowed() const
{
    return m_session.IsOnline() && !m_session.BulkOperationActive();
}

void EffectWindowsController::SendLevelRequest()
{
    // A unit is free to ignore level requests: an unanswered one is dropped, the session stays.
    m_session.SendCmdBestEffort(CM_MCS_CMD(m_session.UnitAddress(), fx4::code::Levels));
}

void EffectWindowsController::StoreEnhancerBand(uint8_t gain, uint16_t freq, uint8_t width, uint8_t band, bool noMerge)
{
    LUnitControl &m = m_session.Model();
    // The model is changed first and always. BbeXoverCommand is then built from the model, so the
    // command carries the new values.
    m.SetEnhancerBand(band, gain, freq, width);
    // While the session reports UpdatingControls, the change stays in the model and nothing is
    // sent.
    if (!m_session.UpdatingControls())
        m_session.SendCmd(m.BbeXoverCommand(band), noMerge);
}

void EffectWindowsController::StoreExciterBand(uint16_t freq, uint8_t gain, uint8_t band, bool noMerge)
{
    LUnitControl &m = m_session.Model();
    // Exciter bands arrive numbered 2 (low) and 3 (high), as TfmExciter::SendBand sends them,
    // while the model's exciter bands are indexed 0 and 1. For example, band 3 is stored at index
    // 1, but BbeXoverCommand still gets 3, alongside the enhancer's 0 and 1.
    m.SetExciterBand(uint8_t(band - 2), freq, gain);
    if (!m_session.UpdatingControls())
        m_session.SendCmd(m.BbeXoverCommand(band), noMerge);
}

void EffectWindowsController::SetEnhancerMode(uint8_t mode)
{
    m_session.Model().SetEnhancerOn(mode);
    // The switch follows the stored value: 1 and 2 light it, 0 turns it off.
    ShowSwitch(m_main.findChild<QAbstractButton *>(QStringLiteral("bBBE")), mode != 0);
}

void EffectWindowsController::SetMicExciterState(uint8_t state)
{
    m_session.Model().SetMicExciterOn(state);
    ShowSwitch(m_main.findChild<QAbstractButton *>(QStringLiteral("bExciter")), state != 0);
}

void EffectWindowsController::bBBEClick()
{
    // m_windows stays null until AttachWindows runs. exec runs the window modally, so this call
    // returns only after the window closes.
    if (m_windows && m_windows->fmBbe)
        m_windows->fmBbe->exec();
}

void EffectWindowsController::bExciterClick()
{
    if (m_windows && m_windows->fmExciter)
        m_windows->fmExciter->exec();
}

void EffectWindowsController::ShowUnitModel()
{
    const LUnitControl &m = m_session.Model();
    // The switches are refreshed even before AttachWindows has run; the two windows only once
    // m_windows is set.
    ShowSwitch(m_main.findChild<QAbstractButton *>(QStringLiteral("bBBE")), m.EnhancerOn() != 0);
    ShowSwitch(m_main.findChild<QAbstractButton *>(QStringLiteral("bExciter")), m.MicExciterOn() != 0);
    if (!m_windows)
        return;
    if (m_windows->fmBbe)
        m_windows->fmBbe->ShowUnitModel(m);
    if (m_windows->fmExciter)
        m_windows->fmExciter->ShowUnitModel(m);
}
