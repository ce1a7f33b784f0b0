// Command and reply codes of the unit protocol.
#pragma once

#include <cstdint>

namespace fx4::code {

// Session, preset, transfer and lock requests (editor to unit).
inline constexpr uint8_t McuReset = 4;
// Listed with the session requests, yet ChangesSettings counts it as a settings change.
inline constexpr uint8_t Param = 9;
inline constexpr uint8_t Probe = 16;
inline constexpr uint8_t Release = 17;
inline constexpr uint8_t KeepAlive = 18;
inline constexpr uint8_t Identity = 19;
inline constexpr uint8_t CurrentSlot = 20;
// Like DspThousand below, this sits among the session requests but counts as a settings change in
// ChangesSettings.
inline constexpr uint8_t LonagAllpass = 22;
inline constexpr uint8_t DspThousand = 23;
inline constexpr uint8_t ReadEeprom = 25;
inline constexpr uint8_t WriteEeprom = 26;
inline constexpr uint8_t Recall = 32;
inline constexpr uint8_t Store = 33;
inline constexpr uint8_t PresetList = 34;
inline constexpr uint8_t FactoryDefault = 35;
inline constexpr uint8_t SelectSlot = 36;
inline constexpr uint8_t Download = 37;
inline constexpr uint8_t PresetName = 38;
inline constexpr uint8_t CurrentPacket = 39;
inline constexpr uint8_t SlotPacket = 40;
inline constexpr uint8_t Name = 41;
inline constexpr uint8_t LockStatus = 44;
inline constexpr uint8_t PassSubmit = 45;
inline constexpr uint8_t SetLock = 47;
// The same code comes back as the reply; commandnames decodes that reply as nine 4-byte
// little-endian numbers.
inline constexpr uint8_t Levels = 64;
// The only code outside the parameter list that ChangesSettings counts besides Param, LonagAllpass
// and DspThousand.
inline constexpr uint8_t WorkingStatus = 106;

// Parameter commands.
inline constexpr uint8_t InSel = 43;
inline constexpr uint8_t LowPass = 49;
inline constexpr uint8_t HighPass = 50;
inline constexpr uint8_t Peq = 51;
inline constexpr uint8_t Gain = 52;
inline constexpr uint8_t Mute = 53;
inline constexpr uint8_t Polarity = 54;
inline constexpr uint8_t Limit = 55;
inline constexpr uint8_t Delay = 56;
inline constexpr uint8_t Echo = 59;
inline constexpr uint8_t Rvb = 60;
inline constexpr uint8_t Agc = 61;
inline constexpr uint8_t Bal = 63;
inline constexpr uint8_t AutoMute = 67;
inline constexpr uint8_t Echo2 = 68;
inline constexpr uint8_t BalGain = 70;
inline constexpr uint8_t RvbPredly = 96;
inline constexpr uint8_t RvbTime = 97;
inline constexpr uint8_t Effect = 98;
inline constexpr uint8_t Fbt = 99;
inline constexpr uint8_t MicEffect = 100;
inline constexpr uint8_t RvbExciter = 102;
inline constexpr uint8_t PreGain = 104;
inline constexpr uint8_t Bbe = 105;
inline constexpr uint8_t MicExciter = 107;
inline constexpr uint8_t BbePeq = 109;
inline constexpr uint8_t BbeHlp = 110;
inline constexpr uint8_t BbeXover = 111;

// Commands that change the unit's settings as the user asked: every parameter command, the
// enhancer's and the reverb tank's raw writes, and the working status.
inline constexpr bool ChangesSettings(uint8_t code)
{
    // The function is constexpr, so it can also be evaluated at compile time; because it matches
    // on the code alone, with no direction, a reply that happened to share one of these codes
    // would count too.
    switch (code) {
    // All 28 parameter commands are listed here; a new parameter command has to be added to this
    // switch as well, or it will return false.
    case InSel: case LowPass: case HighPass: case Peq: case Gain: case Mute: case Polarity: case Limit:
    case Delay: case Echo: case Rvb: case Agc: case Bal: case AutoMute: case Echo2: case BalGain:
    case RvbPredly: case RvbTime: case Effect: case Fbt: case MicEffect: case RvbExciter: case PreGain:
    case Bbe: case MicExciter: case BbePeq: case BbeHlp: case BbeXover: case Param: case LonagAllpass:
    case DspThousand: case WorkingStatus:
        return true;
    default:
        // Every other code gives false, among them WriteEeprom, Store, Download, PresetName,
        // SetLock and FactoryDefault.
        return false;
    }
}

// Replies from the unit (besides the echoes of request codes above: 16, 19, 20, 25, 34,
// 37, 40, 41, 44, 45, 64).
inline constexpr uint8_t Ack = 1;
// This shares its value with SelectSlot, so a code alone cannot tell a reply from a request; the
// direction has to travel with it, which is why the command catalogue keys on both.
inline constexpr uint8_t CurrentPacketReply = 36;

}  // namespace fx4::code
