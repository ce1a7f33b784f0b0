// The editor's copy of every parameter of one unit: setters that send, getters, the preset image.
#pragma once

#include "commands.h"
#include "parametertable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One equaliser band as held in the image: gain code (24 flat), frequency index, Q code, type.
struct LBand {
    uint8_t gain = 24;
    uint16_t freq = 0;
    uint8_t q = 0;
    uint8_t type = 0;
    bool operator==(const LBand &) const = default;
};

namespace fx4::image {
// Byte offsets of the fields in the 254-byte preset image, as the parameter table gives them.
// Two-byte fields are high byte first.
inline constexpr std::size_t kName = OffsetOf("preset", "name");  // 7 characters
inline constexpr std::size_t kMicPolarity = OffsetOf("mic", "polarity");
inline constexpr std::size_t kFbt = OffsetOf("mic", "fbt");
inline constexpr std::size_t kMicLowCutType = OffsetOf("mic", "lowcut.type");
inline constexpr std::size_t kMicLowCutFreq = OffsetOf("mic", "lowcut.freq");
inline constexpr std::size_t kMicGain = OffsetOf("mic", "gain");
inline constexpr std::size_t kMicPeq = OffsetOf("mic", "peq1.gain");
inline constexpr std::size_t kEffectPeq = OffsetOf("effect", "peq1.gain");
inline constexpr std::size_t kEchoLevel = OffsetOf("echo", "level");
inline constexpr std::size_t kEffectHighCut = OffsetOf("effect", "highcut.freq");
inline constexpr std::size_t kMusicPeq = OffsetOf("music", "peq1.gain");
inline constexpr std::size_t kMainLeftDelay = OffsetOf("main", "delay.left");
inline constexpr std::size_t kSubLowPassType = OffsetOf("sub", "lowpass.type");
inline constexpr std::size_t kSubLowPassFreq = OffsetOf("sub", "lowpass.freq");
inline constexpr std::size_t kSubDelay = OffsetOf("sub", "delay");
inline constexpr std::size_t kMute = OffsetOf("outputs", "mute");
inline constexpr std::size_t kDvdLevel = OffsetOf("music", "dvd.level");

inline constexpr std::size_t kBandSize = 5;
inline constexpr std::size_t kNameSize = std::size_t(Param("preset", "name").width);
}  // namespace fx4::image

namespace fx4 {
// Channel indices (also the controls' Tag): index = group * 2 + channel.
enum Channel : int { ChMic = 0, ChMusic = 1, ChMain = 2, ChCentre = 3, ChSub = 4, ChAux = 5, ChEffect = 6 };
inline constexpr int kMainLeftDelayIndex = 7;   // pair (0, 7)
inline constexpr int kMainRightDelayIndex = 8;  // pair (0, 8)
inline constexpr int kAllOutputsIndex = 11;     // pair (1, 9)
inline constexpr int ChannelIndex(uint8_t group, uint8_t channel) { return group * 2 + channel; }

// Number of equaliser bands of a channel index; 0 for an index without an equaliser.
int BandCount(int index);
// Image offset of a channel's first band record; 0 for an index without an equaliser.
std::size_t BandOffset(int index);

// The defaults of every field, in image order, as the parameter table gives them.
extern const std::array<uint8_t, 254> kDefaultImage;
}  // namespace fx4

class LUnitControl {
public:
    using SendFn = std::function<void(const LCmd &cmd, bool noMerge)>;

    static constexpr std::size_t kImageSize = 254;
    static constexpr std::size_t kRecordSize = 260;
    static constexpr std::size_t kBlockSize = 261;
    static constexpr std::size_t kUserSlots = 16;
    static constexpr std::size_t kHeaderSize = 18;
    static constexpr std::size_t kPackets = 7;
    static constexpr std::size_t kPacketSize = 40;
    static constexpr uint8_t kStoredMarker = 0xFF;

    using Image = std::array<uint8_t, kImageSize>;
    using Block = std::array<uint8_t, kBlockSize>;
    using Header = std::array<uint8_t, kHeaderSize>;

    LUnitControl();

    // Wiring by the owner.
    void SetSender(SendFn send) { m_send = std::move(send); }
    void SetUpdatingFlag(const bool *flag) { m_updating = flag; }
    void SetAddress(uint8_t unitAddress) { m_address = unitAddress; }
    uint8_t Address() const { return m_address; }

    // --- setters that store, then send with noMerge = 0 (unless the owner is updating) ---
    void SetGain(uint8_t group, uint8_t channel, uint8_t raw);
    void SetPeqBand(uint8_t group, uint8_t channel, uint8_t band, uint8_t gain, uint16_t freq, uint8_t q,
                    uint8_t type, bool bypass);
    void SetLowCut(uint8_t group, uint8_t channel, uint8_t type, uint16_t freq);
    void SetHighCut(uint8_t group, uint8_t channel, uint8_t type, uint16_t freq);
    void SetEffectLowCut(uint16_t freq);
    void SetEffectHighCut(uint16_t freq);
    void SetLimit(uint8_t group, uint8_t channel, uint8_t raw);
    void SetDelay(uint8_t group, uint8_t channel, uint16_t raw);
    void SetBalance(uint8_t group, uint8_t channel, uint8_t raw);
    void SetCentreBalance(uint8_t group, uint8_t channel, uint8_t part, uint8_t raw);
    void SetCarriesEffect(uint8_t group, uint8_t channel, bool on);
    void SetPolarity(uint8_t target, bool on);
    void SetMute(uint8_t group, uint8_t channel, bool on);
    void SetInputLevel(uint8_t part, uint8_t raw);
    void SetAutoMute(uint8_t part, bool on);
    void SetFbt(uint8_t v);
    void SetReverbLevel(uint8_t v);
    void SetReverbPreDelay(uint8_t v);
    void SetReverbTime(uint8_t v);
    void SetReverbExciter(uint8_t v);
    void SetEffectLevel(uint8_t v);
    void SetAgc(uint8_t v);
    void SetInputSelect(uint8_t v);
    void SetEnhancerOn(uint8_t v);
    void SetMicExciterOn(uint8_t v);

    // --- setters without a command (the caller sends, see the command helpers) ---
    void SetEchoMode(uint8_t v);
    void SetEchoDelay(uint16_t v);
    void SetEchoRepeat(uint8_t v);
    void SetEchoDelay2(uint16_t v);
    void SetEchoRepeat2(uint8_t v);
    void SetEchoLevel(uint8_t v);
    void SetEchoDouble(uint8_t v);
    // index 0 peak, 1 high shelf; gain is the raw code (24..44 / 24..34).
    void SetEnhancerBand(uint8_t index, uint8_t gain, uint16_t freq, uint8_t bw);
    // index 0 low, 1 high.
    void SetExciterBand(uint8_t index, uint16_t freq, uint8_t gain);
    void SetWorkingStatus(uint8_t v) { m_workingStatus = v; }
    // Stores the name padded with spaces (or cut) to 7 characters.
    void SetPresetName(std::string_view name);

    // --- getters by channel index; 0 for an index without the field ---
    uint8_t Gain(int index) const;             // index 6 gives the effect level
    uint8_t Limit(int index) const;
    uint16_t Delay(int index) const;           // 3, 4, 7, 8
    uint8_t Balance(int index) const;          // 2, 4
    uint8_t LowCutType(int index) const;       // 0, 1, 4 (6: 0)
    uint16_t LowCutFreq(int index) const;      // 0, 1, 4, 6 (effect low cut)
    uint8_t HighCutType(int index) const;      // 4 (6: 0)
    uint16_t HighCutFreq(int index) const;     // 4, 6 (effect high cut)
    LBand Band(int index, int band) const;     // a default LBand outside the channel's bands
    // Equaliser bands last sent bypassed: the unit plays them flat (0 dB "Peak") while the model
    // keeps their own values. Not part of the image: a read-out, a preset load and a band sent
    // without bypass clear it.
    bool BandBypassed(int index, int band) const;
    using BypassMask = std::array<uint16_t, 7>;  // one bit per band, by channel index
    const BypassMask &Bypass() const { return m_bypass; }
    void SetBypass(const BypassMask &mask) { m_bypass = mask; }
    void ClearBypass() { m_bypass = {}; }
    // The image as the unit plays it: every field as the model holds it (the all-outputs mute
    // bit included), every bypassed band flat.
    Image PlayedImage() const;
    bool Polarity(int target) const;           // targets 0..5
    bool MuteBit(int index) const;             // 0..4 and 11 (all outputs)
    bool CarriesEffect(int index) const;       // 3, 4
    uint8_t CentreBalance(int part) const;     // 0 music, 1 mic
    uint8_t InputLevel(int part) const;        // 0 DVD, 1 BGM
    bool AutoMute(int part) const;             // 0 mic, 1 music
    uint8_t Fbt() const { return uint8_t(Raw(fx4::Param("mic", "fbt"))); }
    uint8_t ReverbLevel() const { return uint8_t(Raw(fx4::Param("reverb", "level"))); }
    uint8_t ReverbPreDelay() const { return uint8_t(Raw(fx4::Param("reverb", "predelay"))); }
    uint8_t ReverbTime() const { return uint8_t(Raw(fx4::Param("reverb", "time"))); }
    uint8_t ReverbExciter() const { return uint8_t(Raw(fx4::Param("reverb", "exciter"))); }
    uint8_t EffectLevel() const { return uint8_t(Raw(fx4::Param("effect", "level"))); }
    uint16_t EffectLowCut() const { return uint16_t(Raw(fx4::Param("effect", "lowcut.freq"))); }
    uint16_t EffectHighCut() const { return uint16_t(Raw(fx4::Param("effect", "highcut.freq"))); }
    uint8_t Agc() const { return uint8_t(Raw(fx4::Param("sub", "agc"))); }
    uint8_t InputSelect() const { return uint8_t(Raw(fx4::Param("music", "input"))); }
    uint8_t EnhancerOn() const { return uint8_t(Raw(fx4::Param("enhancer", "on"))); }
    uint8_t MicExciterOn() const { return uint8_t(Raw(fx4::Param("exciter", "on"))); }
    uint8_t EchoMode() const { return uint8_t(Raw(fx4::Param("echo", "mode"))); }
    uint16_t EchoDelay() const { return uint16_t(Raw(fx4::Param("echo", "delay"))); }
    uint8_t EchoRepeat() const { return uint8_t(Raw(fx4::Param("echo", "repeat"))); }
    uint16_t EchoDelay2() const { return uint16_t(Raw(fx4::Param("echo", "delay2"))); }
    uint8_t EchoRepeat2() const { return uint8_t(Raw(fx4::Param("echo", "repeat2"))); }
    uint8_t EchoLevel() const { return uint8_t(Raw(fx4::Param("echo", "level"))); }
    uint8_t EchoDouble() const { return uint8_t(Raw(fx4::Param("echo", "double"))); }
    // Enhancer band: index 0 peak, 1 shelf. Exciter band: index 0 low, 1 high.
    uint8_t EnhancerGain(int index) const;
    uint16_t EnhancerFreq(int index) const;
    uint8_t EnhancerBw(int index) const;
    uint16_t ExciterFreq(int index) const;
    uint8_t ExciterGain(int index) const;
    std::string PresetName() const;
    uint8_t WorkingStatus() const { return m_workingStatus; }
    uint8_t MuteByte() const { return m_image[fx4::image::kMute]; }
    // The raw value of a parameter of the table as the model holds it.
    unsigned Raw(const fx4::LParam &p) const { return fx4::ReadRaw(p, m_image); }

    // --- serialisation ---
    // The 254 bytes in image order, two-byte fields high byte first, all-outputs mute bit cleared.
    Image WriteImage() const;
    // Stores every field of a 254-byte image (a shorter span stores nothing); sends nothing.
    void ReadImage(std::span<const uint8_t> image);
    // Stores the image and working status of a 260-byte unit record; sends nothing. A span
    // shorter than the record is ignored.
    void ReadImageFromRecord(std::span<const uint8_t> record);
    // Stores an image and sends every field to the unit, 88 commands with noMerge = 1,
    // in the order the unit expects for a loaded preset. This is an explicit load, so the
    // owner's updating flag does not hold it back; without a sender it only stores. A span
    // shorter than the image is ignored.
    void ApplyPresetImage(std::span<const uint8_t> image);

    // --- command helpers built from the model ---
    CM_MCS_ECHO EchoCommand() const;
    CM_MCS_ECHO2 Echo2Command() const;
    // band 0 peak, 1 shelf (music enhancer), 2 low, 3 high (mic exciter).
    CM_MCS_BBE_XOVER BbeXoverCommand(uint8_t band) const;
    // The name followed by mic polarity, feedback level, 0, 0, mic low-cut type, 0, 0.
    CM_MCS_PRESETNAME PresetNameCommand() const;

    // --- preset bookkeeping ---
    bool SlotStored(int userIndex) const;
    void SetSlotStored(int userIndex, bool stored);
    const std::array<uint8_t, kUserSlots> &SlotFlags() const { return m_slotFlags; }
    const Header &UnitHeader() const { return m_header; }
    // Copies up to 18 bytes; missing bytes become 0.
    void SetUnitHeader(std::span<const uint8_t> bytes);
    // Puts up to 40 bytes of packet n (0..6) into the receive buffer; false for a bad packet number
    // or more than 40 bytes (nothing stored then).
    bool StorePacket(int n, std::span<const uint8_t> data);
    const std::array<uint8_t, kPackets * kPacketSize> &ReceiveBuffer() const { return m_receive; }
    const Block &PresetBlock(int userIndex) const;
    // Block := slot number, then the first 260 bytes of the receive buffer.
    void SetPresetBlockFromReceive(int userIndex, uint8_t slotNumber);
    void SetPresetBlock(int userIndex, std::span<const uint8_t> block);
    const std::array<Block, kUserSlots> &PresetBlocks() const { return m_blocks; }
    // Unit addresses that answered a probe, in answer order.
    void ClearFoundUnits() { m_foundUnits.clear(); }
    void AddFoundUnit(uint8_t address) { m_foundUnits.push_back(address); }
    const std::vector<uint8_t> &FoundUnits() const { return m_foundUnits; }

private:
    uint16_t U16(std::size_t offset) const { return uint16_t((m_image[offset] << 8) | m_image[offset + 1]); }
    // Stores a raw value into the field of a parameter; nothing for nullptr.
    void Store(const fx4::LParam *p, unsigned raw);
    unsigned Read(const fx4::LParam *p) const { return p ? Raw(*p) : 0; }
    bool Sending() const { return m_send && !(m_updating && *m_updating); }
    void Send(const LCmd &cmd) const;          // interactive: noMerge = 0, honours the flag
    void SendQueued(const LCmd &cmd) const;    // preset load: noMerge = 1

    // The fields in image order (the mute byte keeps the all-outputs bit here).
    Image m_image;
    uint8_t m_workingStatus = 0;
    std::array<uint8_t, kUserSlots> m_slotFlags{};
    Header m_header{};
    std::array<uint8_t, kPackets * kPacketSize> m_receive{};
    std::array<Block, kUserSlots> m_blocks{};
    std::vector<uint8_t> m_foundUnits;
    BypassMask m_bypass{};

    SendFn m_send;
    const bool *m_updating = nullptr;
    uint8_t m_address = 1;
};
