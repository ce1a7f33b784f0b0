// Preset chains on the unit: recall, store, factory default and the load of a whole preset image,
// each driven by the unit's acknowledgements and ending in one outcome. Widget-free.
#pragma once

#include "lchain.h"

#include <QString>

#include <span>

// Recall slot 0..19, then read the recalled settings back (packets 0..6 of the current preset).
class LRecall : public LChain {
public:
    using LChain::LChain;
    fx4::ChainKind Kind() const override { return fx4::ChainKind::Recall; }
    std::optional<fx4::ChainOutcome> Start(int slot);
    void OnAck() override;
    void OnReply(const LCmd &cmd) override;
    fx4::ChainOutcome Abort(fx4::Interruption why) override;

private:
    int m_slot = -1;
    bool m_acknowledged = false;
};

// Store the working settings into user preset 0..15 under a name: the name, then the store.
class LStore : public LChain {
public:
    using LChain::LChain;
    fx4::ChainKind Kind() const override { return fx4::ChainKind::Store; }
    std::optional<fx4::ChainOutcome> Start(int userIndex, const QString &name);
    void OnAck() override;
    fx4::ChainOutcome Abort(fx4::Interruption why) override;

private:
    int m_slot = -1;
    bool m_nameAcknowledged = false;
};

// Reset the unit to its factory state, then read the list, the names and the settings again.
class LFactoryDefault : public LChain {
public:
    using LChain::LChain;
    fx4::ChainKind Kind() const override { return fx4::ChainKind::FactoryDefault; }
    std::optional<fx4::ChainOutcome> Start();
    void OnAck() override;
    void OnReply(const LCmd &cmd) override;
    fx4::ChainOutcome Abort(fx4::Interruption why) override;

private:
    bool m_acknowledged = false;
};

// Every field of a preset image into the model and the unit (88 commands), after each value's
// range was checked; done when the unit has acknowledged them all. Off line only the model
// changes and the chain is done at once.
class LPresetLoad : public LChain {
public:
    using LChain::LChain;
    fx4::ChainKind Kind() const override { return fx4::ChainKind::PresetLoad; }
    bool IsTransfer() const override { return true; }
    std::optional<fx4::ChainOutcome> Start(std::span<const uint8_t> image);
    void OnAck() override;
    fx4::ChainOutcome Abort(fx4::Interruption why) override;
    int Total() const { return m_total; }
    int Acknowledged() const { return m_done; }

private:
    fx4::ChainOutcome Outcome(fx4::ChainEnd end) const;
    int m_total = 0;
    int m_done = 0;
};
