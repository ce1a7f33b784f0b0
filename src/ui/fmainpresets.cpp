// TfmMain: presets on the unit (recall, store, names, factory default, working status), the
// whole-unit upload and download with the progress window, the preset load's progress in the
// status bar, and the panel-lock windows.
#include "fmain.h"

#include "lmessages.h"

#include "flockpassword.h"
#include "flocksetup.h"
#include "fprocess.h"
#include "frecallpreset.h"
#include "fstorename.h"
#include "fstorepreset.h"
#include "lunitsession.h"
#include "presetcheck.h"
#include "presetfiles.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>

namespace {
constexpr int kUploadSaveMs = 300;
}  // namespace

void TfmMain::WirePresetWindows()
{
    const LSecondaryWindows &w = m_windows;
    LUnitSession *s = m_session;

    // Lists and the name window.
    connect(w.fmRecallPreset, &LPresetListForm::rowChosen, this, [this](int row, const QString &name) {
        const QString title = row <= 4 ? QString::asprintf("F%02d : ", row) : QString::asprintf("U%02d : ", row - 4);
        m_windows.fmStoreName->Prepare(TfmStoreName::RecallMode, title, name, row - 1);
        m_windows.fmStoreName->open();
    });
    connect(w.fmStorePreset, &LPresetListForm::rowChosen, this, [this](int row, const QString &name) {
        m_windows.fmStoreName->Prepare(TfmStoreName::StoreMode, QString::asprintf("U%02d : ", row), name, row - 1);
        m_windows.fmStoreName->open();
    });
    connect(w.fmStoreName, &TfmStoreName::confirmed, this,
            [this](TfmStoreName::Mode mode, int slot, const QString &paddedName) {
                if (mode == TfmStoreName::StoreMode) {
                    if (m_session->StartStore(slot, paddedName)) {
                        m_windows.fmStorePreset->SetUserName(slot, paddedName);
                        m_windows.fmRecallPreset->SetUserName(slot, paddedName);
                    }
                    m_windows.fmStorePreset->accept();
                } else {
                    m_session->StartRecall(slot);
                    m_windows.fmRecallPreset->accept();
                }
            });
    connect(s, &LUnitSession::userNameChanged, this, [this](int userIndex, const QString &name) {
        m_windows.fmRecallPreset->SetUserName(userIndex, name);
        m_windows.fmStorePreset->SetUserName(userIndex, name);
    });
    connect(s, &LUnitSession::presetListChanged, this, [this] {
        m_windows.fmRecallPreset->ResetUserNames();
        m_windows.fmStorePreset->ResetUserNames();
    });
    connect(s, &LUnitSession::presetShown, this, [this](int slot, const QString &name) {
        m_edPresetNum->setText(slot > 3 ? QString::asprintf("U%02d", slot - 3) : QString::asprintf("F%02d", slot + 1));
        m_edPreset->setText(name);
    });

    // Menu items of the File menu.
    if (auto *a = findChild<QAction *>(QStringLiteral("Upload")))
        connect(a, &QAction::triggered, this, &TfmMain::UploadClick);
    if (auto *a = findChild<QAction *>(QStringLiteral("Download")))
        connect(a, &QAction::triggered, this, &TfmMain::DownloadClick);
    if (auto *a = findChild<QAction *>(QStringLiteral("FactoryDefault")))
        connect(a, &QAction::triggered, this, &TfmMain::FactoryDefaultClick);

    // Upload: progress, then the save dialog 300 ms after the last packet.
    m_tmUpload.setObjectName(QStringLiteral("tmUpload"));
    m_tmUpload.setSingleShot(true);
    m_tmUpload.setInterval(kUploadSaveMs);
    connect(&m_tmUpload, &QTimer::timeout, this, &TfmMain::OnUploadTimer);
    connect(s, &LUnitSession::uploadProgress, w.fmProcess, &TfmProcess::SetProgress);
    // Download: the main window stays disabled until the last packet or the end of the session.
    connect(s, &LUnitSession::downloadProgressChanged, w.fmProcess, &TfmProcess::SetProgress);
    connect(s, &LUnitSession::bulkOperationChanged, this, [this](bool active) {
        if (!active && m_windows.fmProcess->isVisible())
            EndTransferWindow();
    });
    // How each chain ended: handled after the reply handler has returned, since a message box or
    // a question runs its own event loop while the link waits for that handler.
    connect(s, &LUnitSession::chainFinished, this, &TfmMain::OnChainFinished, Qt::QueuedConnection);

    // The preset load of Open: its progress in the status bar.
    m_pbPresetLoad = new QProgressBar(statusBar());
    m_pbPresetLoad->setObjectName(QStringLiteral("pbPresetLoad"));
    m_pbPresetLoad->setMaximumWidth(160);
    m_pbPresetLoad->setFormat(QStringLiteral("%v / %m"));
    m_pbPresetLoad->hide();
    statusBar()->addPermanentWidget(m_pbPresetLoad);
    connect(s, &LUnitSession::presetLoadProgress, this, [this](int sent, int total) {
        m_pbPresetLoad->setRange(0, total);
        m_pbPresetLoad->setValue(sent);
        m_pbPresetLoad->show();
    });
    connect(s, &LUnitSession::bulkOperationChanged, this, [this](bool active) {
        if (!active)
            m_pbPresetLoad->hide();
    });

    // Panel lock.
    w.fmLockSetup->Attach(s);
    w.fmLockPassword->Attach(s);
    connect(w.fmLockPassword, &TfmLockPassword::messageRequested, this, &TfmMain::ShowMessage,
            Qt::QueuedConnection);
    connect(w.fmLockSetup, &TfmLockSetup::messageRequested, this, &TfmMain::ShowMessage, Qt::QueuedConnection);
}

QString TfmMain::InterruptionText(fx4::Interruption why)
{
    switch (why) {
    case fx4::Interruption::UnitSilent:
        //% "the unit stopped answering"
        return qtTrId("30690");
    case fx4::Interruption::LineLost:
        //% "the connection to the unit was lost"
        return qtTrId("30691");
    case fx4::Interruption::Cancelled:
        //% "it was stopped"
        return qtTrId("30692");
    case fx4::Interruption::SessionEnded:
    case fx4::Interruption::None: break;
    }
    //% "the session ended"
    return qtTrId("30693");
}

QString TfmMain::OutcomeText(const fx4::ChainOutcome &o) const
{
    using fx4::ChainEnd;
    using fx4::ChainKind;
    if (o.end == ChainEnd::Done)
        return {};
    if (o.end == ChainEnd::Refused) {
        switch (o.refusal) {
        case fx4::Refusal::NotConnected:
            // Recall and store do nothing visible off line.
            if (o.chain == ChainKind::Recall || o.chain == ChainKind::Store)
                return {};
            return fx4::ui::MessageText(QString::fromLatin1(fx4::kMsgConnectFirst));
        case fx4::Refusal::NothingStored: return fx4::ui::MessageText(QString::fromLatin1(fx4::kMsgNoStoredPreset));
        case fx4::Refusal::Busy:
            //% "Another transfer is still running; wait until it has finished."
            return qtTrId("30617");
        case fx4::Refusal::BadImage:
            //% "The preset was not loaded: %1."
            return qtTrId("30694").arg(fx4::DescribeImageProblem(o.problem));
        case fx4::Refusal::BadFile:
            //% "The file was not downloaded: %1."
            return qtTrId("30695").arg(fx4::DescribeImageProblem(o.problem));
        case fx4::Refusal::BadName:
            //% "The preset name can hold up to 7 characters: letters A-Z and a-z, digits, space and ASCII punctuation."
            return qtTrId("30696");
        default: return {};
        }
    }
    if (o.end == ChainEnd::Failed)
        return {};  // the lock windows say it themselves
    // Interrupted: say what the unit holds now.
    const QString why = InterruptionText(o.interruption);
    switch (o.chain) {
    case ChainKind::Upload:
        //% "The upload stopped (%1): %2 was not completed. Nothing was saved."
        return qtTrId("30697").arg(why, fx4::SlotLabel(o.slot));
    case ChainKind::PresetLoad:
        //% "The preset load stopped (%1) after %2 of %3 commands were acknowledged."
        return qtTrId("30698")
            .arg(why)
            .arg(o.acknowledged)
            .arg(o.total);
    case ChainKind::Download: {
        QStringList parts;
        if (!o.headerWritten && o.written.isEmpty() && o.incomplete < 0) {
            //% "nothing was written; the unit keeps its presets"
            parts << qtTrId("30699");
        } else {
            if (!o.written.isEmpty()) {
                //% "%1 now hold the file's presets"
                parts << qtTrId("30700").arg(fx4::UserSlotList(o.written));
            }
            if (o.incomplete >= 0) {
                //% "%1 is incomplete"
                parts << qtTrId("30701").arg(fx4::UserSlotList({o.incomplete}));
            }
            if (!o.untouched.isEmpty()) {
                //% "%1 still hold their old presets"
                parts << qtTrId("30702").arg(fx4::UserSlotList(o.untouched));
            }
        }
        //% "; "
        const QString separator = qtTrId("30703");
        //% "The download stopped (%1): %2. Download the same file again to complete it."
        return qtTrId("30704").arg(why, parts.join(separator));
    }
    default: return {};
    }
}

void TfmMain::OnChainFinished(const fx4::ChainOutcome &o)
{
    if (m_closing)
        return;
    using fx4::ChainKind;
    if (o.chain == ChainKind::Upload && o.Done()) {
        EndTransferWindow();
        m_tmUpload.start();
        return;
    }
    if (o.chain == ChainKind::Download) {
        if (o.end != fx4::ChainEnd::Refused || o.refusal == fx4::Refusal::HeaderDiffers) {
            EndTransferWindow();
            activateWindow();
        }
        if (o.refusal == fx4::Refusal::HeaderDiffers) {
            // The file comes from another unit, or its header was changed: the user decides.
            const auto hex = [](const LUnitControl::Header &h) {
                return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(h.data()), qsizetype(h.size())).toHex(' '));
            };
            //% "The unit header in this file differs from the unit's own.\nUnit: %1\nFile: %2\nWrite the file's header into the unit with its presets?"
            const QString question = qtTrId("30705").arg(hex(o.unitHeader), hex(o.fileHeader));
            if (m_downloadFile && Ask(question))
                StartDownloadWindow(*m_downloadFile, true);
            return;
        }
    }
    const QString text = OutcomeText(o);
    if (!text.isEmpty())
        ShowMessage(text);
}

void TfmMain::EndTransferWindow()
{
    m_windows.fmProcess->hide();
    m_windows.fmProcess->SetStatusText(QString());
    setEnabled(true);
}

void TfmMain::UploadClick()
{
    if (!m_session->StartUpload())
        return;
    TfmProcess *p = m_windows.fmProcess;
    p->SetStatusText(fx4::ui::MessageText(QString::fromLatin1(fx4::kMsgUploadBusy)));
    p->show();
}

void TfmMain::OnUploadTimer()
{
    m_tmUpload.stop();
    const QString chosen = m_uploadPathChooser
                               ? m_uploadPathChooser()
                               : QFileDialog::getSaveFileName(this, QString(), LastFolder(), UnitFileFilter());
    // Cancelling the dialog discards what was read.
    if (!chosen.isEmpty())
        SaveUploadTo(chosen);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

bool TfmMain::SaveUploadTo(const QString &chosenPath)
{
    const QString path = fx4::SavePathWithExtension(chosenPath, QStringLiteral(".unt"));
    const fx4::LFileResult r = fx4::WriteUnitFile(path, m_session->UploadedUnit(), m_session->UploadedSlots());
    if (!r.ok)
        ShowMessage(r.message);
    return r.ok;
}

void TfmMain::DownloadClick()
{
    if (!m_session->IsOnline()) {
        ShowMessage(QString::fromLatin1(fx4::kMsgConnectFirst));
        return;
    }
    const QString path = QFileDialog::getOpenFileName(this, QString(), LastFolder(), UnitFileFilter());
    if (!path.isEmpty())
        DownloadFrom(path);
}

bool TfmMain::DownloadFrom(const QString &path)
{
    if (!m_session->IsOnline()) {
        ShowMessage(QString::fromLatin1(fx4::kMsgConnectFirst));
        return false;
    }
    const fx4::LUnitRead read = fx4::ReadUnitFile(path);
    if (!read.result.ok) {
        ShowMessage(read.result.message);
        return false;
    }
    m_downloadFile = read.unit;
    return StartDownloadWindow(read.unit, false);
}

bool TfmMain::StartDownloadWindow(const fx4::LUnitFile &unit, bool replaceHeader)
{
    if (!m_session->StartDownload(unit, replaceHeader))
        return false;
    setEnabled(false);
    TfmProcess *p = m_windows.fmProcess;
    p->setEnabled(true);  // a window of its own: it does not take on the main window's state
    p->SetStatusText(fx4::ui::MessageText(QString::fromLatin1(fx4::kMsgDownloadBusy)));
    p->SetProgress(0, int(LUnitControl::kUserSlots));
    p->show();
    return true;
}

void TfmMain::FactoryDefaultClick()
{
    if (!m_session->HasLink()) {
        ShowMessage(QString::fromLatin1(fx4::kMsgConnectFirst));
        return;
    }
    const auto answer = QMessageBox::information(this, windowTitle(),
                                                 fx4::ui::MessageText(QString::fromLatin1(fx4::kMsgFactoryConfirm)),
                                                 QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok)
        m_session->StartFactoryDefault();
}
