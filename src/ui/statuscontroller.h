// StatusController: the main window's status and connection: the status bar, the Connect button
// and item, the window title, the About window's link line, the panel-lock windows, and every
// message and question the editor puts to the user.
#pragma once

#include "lportlist.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class LUnitSession;
class QAction;
class QLabel;
class QMessageBox;
class QStatusBar;
class QToolButton;
class QWidget;
class TfmMain;
struct LSecondaryWindows;

class StatusController : public QObject {
    Q_OBJECT
public:
    StatusController(TfmMain &main, LUnitSession &session);

    // The three panels of the status bar.
    void BuildStatusBar(QStatusBar *bar);
    // The Connect item of the Tools menu and the tool bar's Connect button.
    void SetConnectControls(QAction *item, QToolButton *button);
    // About, the scan window and the lock windows, once they exist.
    void AttachWindows(const LSecondaryWindows &windows);

    // --- messages and questions ---
    // How messages are shown (a modal information box unless replaced, e.g. by tests).
    void SetMessageSink(std::function<void(const QString &)> sink) { m_messageSink = std::move(sink); }
    // How yes/no questions are asked (a question box unless replaced, e.g. by tests).
    void SetQuestionSink(std::function<bool(const QString &)> sink) { m_questionSink = std::move(sink); }
    // A message in the window's language (the system's fixed messages are translated). One box
    // at a time, above the window it concerns; the next waits until it is closed.
    void ShowMessage(const QString &text);
    // The message shown now and those waiting, in order.
    QStringList MessagesShown() const;
    // Closes the message shown and drops those waiting (the editor is ending).
    void CloseMessages();
    // The title of the editor's message boxes, and a box made wide enough to show it in full.
    static QString MessageTitle();
    static void FitTitle(QMessageBox *box);
    bool Ask(const QString &question);
    // A question with two answers named by their buttons; true for the first. The question sink
    // answers it too.
    bool Choose(const QString &question, const QString &first, const QString &second);
    // A note in the first status-bar panel for a few seconds.
    void ShowNote(const QString &text);

    // --- the room of the venue ---
    // The name of the venue room the editor is on line with ("" when none): the status bar,
    // the title and About name it.
    void SetRoomSource(std::function<QString()> source) { m_roomSource = std::move(source); }
    QString RoomName() const;
    // "Room "NAME"" in the window's language, "" when there is no room.
    QString RoomLabel() const;
    // The room's name changed, or the rooms did.
    void RefreshRoom();
    // The password known for the unit being connected to, asked when the unit reports its
    // panel locked: one that is given answers the prompt; the unlock window asks only when
    // there is none or the unit refused it.
    void SetUnlockAnswer(std::function<QString()> answer) { m_unlockAnswer = std::move(answer); }

    // --- what the status bar says ---
    QString StatusText() const;
    // "OffLine" or "OnLine".
    QString ConnectionState() const;
    // What the editor is connected to; empty when off line.
    QString ConnectionDetail() const;
    // The link the editor is on: the serial port and its line settings, or the TCP peer.
    QString LinkText() const;
    // What the About window says: the unit and its link, or that the editor is off line.
    QString AboutText() const;
    static QString PortErrorDetail(const QString &port, fx4::PortProblem problem);
    // Why a connection was lost, from the link's status report.
    static QString LossReason(int status, bool network);
    void RefreshStatusText();

    // --- the title: the preset file the settings come from ---
    void SetPresetFile(const QString &path);
    QString PresetFile() const { return m_presetFile; }

    // --- the Connect button ---
    void ConnectClicked();

    void ApplyLanguage();

private:
    void WireSession();
    void ShowNextMessage();
    // On connecting with changes made off line: whose settings count.
    void AskWhoseSettings();
    void SetOnline(bool online);
    void RefreshConnectCaption();
    void RefreshConnectionPanel();

    TfmMain &m_main;
    LUnitSession &m_session;
    const LSecondaryWindows *m_windows = nullptr;
    std::function<void(const QString &)> m_messageSink;
    std::function<bool(const QString &)> m_questionSink;
    std::function<QString()> m_roomSource;
    std::function<QString()> m_unlockAnswer;
    bool m_unlockAnswered = false;  // the known password went out: a refusal opens the unlock window
    QLabel *m_panel[3] = {nullptr, nullptr, nullptr};
    QStatusBar *m_bar = nullptr;
    QAction *m_connect = nullptr;
    QToolButton *m_bnConnect = nullptr;
    bool m_connectShowsDisconnect = false;
    bool m_answering = true;
    bool m_restarted = false;       // a restarted unit is awaited: its read-out is said
    bool m_stopReconnect = false;   // the user stopped waiting for the restarted unit
    QString m_note;
    QTimer m_tmNote;
    QString m_presetFile;
    QPointer<QMessageBox> m_box;  // the message shown now
    QStringList m_pendingMessages;
};
