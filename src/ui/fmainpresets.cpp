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
                    m_session->StartStore(slot, paddedName);
                    m_windows.fmStorePreset->SetUserName(slot, paddedName);
                    m_windows.fmRecallPreset->SetUserName(slot, paddedName);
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
    connect(s, &LUnitSession::uploadFinished, this, [this] {
        EndTransferWindow();
        m_tmUpload.start();
    });
    // Download: the main window stays disabled until the last packet or the end of the session.
    connect(s, &LUnitSession::downloadProgressChanged, w.fmProcess, &TfmProcess::SetProgress);
    connect(s, &LUnitSession::downloadFinished, this, [this] {
        EndTransferWindow();
        activateWindow();
    });
    connect(s, &LUnitSession::bulkOperationChanged, this, [this](bool active) {
        if (!active && m_windows.fmProcess->isVisible())
            EndTransferWindow();
    });
    // Refusals and transfers cut short: shown after the reply handler has returned.
    connect(s, &LUnitSession::chainFailed, this, &TfmMain::ShowMessage, Qt::QueuedConnection);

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
    if (!m_session->StartDownload(read.unit))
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
