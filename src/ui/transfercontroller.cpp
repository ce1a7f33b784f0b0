// TransferController: preset files, upload and download windows, and their outcomes.
#include "transfercontroller.h"

#include "editcontroller.h"
#include "fmain.h"
#include "fprocess.h"
#include "lmessages.h"
#include "lunitsession.h"
#include "outcomewords.h"
#include "statuscontroller.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressBar>
#include <QStatusBar>

namespace {
constexpr int kUploadSaveMs = 300;
}  // namespace

TransferController::TransferController(TfmMain &main, LUnitSession &session)
    : QObject(&main), m_main(main), m_session(session)
{
    // Upload: progress, then the save dialog 300 ms after the last packet.
    m_tmUpload.setObjectName(QStringLiteral("tmUpload"));
    m_tmUpload.setSingleShot(true);
    m_tmUpload.setInterval(kUploadSaveMs);
    connect(&m_tmUpload, &QTimer::timeout, this, &TransferController::OnUploadTimer);
}

void TransferController::AttachWindows(const LSecondaryWindows &w)
{
    m_windows = &w;
    if (auto *a = m_main.findChild<QAction *>(QStringLiteral("Upload")))
        connect(a, &QAction::triggered, this, &TransferController::UploadClick);
    if (auto *a = m_main.findChild<QAction *>(QStringLiteral("Download")))
        connect(a, &QAction::triggered, this, &TransferController::DownloadClick);

    connect(&m_session, &LUnitSession::uploadProgress, w.fmProcess, &TfmProcess::SetProgress);
    // Download: the main window stays disabled until the last packet or the end of the session.
    connect(&m_session, &LUnitSession::downloadProgressChanged, w.fmProcess, &TfmProcess::SetProgress);
    connect(&m_session, &LUnitSession::bulkOperationChanged, this, [this](bool active) {
        if (!active && m_windows->fmProcess->isVisible())
            EndTransferWindow();
    });
    // How each chain ended: handled after the reply handler has returned, since a message box or
    // a question runs its own event loop while the link waits for that handler.
    connect(&m_session, &LUnitSession::chainFinished, this, &TransferController::OnChainFinished,
            Qt::QueuedConnection);

    // The preset load of Open: its progress in the status bar.
    QStatusBar *bar = m_main.statusBar();
    m_pbPresetLoad = new QProgressBar(bar);
    m_pbPresetLoad->setObjectName(QStringLiteral("pbPresetLoad"));
    m_pbPresetLoad->setMaximumWidth(160);
    m_pbPresetLoad->setFormat(QStringLiteral("%v / %m"));
    m_pbPresetLoad->hide();
    bar->addPermanentWidget(m_pbPresetLoad);
    connect(&m_session, &LUnitSession::presetLoadProgress, this, [this](int sent, int total) {
        m_pbPresetLoad->setRange(0, total);
        m_pbPresetLoad->setValue(sent);
        m_pbPresetLoad->show();
    });
    connect(&m_session, &LUnitSession::bulkOperationChanged, this, [this](bool active) {
        if (!active)
            m_pbPresetLoad->hide();
    });
    ApplyLanguage();
}

void TransferController::ApplyLanguage()
{
    if (m_pbPresetLoad) {
        //% "Preset load"
        m_pbPresetLoad->setAccessibleName(qtTrId("30665"));
    }
}

// --- preset files ---------------------------------------------------------------------------------

bool TransferController::SavePresetTo(const QString &chosenPath)
{
    const QString path = fx4::SavePathWithExtension(chosenPath, QStringLiteral(".prs"));
    // The dialog asks about the name as typed; the name with ".prs" added is asked about here.
    //% "%1 already exists. Replace it?"
    const QString replace = qtTrId("30306").arg(QFileInfo(path).fileName());
    if (path != chosenPath && QFileInfo::exists(path) && !m_main.Status().Ask(replace))
        return false;
    const fx4::LFileResult r = fx4::SavePresetFile(path, m_session.Model());
    if (!r.ok) {
        m_main.Status().ShowMessage(r.message);
        return false;
    }
    m_main.Status().SetPresetFile(path);
    m_main.RememberFolder(path);
    //% "Saved %1"
    m_main.Status().ShowNote(qtTrId("30305").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool TransferController::OpenPresetFrom(const QString &path)
{
    const fx4::LPresetRead r = fx4::ReadPresetFile(path);
    if (!r.result.ok) {
        m_main.Status().ShowMessage(r.result.message);
        return false;
    }
    // Every value is checked before anything is sent; the load's progress shows in the status bar.
    const QString fileName = QFileInfo(path).fileName();
    m_main.Edits().BeginGroup([fileName] {
        //% "Open %1"
        return qtTrId("30449").arg(fileName);
    });
    const bool started = m_session.StartPresetLoad(r.image);
    m_main.Edits().EndGroup();
    if (!started)
        return false;
    m_main.ShowUnitModel();
    m_main.Status().SetPresetFile(path);
    m_main.RememberFolder(path);
    //% "Opened %1"
    m_main.Status().ShowNote(qtTrId("30311").arg(QDir::toNativeSeparators(path)));
    return true;
}

void TransferController::SaveClick()
{
    const QString chosen =
        QFileDialog::getSaveFileName(&m_main, QString(), m_main.LastFolder(), TfmMain::PresetFileFilter());
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    if (!chosen.isEmpty())
        SavePresetTo(chosen);
}

void TransferController::OpenClick()
{
    const QString path =
        QFileDialog::getOpenFileName(&m_main, QString(), m_main.LastFolder(), TfmMain::PresetFileFilter());
    if (!path.isEmpty())
        OpenPresetFrom(path);
}

// --- whole-unit transfer ----------------------------------------------------------------------------

void TransferController::OnChainFinished(const fx4::ChainOutcome &o)
{
    using fx4::ChainKind;
    if (m_main.IsClosing())
        return;
    if (o.chain != ChainKind::Upload && o.chain != ChainKind::Download && o.chain != ChainKind::PresetLoad)
        return;
    if (o.chain == ChainKind::Upload && o.Done()) {
        EndTransferWindow();
        m_tmUpload.start();
        return;
    }
    if (o.chain == ChainKind::Download && o.Done()) {
        EndTransferWindow();
        m_main.activateWindow();
        //% "the unit header"
        const QString what = o.written.isEmpty() ? qtTrId("30727") : fx4::UserSlotList(o.written);
        //% "Download complete: %1 written. The unit restarts."
        m_main.Status().ShowNote(qtTrId("30726").arg(what));
        return;
    }
    if (o.chain == ChainKind::Download) {
        if (o.end != fx4::ChainEnd::Refused || o.refusal == fx4::Refusal::HeaderDiffers) {
            EndTransferWindow();
            m_main.activateWindow();
        }
        if (o.refusal == fx4::Refusal::HeaderDiffers) {
            // The file comes from another unit, or its header was changed: the user decides.
            const auto hex = [](const LUnitControl::Header &h) {
                return QString::fromLatin1(
                    QByteArray(reinterpret_cast<const char *>(h.data()), qsizetype(h.size())).toHex(' '));
            };
            //% "The unit header in this file differs from the unit's own.\nUnit: %1\nFile: %2\nWrite the file's header into the unit with its presets?"
            const QString question = qtTrId("30705").arg(hex(o.unitHeader), hex(o.fileHeader));
            if (m_downloadFile && m_main.Status().Ask(question))
                StartDownloadWindow(*m_downloadFile, true);
            return;
        }
    }
    if (o.chain == ChainKind::PresetLoad && o.Done() && o.total > 0) {
        //% "Preset loaded: the unit confirmed all %1 settings."
        m_main.Status().ShowNote(qtTrId("30725").arg(o.total));
        return;
    }
    const QString text = fx4::ui::OutcomeText(o);
    if (!text.isEmpty())
        m_main.Status().ShowMessage(text);
}

void TransferController::EndTransferWindow()
{
    m_windows->fmProcess->hide();
    m_windows->fmProcess->SetStatusText(QString());
    m_main.setEnabled(true);
}

void TransferController::UploadClick()
{
    if (!m_session.StartUpload())
        return;
    TfmProcess *p = m_windows->fmProcess;
    p->SetStatusText(fx4::ui::MessageText(QString::fromLatin1(fx4::kMsgUploadBusy)));
    p->show();
}

void TransferController::OnUploadTimer()
{
    m_tmUpload.stop();
    const QString chosen =
        m_uploadPathChooser
            ? m_uploadPathChooser()
            : QFileDialog::getSaveFileName(&m_main, QString(), m_main.LastFolder(), TfmMain::UnitFileFilter());
    // Cancelling the dialog discards what was read.
    if (!chosen.isEmpty()) {
        SaveUploadTo(chosen);
    } else {
        //% "The upload was not saved."
        m_main.Status().ShowNote(qtTrId("30740"));
    }
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

bool TransferController::SaveUploadTo(const QString &chosenPath)
{
    const QString path = fx4::SavePathWithExtension(chosenPath, QStringLiteral(".unt"));
    const fx4::LFileResult r = fx4::WriteUnitFile(path, m_session.UploadedUnit(), m_session.UploadedSlots());
    if (!r.ok) {
        m_main.Status().ShowMessage(r.message);
        return false;
    }
    m_main.RememberFolder(path);
    int presets = 0;
    for (uint8_t stored : m_session.UploadedSlots())
        presets += stored ? 1 : 0;
    //% "Saved %1 presets to %2"
    m_main.Status().ShowNote(qtTrId("30739").arg(presets).arg(QDir::toNativeSeparators(path)));
    return true;
}

void TransferController::DownloadClick()
{
    if (!m_session.IsOnline()) {
        m_main.Status().ShowMessage(QString::fromLatin1(fx4::kMsgConnectFirst));
        return;
    }
    const QString path =
        QFileDialog::getOpenFileName(&m_main, QString(), m_main.LastFolder(), TfmMain::UnitFileFilter());
    if (!path.isEmpty())
        DownloadFrom(path);
}

bool TransferController::DownloadFrom(const QString &path)
{
    if (!m_session.IsOnline()) {
        m_main.Status().ShowMessage(QString::fromLatin1(fx4::kMsgConnectFirst));
        return false;
    }
    const fx4::LUnitRead read = fx4::ReadUnitFile(path);
    if (!read.result.ok) {
        m_main.Status().ShowMessage(read.result.message);
        return false;
    }
    m_main.RememberFolder(path);
    m_downloadFile = read.unit;
    return StartDownloadWindow(read.unit, false);
}

bool TransferController::StartDownloadWindow(const fx4::LUnitFile &unit, bool replaceHeader)
{
    if (!m_session.StartDownload(unit, replaceHeader))
        return false;
    m_main.setEnabled(false);
    TfmProcess *p = m_windows->fmProcess;
    p->setEnabled(true);  // a window of its own: it does not take on the main window's state
    p->SetStatusText(fx4::ui::MessageText(QString::fromLatin1(fx4::kMsgDownloadBusy)));
    p->SetProgress(0, int(LUnitControl::kUserSlots));
    p->show();
    return true;
}
