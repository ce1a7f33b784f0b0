// A channel's equaliser as raw device values, its total response, and the CSV export of that response.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "responseset.h"
#include "valuegrids.h"

namespace fx4 {

// One band as stored by the unit: gain code 0..48 (24 = 0 dB), frequency index 0..300,
// Q code 0..100, type 0..4, bypass flag.
struct RawBand {
    int gainCode = kGainIndexZero;
    int freqIndex = 170;
    int qCode = 20;
    int type = 0;
    bool bypass = false;
};

// A high- or low-pass filter as stored by the unit: type position 0..10, frequency index 0..300.
struct RawCutFilter {
    int type = 0;
    int freqIndex = 0;
};

struct ChannelEq {
    std::vector<RawBand> bands;  // at most 9 are used
    std::optional<RawCutFilter> highPass;
    std::optional<RawCutFilter> lowPass;
};

// The channels that have a response plot, by tag.
struct ChannelInfo {
    int tag;
    std::string_view name;  // command-line name
    int bands;
    bool highPass;
    bool lowPass;
};
const std::vector<ChannelInfo> &ResponseChannels();
// By name ("mic", "music", "main", "centre", "sub", "effect"); nullptr when unknown.
const ChannelInfo *FindResponseChannel(std::string_view name);

// Physical values of a raw band; out-of-range codes are limited to their grids.
BandValues BandFromRaw(const RawBand &raw);

// Full refresh of a set from a channel's values: every band (a bypassed band with 0 dB and its own
// type), the high-pass and low-pass filter where present, then the total.
void RefreshChannel(ResponseSet &set, const ChannelEq &eq);

// "frequency_hz,db" followed by the 4096 grid points of the channel's total, full precision.
std::string ChannelResponseCsv(const ChannelEq &eq);

}  // namespace fx4
