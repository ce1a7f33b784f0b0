// The edit history of the unit model: one step per user gesture, undone and redone through the
// model's setters so the unit receives the commands that moving the control would send.
#pragma once

#include "lunitcontrol.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

// Watches every command the editor issues (CommandIssued). A command that sets a parameter of the
// image and changed the model opens a step or extends the open one. Changes join the open step when
// they come from the same handler (before control returns to the event loop), during the same
// press of a pointer button, inside a named group, or as a run of changes of the same parameter
// target less than kRunMs apart. Read-outs, recalls and restores replace the model: Clear().
class LEditHistory : public QObject {
    Q_OBJECT
public:
    using SendFn = LUnitControl::SendFn;
    using Clock = std::function<qint64()>;  // milliseconds, monotonic
    static constexpr qint64 kRunMs = 500;

    // `send` carries the commands the model does not send itself (echo, enhancer and exciter bands,
    // preset name); the model's own sender carries the rest.
    LEditHistory(LUnitControl &model, SendFn send, QObject *parent = nullptr);

    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // --- observation ---
    void CommandIssued(const LCmd &cmd, bool noMerge);
    // A pointer button went down (true) or all were released (false).
    void SetHeld(bool held);
    // Control returned to the event loop: the next command starts a new handler's work. Scheduled
    // by the history itself after each command; tests may call it directly.
    void EndTurn();
    // Everything issued between BeginGroup and EndGroup is one step with this name; a NameFn
    // names it in the language of the moment it is asked.
    using NameFn = std::function<QString()>;
    void BeginGroup(const QString &name);
    void BeginGroup(NameFn name);
    void EndGroup();
    // Drops every step; the model as it is now is the new starting point.
    void Clear();

    // --- steps ---
    int Count() const { return int(m_steps.size()); }
    // Steps [0, Index()) are done; Index() .. Count() - 1 can be redone.
    int Index() const { return m_index; }
    QString StepName(int i) const;
    // An open step whose control is back where it started counts for nothing.
    bool CanUndo() const { return UndoIndex() >= 0; }
    bool CanRedo() const { return m_index < Count(); }
    QString UndoName() const { return CanUndo() ? StepName(UndoIndex()) : QString(); }
    QString RedoName() const { return CanRedo() ? StepName(m_index) : QString(); }
    bool Undo();
    bool Redo();
    // True while an undo or redo sends its commands (they do not enter the history).
    bool Replaying() const { return m_replaying; }

    // The name a step gets from the parameters that differ between two images, in the editor's
    // language ("Mic level −6 dB → −3 dB").
    static QString Describe(const LUnitControl::Image &before, const LUnitControl::Image &after);

signals:
    void changed();

private:
    // What a step changes: the image and which equaliser bands are bypassed.
    struct Snapshot {
        LUnitControl::Image image{};
        LUnitControl::BypassMask bypass{};
        bool operator==(const Snapshot &) const = default;
    };
    struct Step {
        NameFn groupName;  // set for a group; other steps are named from their images
        bool grouped = false;
        bool open = true;
        Snapshot before{};
        Snapshot after{};
        std::vector<std::pair<LCmd, bool>> targets;  // last command per parameter target, first-seen order
        qint64 lastMs = 0;
        quint64 turn = 0;
        quint64 gesture = 0;
    };

    Step *OpenStep();
    int UndoIndex() const;
    void CloseOpenStep();
    void AddTarget(Step &s, const LCmd &cmd, bool noMerge);
    Snapshot Take() const;
    static QString DescribeStep(const Snapshot &before, const Snapshot &after);
    void Replay(const Step &s, const Snapshot &from, const Snapshot &to);
    qint64 Now() const;

    LUnitControl &m_model;
    SendFn m_send;
    QElapsedTimer m_elapsed;
    Clock m_clock;
    std::vector<Step> m_steps;
    int m_index = 0;
    Snapshot m_baseline{};
    bool m_held = false;
    bool m_replaying = false;
    bool m_turnPending = false;
    quint64 m_turn = 1;
    quint64 m_gesture = 1;
    int m_groupDepth = 0;
    NameFn m_groupName;
};
