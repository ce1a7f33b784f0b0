// The command catalogue as data: one row per code and direction, its name and its fields.
#include "commandnames.h"

#include "codes.h"

#include <cstdio>
#include <cstring>

namespace fx4 {

namespace {

// Fields as "name:width" separated by spaces; width 1 when left out, "t" for text of the width,
// "*" for the rest of the data, "t*" for text to the end.
struct Entry {
    // The code and fromUnit together form the lookup key, so one code can have one row in each
    // direction.
    uint8_t code;
    bool fromUnit;
    const char *name;
    // Parsed again on every DecodeArguments call; an empty string means no fields, so all of the
    // data goes to "data=".
    const char *fields;
};

namespace c = code;

// Because Find returns the first row that matches both code and direction, a second row with the
// same pair would never be used.
constexpr Entry kEntries[] = {
    // Editor to unit: parameters.
    {c::InSel, false, "CM_MCS_IN_SEL", "selection"},
    {c::LowPass, false, "CM_MCS_LOW_PASS", "group index frequency:2 type"},
    {c::HighPass, false, "CM_MCS_HIGH_PASS", "group index frequency:2 type"},
    {c::Peq, false, "CM_MCS_PEQ", "group index band gain frequency:2 q type bypass"},
    {c::Gain, false, "CM_MCS_GAIN", "group index gain"},
    {c::Mute, false, "CM_MCS_MUTE", "group index on"},
    {c::Polarity, false, "CM_MCS_POLARITY", "which on"},
    {c::Limit, false, "CM_MCS_LIMIT", "group index limit"},
    {c::Delay, false, "CM_MCS_DELAY", "group index delay:2"},
    {c::Echo, false, "CM_MCS_ECHO", "delay:2 repeat level double"},
    {c::Rvb, false, "CM_MCS_RVB", "level"},
    {c::Agc, false, "CM_MCS_AGC", "amount"},
    {c::Bal, false, "CM_MCS_BAL", "group index balance"},
    {c::AutoMute, false, "CM_MCS_AUTO_MUTE", "input on"},
    {c::Echo2, false, "CM_MCS_ECHO2", "delay:2 repeat mode"},
    {c::BalGain, false, "CM_MCS_BAL_GAIN", "group index which level"},
    {c::RvbPredly, false, "CM_MCS_RVB_PREDLY", "predelay"},
    {c::RvbTime, false, "CM_MCS_RVB_TIME", "time"},
    {c::Effect, false, "CM_MCS_EFFECT", "level"},
    {c::Fbt, false, "CM_MCS_FBT", "level"},
    {c::MicEffect, false, "CM_MCS_MIC_EFFECT", "group index on"},
    {c::RvbExciter, false, "CM_MCS_RVB_EXCITER", "value"},
    {c::PreGain, false, "CM_MCS_PRE_GAIN", "source gain"},
    {c::Bbe, false, "CM_MCS_BBE", "mode"},
    {c::MicExciter, false, "CM_MCS_MIC_EXCITER", "mode"},
    {c::BbePeq, false, "CM_MCS_BBE_PEQ", "address:2 byte value:2 byte2"},
    {c::BbeHlp, false, "CM_MCS_BBE_HLP", "address:2 byte value:2 byte2"},
    {c::BbeXover, false, "CM_MCS_BBE_XOVER", "gain frequency:2 width band"},
    {c::LonagAllpass, false, "CM_MCS_LONAG_ALLPASS", "v1:2 v2:2 v3:2 v4:2 v5:2 bypass"},
    {c::DspThousand, false, "CM_MCS_DSP_THOUSAND", "address:2 value:2"},
    {c::Param, false, "CM_MCS_PARAM", "data:*"},
    // Editor to unit: session, presets, transfer, lock.
    {c::McuReset, false, "CM_MCS_MCU_RESET", ""},
    {c::Probe, false, "probe", ""},
    {c::Release, false, "release", ""},
    {c::KeepAlive, false, "keep-alive", ""},
    {c::Identity, false, "identity request", ""},
    {c::CurrentSlot, false, "current slot request", ""},
    {c::ReadEeprom, false, "CM_MCS_READ_EEPROM", "address:2 count"},
    {c::WriteEeprom, false, "CM_MCS_WRITE_EEPROM", "address:2 count data:*"},
    {c::Recall, false, "recall", "slot"},
    {c::Store, false, "store", "slot"},
    {c::PresetList, false, "preset list request", ""},
    {c::FactoryDefault, false, "factory default", ""},
    {c::SelectSlot, false, "select slot", "slot"},
    {c::Download, false, "CM_MCS_DOWNLOAD", "packet user data:*"},
    {c::PresetName, false, "CM_MCS_PRESETNAME", "name:t7 data:*"},
    {c::CurrentPacket, false, "current packet request", "packet"},
    {c::SlotPacket, false, "slot packet request", "packet"},
    {c::Name, false, "name request", "user"},
    {c::LockStatus, false, "lock status request", ""},
    {c::PassSubmit, false, "CM_MCS_PASS_SUBMIT", "lock password:t4"},
    {c::SetLock, false, "CM_MCS_SET_LOCK", "password:t4"},
    {c::Levels, false, "level request", ""},
    {c::WorkingStatus, false, "working status", "status"},
    // Unit to editor.
    {c::Ack, true, "ack", ""},
    {c::Probe, true, "probe answer", ""},
    {c::KeepAlive, true, "keep-alive answer", ""},
    {c::Identity, true, "identity", "text:t*"},
    {c::CurrentSlot, true, "current slot", "slot"},
    {c::ReadEeprom, true, "memory", "data:*"},
    {c::PresetList, true, "preset list", "data:*"},
    {c::CurrentPacketReply, true, "current packet", "packet data:*"},
    {c::Download, true, "download ack", "packet"},
    {c::SlotPacket, true, "slot packet", "packet data:*"},
    {c::Name, true, "name", "user name:t7"},
    {c::LockStatus, true, "lock status", "data:*"},
    {c::PassSubmit, true, "lock result", "lock result"},
    {c::Levels, true, "levels", "l1:4 l2:4 l3:4 l4:4 l5:4 l6:4 l7:4 l8:4 l9:4"},
};

const Entry *Find(uint8_t code, bool fromUnit)
{
    // A linear scan over the whole table, which is small enough for that.
    for (const Entry &e : kEntries) {
        if (e.code == code && e.fromUnit == fromUnit)
            return &e;
    }
    return nullptr;
}

std::string HexBytes(std::span<const uint8_t> bytes)
{
    std::string s;
    // Room for two digits and the terminator.
    char buf[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02x", bytes[i]);
        if (i)
            s += ' ';
        s += buf;
    }
    return s;
}

std::string Text(std::span<const uint8_t> bytes)
{
    std::string s = "\"";
    for (uint8_t b : bytes) {
        // Printable ASCII is copied as it is, except for the quote and the backslash, which are
        // escaped together with every other byte, so the closing quote is always the true end:
        // {0x41, 0x22, 0x00} gives "A\x22\x00" inside quotes.
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            s += char(b);
        } else {
            // Room for "\x", two digits and the terminator.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", b);
            s += buf;
        }
    }
    return s + "\"";
}

}  // namespace

std::string CommandName(uint8_t code, bool fromUnit)
{
    if (const Entry *e = Find(code, fromUnit))
        return e->name;
    // An unknown pair of code and direction still gets a name, such as "code 200".
    return "code " + std::to_string(code);
}

std::string DecodeArguments(uint8_t code, bool fromUnit, std::span<const uint8_t> data)
{
    const Entry *e = Find(code, fromUnit);
    std::string out;
    // Counts the bytes the fields have used so far; whatever lies past it at the end is dumped as
    // hex.
    std::size_t pos = 0;
    auto add = [&out](const std::string &s) {
        if (!out.empty())
            out += ' ';
        out += s;
    };
    if (e) {
        const char *f = e->fields;
        // Decoding stops when either the fields or the data run out, and fields that lie beyond
        // the end of the data are not printed at all.
        while (*f && pos < data.size()) {
            while (*f == ' ')
                ++f;
            // strcspn returns the length up to the next space or the end of the string, so end
            // marks the end of one field.
            const char *end = f + std::strcspn(f, " ");
            std::string field(f, end);
            f = end;
            std::string name = field, width = "1";
            // "frequency:2" splits into the name "frequency" and the width "2"; a field with no
            // colon keeps the width "1".
            if (const auto colon = field.find(':'); colon != std::string::npos) {
                name = field.substr(0, colon);
                width = field.substr(colon + 1);
            }
            const std::size_t left = data.size() - pos;
            // Both star widths take everything from pos onward, "*" as hex and "t*" as quoted
            // text, so any field written after them is never reached.
            if (width == "*" || width == "t*") {
                add(name + "=" + (width == "*" ? HexBytes(data.subspan(pos)) : Text(data.subspan(pos))));
                pos = data.size();
            } else if (width[0] == 't') {
                // A text field takes at most its width, and fewer bytes when the data is shorter:
                // "name:t7" with 5 bytes left prints 5 characters.
                const std::size_t n = std::min<std::size_t>(std::stoul(width.substr(1)), left);
                add(name + "=" + Text(data.subspan(pos, n)));
                pos += n;
            } else {
                const std::size_t n = std::stoul(width);
                // A number wider than the bytes that remain stops decoding, so those bytes fall
                // through to "data=" as hex instead of being read as a partial value.
                if (n > left)
                    break;
                unsigned long v = 0;
                for (std::size_t i = 0; i < n; ++i)
                    v |= static_cast<unsigned long>(data[pos + i]) << (8 * i);
                add(name + "=" + std::to_string(v));
                pos += n;
            }
        }
    }
    // This catches the leftover when there is no table row, when the fields end before the data
    // does, or when a number did not fit; an unknown code with bytes 01 02 gives "data=01 02".
    if (pos < data.size())
        add("data=" + HexBytes(data.subspan(pos)));
    return out;
}

}  // namespace fx4
