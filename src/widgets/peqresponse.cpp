// Band editor rows to response-set placements and raw band codes.
#include "peqresponse.h"

#include <algorithm>

#include "lupdown.h"
#include "mypeqhplp.h"

namespace fx4 {

// Values are in user units, read through the editor's getters. A row outside 0..14 gives 0 Hz, 0
// dB, Q 0, type 0 and not bypassed.
BandValues BandFromEditor(const TMyPEQHpLp &editor, int row)
{
    BandValues v;
    v.frequency = editor.GetFreqValue(row);
    v.gain = editor.GetGainValue(row);
    v.q = editor.GetQValue(row);
    v.type = editor.GetTypeValue(row);
    v.bypass = editor.GetBypassValue(row);
    return v;
}

RawBand RawBandFromEditor(const TMyPEQHpLp &editor, int row)
{
    RawBand r;
    // The frequency index is the up-down position plus kFreqIndexOneKHz, capped above at
    // kFreqIndexMax only. Gain goes back through GainDbToIndex from dB.
    r.freqIndex = std::min(editor.FreqUpDown(row)->Position() + kFreqIndexOneKHz, kFreqIndexMax);
    r.gainCode = GainDbToIndex(editor.GetGainValue(row));
    r.qCode = editor.QUpDown(row)->Position();
    r.type = editor.GetTypeValue(row);
    r.bypass = editor.GetBypassValue(row);
    return r;
}

void RefreshBands(ResponseSet &set, const TMyPEQHpLp &editor)
{
    // Only the shown rows are placed, and no more than the set's band slots.
    const int n = std::min(editor.GetChannelNumber(), ResponseSet::kBandSlots);
    for (int row = 0; row < n; ++row)
        set.PlaceBand(row, BandFromEditor(editor, row), BypassPlacement::ZeroGainOwnType);
    set.TotalAndDraw();
}

void ApplyEditorRow(ResponseSet &set, const TMyPEQHpLp &editor, int row)
{
    // The row is not checked against the number of shown rows here.
    set.PlaceBand(row, BandFromEditor(editor, row), BypassPlacement::Flat);
    set.TotalAndDraw();
}

QString HighPassFrequencyText(double hz)
{
    if (hz >= 1000.0)
        return QString::asprintf("%4.2f", hz / 1000.0) + QStringLiteral("KHz");
    // Below 1000 Hz the text starts with a space, as the low-pass text always does.
    return QString::asprintf(" %4.1f", hz) + QStringLiteral("Hz");
}

QString LowPassFrequencyText(double hz)
{
    return QString::asprintf(" %4.1f", hz) + QStringLiteral("Hz");
}

}  // namespace fx4
