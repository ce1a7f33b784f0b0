// The whole-unit upload: the unit header, then every stored user preset in seven packets,
// each reply asking for the next. Widget-free; the session hands it the replies.
#pragma once

#include "presetfiles.h"

#include <QObject>
#include <QString>

class LCmd;
class LUnitSession;

class LUpload : public QObject {
    Q_OBJECT
public:
    explicit LUpload(LUnitSession &session, QObject *parent = nullptr);

    // Starts the chain; false with a message when there is no connection or no stored preset.
    bool Start();
    bool Active() const { return m_slot != 0; }
    // Slot being read (4..19), 0 when idle.
    int Slot() const { return m_slot; }

    // The header and blocks read by the last complete upload, and which user slots they fill.
    const fx4::LUnitFile &Unit() const { return m_unit; }
    const std::array<uint8_t, LUnitControl::kUserSlots> &Stored() const { return m_stored; }

    // Replies while the chain runs: the acknowledgement of a slot selection and a record packet.
    void OnAck();
    void OnPacket(const LCmd &cmd);
    // The session ended before the chain did: returns the message naming the slot not read.
    QString Abort();

signals:
    void progress(int position, int maximum);
    void finished();

private:
    void SelectSlot();
    int NextStored(int from) const;

    LUnitSession &m_s;
    int m_slot = 0;
    int m_packet = -1;  // packet awaited, -1 while the slot selection is unanswered
    int m_position = 0;
    int m_count = 0;
    fx4::LUnitFile m_unit;
    std::array<uint8_t, LUnitControl::kUserSlots> m_stored{};
};
