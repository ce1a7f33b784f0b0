// EffectWindowsController: the effect detail windows (enhancer, exciter, reverb tank, phaser),
// the "Set" switches that open them, and the level meter's polling through the session.
#pragma once

#include <QObject>

#include <cstdint>

class LUnitSession;
class TfmMain;
struct LSecondaryWindows;

class EffectWindowsController : public QObject {
    Q_OBJECT
public:
    EffectWindowsController(TfmMain &main, LUnitSession &session);

    // Connects the exciter, reverb tank, phaser and level windows once the secondary windows exist.
    void AttachWindows(const LSecondaryWindows &windows);

    // What the exciter windows are offered: store a band in the model and send it; store and send
    // the enhancer mode (0 off, 1 on, 2 automatic) or the microphone exciter state.
    void StoreEnhancerBand(uint8_t gain, uint16_t freq, uint8_t width, uint8_t band, bool noMerge);
    void StoreExciterBand(uint16_t freq, uint8_t gain, uint8_t band, bool noMerge);
    void SetEnhancerMode(uint8_t mode);
    void SetMicExciterState(uint8_t state);
    // The "Set" switches of the Music and Mic pages (and the Exciter menu item): the window, modally.
    void bBBEClick();
    void bExciterClick();
    // ShowUnitModel's part for the exciter windows and the two switches.
    void ShowUnitModel();
    // Whether the level window may send a request now, and sending it.
    bool LevelPollAllowed() const;
    void SendLevelRequest();

private:
    TfmMain &m_main;
    LUnitSession &m_session;
    const LSecondaryWindows *m_windows = nullptr;
};
