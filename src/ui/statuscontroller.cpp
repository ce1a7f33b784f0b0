// StatusController: status bar, connection state and caption, title, messages and the lock windows.
#include "statuscontroller.h"

#include "fabout.h"
#include "flockpassword.h"
#include "flocksetup.h"
#include "fmain.h"
#include "fnetworkscan.h"
#include "llink.h"
#include "lmessages.h"
#include "lunitsession.h"
#include "outcomewords.h"
#include "windowstacking.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include <utility>

namespace {
constexpr char kOffLine[] = "OffLine";
constexpr char kOnLine[] = "OnLine";
constexpr int kNoteMs = 6000;
// The width a title bar takes besides the title: icon, buttons and margins.
constexpr int kTitleBarAllowance = 140;
}  // namespace

StatusController::StatusController(TfmMain &main, LUnitSession &session)
    : QObject(&main), m_main(main), m_session(session)
{
    m_tmNote.setSingleShot(true);
    connect(&m_tmNote, &QTimer::timeout, this, [this] {
        m_note.clear();
        RefreshStatusText();
    });
    WireSession();
}

void StatusController::BuildStatusBar(QStatusBar *bar)
{
    m_bar = bar;
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    bar->setAutoFillBackground(true);
    const int widths[3] = {650, 60, 50};
    for (int i = 0; i < 3; ++i) {
        m_panel[i] = new QLabel(bar);
        m_panel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panel[i]->setMinimumWidth(widths[i]);
        if (i > 0)
            m_panel[i]->setAlignment(Qt::AlignCenter);
        // The state is the indicator, sunken as a lamp's bezel; the "Status" caption beside it is
        // plain text, so it does not look like a button that does nothing.
        if (i == 2)
            m_panel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(m_panel[i], i == 0 ? 1 : 0);
    }
    m_panel[2]->setProperty("state", QString::fromLatin1(kOffLine));
}

void StatusController::SetConnectControls(QAction *item, QToolButton *button)
{
    m_connect = item;
    m_bnConnect = button;
    connect(m_bnConnect, &QToolButton::clicked, this, &StatusController::ConnectClicked);
    connect(m_connect, &QAction::triggered, m_bnConnect, &QToolButton::click);
}

void StatusController::AttachWindows(const LSecondaryWindows &w)
{
    m_windows = &w;
    w.fmNetwork->Attach(&m_session);
    connect(w.fmNetwork, &QDialog::finished, this, [this] {
        if (!m_session.IsOnline())
            m_bnConnect->setChecked(false);
    });
    // Panel lock.
    w.fmLockSetup->Attach(&m_session);
    w.fmLockPassword->Attach(&m_session);
    connect(w.fmLockPassword, &TfmLockPassword::messageRequested, this, &StatusController::ShowMessage,
            Qt::QueuedConnection);
    connect(w.fmLockSetup, &TfmLockSetup::messageRequested, this, &StatusController::ShowMessage,
            Qt::QueuedConnection);
    // The lock windows say themselves how a lock or an unlock went; a refusal is a message.
    connect(&m_session, &LUnitSession::chainFinished, this, [this](const fx4::ChainOutcome &o) {
        if (m_main.IsClosing() || (o.chain != fx4::ChainKind::Lock && o.chain != fx4::ChainKind::Unlock))
            return;
        if (o.chain == fx4::ChainKind::Unlock && std::exchange(m_unlockAnswered, false)
            && o.failure == fx4::Failure::WrongPassword && m_windows && m_session.HasLink()) {
            // The known password was refused: the user is asked, as without one.
            ShowModal(m_windows->fmLockPassword);
        }
        if (o.chain == fx4::ChainKind::Lock && o.Done()) {
            //% "The panel is locked with the new password. The editor has disconnected; connecting again asks for the password."
            ShowMessage(qtTrId("30743"));
            return;
        }
        const QString text = fx4::ui::OutcomeText(o);
        if (!text.isEmpty())
            ShowMessage(text);
    }, Qt::QueuedConnection);
    connect(&m_session, &LUnitSession::lockPromptRequested, this, [this] {
        if (!m_windows)
            return;
        const QString known = m_unlockAnswer ? m_unlockAnswer() : QString();
        if (!known.isEmpty() && m_session.SubmitPassword(known)) {
            m_unlockAnswered = true;
            return;
        }
        ShowModal(m_windows->fmLockPassword);
    });
    RefreshStatusText();
}

void StatusController::WireSession()
{
    // Message boxes run their own event loop: show them after the reply handler has returned,
    // since the link's I/O thread waits for that handler.
    connect(&m_session, &LUnitSession::portOpenFailed, this,
            [this](const QString &port, fx4::PortProblem problem) {
                ShowMessage(QString::fromLatin1(fx4::kMsgComPortError) + QLatin1Char('\n') + PortErrorDetail(port, problem));
            },
            Qt::QueuedConnection);
    connect(&m_session, &LUnitSession::identityRefused, this,
            [this](fx4::IdentityProblem problem, const QString &identity) {
                // The first line keeps the unit's own wording; the second says what was found.
                const char *text = problem == fx4::IdentityProblem::WrongType ? fx4::kMsgTypeMismatch
                                                                              : fx4::kMsgVersionMismatch;
                //% "Found \"%1\", expected \"%2\""
                const QString found = qtTrId("30310").arg(identity.trimmed(), QString::fromLatin1(fx4::kUnitTypeVersion));
                ShowMessage(QString::fromLatin1(text) + QLatin1Char('\n') + found);
            },
            Qt::QueuedConnection);
    connect(&m_session, &LUnitSession::onlineChanged, this, &StatusController::SetOnline);
    // A message box runs its own event loop: asked after the reply handler has returned.
    connect(&m_session, &LUnitSession::offlineEditsFound, this, &StatusController::AskWhoseSettings,
            Qt::QueuedConnection);
    connect(&m_session, &LUnitSession::connectCaptionChanged, this, [this](bool disconnect) {
        m_connectShowsDisconnect = disconnect;
        RefreshConnectCaption();
        if (!disconnect && m_bnConnect)
            m_bnConnect->setChecked(false);
    });
    connect(&m_session, &LUnitSession::scanFinished, this, [this](bool found) {
        if (!found && !m_session.IsOnline() && m_bnConnect)
            m_bnConnect->setChecked(false);
    });
    // After a download the unit restarts; the session reads it again once it answers.
    connect(&m_session, &LUnitSession::reconnectStarted, this, [this] {
        m_stopReconnect = false;
        m_restarted = true;
        RefreshStatusText();
    });
    connect(&m_session, &LUnitSession::reconnectFinished, this, [this](bool found) {
        RefreshStatusText();
        if (found)
            return;
        m_restarted = false;
        if (std::exchange(m_stopReconnect, false))
            return;
        //% "The download is complete, but the unit did not answer after its restart. Check that it is switched on and connected, then press Connect."
        QMetaObject::invokeMethod(this, [this] { ShowMessage(qtTrId("30729")); }, Qt::QueuedConnection);
    });
    auto restartedNote = [this] {
        if (!std::exchange(m_restarted, false))
            return;
        //% "The unit restarted and answers again; the pages show what it holds now."
        ShowNote(qtTrId("30730"));
    };
    connect(&m_session, &LUnitSession::modelChanged, this, restartedNote);
    // A read-out shows the unit's settings: no preset file describes them any more.
    connect(&m_session, &LUnitSession::modelChanged, this, [this] { SetPresetFile(QString()); });
    connect(&m_session, &LUnitSession::unitAnswering, this, [this](bool answering) {
        m_answering = answering;
        RefreshStatusText();
    });
    // Losing the unit is said in a message, with the changes it never confirmed. A transfer or
    // preset load cut short says itself which preset stopped; one message is enough then.
    connect(&m_session, &LUnitSession::connectionLost, this, [this](int status, int changesWaiting) {
        if (m_session.BulkOperationActive())
            return;
        // One message says it all: that the line is gone, why, and the changes of the user the
        // unit never confirmed.
        //% "The connection to the unit on %1 was lost; the editor is off line."
        QString text = qtTrId("30303").arg(m_session.PortName());
        text += QLatin1Char('\n') + LossReason(status, m_session.IsNetwork());
        if (changesWaiting > 0) {
            //% "%1 change(s) never confirmed by the unit."
            text += QLatin1Char('\n') + qtTrId("30304").arg(changesWaiting);
        }
        QMetaObject::invokeMethod(this, [this, text] { ShowMessage(text); }, Qt::QueuedConnection);
    });
}

// --- messages -------------------------------------------------------------------------------------

QString StatusController::LossReason(int status, bool network)
{
    if (status == fx4::linkstatus::NoReply) {
        //% "The unit stopped answering."
        return qtTrId("30731");
    }
    if (network) {
        //% "The network connection was closed or broken."
        return qtTrId("30732");
    }
    //% "The serial port failed: the cable or the USB adapter may have been unplugged."
    return qtTrId("30733");
}

void StatusController::ShowMessage(const QString &text)
{
    // The system's fixed messages read in the window's language.
    const QString message = fx4::ui::MessageText(text);
    if (m_messageSink) {
        m_messageSink(message);
        return;
    }
    // One message at a time; the same message twice is said once.
    if ((m_box && m_box->text() == message) || m_pendingMessages.contains(message))
        return;
    m_pendingMessages.append(message);
    ShowNextMessage();
}

QString StatusController::MessageTitle()
{
    //% "FX4 Editor"
    return qtTrId("30655");
}

void StatusController::FitTitle(QMessageBox *box)
{
    // A title bar shows the title in full only when the box is wide enough for it, its icon and
    // its buttons; a message box sizes itself to its text alone.
    const int needed = box->fontMetrics().horizontalAdvance(box->windowTitle()) + kTitleBarAllowance;
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

void StatusController::ShowNextMessage()
{
    if (m_box || m_pendingMessages.isEmpty() || m_main.IsClosing())
        return;
    const QString text = m_pendingMessages.takeFirst();
    // On top of the window it concerns: an open modal dialog, the level meter, or the main window.
    auto *box = new QMessageBox(QMessageBox::Information, MessageTitle(), text, QMessageBox::Ok,
                                m_main.Stacking().Host(&m_main));
    box->setObjectName(QStringLiteral("fmMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    FitTitle(box);
    m_box = box;
    connect(box, &QDialog::finished, this, [this] {
        m_box = nullptr;
        QTimer::singleShot(0, this, &StatusController::ShowNextMessage);
    });
    ShowModal(box);
}

void StatusController::CloseMessages()
{
    m_pendingMessages.clear();
    if (m_box)
        m_box->done(QMessageBox::Ok);
}

QStringList StatusController::MessagesShown() const
{
    QStringList out;
    if (m_box)
        out << m_box->text();
    return out + m_pendingMessages;
}

bool StatusController::Choose(const QString &question, const QString &first, const QString &second)
{
    if (m_questionSink)
        return m_questionSink(question);
    QMessageBox box(QMessageBox::Question, MessageTitle(), question, QMessageBox::NoButton,
                    m_main.Stacking().Host(&m_main));
    QPushButton *one = box.addButton(first, QMessageBox::AcceptRole);
    QPushButton *two = box.addButton(second, QMessageBox::RejectRole);
    box.setDefaultButton(two);
    box.setEscapeButton(two);
    FitTitle(&box);
    box.exec();
    return box.clickedButton() == one;
}

void StatusController::AskWhoseSettings()
{
    if (!m_session.UnitSettingsHeld())
        return;
    //% "The editor holds changes made while it was off line; the unit holds other settings. Which settings count?"
    const QString question = qtTrId("30720");
    //% "Send the editor's settings to the unit"
    const QString send = qtTrId("30721");
    //% "Show the unit's settings"
    const QString take = qtTrId("30722");
    if (Choose(question, send, take) && m_session.SendEditorSettings()) {
        //% "Sending the editor's settings to the unit…"
        ShowNote(qtTrId("30723"));
        return;
    }
    m_session.TakeUnitSettings();
    //% "The unit's settings are shown; the changes made off line were not sent."
    ShowNote(qtTrId("30724"));
}

bool StatusController::Ask(const QString &question)
{
    if (m_questionSink)
        return m_questionSink(question);
    QMessageBox box(QMessageBox::Question, MessageTitle(), question, QMessageBox::Yes | QMessageBox::No,
                    m_main.Stacking().Host(&m_main));
    box.setDefaultButton(QMessageBox::No);
    FitTitle(&box);
    return box.exec() == QMessageBox::Yes;
}

void StatusController::ShowNote(const QString &text)
{
    m_note = text;
    m_tmNote.start(kNoteMs);
    RefreshStatusText();
}

// --- status bar -----------------------------------------------------------------------------------

QString StatusController::StatusText() const
{
    return m_panel[0]->text();
}

QString StatusController::ConnectionState() const
{
    // The panel shows the state in the window's language and keeps the state's own name.
    return m_panel[2]->property("state").toString();
}

QString StatusController::ConnectionDetail() const
{
    if (!m_session.IsOnline())
        return {};
    //% "On line: %1, \"%2\", unit address %3"
    return qtTrId("30301")
        .arg(m_session.PortName(), m_session.IdentityText().trimmed())
        .arg(int(m_session.UnitAddress()));
}

void StatusController::RefreshStatusText()
{
    if (!m_panel[0])
        return;
    QString text;
    if (!m_note.isEmpty())
        text = m_note;
    else if (m_session.IsReconnecting()) {
        //% "The unit restarts; the editor reads it again as soon as it answers…"
        text = qtTrId("30728");
    } else if (!m_session.IsOnline()) {
        //% "Off line: changes stay in the editor; on connecting you choose whether the unit takes them."
        text = qtTrId("30300");
    } else if (!m_answering) {
        //% "Unit not answering…"
        text = qtTrId("30302");
    } else if (const QString room = RoomLabel(); !room.isEmpty()) {
        text = qtTrId("30656").arg(room, ConnectionDetail());
    } else
        text = ConnectionDetail();
    m_panel[0]->setText(text);
    m_panel[0]->setToolTip(text);
    if (m_windows && m_windows->fmAbout)
        m_windows->fmAbout->SetConnectionText(AboutText());
}

QString StatusController::LinkText() const
{
    if (m_session.IsNetwork()) {
        //% "Network link: %1, TCP port %2"
        return qtTrId("31001").arg(m_session.ConnectHost()).arg(m_session.ConnectPort());
    }
    //% "Serial link: %1 at 9600 baud, 8 data bits, no parity, 1 stop bit"
    return qtTrId("31002").arg(m_session.PortName());
}

QString StatusController::AboutText() const
{
    if (!m_session.IsOnline()) {
        //% "Not connected"
        return qtTrId("30312");
    }
    const QString detail = ConnectionDetail() + QLatin1Char('\n') + LinkText();
    const QString room = RoomLabel();
    return room.isEmpty() ? detail : room + QLatin1Char('\n') + detail;
}

QString StatusController::RoomName() const
{
    return m_session.IsOnline() && m_roomSource ? m_roomSource() : QString();
}

QString StatusController::RoomLabel() const
{
    const QString room = RoomName();
    if (room.isEmpty())
        return {};
    //% "Room \"%1\""
    return qtTrId("31170").arg(room);
}

void StatusController::RefreshRoom()
{
    SetPresetFile(m_presetFile);
    RefreshStatusText();
}

QString StatusController::PortErrorDetail(const QString &port, fx4::PortProblem problem)
{
    switch (problem) {
    case fx4::PortProblem::Missing:
        //% "%1: no such device"
        return qtTrId("30309").arg(port);
    case fx4::PortProblem::Permission:
        //% "%1: permission denied — add the user to the dialout group"
        return qtTrId("30307").arg(port);
    case fx4::PortProblem::NotSerial:
        //% "%1: not a serial port"
        return qtTrId("30681").arg(port);
    case fx4::PortProblem::Busy: break;
    }
    //% "%1: busy — another program is using it"
    return qtTrId("30308").arg(port);
}

void StatusController::SetOnline(bool online)
{
    m_answering = true;
    m_panel[2]->setProperty("state", QString::fromLatin1(online ? kOnLine : kOffLine));
    RefreshConnectionPanel();
    QPalette p = m_bar->palette();
    p.setColor(QPalette::Window, online ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Button));
    m_bar->setPalette(p);
    if (!online) {
        m_bnConnect->setChecked(false);
        m_connectShowsDisconnect = false;
        RefreshConnectCaption();
    }
    SetPresetFile(m_presetFile);  // the title names the room while on line with it
    RefreshStatusText();
}

// --- title ----------------------------------------------------------------------------------------

void StatusController::SetPresetFile(const QString &path)
{
    m_presetFile = path;
    //% "FX4 Editor"
    QString base = qtTrId("30655");
    // The room the editor is on line with, before the editor's name.
    if (const QString room = RoomLabel(); !room.isEmpty())
        base = qtTrId("30656").arg(room, base);
    //% "%1 — %2"
    m_main.setWindowTitle(path.isEmpty() ? base : qtTrId("30656").arg(QFileInfo(path).fileName(), base));
    m_main.setWindowFilePath(path);
}

// --- Connect --------------------------------------------------------------------------------------

void StatusController::ConnectClicked()
{
    // The button stays down from the start of a connection until the editor goes off line.
    const bool offline = ConnectionState() == QLatin1String(kOffLine);
    if (m_session.IsReconnecting()) {
        // Connect while the restarted unit is awaited: stop waiting, stay off line.
        m_stopReconnect = true;
        m_session.ConnectClicked();
        return;
    }
    m_bnConnect->setChecked(offline);
    // Changes still on their way when the user disconnects never reach the unit: say so.
    const int waiting = offline ? 0 : m_session.ChangesWaiting();
    m_session.ConnectClicked();
    if (waiting > 0)
        ShowNote(qtTrId("30304").arg(waiting));
}

void StatusController::RefreshConnectCaption()
{
    //% "Disconnect"
    const QString disconnect = qtTrId("30089");
    //% "Connect"
    const QString connect = qtTrId("30090");
    m_connect->setText(m_connectShowsDisconnect ? disconnect : connect);
    m_bnConnect->setToolTip(m_connect->text());
    m_bnConnect->setAccessibleName(m_connect->text());
}

void StatusController::RefreshConnectionPanel()
{
    //% "OnLine"
    const QString online = qtTrId("30408");
    //% "OffLine"
    const QString offline = qtTrId("30407");
    m_panel[2]->setText(ConnectionState() == QLatin1String(kOnLine) ? online : offline);
    m_panel[2]->setAccessibleName(m_panel[2]->text());
}

void StatusController::ApplyLanguage()
{
    SetPresetFile(m_presetFile);
    RefreshConnectCaption();
    //% "Status"
    m_panel[1]->setText(qtTrId("30409"));
    RefreshConnectionPanel();
    RefreshStatusText();
    //% "Status bar message"
    m_panel[0]->setAccessibleName(qtTrId("30663"));
    m_panel[1]->setAccessibleName(m_panel[1]->text());
}
