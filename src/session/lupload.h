// The whole-unit upload: the unit header, then every stored user preset in seven packets,
// each reply asking for the next. Widget-free; the session hands it the replies.
#pragma once

#include "lchain.h"
#include "presetfiles.h"

class LUpload : public LChain {
public:
    using LChain::LChain;
    fx4::ChainKind Kind() const override { return fx4::ChainKind::Upload; }
    bool IsTransfer() const override { return true; }

    // Refused without a connection or without any stored preset.
    std::optional<fx4::ChainOutcome> Start();
    bool Active() const { return m_slot != 0; }
    // Slot being read (4..19), 0 when idle.
    int Slot() const { return m_slot; }

    // The header and blocks read by the last complete upload, and which user slots they fill.
    const fx4::LUnitFile &Unit() const { return m_unit; }
    const std::array<uint8_t, LUnitControl::kUserSlots> &Stored() const { return m_stored; }

    // The acknowledgement of a slot selection; a record packet (reply 40).
    void OnAck() override;
    void OnReply(const LCmd &cmd) override;
    fx4::ChainOutcome Abort(fx4::Interruption why) override;

private:
    void SelectSlot();
    int NextStored(int from) const;

    bool m_selecting = false;  // the slot selection awaits its acknowledgement
    int m_slot = 0;
    int m_packet = -1;  // packet awaited, -1 while the slot selection is unanswered
    int m_position = 0;
    int m_count = 0;
    fx4::LUnitFile m_unit;
    std::array<uint8_t, LUnitControl::kUserSlots> m_stored{};
};
