// The command catalogue: one class per command, each building its data bytes in wire order.
#pragma once

#include "codes.h"
#include "lcmd.h"

#include <string_view>

// Generic command with no data or one data byte (probe, release, identity, recall, store ...).
class CM_MCS_CMD : public LCmd {
public:
    CM_MCS_CMD(uint8_t address, uint8_t code) : LCmd(address, code) {}
    CM_MCS_CMD(uint8_t address, uint8_t code, uint8_t arg) : LCmd(address, code) { Append(arg); }
    ~CM_MCS_CMD() override;
};

// --- parameter commands -------------------------------------------------------------------

// 43: input source selection (0 AUTO, 1 DVD, 2 BGM).
class CM_MCS_IN_SEL : public LCmd {
public:
    CM_MCS_IN_SEL(uint8_t address, uint8_t selection);
    ~CM_MCS_IN_SEL() override;
};

// 49: high-cut filter of a channel.
class CM_MCS_LOW_PASS : public LCmd {
public:
    CM_MCS_LOW_PASS(uint8_t address, uint8_t group, uint8_t index, uint16_t frequency, uint8_t type);
    ~CM_MCS_LOW_PASS() override;
};

// 50: low-cut filter of a channel.
class CM_MCS_HIGH_PASS : public LCmd {
public:
    CM_MCS_HIGH_PASS(uint8_t address, uint8_t group, uint8_t index, uint16_t frequency, uint8_t type);
    ~CM_MCS_HIGH_PASS() override;
};

// 51: one equaliser band. gainFreq: gain code in bits 0-7, frequency code in bits 16-31
// (bits 8-15 are not sent); qType: Q code in bits 0-7, type code in bits 8-15. A bypassed
// band goes out as gain 24 (flat) and type 0, whatever it holds.
class CM_MCS_PEQ : public LCmd {
public:
    CM_MCS_PEQ(uint8_t address, uint8_t group, uint8_t index, uint8_t band, uint32_t gainFreq,
               uint16_t qType, uint8_t bypass);
    ~CM_MCS_PEQ() override;

    static uint32_t PackGainFreq(uint8_t gain, uint16_t frequency) { return gain | (uint32_t(frequency) << 16); }
    static uint16_t PackQType(uint8_t q, uint8_t type) { return uint16_t(q | (type << 8)); }
};

// 52: channel gain.
class CM_MCS_GAIN : public LCmd {
public:
    CM_MCS_GAIN(uint8_t address, uint8_t group, uint8_t index, uint8_t gain);
    ~CM_MCS_GAIN() override;
};

// 53: channel mute; (1, 9) mutes all outputs.
class CM_MCS_MUTE : public LCmd {
public:
    CM_MCS_MUTE(uint8_t address, uint8_t group, uint8_t index, uint8_t on);
    ~CM_MCS_MUTE() override;
};

// 54: polarity of one of six signal paths (0 mic, 1 echo, 2 reverb, 3 main, 4 centre, 5 sub).
class CM_MCS_POLARITY : public LCmd {
public:
    CM_MCS_POLARITY(uint8_t address, uint8_t which, uint8_t on);
    ~CM_MCS_POLARITY() override;
};

// 55: limiter threshold; (0, 6) is the effect limiter.
class CM_MCS_LIMIT : public LCmd {
public:
    CM_MCS_LIMIT(uint8_t address, uint8_t group, uint8_t index, uint8_t limit);
    ~CM_MCS_LIMIT() override;
};

// 56: channel delay in samples at 48 kHz.
class CM_MCS_DELAY : public LCmd {
public:
    CM_MCS_DELAY(uint8_t address, uint8_t group, uint8_t index, uint16_t delay);
    ~CM_MCS_DELAY() override;
};

// 59: first (left) echo tap and the echo level.
class CM_MCS_ECHO : public LCmd {
public:
    CM_MCS_ECHO(uint8_t address, uint16_t leftDelay, uint8_t leftRepeat, uint8_t level, uint8_t dbl);
    ~CM_MCS_ECHO() override;
};

// 60: reverb level.
class CM_MCS_RVB : public LCmd {
public:
    CM_MCS_RVB(uint8_t address, uint8_t level);
    ~CM_MCS_RVB() override;
};

// 61: automatic gain control of the subwoofer.
class CM_MCS_AGC : public LCmd {
public:
    CM_MCS_AGC(uint8_t address, uint8_t amount);
    ~CM_MCS_AGC() override;
};

// 63: balance of a channel.
class CM_MCS_BAL : public LCmd {
public:
    CM_MCS_BAL(uint8_t address, uint8_t group, uint8_t index, uint8_t balance);
    ~CM_MCS_BAL() override;
};

// 67: gate of an input (0 mic, 1 music).
class CM_MCS_AUTO_MUTE : public LCmd {
public:
    CM_MCS_AUTO_MUTE(uint8_t address, uint8_t input, uint8_t on);
    ~CM_MCS_AUTO_MUTE() override;
};

// 68: second (right) echo tap and the echo mode (0 mono, 1 stereo).
class CM_MCS_ECHO2 : public LCmd {
public:
    CM_MCS_ECHO2(uint8_t address, uint16_t rightDelay, uint8_t rightRepeat, uint8_t mode);
    ~CM_MCS_ECHO2() override;
};

// 70: centre music (which 0) and mic (which 1) levels.
class CM_MCS_BAL_GAIN : public LCmd {
public:
    CM_MCS_BAL_GAIN(uint8_t address, uint8_t group, uint8_t index, uint8_t which, uint8_t level);
    ~CM_MCS_BAL_GAIN() override;
};

// 96: reverb pre-delay.
class CM_MCS_RVB_PREDLY : public LCmd {
public:
    CM_MCS_RVB_PREDLY(uint8_t address, uint8_t preDelay);
    ~CM_MCS_RVB_PREDLY() override;
};

// 97: reverb time.
class CM_MCS_RVB_TIME : public LCmd {
public:
    CM_MCS_RVB_TIME(uint8_t address, uint8_t time);
    ~CM_MCS_RVB_TIME() override;
};

// 98: effect level.
class CM_MCS_EFFECT : public LCmd {
public:
    CM_MCS_EFFECT(uint8_t address, uint8_t level);
    ~CM_MCS_EFFECT() override;
};

// 99: feedback suppression level 0-6.
class CM_MCS_FBT : public LCmd {
public:
    CM_MCS_FBT(uint8_t address, uint8_t level);
    ~CM_MCS_FBT() override;
};

// 100: mic effect into the centre (1, 1) or subwoofer (1, 2) output.
class CM_MCS_MIC_EFFECT : public LCmd {
public:
    CM_MCS_MIC_EFFECT(uint8_t address, uint8_t group, uint8_t index, uint8_t on);
    ~CM_MCS_MIC_EFFECT() override;
};

// 102: reverb exciter.
class CM_MCS_RVB_EXCITER : public LCmd {
public:
    CM_MCS_RVB_EXCITER(uint8_t address, uint8_t value);
    ~CM_MCS_RVB_EXCITER() override;
};

// 104: music input pre-gain (source 0 DVD, 1 BGM).
class CM_MCS_PRE_GAIN : public LCmd {
public:
    CM_MCS_PRE_GAIN(uint8_t address, uint8_t source, uint8_t gain);
    ~CM_MCS_PRE_GAIN() override;
};

// 105: music enhancer mode.
class CM_MCS_BBE : public LCmd {
public:
    CM_MCS_BBE(uint8_t address, uint8_t mode);
    ~CM_MCS_BBE() override;
};

// 107: microphone exciter mode.
class CM_MCS_MIC_EXCITER : public LCmd {
public:
    CM_MCS_MIC_EXCITER(uint8_t address, uint8_t mode);
    ~CM_MCS_MIC_EXCITER() override;
};

// 109: direct write of an enhancer filter setting.
class CM_MCS_BBE_PEQ : public LCmd {
public:
    CM_MCS_BBE_PEQ(uint8_t address, uint16_t dspAddress, uint8_t b1, uint16_t value, uint8_t b2);
    ~CM_MCS_BBE_PEQ() override;
};

// 110: the same sliders when they do not belong to the music enhancer.
class CM_MCS_BBE_HLP : public LCmd {
public:
    CM_MCS_BBE_HLP(uint8_t address, uint16_t dspAddress, uint8_t b1, uint16_t value, uint8_t b2);
    ~CM_MCS_BBE_HLP() override;
};

// 111: enhancer and exciter bands (band 0 peak, 1 shelf, 2 low, 3 high).
class CM_MCS_BBE_XOVER : public LCmd {
public:
    CM_MCS_BBE_XOVER(uint8_t address, uint8_t gain, uint16_t frequency, uint8_t width, uint8_t band);
    ~CM_MCS_BBE_XOVER() override;
};

// 22: phaser (all-pass) settings: five u16 values, then the bypass byte.
class CM_MCS_LONAG_ALLPASS : public LCmd {
public:
    CM_MCS_LONAG_ALLPASS(uint8_t address, uint16_t v0, uint16_t v1, uint16_t v2, uint16_t v3,
                         uint16_t v4, uint8_t bypass);
    ~CM_MCS_LONAG_ALLPASS() override;
};

// 23: reverb tank settings.
class CM_MCS_DSP_THOUSAND : public LCmd {
public:
    CM_MCS_DSP_THOUSAND(uint8_t address, uint16_t dspAddress, uint16_t value);
    ~CM_MCS_DSP_THOUSAND() override;
};

// 9: n raw bytes as given.
class CM_MCS_PARAM : public LCmd {
public:
    CM_MCS_PARAM(uint8_t address, const uint8_t *bytes, std::size_t n);
    ~CM_MCS_PARAM() override;
};

// --- session, preset, transfer and lock commands ------------------------------------------

// 4: restart the unit's controller.
class CM_MCS_MCU_RESET : public LCmd {
public:
    explicit CM_MCS_MCU_RESET(uint8_t address);
    ~CM_MCS_MCU_RESET() override;
};

// 25: read unit memory.
class CM_MCS_READ_EEPROM : public LCmd {
public:
    CM_MCS_READ_EEPROM(uint8_t address, uint16_t memAddress, uint8_t count);
    ~CM_MCS_READ_EEPROM() override;
};

// 26: write unit memory: address, count, then the count bytes given.
class CM_MCS_WRITE_EEPROM : public LCmd {
public:
    CM_MCS_WRITE_EEPROM(uint8_t address, uint16_t memAddress, uint8_t count, const uint8_t *bytes);
    ~CM_MCS_WRITE_EEPROM() override;
};

// 37: one packet of a preset record written into a user slot.
class CM_MCS_DOWNLOAD : public LCmd {
public:
    CM_MCS_DOWNLOAD(uint8_t address, uint8_t packet, uint8_t userIndex, const uint8_t *bytes, std::size_t n);
    ~CM_MCS_DOWNLOAD() override;
};

// 38: preset name: always exactly 14 bytes, the 7 name characters first. Bytes missing from a
// shorter buffer are sent as 0.
class CM_MCS_PRESETNAME : public LCmd {
public:
    static constexpr std::size_t kSize = 14;
    CM_MCS_PRESETNAME(uint8_t address, std::span<const uint8_t> nameBuffer);
    ~CM_MCS_PRESETNAME() override;
};

// 45: submit the panel-lock password: lock selector, then exactly 4 characters.
class CM_MCS_PASS_SUBMIT : public LCmd {
public:
    CM_MCS_PASS_SUBMIT(uint8_t address, uint8_t selector, std::string_view password);
    ~CM_MCS_PASS_SUBMIT() override;
};

// 47: set the panel-lock password: exactly 4 characters.
class CM_MCS_SET_LOCK : public LCmd {
public:
    explicit CM_MCS_SET_LOCK(uint8_t address, std::string_view password);
    ~CM_MCS_SET_LOCK() override;
};

namespace fx4 {
// A password always travels as 4 bytes; a shorter text is padded with spaces.
inline constexpr std::size_t kPasswordSize = 4;
}  // namespace fx4

namespace fx4 {
// True when two frames set the same parameter of the unit: the same command code and the same
// target (channel pair, band, polarity path, input, DSP address ...). Only such frames may replace
// each other in a send queue; a change for another channel that happens to use the same code must
// still reach the unit. Frames too short to show their target are never the same.
bool SetsSameParameter(std::span<const uint8_t> a, std::span<const uint8_t> b);
}  // namespace fx4
