// PresetController: presets on the unit: the Preset page, the recall and store lists with the
// name window, the working status (menu and boxes) and the factory default.
#pragma once

#include "lchain.h"

#include <QObject>
#include <QTimer>

class LUnitSession;
class PresetListPanel;
class QLineEdit;
class QPushButton;
class QWidget;
class TfmMain;
struct LSecondaryWindows;

class PresetController : public QObject {
    Q_OBJECT
public:
    PresetController(TfmMain &main, LUnitSession &session);

    // The Preset page (tsPreset).
    QWidget *BuildPage();
    // The working status items of the Tools menu act with the page's boxes.
    void WireMenu();
    void AttachWindows(const LSecondaryWindows &windows);

    // ShowUnitModel's part: the preset number and name, the working status.
    void ShowUnitModel();
    void FactoryDefaultClick();
    // The three working status entries and boxes as one radio group (0 Memorize, 1 Forget, 2 U01).
    void SetWorkingStatusChecks(int status);

    void ApplyLanguage();

private:
    void OnChainFinished(const fx4::ChainOutcome &outcome);
    // The name window asks before a recall of slot (0..19) or a store into a user slot (0..15).
    void AskRecall(int slot, const QString &name);
    void AskStore(int userIndex, const QString &name);
    void SetUserName(int userIndex, const QString &name);
    void ShowSlot(int slot, const QString &name);
    void CheckWorkingStatusSent();
    static QString WorkingStatusName(int status);

    TfmMain &m_main;
    LUnitSession &m_session;
    const LSecondaryWindows *m_windows = nullptr;
    QLineEdit *m_edPresetNum = nullptr;
    QLineEdit *m_edPreset = nullptr;
    PresetListPanel *m_list = nullptr;
    QPushButton *m_bnStoreSelected = nullptr;
    int m_statusSent = -1;  // a working status sent and not yet confirmed
    QTimer m_tmStatusSent;
};
