// The simulated unit: its memory and its answer to every frame, with no I/O of its own.
#pragma once

#include "lcmd.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace fx4::sim {

inline constexpr std::size_t kImageSize = 254;
inline constexpr std::size_t kRecordSize = 260;      // marker, image, working status, 4 more bytes
inline constexpr std::size_t kRecordImage = 1;       // image offset inside a record
inline constexpr std::size_t kRecordStatus = 255;    // working status offset inside a record
inline constexpr std::size_t kPacketSize = 40;       // record bytes per packet (the last one carries 20)
inline constexpr int kPackets = 7;
inline constexpr int kSlots = 20;                    // 0-3 factory, 4-19 user
inline constexpr int kFactorySlots = 4;
inline constexpr int kUserSlots = 16;
inline constexpr std::size_t kHeaderBytes = 18;
inline constexpr std::size_t kNameSize = 7;
inline constexpr std::size_t kPasswordSize = 4;
inline constexpr int kMeters = 9;
inline constexpr uint8_t kStoredMarker = 0xFF;
inline constexpr char kIdentity[] = "4CH DEDADOVU V870 SIM";

using Image = std::array<uint8_t, kImageSize>;
using Record = std::array<uint8_t, kRecordSize>;
using Header = std::array<uint8_t, kHeaderBytes>;

// Record bytes that travel in packet p (40, or 20 for the last packet); empty for p > 6.
std::span<const uint8_t> PacketOf(const Record &record, int packet);

}  // namespace fx4::sim

class UnitSimulator {
public:
    explicit UnitSimulator(uint8_t address = 1, std::string identity = fx4::sim::kIdentity);

    // One received frame in, the unit's reply frame out (empty when the unit stays silent:
    // release, unknown codes, arguments out of range, frames that fail the receive rule).
    Bytes HandleFrame(std::span<const uint8_t> frame);
    // The same for an already parsed command.
    Bytes Handle(const LCmd &cmd);

    // Time base of the level meters, in milliseconds; the caller moves it forward.
    void SetTimeMs(int64_t ms) { m_timeMs = ms; }
    // The nine meter values at the current time.
    std::array<uint32_t, fx4::sim::kMeters> Levels() const;

    // Back to the state out of the box (presets, user slots, working record, status). The
    // panel lock and the memory header are kept.
    void FactoryReset();
    // Locks the front panel with a password (padded with spaces or cut to 4 characters).
    void Lock(std::string_view password);
    // What a restart of the controller does to the memory: the working settings follow the
    // working status (Memorize keeps them, Forget reloads the current slot, U01 loads U01);
    // presets, names, header and lock are kept.
    void Restart();
    // True once after a controller reset was acknowledged: the caller stays silent while the
    // unit restarts.
    bool TakeRestartRequest() { return std::exchange(m_restartRequested, false); }
    // Stores the n-th download packet received from now on (1 = the next) with one byte changed,
    // acknowledging it as usual; 0 turns the fault off.
    void SetCorruptDownload(long n) { m_corruptDownload = n; m_downloadPackets = 0; }

    uint8_t Address() const { return m_address; }
    const std::string &Identity() const { return m_identity; }
    const fx4::sim::Record &WorkingRecord() const { return m_working; }
    const fx4::sim::Record &SlotRecord(int slot) const { return m_slots.at(std::size_t(slot)); }
    bool IsStored(int userIndex) const { return m_stored.at(std::size_t(userIndex)); }
    int CurrentSlot() const { return m_currentSlot; }
    bool IsLocked() const { return m_locked; }
    bool AllOutputsMuted() const { return m_allMute; }
    uint8_t WorkingStatus() const { return m_working[fx4::sim::kRecordStatus]; }
    const fx4::sim::Header &MemoryHeader() const { return m_header; }

    // Counts every change of the unit's memory (not the meters); a caller that persists the
    // state saves when it moves.
    uint64_t Revision() const { return m_revision; }

    // The unit's memory as bytes and back. Load refuses (and changes nothing) when the bytes
    // are not a state this class wrote.
    Bytes SaveState() const;
    bool LoadState(std::span<const uint8_t> bytes);

private:
    Bytes Reply(uint8_t code, std::span<const uint8_t> data = {}) const;
    Bytes Ack() const;
    void Changed() { ++m_revision; }
    void SetWorkingFromSlot(int slot);
    void ApplyAllMuteBit();
    Bytes HandleParameter(const LCmd &cmd);

    uint8_t m_address;
    std::string m_identity;
    std::array<fx4::sim::Record, fx4::sim::kSlots> m_slots{};
    std::array<bool, fx4::sim::kUserSlots> m_stored{};
    fx4::sim::Record m_working{};
    fx4::sim::Header m_header{};
    int m_currentSlot = 0;
    int m_selectedSlot = 0;
    bool m_allMute = false;
    bool m_locked = false;
    bool m_hasPassword = false;
    std::array<uint8_t, fx4::sim::kPasswordSize> m_password{};
    int64_t m_timeMs = 0;
    uint64_t m_revision = 0;
    bool m_restartRequested = false;
    long m_corruptDownload = 0;
    long m_downloadPackets = 0;
};
