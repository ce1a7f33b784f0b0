// Words for parameters: their names and the readings of raw values, in English or in the editor's language.
#pragma once

#include "parametertable.h"

#include <QString>

namespace fx4 {

// Which words: the fixed English of the command line and the JSON files, or the language the
// editor's windows are in now.
enum class LWords { English, Current };

namespace text {

// The text of a caption id in the chosen words.
QString Word(const char *id, LWords words);
// "+12 dB", "1.00 kHz", "inverted" / "反相"; "out of range" outside the parameter's raw range.
// The name field reads as its raw number; use ReadName for its characters.
QString ValueText(const LParam &p, unsigned raw, LWords words);
// The name of a channel of the table ("Mic") and of a parameter ("Mic level", "Mic EQ band 3 gain").
QString ChannelName(std::string_view channel, LWords words);
QString ParamName(const LParam &p, LWords words);
// Cut filter types (0..10) and band types (0..4); "?" when out of range.
QString FilterTypeText(unsigned type, LWords words);
QString BandTypeText(unsigned type, LWords words);
// A control's tooltip: its name and the readings at both ends of its range, top or left first.
QString RangeTip(const LParam &p, LWords words);

}  // namespace text
}  // namespace fx4
