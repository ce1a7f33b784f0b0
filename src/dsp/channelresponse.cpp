// Channel responses from raw device values, and their CSV form.
#include "channelresponse.h"

#include <algorithm>
#include <cstdio>

namespace fx4 {

const std::vector<ChannelInfo> &ResponseChannels()
{
    // Built once on the first call, so the returned reference stays valid for the rest of the run;
    // the table order is the order callers iterate, and no entry has tag 5.
    static const std::vector<ChannelInfo> channels = {
        {0, "mic", 9, true, false},   {1, "music", 6, true, false}, {2, "main", 5, false, false},
        {3, "centre", 4, false, false}, {4, "sub", 4, true, true},  {6, "effect", 5, false, false},
    };
    return channels;
}

const ChannelInfo *FindResponseChannel(std::string_view name)
{
    // Linear scan in table order; the returned pointer refers into the static table, so it stays
    // valid.
    for (const ChannelInfo &c : ResponseChannels())
        if (c.name == name)
            return &c;
    return nullptr;
}

BandValues BandFromRaw(const RawBand &raw)
{
    BandValues v;
    v.frequency = FreqIndexToHz(ClampFreqIndex(raw.freqIndex));
    v.gain = GainIndexToDb(std::clamp(raw.gainCode, kGainIndexMin, kGainIndexMax));
    v.q = QIndexToQ(raw.qCode);
    v.type = std::clamp(raw.type, 0, kBandTypes - 1);
    v.bypass = raw.bypass;
    return v;
}

void RefreshChannel(ResponseSet &set, const ChannelEq &eq)
{
    // Bands past ResponseSet::kBandSlots are ignored, and slots from n upward keep whatever the
    // set already held.
    const int n = std::min<int>(int(eq.bands.size()), ResponseSet::kBandSlots);
    for (int b = 0; b < n; ++b)
        set.PlaceBand(b, BandFromRaw(eq.bands[std::size_t(b)]), BypassPlacement::ZeroGainOwnType);
    if (eq.highPass)
        set.PlaceCutFilter(CutFilterKind::HighPass, eq.highPass->type,
                           FreqIndexToHz(ClampFreqIndex(eq.highPass->freqIndex)));
    if (eq.lowPass)
        set.PlaceCutFilter(CutFilterKind::LowPass, eq.lowPass->type,
                           FreqIndexToHz(ClampFreqIndex(eq.lowPass->freqIndex)));
    // Summed only after every band and cut filter is placed, so the total covers the whole
    // channel.
    set.TotalAndDraw();
}

std::string ChannelResponseCsv(const ChannelEq &eq)
{
    ResponseSet set;
    RefreshChannel(set, eq);
    std::string out = "frequency_hz,db\n";
    out.reserve(out.size() + std::size_t(kGridPoints) * 48);
    char line[96];
    const auto &total = set.Total();
    for (int i = 0; i < kGridPoints; ++i) {
        // %.17g prints enough digits for each double to read back exactly; two such values fit the
        // 96-byte line.
        const int n = std::snprintf(line, sizeof line, "%.17g,%.17g\n", GridPointHz(i), total[std::size_t(i)]);
        out.append(line, std::size_t(n));
    }
    return out;
}

}  // namespace fx4
