// EditController: undo and redo of gestures, the A/B switch and the comparison with a preset file.
#include "editcontroller.h"

#include "fcompare.h"
#include "fmain.h"
#include "ledithistory.h"
#include "limagediff.h"
#include "lunitsession.h"
#include "parametertext.h"
#include "presetfiles.h"
#include "statuscontroller.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

// Looked up on every call, so the Undo caption follows the language in force when the menu is
// refreshed or a note is shown.
QString UndoCaption()
{
    //% "Undo"
    return qtTrId("30902");
}

QString RedoCaption()
{
    //% "Redo"
    return qtTrId("30903");
}

// A press of a pointer button anywhere in the application starts a gesture; releasing the last
// button ends it. A slider drag or a marker drag is one step of the history however long it takes.
class LPointerGestures : public QObject {
public:
    LPointerGestures(LEditHistory *history, QObject *parent) : QObject(parent), m_history(history) {}

protected:
    // A press or double click marks the history held. A release clears it only once buttons()
    // reports nothing still down, so letting go of one of two pressed buttons keeps the gesture
    // open. The event always passes on, because the base filter returns false, so no widget loses
    // its mouse events.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_history->SetHeld(true);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                m_history->SetHeld(false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    LEditHistory *m_history;
};

}  // namespace

// Every command the history sends on undo or redo goes through the session, with its noMerge flag
// passed as is.
EditController::EditController(TfmMain &main, LUnitSession &session) : QObject(&main), m_main(main), m_session(session)
{
    auto send = [this](const LCmd &cmd, bool noMerge) { m_session.SendCmd(cmd, noMerge); };
    m_history = new LEditHistory(m_session.Model(), send, this);
}

// Meant to run once. Each call adds another Edit menu, more tool buttons, repeated connections and
// a further application-wide event filter.
void EditController::Build()
{
    connect(&m_session, &LUnitSession::commandIssued, m_history, &LEditHistory::CommandIssued);
    // A read-out (also the one after a recall or a factory default) and a restore replace the
    // settings: the history starts again.
    connect(&m_session, &LUnitSession::modelChanged, this, &EditController::ClearHistory);
    // Only a download chain that finished with Done() clears the history. Other chains, and
    // downloads that did not complete, keep it.
    connect(&m_session, &LUnitSession::chainFinished, this, [this](const fx4::ChainOutcome &o) {
        if (o.chain == fx4::ChainKind::Download && o.Done())
            ClearHistory();
    });
    connect(m_history, &LEditHistory::changed, this, &EditController::RefreshActions);
    // Installed on the application object, so presses in any window, dialogs included, hold the
    // history.
    qApp->installEventFilter(new LPointerGestures(m_history, this));

    // Edit menu, between File and View.
    auto *edit = new QMenu(&m_main);
    edit->setObjectName(QStringLiteral("Edit"));
    // Edit goes before the menu found by the object name "View". Without that menu, Edit is
    // appended at the end of the menu bar.
    QMenu *view = m_main.findChild<QMenu *>(QStringLiteral("View"));
    if (view)
        m_main.menuBar()->insertMenu(view->menuAction(), edit);
    else
        m_main.menuBar()->addMenu(edit);
    // Action texts stay empty here. RefreshActions fills in Undo and Redo, and ApplyLanguage fills
    // in the others by object name.
    m_undo = edit->addAction(QString());
    m_undo->setObjectName(QStringLiteral("Undo"));
    m_undo->setShortcuts(QKeySequence::Undo);
    m_redo = edit->addAction(QString());
    m_redo->setObjectName(QStringLiteral("Redo"));
    // Redo gets both Ctrl+Shift+Z and Ctrl+Y, listed explicitly.
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(m_undo, &QAction::triggered, this, &EditController::Undo);
    connect(m_redo, &QAction::triggered, this, &EditController::Redo);
    edit->addSeparator();
    QAction *copyAB = edit->addAction(QString());
    copyAB->setObjectName(QStringLiteral("CopyAToB"));
    QAction *copyBA = edit->addAction(QString());
    copyBA->setObjectName(QStringLiteral("CopyBToA"));
    edit->addSeparator();
    QAction *compareFile = edit->addAction(QString());
    compareFile->setObjectName(QStringLiteral("CompareFile"));
    connect(copyAB, &QAction::triggered, this, [this] { CopyCompareSlot(LAbCompare::A, LAbCompare::B); });
    connect(copyBA, &QAction::triggered, this, [this] { CopyCompareSlot(LAbCompare::B, LAbCompare::A); });
    connect(compareFile, &QAction::triggered, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(&m_main, QString(), m_main.LastFolder(), TfmMain::PresetFileFilter());
        // A cancelled dialog returns an empty path, so nothing is compared.
        if (!path.isEmpty())
            CompareWithFile(path);
    });

    // Tool bar: the A|B switch and the copies.
    if (QToolBar *bar = m_main.findChild<QToolBar *>(QStringLiteral("ToolBar"))) {
        bar->addSeparator();
        // A and B are checkable, auto-exclusive buttons with A checked at start. A click passes 0
        // or 1 to SelectCompareSlot, and m_abButton keeps them in that order.
        const char *names[2] = {"bnCompareA", "bnCompareB"};
        for (int i = 0; i < 2; ++i) {
            auto *b = new QToolButton(bar);
            b->setObjectName(QString::fromLatin1(names[i]));
            b->setText(i == 0 ? QStringLiteral("A") : QStringLiteral("B"));
            b->setCheckable(true);
            b->setAutoExclusive(true);
            b->setChecked(i == 0);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            connect(b, &QToolButton::clicked, this, [this, i] { SelectCompareSlot(i); });
            bar->addWidget(b);
            m_abButton[i] = b;
        }
        // Copy buttons take their text and trigger from the action itself. Their names, "bn" plus
        // the action name, are what ApplyLanguage searches for.
        for (QAction *a : {copyAB, copyBA, compareFile}) {
            auto *b = new QToolButton(bar);
            b->setObjectName(QStringLiteral("bn") + a->objectName());
            b->setDefaultAction(a);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            bar->addWidget(b);
        }
    }
}

// Finds every item by object name, so it can run again after a language switch. It ends with
// RefreshActions because the Undo and Redo labels carry translated captions.
void EditController::ApplyLanguage()
{
    if (auto *edit = m_main.findChild<QMenu *>(QStringLiteral("Edit"))) {
        //% "Edit"
        edit->setTitle(qtTrId("30901"));
    }
    const struct {
        const char *name;
        const char *id;
    } items[] = {
        //% "Copy A to B"
        {"CopyAToB", QT_TRID_NOOP("30904")},
        //% "Copy B to A"
        {"CopyBToA", QT_TRID_NOOP("30905")},
        //% "Compare with file…"
        {"CompareFile", QT_TRID_NOOP("30913")},
    };
    for (const auto &i : items) {
        if (auto *a = m_main.findChild<QAction *>(QString::fromLatin1(i.name))) {
            a->setText(qtTrId(i.id));
            a->setToolTip(qtTrId(i.id));
        }
        if (auto *b = m_main.findChild<QToolButton *>(QStringLiteral("bn") + QString::fromLatin1(i.name)))
            b->setAccessibleName(qtTrId(i.id));
    }
    //% "Setting A"
    const QString settingA = qtTrId("30657");
    //% "Setting B"
    const QString settingB = qtTrId("30658");
    for (int i = 0; i < 2; ++i) {
        if (m_abButton[i]) {
            m_abButton[i]->setAccessibleName(i == 0 ? settingA : settingB);
            m_abButton[i]->setToolTip(m_abButton[i]->accessibleName());
        }
    }
    RefreshActions();
}

void EditController::RefreshActions()
{
    // Returns quietly when Build has not yet created the actions, for example when ApplyLanguage
    // runs first.
    if (!m_undo || !m_history)
        return;
    // Caption "Undo" with step "Level" becomes "Undo Level" under the "%1 %2" pattern. An empty
    // step name leaves the bare caption.
    auto label = [](const QString &caption, const QString &step) {
        //% "%1 %2"
        return step.isEmpty() ? caption : qtTrId("30711").arg(caption, step);  // "Undo" and the step
    };
    m_undo->setEnabled(m_history->CanUndo());
    m_undo->setText(label(UndoCaption(), m_history->UndoName()));
    m_redo->setEnabled(m_history->CanRedo());
    m_redo->setText(label(RedoCaption(), m_history->RedoName()));
}

void EditController::ClearHistory()
{
    if (m_history)
        m_history->Clear();
}

bool EditController::Undo()
{
    // The name is read before undoing, because afterwards UndoName describes the step before it. A
    // false return shows no note and leaves the window as it is.
    const QString name = m_history->UndoName();
    if (!m_history->Undo())
        return false;
    // Redraws the window from the model, which the undo has just changed.
    m_main.ShowUnitModel();
    //% "%1: %2"
    m_main.Status().ShowNote(qtTrId("30443").arg(UndoCaption(), name));
    return true;
}

bool EditController::Redo()
{
    const QString name = m_history->RedoName();
    if (!m_history->Redo())
        return false;
    m_main.ShowUnitModel();
    m_main.Status().ShowNote(qtTrId("30443").arg(RedoCaption(), name));
    return true;
}

void EditController::BeginGroup(std::function<QString()> name)
{
    if (m_history)
        m_history->BeginGroup(LEditHistory::NameFn(std::move(name)));
}

void EditController::EndGroup()
{
    if (m_history)
        m_history->EndGroup();
}

int EditController::SelectCompareSlot(int slot)
{
    // Any slot other than 0 means B.
    const auto s = slot == 0 ? LAbCompare::A : LAbCompare::B;
    // Worked out before Select, since Select changes the active slot.
    const bool changes = s != m_ab.Active();
    const std::size_t n =
        m_ab.Select(s, m_session.Model(), [this](const LCmd &cmd, bool noMerge) { m_session.SendCmd(cmd, noMerge); });
    // The button is checked even when the slot was already live, for calls that do not come from a
    // click. It is null when no tool bar named "ToolBar" exists.
    if (m_abButton[s])
        m_abButton[s]->setChecked(true);
    // Switching from A to B with 5 commands sent shows "B: 5 commands sent". Exactly one command
    // uses the singular text. Selecting the live slot again clears nothing and shows no note.
    if (changes) {
        // A whole other setting is live now: the steps belonged to the one left behind.
        m_history->Clear();
        m_main.ShowUnitModel();
        const QString which = s == LAbCompare::A ? QStringLiteral("A") : QStringLiteral("B");
        //% "%1: 1 command sent"
        const QString one = qtTrId("30659").arg(which);
        //% "%1: %2 commands sent"
        m_main.Status().ShowNote(n == 1 ? one : qtTrId("30660").arg(which).arg(int(n)));
    }
    return int(n);
}

int EditController::CopyCompareSlot(int from, int to)
{
    const auto f = from == 0 ? LAbCompare::A : LAbCompare::B;
    const auto t = to == 0 ? LAbCompare::A : LAbCompare::B;
    const std::size_t n = m_ab.Copy(f, t, m_session.Model(),
                                    [this](const LCmd &cmd, bool noMerge) { m_session.SendCmd(cmd, noMerge); });
    // When from and to name the same slot, the method returns 0 with no note, whatever Copy
    // returned.
    if (f == t)
        return 0;
    const QString from_ = f == LAbCompare::A ? QStringLiteral("A") : QStringLiteral("B");
    const QString to_ = t == LAbCompare::A ? QStringLiteral("A") : QStringLiteral("B");
    // Copying into the live slot changes the unit's setting, so the history restarts and the
    // window is redrawn. Copying into the other slot only reports the copy.
    if (t == m_ab.Active()) {
        m_history->Clear();
        m_main.ShowUnitModel();
        //% "Copied %1 to %2; %3 commands sent to the unit."
        m_main.Status().ShowNote(qtTrId("30741").arg(from_, to_).arg(int(n)));
    } else {
        //% "Copied %1 to %2."
        m_main.Status().ShowNote(qtTrId("30742").arg(from_, to_));
    }
    return int(n);
}

bool EditController::CompareWithFile(const QString &path)
{
    const fx4::LPresetRead r = fx4::ReadPresetFile(path);
    // An unreadable file shows its message and returns false. The folder is remembered only after
    // a successful read.
    if (!r.result.ok) {
        m_main.Status().ShowMessage(r.result.message);
        return false;
    }
    m_main.RememberFolder(path);
    // One comparison window is reused as a child of the main window. It is created on the first
    // comparison.
    auto *dlg = m_main.findChild<TfmCompare *>();
    if (!dlg)
        dlg = new TfmCompare(&m_main);
    const QString name = QFileInfo(path).fileName();
    const LUnitControl::Image file = r.image;
    // The name and image are captured by value, so each later apply uses the file as read here.
    // The differences are shown again against the model's new image, so applied rows drop out of
    // the table.
    dlg->SetApply([this, dlg, name, file](const QStringList &keys) {
        ApplyFileParameters(name, file, keys);
        dlg->ShowDifferences(name, fx4::FullImage(m_session.Model()), file);
    });
    dlg->ShowDifferences(name, fx4::FullImage(m_session.Model()), file);
    dlg->show();
    dlg->raise();
    return true;
}

int EditController::ApplyFileParameters(const QString &fileName, const LUnitControl::Image &fileImage,
                                        const QStringList &keys)
{
    LUnitControl &model = m_session.Model();
    // The target starts as the model's full image and takes only the chosen rows from the file.
    // Only what then differs from the model is sent.
    LUnitControl::Image target = fx4::FullImage(model);
    std::vector<fx4::LParamDifference> rows;
    for (const fx4::LParamDifference &d : fx4::ImageDifferences(target, fileImage)) {
        if (keys.contains(QString::fromStdString(d.param->Key())))
            rows.push_back(d);
    }
    // When no selected key matches a difference, nothing is sent and no history step is opened.
    if (rows.empty())
        return 0;
    fx4::TakeFromB(target, rows, fileImage);
    // Named in the language of the moment the step is shown.
    const fx4::LParam *only = rows.size() == 1 ? rows[0].param : nullptr;
    const int count = int(rows.size());
    BeginGroup([only, count, fileName] {
        if (only) {
            //% "%1 from %2"
            return qtTrId("30447").arg(fx4::text::ParamName(*only, fx4::LWords::Current), fileName);
        }
        //% "%1 parameters from %2"
        return qtTrId("30448").arg(count).arg(fileName);
    });
    // Sent between BeginGroup and EndGroup, so the whole apply is undone as one step.
    const std::size_t n =
        fx4::ApplyImageDifferences(model, target, [this](const LCmd &cmd, bool noMerge) { m_session.SendCmd(cmd, noMerge); });
    EndGroup();
    m_main.ShowUnitModel();
    return int(n);
}
