// TransferController: settings moved between the PC and the unit: preset files (Open, Save), the
// whole-unit upload and download with the progress window, and the preset load's progress in the
// status bar.
#pragma once

#include "lchain.h"
#include "presetfiles.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class LUnitSession;
class QProgressBar;
class TfmMain;
struct LSecondaryWindows;

class TransferController : public QObject {
    Q_OBJECT
public:
    TransferController(TfmMain &main, LUnitSession &session);

    // The File menu's items and the tool bar's Open and Save buttons, once the windows exist.
    void AttachWindows(const LSecondaryWindows &windows);

    // Preset files without the dialogs. Saving writes the model's image to the chosen path with
    // the file name's extension made ".prs"; opening applies a preset file to the model, sends it
    // to the unit and shows it. A failure is shown as a message and changes nothing.
    bool SavePresetTo(const QString &chosenPath);
    bool OpenPresetFrom(const QString &path);
    void OpenClick();
    void SaveClick();

    // Writes the last upload as a whole-unit file at the chosen path (extension ".unt"),
    // atomically; a failure is shown as a message.
    bool SaveUploadTo(const QString &chosenPath);
    // Reads a whole-unit file and starts its download (main window disabled meanwhile); a
    // refused file is shown as a message and nothing is sent.
    bool DownloadFrom(const QString &path);
    // Replaces the save dialog that follows an upload: returns the path, empty to cancel.
    void SetUploadPathChooser(std::function<QString()> chooser) { m_uploadPathChooser = std::move(chooser); }
    void UploadClick();
    void DownloadClick();

    void ApplyLanguage();

private:
    void OnChainFinished(const fx4::ChainOutcome &outcome);
    void EndTransferWindow();
    void OnUploadTimer();
    bool StartDownloadWindow(const fx4::LUnitFile &unit, bool replaceHeader);

    TfmMain &m_main;
    LUnitSession &m_session;
    const LSecondaryWindows *m_windows = nullptr;
    std::optional<fx4::LUnitFile> m_downloadFile;  // the file of the download asked about
    QTimer m_tmUpload;
    std::function<QString()> m_uploadPathChooser;
    QProgressBar *m_pbPresetLoad = nullptr;
};
