// Data layouts of the command catalogue.
#include "commands.h"

using namespace fx4;

// Builds each catalogue command's data bytes in wire order. Each constructor hands its code to
// LCmd, then appends fields through Append, AppendU16 (low byte first) and AppendBytes, and the
// macros stamp out constructors for families that share one layout. Variable-length payloads are
// clamped so the length byte, which also counts the code, stays in range. SetsSameParameter then
// compares two built frames by code and by the target bytes that TargetOf locates inside each
// layout.
CM_MCS_CMD::~CM_MCS_CMD() = default;

// Every class declares its destructor with override, so each needs exactly one out-of-line
// defaulted definition, which this macro supplies.
#define FX4_DTOR(cls) cls::~cls() = default;

CM_MCS_IN_SEL::CM_MCS_IN_SEL(uint8_t a, uint8_t selection) : LCmd(a, code::InSel) { Append(selection); }
FX4_DTOR(CM_MCS_IN_SEL)

CM_MCS_LOW_PASS::CM_MCS_LOW_PASS(uint8_t a, uint8_t group, uint8_t index, uint16_t frequency, uint8_t type)
    : LCmd(a, code::LowPass)
{
    // Data is group, index, frequency low byte, frequency high byte, type: 5 bytes, the first two
    // of which are the queue target. A frequency of 1000 (0x03E8) goes out as E8 03.
    Append(group);
    Append(index);
    AppendU16(frequency);
    Append(type);
}
FX4_DTOR(CM_MCS_LOW_PASS)

CM_MCS_HIGH_PASS::CM_MCS_HIGH_PASS(uint8_t a, uint8_t group, uint8_t index, uint16_t frequency, uint8_t type)
    : LCmd(a, code::HighPass)
{
    // Same 5-byte layout as the low-pass filter, under its own code, so a low-cut and a high-cut
    // change on one channel never replace each other.
    Append(group);
    Append(index);
    AppendU16(frequency);
    Append(type);
}
FX4_DTOR(CM_MCS_HIGH_PASS)

CM_MCS_PEQ::CM_MCS_PEQ(uint8_t a, uint8_t group, uint8_t index, uint8_t band, uint32_t gainFreq,
                       uint16_t qType, uint8_t bypass)
    : LCmd(a, code::Peq)
{
    // Any non-zero bypass forces gain 24 and type 0 whatever was packed. With PackGainFreq(30,
    // 500) = 0x01F4001E and PackQType(5, 2) = 0x0205, bypass 0 sends gain 30 and type 2, while
    // bypass 1 sends gain 24 and type 0. Frequency 500 and Q 5 go out unchanged either way.
    const uint8_t gain = bypass ? 24 : uint8_t(gainFreq & 0xFF);
    const uint8_t type = bypass ? 0 : uint8_t(qType >> 8);
    // Nine bytes: group, index, band, gain, frequency low and high, Q, type, bypass. With the
    // example above for group 0, index 1, band 3, unbypassed, they are 00 01 03 1E F4 01 05 02 00.
    Append(group);
    Append(index);
    Append(band);
    Append(gain);
    AppendU16(uint16_t(gainFreq >> 16));
    Append(uint8_t(qType & 0xFF));
    Append(type);
    Append(bypass);
}
FX4_DTOR(CM_MCS_PEQ)

#define FX4_GROUP_INDEX_VALUE(cls, c)                                                   \
    cls::cls(uint8_t a, uint8_t group, uint8_t index, uint8_t value) : LCmd(a, c)       \
    {                                                                                   \
        Append(group);                                                                  \
        Append(index);                                                                  \
        Append(value);                                                                  \
    }                                                                                   \
    FX4_DTOR(cls)

FX4_GROUP_INDEX_VALUE(CM_MCS_GAIN, code::Gain)
FX4_GROUP_INDEX_VALUE(CM_MCS_MUTE, code::Mute)
FX4_GROUP_INDEX_VALUE(CM_MCS_LIMIT, code::Limit)
FX4_GROUP_INDEX_VALUE(CM_MCS_BAL, code::Bal)
FX4_GROUP_INDEX_VALUE(CM_MCS_MIC_EFFECT, code::MicEffect)

#define FX4_TWO_BYTES(cls, c)                                                           \
    cls::cls(uint8_t a, uint8_t first, uint8_t second) : LCmd(a, c)                     \
    {                                                                                   \
        Append(first);                                                                  \
        Append(second);                                                                 \
    }                                                                                   \
    FX4_DTOR(cls)

FX4_TWO_BYTES(CM_MCS_POLARITY, code::Polarity)
FX4_TWO_BYTES(CM_MCS_AUTO_MUTE, code::AutoMute)
FX4_TWO_BYTES(CM_MCS_PRE_GAIN, code::PreGain)

#define FX4_ONE_BYTE(cls, c)                                                            \
    cls::cls(uint8_t a, uint8_t value) : LCmd(a, c) { Append(value); }                  \
    FX4_DTOR(cls)

FX4_ONE_BYTE(CM_MCS_RVB, code::Rvb)
FX4_ONE_BYTE(CM_MCS_AGC, code::Agc)
FX4_ONE_BYTE(CM_MCS_RVB_PREDLY, code::RvbPredly)
FX4_ONE_BYTE(CM_MCS_RVB_TIME, code::RvbTime)
FX4_ONE_BYTE(CM_MCS_EFFECT, code::Effect)
FX4_ONE_BYTE(CM_MCS_FBT, code::Fbt)
FX4_ONE_BYTE(CM_MCS_RVB_EXCITER, code::RvbExciter)
FX4_ONE_BYTE(CM_MCS_BBE, code::Bbe)
FX4_ONE_BYTE(CM_MCS_MIC_EXCITER, code::MicExciter)

CM_MCS_DELAY::CM_MCS_DELAY(uint8_t a, uint8_t group, uint8_t index, uint16_t delay) : LCmd(a, code::Delay)
{
    // The 16-bit delay follows group and index, low byte first; 480 samples (0x01E0) go out as E0
    // 01.
    Append(group);
    Append(index);
    AppendU16(delay);
}
FX4_DTOR(CM_MCS_DELAY)

CM_MCS_ECHO::CM_MCS_ECHO(uint8_t a, uint16_t leftDelay, uint8_t leftRepeat, uint8_t level, uint8_t dbl)
    : LCmd(a, code::Echo)
{
    // Echo carries no channel target, so TargetOf gives it length 0 and any two Echo frames count
    // as the same parameter.
    AppendU16(leftDelay);
    Append(leftRepeat);
    Append(level);
    Append(dbl);
}
FX4_DTOR(CM_MCS_ECHO)

CM_MCS_ECHO2::CM_MCS_ECHO2(uint8_t a, uint16_t rightDelay, uint8_t rightRepeat, uint8_t mode)
    : LCmd(a, code::Echo2)
{
    // Four bytes with no target, matched like Echo: right delay low and high, repeat, mode.
    AppendU16(rightDelay);
    Append(rightRepeat);
    Append(mode);
}
FX4_DTOR(CM_MCS_ECHO2)

CM_MCS_BAL_GAIN::CM_MCS_BAL_GAIN(uint8_t a, uint8_t group, uint8_t index, uint8_t which, uint8_t level)
    : LCmd(a, code::BalGain)
{
    // Group, index and which together are the target, so the centre music level (which 0) and mic
    // level (which 1) stay separate in a send queue.
    Append(group);
    Append(index);
    Append(which);
    Append(level);
}
FX4_DTOR(CM_MCS_BAL_GAIN)

#define FX4_DSP_WRITE(cls, c)                                                           \
    cls::cls(uint8_t a, uint16_t dspAddress, uint8_t b1, uint16_t value, uint8_t b2)    \
        : LCmd(a, c)                                                                    \
    {                                                                                   \
        AppendU16(dspAddress);                                                          \
        Append(b1);                                                                     \
        AppendU16(value);                                                               \
        Append(b2);                                                                     \
    }                                                                                   \
    FX4_DTOR(cls)

FX4_DSP_WRITE(CM_MCS_BBE_PEQ, code::BbePeq)
FX4_DSP_WRITE(CM_MCS_BBE_HLP, code::BbeHlp)

CM_MCS_BBE_XOVER::CM_MCS_BBE_XOVER(uint8_t a, uint8_t gain, uint16_t frequency, uint8_t width, uint8_t band)
    : LCmd(a, code::BbeXover)
{
    // Gain comes first, so the band byte lands at data offset 4, after gain 1, frequency 2 and
    // width 1. TargetOf looks there.
    Append(gain);
    AppendU16(frequency);
    Append(width);
    Append(band);
}
FX4_DTOR(CM_MCS_BBE_XOVER)

CM_MCS_LONAG_ALLPASS::CM_MCS_LONAG_ALLPASS(uint8_t a, uint16_t v0, uint16_t v1, uint16_t v2, uint16_t v3,
                                           uint16_t v4, uint8_t bypass)
    : LCmd(a, code::LonagAllpass)
{
    // The five values go in argument order, 10 bytes, then bypass, giving 11 data bytes.
    for (uint16_t v : {v0, v1, v2, v3, v4})
        AppendU16(v);
    Append(bypass);
}
FX4_DTOR(CM_MCS_LONAG_ALLPASS)

CM_MCS_DSP_THOUSAND::CM_MCS_DSP_THOUSAND(uint8_t a, uint16_t dspAddress, uint16_t value)
    : LCmd(a, code::DspThousand)
{
    // The 2-byte DSP address comes first and is the target, so writes to different addresses are
    // both kept.
    AppendU16(dspAddress);
    AppendU16(value);
}
FX4_DTOR(CM_MCS_DSP_THOUSAND)

CM_MCS_PARAM::CM_MCS_PARAM(uint8_t a, const uint8_t *bytes, std::size_t n) : LCmd(a, code::Param)
{
    // The raw payload is cut to kMaxData (254) bytes, the most the length byte can count next to
    // the code.
    AppendBytes(bytes, std::min(n, kMaxData));
}
FX4_DTOR(CM_MCS_PARAM)

CM_MCS_MCU_RESET::CM_MCS_MCU_RESET(uint8_t a) : LCmd(a, code::McuReset) {}
FX4_DTOR(CM_MCS_MCU_RESET)

CM_MCS_READ_EEPROM::CM_MCS_READ_EEPROM(uint8_t a, uint16_t memAddress, uint8_t count)
    : LCmd(a, code::ReadEeprom)
{
    // A read request carries only the memory address, low byte first, and the count.
    AppendU16(memAddress);
    Append(count);
}
FX4_DTOR(CM_MCS_READ_EEPROM)

CM_MCS_WRITE_EEPROM::CM_MCS_WRITE_EEPROM(uint8_t a, uint16_t memAddress, uint8_t count, const uint8_t *bytes)
    : LCmd(a, code::WriteEeprom)
{
    // count both goes out on the wire and sets how many bytes are copied from bytes, so the
    // caller's buffer must hold at least count bytes.
    AppendU16(memAddress);
    Append(count);
    AppendBytes(bytes, count);
}
FX4_DTOR(CM_MCS_WRITE_EEPROM)

CM_MCS_DOWNLOAD::CM_MCS_DOWNLOAD(uint8_t a, uint8_t packet, uint8_t userIndex, const uint8_t *bytes, std::size_t n)
    : LCmd(a, code::Download)
{
    // packet and userIndex take 2 of the 254 data bytes, so the record part is cut at 252.
    Append(packet);
    Append(userIndex);
    AppendBytes(bytes, std::min(n, kMaxData - 2));
}
FX4_DTOR(CM_MCS_DOWNLOAD)

CM_MCS_PRESETNAME::CM_MCS_PRESETNAME(uint8_t a, std::span<const uint8_t> nameBuffer)
    : LCmd(a, code::PresetName)
{
    // Exactly kSize (14) bytes always go out. A longer buffer is cut, and a 7-byte buffer is sent
    // as its 7 bytes followed by seven zeros.
    for (std::size_t i = 0; i < kSize; ++i)
        Append(i < nameBuffer.size() ? nameBuffer[i] : 0);
}
FX4_DTOR(CM_MCS_PRESETNAME)

static void AppendPassword(Bytes &data, std::string_view password)
{
    // Pads with spaces to kPasswordSize and cuts longer text: "12" becomes '1' '2' ' ' ' ', and
    // "12345" becomes "1234".
    for (std::size_t i = 0; i < kPasswordSize; ++i)
        data.push_back(i < password.size() ? uint8_t(password[i]) : uint8_t(' '));
}

CM_MCS_PASS_SUBMIT::CM_MCS_PASS_SUBMIT(uint8_t a, uint8_t selector, std::string_view password)
    : LCmd(a, code::PassSubmit)
{
    Append(selector);
    // AppendPassword is a free function, so it writes to the public data member rather than
    // through the protected Append.
    AppendPassword(data, password);
}
FX4_DTOR(CM_MCS_PASS_SUBMIT)

CM_MCS_SET_LOCK::CM_MCS_SET_LOCK(uint8_t a, std::string_view password) : LCmd(a, code::SetLock)
{
    // Only the 4 password bytes are sent, with no selector in front.
    AppendPassword(data, password);
}
FX4_DTOR(CM_MCS_SET_LOCK)

namespace {

// Where the target of a command sits in its data: `length` bytes from `offset`.
struct Target {
    // Counted from the first data byte, not from the frame start.
    std::size_t offset;
    // 0 means the code alone names the parameter.
    std::size_t length;
};

// Codes not listed, including unknown ones, fall to {0, 0} and so match on code alone.
Target TargetOf(uint8_t c)
{
    switch (c) {
    case code::Peq:        // group, index, band
    case code::BalGain:    // group, index, which
        // The third byte (band or which) makes two bands of one channel different parameters.
        return {0, 3};
    case code::LowPass:
    case code::HighPass:
    case code::Gain:
    case code::Mute:
    case code::Limit:
    case code::Delay:
    case code::Bal:
    case code::MicEffect:  // group, index
    case code::BbePeq:
    case code::BbeHlp:
    case code::DspThousand:  // DSP address
        return {0, 2};
    case code::Polarity:   // signal path
    case code::AutoMute:   // input
    case code::PreGain:    // source
        return {0, 1};
    case code::BbeXover:   // band, after gain, frequency and width
        return {4, 1};
    default:               // one parameter per code
        return {0, 0};
    }
}

}  // namespace

bool fx4::SetsSameParameter(std::span<const uint8_t> a, std::span<const uint8_t> b)
{
    // The frame layout puts the code at byte 5 and the data from byte 6.
    constexpr std::size_t kCode = 5, kData = 6;
    // A frame of 5 bytes or fewer cannot show a code and never matches.
    if (a.size() <= kCode || b.size() <= kCode || a[kCode] != b[kCode])
        return false;
    const Target t = TargetOf(a[kCode]);
    // For Gain, {0, 2} gives end 8, so frame bytes 6 and 7 (group and index) are compared. Gains
    // for group 0 index 1 replace each other; group 0 index 2 does not match them.
    const std::size_t end = kData + t.offset + t.length;
    if (t.length == 0)
        return true;
    // A frame too short to hold the whole target does not match, even when the other frame is long
    // enough.
    if (a.size() < end || b.size() < end)
        return false;
    // Only the target bytes are compared; the values, end markers and checksum may differ.
    return std::equal(a.begin() + kData + t.offset, a.begin() + end, b.begin() + kData + t.offset);
}
