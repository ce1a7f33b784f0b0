// The editor's copy of every parameter of one unit: setters that send, getters, the preset image.
#pragma once

#include "commands.h"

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
// Byte offsets of the fields in the 254-byte preset image. Two-byte fields are high byte first.
inline constexpr std::size_t kName = 0;            // 7 characters
inline constexpr std::size_t kMicPolarity = 7;
inline constexpr std::size_t kFbt = 8;
inline constexpr std::size_t kMicLowCutType = 9;
inline constexpr std::size_t kMicLowCutFreq = 10;  // 2
inline constexpr std::size_t kMicGain = 12;
inline constexpr std::size_t kMicPeq = 13;         // 9 bands
inline constexpr std::size_t kEffectPeq = 58;      // 5 bands
inline constexpr std::size_t kMicLimit = 83;
inline constexpr std::size_t kEffectLimit = 84;
inline constexpr std::size_t kEchoMode = 85;
inline constexpr std::size_t kEchoDelay = 86;      // 2
inline constexpr std::size_t kEchoRepeat = 88;
inline constexpr std::size_t kEchoDelay2 = 89;     // 2
inline constexpr std::size_t kEchoRepeat2 = 91;
inline constexpr std::size_t kEchoLevel = 92;
inline constexpr std::size_t kEchoDouble = 93;
inline constexpr std::size_t kEchoPolarity = 94;
inline constexpr std::size_t kRvbPreDelay = 95;
inline constexpr std::size_t kRvbTime = 96;
inline constexpr std::size_t kRvbLevel = 97;
inline constexpr std::size_t kRvbExciter = 98;
inline constexpr std::size_t kRvbPolarity = 99;
inline constexpr std::size_t kEffectHighCut = 100; // 2
inline constexpr std::size_t kEffectLowCut = 102;  // 2
inline constexpr std::size_t kEffectLevel = 104;
inline constexpr std::size_t kExciterLowFreq = 105;  // 2
inline constexpr std::size_t kExciterLowGain = 107;
inline constexpr std::size_t kExciterHighFreq = 108; // 2
inline constexpr std::size_t kExciterHighGain = 110;
inline constexpr std::size_t kMicExciterOn = 111;
inline constexpr std::size_t kMicAutoMute = 112;
inline constexpr std::size_t kMusicLowCutType = 113;
inline constexpr std::size_t kMusicLowCutFreq = 114; // 2
inline constexpr std::size_t kMusicGain = 116;
inline constexpr std::size_t kMusicPeq = 117;      // 6 bands
inline constexpr std::size_t kMusicLimit = 147;
inline constexpr std::size_t kBbePeakGain = 148;
inline constexpr std::size_t kBbePeakFreq = 149;   // 2
inline constexpr std::size_t kBbePeakBw = 151;
inline constexpr std::size_t kBbeShelfGain = 152;
inline constexpr std::size_t kBbeShelfFreq = 153;  // 2
inline constexpr std::size_t kBbeShelfBw = 155;
inline constexpr std::size_t kBbeOn = 156;
inline constexpr std::size_t kMusicAutoMute = 157;
inline constexpr std::size_t kMainBalance = 158;
inline constexpr std::size_t kMainPeq = 159;       // 5 bands
inline constexpr std::size_t kMainGain = 184;
inline constexpr std::size_t kMainLeftDelay = 185;  // 2
inline constexpr std::size_t kMainRightDelay = 187; // 2
inline constexpr std::size_t kMainPolarity = 189;
inline constexpr std::size_t kCentreMusic = 190;
inline constexpr std::size_t kCentreMic = 191;
inline constexpr std::size_t kCentreEffect = 192;
inline constexpr std::size_t kCentrePeq = 193;     // 4 bands
inline constexpr std::size_t kCentreGain = 213;
inline constexpr std::size_t kCentreDelay = 214;   // 2
inline constexpr std::size_t kCentrePolarity = 216;
inline constexpr std::size_t kSubPeq = 217;        // 4 bands
inline constexpr std::size_t kSubHighPassType = 237;
inline constexpr std::size_t kSubHighPassFreq = 238; // 2
inline constexpr std::size_t kSubLowPassType = 240;
inline constexpr std::size_t kSubLowPassFreq = 241;  // 2
inline constexpr std::size_t kSubAgc = 243;
inline constexpr std::size_t kSubGain = 244;
inline constexpr std::size_t kSubBalance = 245;
inline constexpr std::size_t kSubEffect = 246;
inline constexpr std::size_t kSubDelay = 247;      // 2
inline constexpr std::size_t kSubPolarity = 249;
inline constexpr std::size_t kInputSelect = 250;
inline constexpr std::size_t kMute = 251;
inline constexpr std::size_t kDvdLevel = 252;
inline constexpr std::size_t kBgmLevel = 253;

inline constexpr std::size_t kBandSize = 5;
inline constexpr std::size_t kNameSize = 7;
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

// The defaults of every field, in image order.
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
    bool Polarity(int target) const;           // targets 0..5
    bool MuteBit(int index) const;             // 0..4 and 11 (all outputs)
    bool CarriesEffect(int index) const;       // 3, 4
    uint8_t CentreBalance(int part) const;     // 0 music, 1 mic
    uint8_t InputLevel(int part) const;        // 0 DVD, 1 BGM
    bool AutoMute(int part) const;             // 0 mic, 1 music
    uint8_t Fbt() const { return m_image[fx4::image::kFbt]; }
    uint8_t ReverbLevel() const { return m_image[fx4::image::kRvbLevel]; }
    uint8_t ReverbPreDelay() const { return m_image[fx4::image::kRvbPreDelay]; }
    uint8_t ReverbTime() const { return m_image[fx4::image::kRvbTime]; }
    uint8_t ReverbExciter() const { return m_image[fx4::image::kRvbExciter]; }
    uint8_t EffectLevel() const { return m_image[fx4::image::kEffectLevel]; }
    uint16_t EffectLowCut() const { return U16(fx4::image::kEffectLowCut); }
    uint16_t EffectHighCut() const { return U16(fx4::image::kEffectHighCut); }
    uint8_t Agc() const { return m_image[fx4::image::kSubAgc]; }
    uint8_t InputSelect() const { return m_image[fx4::image::kInputSelect]; }
    uint8_t EnhancerOn() const { return m_image[fx4::image::kBbeOn]; }
    uint8_t MicExciterOn() const { return m_image[fx4::image::kMicExciterOn]; }
    uint8_t EchoMode() const { return m_image[fx4::image::kEchoMode]; }
    uint16_t EchoDelay() const { return U16(fx4::image::kEchoDelay); }
    uint8_t EchoRepeat() const { return m_image[fx4::image::kEchoRepeat]; }
    uint16_t EchoDelay2() const { return U16(fx4::image::kEchoDelay2); }
    uint8_t EchoRepeat2() const { return m_image[fx4::image::kEchoRepeat2]; }
    uint8_t EchoLevel() const { return m_image[fx4::image::kEchoLevel]; }
    uint8_t EchoDouble() const { return m_image[fx4::image::kEchoDouble]; }
    // Enhancer band: index 0 peak, 1 shelf. Exciter band: index 0 low, 1 high.
    uint8_t EnhancerGain(int index) const;
    uint16_t EnhancerFreq(int index) const;
    uint8_t EnhancerBw(int index) const;
    uint16_t ExciterFreq(int index) const;
    uint8_t ExciterGain(int index) const;
    std::string PresetName() const;
    uint8_t WorkingStatus() const { return m_workingStatus; }
    uint8_t MuteByte() const { return m_image[fx4::image::kMute]; }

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
    void PutU16(std::size_t offset, uint16_t v)
    {
        m_image[offset] = uint8_t(v >> 8);
        m_image[offset + 1] = uint8_t(v & 0xFF);
    }
    void PutBand(std::size_t offset, const LBand &b);
    LBand GetBand(std::size_t offset) const;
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

    SendFn m_send;
    const bool *m_updating = nullptr;
    uint8_t m_address = 1;
};
