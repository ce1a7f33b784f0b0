// Names and argument layouts of the commands and replies, for traces and logs.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace fx4 {

// The name of a code in one direction: the command class ("CM_MCS_GAIN") or, for the generic
// commands and the replies, a short description ("probe", "ack"). "code N" for an unknown code.
std::string CommandName(uint8_t code, bool fromUnit);

// The data bytes as named arguments: "group=0 index=0 gain=78". Two- and four-byte fields are
// low byte first; texts are quoted; anything past the known fields is listed as "data=.. ..".
std::string DecodeArguments(uint8_t code, bool fromUnit, std::span<const uint8_t> data);

}  // namespace fx4
