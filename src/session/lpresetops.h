// Preset operations on the unit (recall, store, factory default, working status) and the load of
// a whole preset image, driven by the session's acknowledgements. Widget-free.
#pragma once

#include <QObject>
#include <QString>

#include <span>

class LUnitSession;

class LPresetOps : public QObject {
    Q_OBJECT
public:
    explicit LPresetOps(LUnitSession &session, QObject *parent = nullptr);

    // Recall slot 0..19 (F01..F04, U01..U16); the recalled settings are read back afterwards.
    void Recall(int slot);
    // Store the unit's current settings into user preset 0..15 under this name (padded to 7).
    void Store(int userIndex, const QString &name);
    // Reset the unit to its factory presets; false (and the message) without a connection.
    bool FactoryDefault();
    // 0 Memorize, 1 Forget, 2 U01. Sends code 106 only for a change, and never while the window
    // fills its controls; returns whether anything was sent.
    bool SetWorkingStatus(int value);

    // Sends every field of the image (88 commands) after checking each value's range; counts
    // their acknowledgements. False, with the reason in *message, when the image is refused:
    // then nothing is sent and the model is unchanged.
    bool StartLoad(std::span<const uint8_t> image, QString *message);
    bool LoadActive() const { return m_loadTotal > 0; }
    int LoadTotal() const { return m_loadTotal; }
    int LoadDone() const { return m_loadDone; }

    // The session hands over the pending operation an acknowledgement completes (0 for none).
    void OnAck(int pendingOp);
    // The session ended: a load still running is abandoned. Returns a message when one was.
    QString Abort();

signals:
    // The unit acknowledged the store command: the preset is in the slot.
    void stored(int slot);
    void loadProgress(int acknowledged, int total);
    void loadFinished();

private:
    LUnitSession &m_s;
    int m_storeSlot = 0;
    int m_storeAwaited = 0;  // slot whose store command awaits its acknowledgement
    int m_loadTotal = 0;
    int m_loadDone = 0;
};
