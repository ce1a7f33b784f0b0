// TfmMain: the Edit menu (undo, redo), the A/B compare switch of the tool bar and the comparison
// with a preset file.
#include "fmain.h"

#include "fcompare.h"
#include "lcaptions.h"
#include "ledithistory.h"
#include "limagediff.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "presetfiles.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// Caption entries of the edit and compare controls.
constexpr int kCaptionEdit = 30901;
constexpr int kCaptionUndo = 30902;
constexpr int kCaptionRedo = 30903;
constexpr int kCaptionCopyAToB = 30904;
constexpr int kCaptionCopyBToA = 30905;
constexpr int kCaptionCompareFile = 30913;

// A press of a pointer button anywhere in the application starts a gesture; releasing the last
// button ends it. A slider drag or a marker drag is one step of the history however long it takes.
class LPointerGestures : public QObject {
public:
    // The history pointer is only stored, never deleted; the filter itself belongs to its parent.
    LPointerGestures(LEditHistory *history, QObject *parent) : QObject(parent), m_history(history) {}

protected:
    // Only observes: it always returns the base result, so each event still reaches its own
    // target. A press or double-click marks the history as held, and a release clears the mark
    // once no button is down.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_history->SetHeld(true);
            break;
        case QEvent::MouseButtonRelease:
            // buttons() after a release lists the buttons still down. For example, with left and
            // right pressed, releasing right leaves LeftButton set, so the gesture stays open
            // until left is released too.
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

void TfmMain::BuildEditing()
{
    // The history uses this to send commands on its own, passing the merge flag through unchanged.
    auto send = [this](const LCmd &cmd, bool noMerge) { m_session->SendCmd(cmd, noMerge); };
    m_history = new LEditHistory(m_session->Model(), send, this);
    // Every command the session issues goes into the history.
    connect(m_session, &LUnitSession::commandIssued, m_history, &LEditHistory::CommandIssued);
    // A read-out (also the one after a recall or a factory default) and a restore replace the
    // settings: the history starts again.
    connect(m_session, &LUnitSession::modelChanged, this, &TfmMain::ClearEditHistory);
    // Only a download that ended Done resets the history; refused or interrupted downloads keep
    // it.
    connect(m_session, &LUnitSession::chainFinished, this, [this](const fx4::ChainOutcome &o) {
        if (o.chain == fx4::ChainKind::Download && o.Done())
            ClearEditHistory();
    });
    connect(m_history, &LEditHistory::changed, this, &TfmMain::RefreshEditActions);
    // Installed on the application so presses in any window count; it is parented to this window,
    // and Qt removes a filter from the application when the filter is deleted.
    qApp->installEventFilter(new LPointerGestures(m_history, this));

    // Edit menu, between File and View.
    auto *edit = new QMenu(this);
    edit->setObjectName(QStringLiteral("Edit"));
    // The Edit menu goes before View when that menu exists, otherwise at the end of the menu bar.
    QMenu *view = findChild<QMenu *>(QStringLiteral("View"));
    if (view)
        menuBar()->insertMenu(view->menuAction(), edit);
    else
        menuBar()->addMenu(edit);
    // Texts stay empty here; ApplyEditLanguage fills them at the end of BuildEditing.
    m_undo = edit->addAction(QString());
    m_undo->setObjectName(QStringLiteral("Undo"));
    m_undo->setShortcuts(QKeySequence::Undo);
    m_redo = edit->addAction(QString());
    m_redo->setObjectName(QStringLiteral("Redo"));
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(m_undo, &QAction::triggered, this, &TfmMain::EditUndo);
    connect(m_redo, &QAction::triggered, this, &TfmMain::EditRedo);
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
        // A cancelled dialog returns an empty path, which compares nothing.
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.prs"));
        if (!path.isEmpty())
            CompareWithFile(path);
    });

    // Tool bar: the A|B switch and the copies.
    if (QToolBar *bar = findChild<QToolBar *>(QStringLiteral("ToolBar"))) {
        bar->addSeparator();
        const char *names[2] = {"bnCompareA", "bnCompareB"};
        for (int i = 0; i < 2; ++i) {
            auto *b = new QToolButton(bar);
            b->setObjectName(QString::fromLatin1(names[i]));
            b->setText(i == 0 ? QStringLiteral("A") : QStringLiteral("B"));
            b->setAccessibleName(i == 0 ? QStringLiteral("Setting A") : QStringLiteral("Setting B"));
            b->setCheckable(true);
            // Checking one of the two buttons unchecks the other, and A starts checked.
            b->setAutoExclusive(true);
            b->setChecked(i == 0);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            // Bound to clicked, not toggled, so the setChecked call in SelectCompareSlot does not
            // call back into it.
            connect(b, &QToolButton::clicked, this, [this, i] { SelectCompareSlot(i); });
            bar->addWidget(b);
            m_abButton[i] = b;
        }
        // Each button is named "bn" plus its action's name, the name ApplyEditLanguage looks up
        // for its accessible name.
        for (QAction *a : {copyAB, copyBA, compareFile}) {
            auto *b = new QToolButton(bar);
            b->setObjectName(QStringLiteral("bn") + a->objectName());
            b->setDefaultAction(a);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            bar->addWidget(b);
        }
    }
    if (m_language)
        connect(m_language, &QAction::triggered, this, &TfmMain::ApplyEditLanguage);
    ApplyEditLanguage();
}

void TfmMain::ApplyEditLanguage()
{
    const LCaptions &t = LCaptions::Instance();
    if (auto *edit = findChild<QMenu *>(QStringLiteral("Edit")))
        edit->setTitle(t.Text(kCaptionEdit));
    // The object names must match those given to the actions in BuildEditing, or the lookups below
    // find nothing.
    const struct {
        const char *name;
        int id;
    } items[] = {{"CopyAToB", kCaptionCopyAToB}, {"CopyBToA", kCaptionCopyBToA}, {"CompareFile", kCaptionCompareFile}};
    for (const auto &i : items) {
        if (auto *a = findChild<QAction *>(QString::fromLatin1(i.name))) {
            a->setText(t.Text(i.id));
            a->setToolTip(t.Text(i.id));
        }
        if (auto *b = findChild<QToolButton *>(QStringLiteral("bn") + QString::fromLatin1(i.name)))
            b->setAccessibleName(t.Text(i.id));
    }
    if (auto *dlg = findChild<TfmCompare *>())
        dlg->ApplyLanguage();
    RefreshEditActions();
    // Runs after the Edit title was replaced, so the fresh title gets its Alt letter; titles that
    // already hold '&' are skipped.
    ApplyMnemonics();
}

void TfmMain::RefreshEditActions()
{
    // Does nothing until BuildEditing has made the undo action and the history.
    if (!m_undo || !m_history)
        return;
    const LCaptions &t = LCaptions::Instance();
    // With caption "Undo" and step "Gain", the label reads "Undo Gain"; an empty step name leaves
    // the bare caption.
    auto label = [&](int id, const QString &step) {
        return step.isEmpty() ? t.Text(id) : QStringLiteral("%1 %2").arg(t.Text(id), step);
    };
    m_undo->setEnabled(m_history->CanUndo());
    m_undo->setText(label(kCaptionUndo, m_history->UndoName()));
    m_redo->setEnabled(m_history->CanRedo());
    m_redo->setText(label(kCaptionRedo, m_history->RedoName()));
}

void TfmMain::ClearEditHistory()
{
    if (m_history)
        m_history->Clear();
}

bool TfmMain::EditUndo()
{
    // The name is read before Undo moves the position, so the status panel names the step just
    // undone, e.g. "Undo: Gain".
    const QString name = m_history->UndoName();
    if (!m_history->Undo())
        return false;
    // Redraws the controls from the model the undo has changed.
    ShowUnitModel();
    m_panel[0]->setText(QStringLiteral("%1: %2").arg(LCaptions::Instance().Text(kCaptionUndo), name));
    return true;
}

bool TfmMain::EditRedo()
{
    const QString name = m_history->RedoName();
    if (!m_history->Redo())
        return false;
    ShowUnitModel();
    m_panel[0]->setText(QStringLiteral("%1: %2").arg(LCaptions::Instance().Text(kCaptionRedo), name));
    return true;
}

// Pairs with EndEditGroup; both do nothing until BuildEditing has made the history.
void TfmMain::BeginEditGroup(const QString &name)
{
    if (m_history)
        m_history->BeginGroup(name);
}

void TfmMain::EndEditGroup()
{
    if (m_history)
        m_history->EndGroup();
}

int TfmMain::SelectCompareSlot(int slot)
{
    // Any slot number other than 0 selects B.
    const auto s = slot == 0 ? LAbCompare::A : LAbCompare::B;
    // Worked out before Select, which changes the active slot.
    const bool changes = s != m_ab.Active();
    const std::size_t n =
        m_ab.Select(s, m_session->Model(), [this](const LCmd &cmd, bool noMerge) { m_session->SendCmd(cmd, noMerge); });
    // The button is checked even when the slot did not change, keeping it in line with the active
    // slot.
    if (m_abButton[s])
        m_abButton[s]->setChecked(true);
    // Re-selecting the live slot leaves the history and status alone. A switch reports, for
    // example, "B: 1 command sent" or "A: 12 commands sent".
    if (changes) {
        // A whole other setting is live now: the steps belonged to the one left behind.
        m_history->Clear();
        ShowUnitModel();
        m_panel[0]->setText(QStringLiteral("%1: %2 %3")
                                .arg(s == LAbCompare::A ? QStringLiteral("A") : QStringLiteral("B"))
                                .arg(int(n))
                                .arg(n == 1 ? QStringLiteral("command sent") : QStringLiteral("commands sent")));
    }
    return int(n);
}

int TfmMain::CopyCompareSlot(int from, int to)
{
    const auto f = from == 0 ? LAbCompare::A : LAbCompare::B;
    const auto t = to == 0 ? LAbCompare::A : LAbCompare::B;
    const std::size_t n = m_ab.Copy(f, t, m_session->Model(),
                                    [this](const LCmd &cmd, bool noMerge) { m_session->SendCmd(cmd, noMerge); });
    // Only a copy into the live slot changes what the unit holds, so only then is the history
    // cleared and the window redrawn; copying a slot onto itself changes nothing.
    if (t == m_ab.Active() && f != t) {
        m_history->Clear();
        ShowUnitModel();
    }
    return int(n);
}

bool TfmMain::CompareWithFile(const QString &path)
{
    // A file that cannot be read shows its message, and no dialog opens.
    const fx4::LPresetRead r = fx4::ReadPresetFile(path);
    if (!r.result.ok) {
        ShowMessage(r.result.message);
        return false;
    }
    // One compare dialog is reused: made as a child of this window, it is found again on the next
    // comparison.
    auto *dlg = findChild<TfmCompare *>();
    if (!dlg)
        dlg = new TfmCompare(this);
    const QString name = QFileInfo(path).fileName();
    const LUnitControl::Image file = r.image;
    // The callback keeps its own copy of the file image. After each apply, the dialog lists the
    // differences again against the model's new image.
    dlg->SetApply([this, dlg, name, file](const QStringList &keys) {
        ApplyFileParameters(name, file, keys);
        dlg->ShowDifferences(name, fx4::FullImage(m_session->Model()), file);
    });
    dlg->ShowDifferences(name, fx4::FullImage(m_session->Model()), file);
    dlg->show();
    dlg->raise();
    return true;
}

int TfmMain::ApplyFileParameters(const QString &fileName, const LUnitControl::Image &fileImage,
                                 const QStringList &keys)
{
    LUnitControl &model = m_session->Model();
    // The target starts as the model's current full image.
    LUnitControl::Image target = fx4::FullImage(model);
    std::vector<fx4::LParamDifference> rows;
    // Only the differences whose parameter key the user chose are kept; chosen keys that no longer
    // differ drop out.
    for (const fx4::LParamDifference &d : fx4::ImageDifferences(target, fileImage)) {
        if (keys.contains(QString::fromStdString(d.param->Key())))
            rows.push_back(d);
    }
    // Nothing to apply: no group is opened, nothing is sent, no redraw.
    if (rows.empty())
        return 0;
    // The target takes the file's values for the kept rows only.
    fx4::TakeFromB(target, rows, fileImage);
    // One row names its key, e.g. "key from show.prs"; three rows give "3 parameters from
    // show.prs".
    BeginEditGroup(rows.size() == 1 ? QStringLiteral("%1 from %2").arg(QString::fromStdString(rows[0].param->Key()), fileName)
                                    : QStringLiteral("%1 parameters from %2").arg(rows.size()).arg(fileName));
    // The commands are sent between BeginEditGroup and EndEditGroup, under the name built above.
    const std::size_t n =
        fx4::ApplyImageDifferences(model, target, [this](const LCmd &cmd, bool noMerge) { m_session->SendCmd(cmd, noMerge); });
    EndEditGroup();
    ShowUnitModel();
    return int(n);
}
