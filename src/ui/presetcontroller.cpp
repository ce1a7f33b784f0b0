// PresetController: the Preset page, recall and store through the list and name windows, the
// working status and the factory default.
#include "presetcontroller.h"

#include "fmain.h"
#include "frecallpreset.h"
#include "fstorename.h"
#include "fstorepreset.h"
#include "lmessages.h"
#include "lunitcontrol.h"
#include "lunitsession.h"
#include "outcomewords.h"
#include "statuscontroller.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr const char *kStatusItems[3] = {"Memorize", "Forget", "U01"};
constexpr const char *kStatusBoxes[3] = {"cbMemorize", "cbForget", "cbU01"};

QString SlotText(int slot)
{
    return slot > 3 ? QString::asprintf("U%02d", slot - 3) : QString::asprintf("F%02d", slot + 1);
}
}  // namespace

PresetController::PresetController(TfmMain &main, LUnitSession &session)
    : QObject(&main), m_main(main), m_session(session)
{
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
    connect(bStore, &QPushButton::clicked, this, [this] {
        if (m_windows && m_windows->fmStorePreset)
            m_windows->fmStorePreset->open();
    });
    connect(bRecall, &QPushButton::clicked, this, [this] {
        if (m_windows && m_windows->fmRecallPreset)
            m_windows->fmRecallPreset->open();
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
    layout->addStretch();
    return page;
}

void PresetController::WireMenu()
{
    for (int value = 0; value < 3; ++value) {
        if (auto *a = m_main.findChild<QAction *>(QString::fromLatin1(kStatusItems[value])))
            connect(a, &QAction::triggered, this, [this, value] { SetWorkingStatusChecks(value); });
    }
    if (auto *a = m_main.findChild<QAction *>(QStringLiteral("FactoryDefault")))
        connect(a, &QAction::triggered, this, &PresetController::FactoryDefaultClick);
}

void PresetController::AttachWindows(const LSecondaryWindows &w)
{
    m_windows = &w;
    // Lists and the name window.
    connect(w.fmRecallPreset, &LPresetListForm::rowChosen, this, [this](int row, const QString &name) {
        const QString title = row <= 4 ? QString::asprintf("F%02d : ", row) : QString::asprintf("U%02d : ", row - 4);
        m_windows->fmStoreName->Prepare(TfmStoreName::RecallMode, title, name, row - 1);
        m_windows->fmStoreName->open();
    });
    connect(w.fmStorePreset, &LPresetListForm::rowChosen, this, [this](int row, const QString &name) {
        m_windows->fmStoreName->Prepare(TfmStoreName::StoreMode, QString::asprintf("U%02d : ", row), name, row - 1);
        m_windows->fmStoreName->open();
    });
    connect(w.fmStoreName, &TfmStoreName::confirmed, this,
            [this](TfmStoreName::Mode mode, int slot, const QString &paddedName) {
                if (mode == TfmStoreName::StoreMode) {
                    if (m_session.StartStore(slot, paddedName)) {
                        m_windows->fmStorePreset->SetUserName(slot, paddedName);
                        m_windows->fmRecallPreset->SetUserName(slot, paddedName);
                    }
                    m_windows->fmStorePreset->accept();
                } else {
                    m_session.StartRecall(slot);
                    m_windows->fmRecallPreset->accept();
                }
            });
    connect(&m_session, &LUnitSession::userNameChanged, this, [this](int userIndex, const QString &name) {
        m_windows->fmRecallPreset->SetUserName(userIndex, name);
        m_windows->fmStorePreset->SetUserName(userIndex, name);
    });
    connect(&m_session, &LUnitSession::presetListChanged, this, [this] {
        m_windows->fmRecallPreset->ResetUserNames();
        m_windows->fmStorePreset->ResetUserNames();
    });
    connect(&m_session, &LUnitSession::presetShown, this, &PresetController::ShowSlot);
    connect(&m_session, &LUnitSession::chainFinished, this, &PresetController::OnChainFinished, Qt::QueuedConnection);
}

void PresetController::ShowSlot(int slot, const QString &name)
{
    m_edPresetNum->setText(SlotText(slot));
    m_edPreset->setText(name);
}

void PresetController::OnChainFinished(const fx4::ChainOutcome &o)
{
    using fx4::ChainKind;
    if (m_main.IsClosing())
        return;
    if (o.chain != ChainKind::Recall && o.chain != ChainKind::Store && o.chain != ChainKind::FactoryDefault)
        return;
    const QString text = fx4::ui::OutcomeText(o);
    if (!text.isEmpty())
        m_main.Status().ShowMessage(text);
}

void PresetController::ShowUnitModel()
{
    const int n = m_session.CurrentSlot();
    m_edPresetNum->setText(SlotText(n));
    m_edPreset->setText(QString::fromStdString(m_session.Model().PresetName()));
    const int status = m_session.Model().WorkingStatus();
    for (int i = 0; i < 3; ++i) {
        m_main.findChild<QAction *>(QString::fromLatin1(kStatusItems[i]))->setChecked(i == status);
        m_main.findChild<QCheckBox *>(QString::fromLatin1(kStatusBoxes[i]))->setChecked(i == status);
    }
}

void PresetController::SetWorkingStatusChecks(int status)
{
    if (m_session.UpdatingControls())
        return;
    for (int i = 0; i < 3; ++i) {
        m_main.findChild<QAction *>(QString::fromLatin1(kStatusItems[i]))->setChecked(i == status);
        m_main.findChild<QCheckBox *>(QString::fromLatin1(kStatusBoxes[i]))->setChecked(i == status);
    }
    // The entry already checked only re-checks itself: the session sends code 106 for a change.
    m_session.SetWorkingStatus(status);
}

void PresetController::FactoryDefaultClick()
{
    if (!m_session.HasLink()) {
        m_main.Status().ShowMessage(QString::fromLatin1(fx4::kMsgConnectFirst));
        return;
    }
    const auto answer = QMessageBox::information(&m_main, m_main.windowTitle(),
                                                 fx4::ui::MessageText(QString::fromLatin1(fx4::kMsgFactoryConfirm)),
                                                 QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok)
        m_session.StartFactoryDefault();
}

void PresetController::ApplyLanguage()
{
    //% "Preset number"
    m_edPresetNum->setAccessibleName(qtTrId("30710"));
    //% "Preset name"
    m_edPreset->setAccessibleName(qtTrId("30521"));
}
