// EditController: the edit history with the Edit menu's Undo and Redo, the tool bar's A/B
// switch and its copies, and the comparison with a preset file.
#pragma once

#include "labcompare.h"
#include "lunitcontrol.h"

#include <QObject>
#include <QStringList>

#include <functional>

class LEditHistory;
class LUnitSession;
class QAction;
class QToolButton;
class TfmMain;

class EditController : public QObject {
    Q_OBJECT
public:
    EditController(TfmMain &main, LUnitSession &session);

    // The Edit menu (between File and View) and the tool bar's switch and copy buttons.
    void Build();

    LEditHistory &History() { return *m_history; }
    LAbCompare &AbCompare() { return m_ab; }
    // Recall, read-out and restore replace the settings: the history starts again.
    void ClearHistory();
    bool Undo();
    bool Redo();
    // Everything the model sends between these calls is one step of the history, named by `name`
    // when it is shown (so in the language of that moment).
    void BeginGroup(std::function<QString()> name);
    void EndGroup();
    // Makes slot 0 (A) or 1 (B) live; returns the number of commands sent.
    int SelectCompareSlot(int slot);
    int CopyCompareSlot(int from, int to);
    // Opens the table of differences to a preset file; false (with a message) when it cannot be read.
    bool CompareWithFile(const QString &path);
    // Applies the selected parameters of a preset file image; returns the number of commands sent.
    int ApplyFileParameters(const QString &fileName, const LUnitControl::Image &fileImage, const QStringList &keys);

    void ApplyLanguage();

private:
    void RefreshActions();

    TfmMain &m_main;
    LUnitSession &m_session;
    LEditHistory *m_history = nullptr;
    LAbCompare m_ab;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QToolButton *m_abButton[2] = {nullptr, nullptr};
};
