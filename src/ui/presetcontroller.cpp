// PresetController: the Preset page, recall and store through the list and name windows, the
// working status and the factory default.
#include "presetcontroller.h"

#include "fmain.h"
#include "frecallpreset.h"
#include "fstorename.h"
#include "fstorepreset.h"
#include "llink.h"
#include "lmessages.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "outcomewords.h"
#include "presetlistpanel.h"
#include "statuscontroller.h"
#include "windowstacking.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Index i in both tables is the working status value the session uses: the menu action and the
// check box with the same index stand for the same status, and both loops below rely on that
// pairing.
constexpr const char *kStatusItems[3] = {"Memorize", "Forget", "U01"};
constexpr const char *kStatusBoxes[3] = {"cbMemorize", "cbForget", "cbU01"};

// Slots 0..3 are the factory presets and 4..19 the user presets: slot 3 gives "F04" and slot 4
// gives "U01", slot 19 "U16".
QString SlotText(int slot)
{
    return slot > 3 ? QString::asprintf("U%02d", slot - 3) : QString::asprintf("F%02d", slot + 1);
}
}  // namespace

PresetController::PresetController(TfmMain &main, LUnitSession &session)
    : QObject(&main), m_main(main), m_session(session)
{
    // A single-shot 50 ms timer that polls until the unit has taken every queued frame.
    // CheckWorkingStatusSent restarts it while frames remain, so it ticks only while a status
    // change is pending.
    m_tmStatusSent.setSingleShot(true);
    m_tmStatusSent.setInterval(50);
    connect(&m_tmStatusSent, &QTimer::timeout, this, &PresetController::CheckWorkingStatusSent);
}

QWidget *PresetController::BuildPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsPreset"));
    auto *layout = new QVBoxLayout(page);

    auto *gb = new QGroupBox(page);
    gb->setObjectName(QStringLiteral("gbPreset"));
    auto *grid = new QHBoxLayout(gb);
    auto *lPstNum = new QLabel(gb);
    lPstNum->setObjectName(QStringLiteral("lPstNum"));
    m_edPresetNum = new QLineEdit(gb);
    m_edPresetNum->setObjectName(QStringLiteral("edPresetNum"));
    m_edPresetNum->setReadOnly(true);
    m_edPresetNum->setMaximumWidth(70);
    auto *lPstName = new QLabel(gb);
    lPstName->setObjectName(QStringLiteral("lPstName"));
    m_edPreset = new QLineEdit(gb);
    m_edPreset->setObjectName(QStringLiteral("edPreset"));
    m_edPreset->setReadOnly(true);
    m_edPreset->setMaximumWidth(120);
    auto *bStore = new QPushButton(gb);
    bStore->setObjectName(QStringLiteral("bStore"));
    auto *bRecall = new QPushButton(gb);
    bRecall->setObjectName(QStringLiteral("bRecall"));
    // The page can be built before AttachWindows, so these buttons check m_windows and do nothing
    // until the windows are attached.
    connect(bStore, &QPushButton::clicked, this, [this] {
        if (m_windows)
            ShowModal(m_windows->fmStorePreset);
    });
    connect(bRecall, &QPushButton::clicked, this, [this] {
        if (m_windows)
            ShowModal(m_windows->fmRecallPreset);
    });
    grid->addWidget(lPstNum);
    grid->addWidget(m_edPresetNum);
    grid->addSpacing(16);
    grid->addWidget(lPstName);
    grid->addWidget(m_edPreset);
    grid->addStretch();
    grid->addWidget(bStore);
    grid->addWidget(bRecall);
    layout->addWidget(gb);

    // The unit's presets: double-click (or Enter) recalls, the button stores into the selected user slot.
    auto *listRow = new QHBoxLayout;
    m_list = new PresetListPanel(page);
    m_list->setMinimumWidth(320);
    m_list->setMaximumWidth(460);
    listRow->addWidget(m_list, 1);
    auto *listButtons = new QVBoxLayout;
    m_bnStoreSelected = new QPushButton(page);
    m_bnStoreSelected->setObjectName(QStringLiteral("bnStoreSelected"));
    m_bnStoreSelected->setEnabled(false);
    listButtons->addWidget(m_bnStoreSelected);
    listButtons->addStretch();
    listRow->addLayout(listButtons);
    listRow->addStretch();
    layout->addLayout(listRow, 1);
    // Only user slots (4 and up) can be stored into. A factory row or no selection (-1) leaves the
    // button disabled.
    connect(m_list, &QTableWidget::itemSelectionChanged, this,
            [this] { m_bnStoreSelected->setEnabled(m_list->SelectedSlot() >= 4); });
    connect(m_list, &PresetListPanel::recallRequested, this,
            [this](int slot) { AskRecall(slot, m_list->SlotName(slot)); });
    connect(m_bnStoreSelected, &QPushButton::clicked, this, [this] {
        // The list's row is a slot 0..19, while AskStore wants a user index: row 7 gives index 3,
        // shown as U04.
        const int slot = m_list->SelectedSlot();
        if (slot >= 4)
            AskStore(slot - 4, m_list->SlotName(slot));
    });

    // Working status: the three boxes act as one radio group with the menu items.
    auto *plStatus = new QFrame(page);
    plStatus->setObjectName(QStringLiteral("plStatus"));
    plStatus->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *statusRow = new QHBoxLayout(plStatus);
    auto *lbWorkingStatus = new QLabel(plStatus);
    lbWorkingStatus->setObjectName(QStringLiteral("lbWorkingStatus"));
    statusRow->addWidget(lbWorkingStatus);
    for (int value = 0; value < 3; ++value) {
        auto *cb = new QCheckBox(plStatus);
        cb->setObjectName(QString::fromLatin1(kStatusBoxes[value]));
        // clicked is used rather than toggled, so only a user's click reaches
        // SetWorkingStatusChecks. The check states it sets itself do not call it again.
        connect(cb, &QCheckBox::clicked, this, [this, value] { SetWorkingStatusChecks(value); });
        statusRow->addWidget(cb);
    }
    statusRow->addStretch();
    layout->addWidget(plStatus, 0, Qt::AlignLeft);

    auto *stStatus = new QLabel(page);
    stStatus->setObjectName(QStringLiteral("stStatus"));
    layout->addWidget(stStatus, 0, Qt::AlignLeft);

    // The log memo and its clear button exist but are hidden.
    auto *memo = new QPlainTextEdit(page);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    memo->hide();
    auto *bnClear = new QPushButton(page);
    bnClear->setObjectName(QStringLiteral("bnClear"));
    bnClear->hide();
    connect(bnClear, &QPushButton::clicked, memo, &QPlainTextEdit::clear);
    layout->addWidget(memo);
    layout->addWidget(bnClear);
    return page;
}

void PresetController::WireMenu()
{
    for (int value = 0; value < 3; ++value) {
        // Only actions found by object name are wired; a missing menu item is skipped without
        // error.
        if (auto *a = m_main.findChild<QAction *>(QString::fromLatin1(kStatusItems[value])))
            connect(a, &QAction::triggered, this, [this, value] { SetWorkingStatusChecks(value); });
    }
    if (auto *a = m_main.findChild<QAction *>(QStringLiteral("FactoryDefault")))
        connect(a, &QAction::triggered, this, &PresetController::FactoryDefaultClick);
}

void PresetController::AttachWindows(const LSecondaryWindows &w)
{
    // The windows must outlive this controller: only their address is kept, and every later use
    // goes through it.
    m_windows = &w;
    // Lists and the name window.
    connect(w.fmRecallPreset, &LPresetListForm::rowChosen, this,
            [this](int row, const QString &name) { AskRecall(row - 1, name); });
    connect(w.fmStorePreset, &LPresetListForm::rowChosen, this,
            [this](int row, const QString &name) { AskStore(row - 1, name); });
    connect(w.fmStoreName, &TfmStoreName::confirmed, this,
            [this](TfmStoreName::Mode mode, int slot, const QString &paddedName) {
                // A store updates the shown names only when the session accepted it. The list
                // window is closed either way, and the result of StartRecall is not looked at.
                if (mode == TfmStoreName::StoreMode) {
                    if (m_session.StartStore(slot, paddedName))
                        SetUserName(slot, paddedName);
                    m_windows->fmStorePreset->accept();
                } else {
                    m_session.StartRecall(slot);
                    m_windows->fmRecallPreset->accept();
                }
            });
    connect(&m_session, &LUnitSession::userNameChanged, this, &PresetController::SetUserName);
    // A new preset list from the unit resets the user names in all three views before the unit
    // reports them again through userNameChanged.
    connect(&m_session, &LUnitSession::presetListChanged, this, [this] {
        m_windows->fmRecallPreset->ResetUserNames();
        m_windows->fmStorePreset->ResetUserNames();
        m_list->ResetUserNames();
    });
    connect(&m_session, &LUnitSession::presetShown, this, &PresetController::ShowSlot);
    // Queued, so the status bar and any message are handled after the session's own handler has
    // returned.
    connect(&m_session, &LUnitSession::chainFinished, this, &PresetController::OnChainFinished, Qt::QueuedConnection);
}

void PresetController::AskRecall(int slot, const QString &name)
{
    // Uses the same numbering as SlotText: slot 5 gives the title "U02 : ".
    const QString title = slot < 4 ? QString::asprintf("F%02d : ", slot + 1) : QString::asprintf("U%02d : ", slot - 3);
    // The name window does the asking. Its confirmed signal, wired in AttachWindows, starts the
    // recall or store.
    m_windows->fmStoreName->Prepare(TfmStoreName::RecallMode, title, name, slot);
    ShowModal(m_windows->fmStoreName);
}

void PresetController::AskStore(int userIndex, const QString &name)
{
    // A store always goes into a user slot, so the title is always "Uxx" with the index counted
    // from 1.
    m_windows->fmStoreName->Prepare(TfmStoreName::StoreMode, QString::asprintf("U%02d : ", userIndex + 1), name,
                                    userIndex);
    ShowModal(m_windows->fmStoreName);
}

void PresetController::SetUserName(int userIndex, const QString &name)
{
    // Keeps the recall list, the store list and the page's list showing the same user name.
    m_windows->fmRecallPreset->SetUserName(userIndex, name);
    m_windows->fmStorePreset->SetUserName(userIndex, name);
    m_list->SetUserName(userIndex, name);
}

void PresetController::ShowSlot(int slot, const QString &name)
{
    m_edPresetNum->setText(SlotText(slot));
    m_edPreset->setText(name);
    m_list->SetCurrentSlot(slot);
}

void PresetController::OnChainFinished(const fx4::ChainOutcome &o)
{
    using fx4::ChainKind;
    // Nothing is reported while the main window is closing; the chain may end because of the
    // shutdown itself.
    if (m_main.IsClosing())
        return;
    // Other chain kinds are reported by their own controllers and windows.
    if (o.chain != ChainKind::Recall && o.chain != ChainKind::Store && o.chain != ChainKind::FactoryDefault)
        return;
    if (o.Done()) {
        StatusController &status = m_main.Status();
        const QString label = fx4::SlotLabel(o.slot);
        if (o.chain == ChainKind::Recall) {
            const QString name = QString::fromStdString(m_session.Model().PresetName()).trimmed();
            //% "Recalled %1 \"%2\"; the pages show it."
            status.ShowNote(qtTrId("30734").arg(label, name));
        } else if (o.chain == ChainKind::Store) {
            // The finished slot counts all 20 presets, so user slot 4 is UserNames()[0]. Out of
            // range, the note gets an empty name.
            const int user = o.slot - 4;
            const QString name = user >= 0 && user < m_session.UserNames().size() ? m_session.UserNames()[user].trimmed()
                                                                                  : QString();
            //% "Stored the settings as \"%1\" in %2."
            status.ShowNote(qtTrId("30735").arg(name, label));
        } else {
            //% "The unit was reset to its factory settings and read again."
            status.ShowNote(qtTrId("30736"));
        }
        return;
    }
    // A refusal or interruption is turned into text by OutcomeText. An empty text means there is
    // nothing to say as a message, such as a refused recall while off line.
    const QString text = fx4::ui::OutcomeText(o);
    if (!text.isEmpty())
        m_main.Status().ShowMessage(text);
}

void PresetController::ShowUnitModel()
{
    // Shows the session's current slot and the model's name and status, so the page matches the
    // unit after a read-out.
    const int n = m_session.CurrentSlot();
    m_edPresetNum->setText(SlotText(n));
    m_list->SetCurrentSlot(n);
    m_edPreset->setText(QString::fromStdString(m_session.Model().PresetName()));
    const int status = m_session.Model().WorkingStatus();
    // Exactly one action and one box are checked: the ones whose index equals the model's status.
    for (int i = 0; i < 3; ++i) {
        m_main.findChild<QAction *>(QString::fromLatin1(kStatusItems[i]))->setChecked(i == status);
        m_main.findChild<QCheckBox *>(QString::fromLatin1(kStatusBoxes[i]))->setChecked(i == status);
    }
}

void PresetController::SetWorkingStatusChecks(int status)
{
    // Skipped while the session reports it is updating its controls, so a change made while the
    // page is being filled is not sent back to the unit.
    if (m_session.UpdatingControls())
        return;
    // Checks the chosen entry and unchecks the other two in both the menu and the page. A click
    // that unchecked the current box is undone this way.
    for (int i = 0; i < 3; ++i) {
        m_main.findChild<QAction *>(QString::fromLatin1(kStatusItems[i]))->setChecked(i == status);
        m_main.findChild<QCheckBox *>(QString::fromLatin1(kStatusBoxes[i]))->setChecked(i == status);
    }
    // The entry already checked only re-checks itself: the session sends code 106 for a change.
    if (!m_session.SetWorkingStatus(status))
        return;
    // Remembered so that the timer's confirmation can name the status. -1 means that no status is
    // waiting to be confirmed.
    m_statusSent = status;
    if (!m_session.IsOnline()) {
        //% "Working status: %1. Off line: the unit was not told."
        m_main.Status().ShowNote(qtTrId("30737").arg(WorkingStatusName(status)));
        // Off line, nothing waits for the unit, so no confirmation is pending.
        m_statusSent = -1;
        return;
    }
    // Said once the unit has answered everything sent so far, this included.
    m_tmStatusSent.start();
}

QString PresetController::WorkingStatusName(int status)
{
    // 1 is Forget and 2 is U01. 0, and any other value, is named Memorize.
    switch (status) {
    case 1:
        //% "Forget"
        return qtTrId("30032");
    case 2:
        //% "U01"
        return qtTrId("30033");
    default: break;
    }
    //% "Memorize"
    return qtTrId("30031");
}

void PresetController::CheckWorkingStatusSent()
{
    // The timer may still fire after the pending status was cleared, for example after going off
    // line; then there is nothing to confirm.
    if (m_statusSent < 0)
        return;
    if (!m_session.IsOnline()) {
        m_statusSent = -1;  // the connection lost says itself what was not confirmed
        return;
    }
    // While the link still holds frames it has not finished with, the check is tried again after
    // another 50 ms. With no link, the status is confirmed at once.
    if (m_session.Link() && m_session.Link()->FramesWaiting() > 0) {
        m_tmStatusSent.start();
        return;
    }
    //% "Working status: %1. The unit confirmed it."
    m_main.Status().ShowNote(qtTrId("30738").arg(WorkingStatusName(m_statusSent)));
    m_statusSent = -1;
}

void PresetController::FactoryDefaultClick()
{
    // Without a link nothing is asked; the user is told to connect first.
    if (!m_session.HasLink()) {
        m_main.Status().ShowMessage(QString::fromLatin1(fx4::kMsgConnectFirst));
        return;
    }
    //% "OK"
    const QString ok = qtTrId("30676");
    //% "Cancel"
    const QString cancel = qtTrId("30677");
    // Choose returns true only for the first button (OK). Cancel is the default and escape button,
    // so closing the box does not reset the unit.
    if (m_main.Status().Choose(fx4::ui::MessageText(QString::fromLatin1(fx4::kMsgFactoryConfirm)), ok, cancel))
        m_session.StartFactoryDefault();
}

void PresetController::ApplyLanguage()
{
    //% "Preset number"
    m_edPresetNum->setAccessibleName(qtTrId("30710"));
    //% "Preset name"
    m_edPreset->setAccessibleName(qtTrId("30521"));
    //% "Store in the selected preset"
    m_bnStoreSelected->setText(qtTrId("31502"));
    // Must follow setText: the accessible name is copied from the text that was just translated.
    m_bnStoreSelected->setAccessibleName(m_bnStoreSelected->text());
}
