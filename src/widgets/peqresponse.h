// Between the band editor and a response set: a row's values, raw codes, and the band refresh operations.
#pragma once

#include <QString>

#include "channelresponse.h"

class TMyPEQHpLp;

namespace fx4 {

// A row's values as the response set takes them.
BandValues BandFromEditor(const TMyPEQHpLp &editor, int row);
// A row's values as the unit stores them (frequency index, gain index, Q index, type, bypass).
// The Q index is the editor's own table position, so every table entry (also 1.3 at index 21,
// which the Q-to-index rule reads as 20) goes to the unit as shown.
RawBand RawBandFromEditor(const TMyPEQHpLp &editor, int row);
// Refresh of all bands: every shown row placed (a bypassed band with 0 dB and its own type),
// then the total.
void RefreshBands(ResponseSet &set, const TMyPEQHpLp &editor);
// A single band changed in the editor: that row placed (a bypassed band flat), then the total.
void ApplyEditorRow(ResponseSet &set, const TMyPEQHpLp &editor, int row);

// Texts of the high-pass and low-pass frequency boxes beside the plot: the high-pass box switches
// to kHz from 1000 Hz ("1.00KHz", " 99.2Hz"), the low-pass box always shows Hz (" 5039.7Hz").
QString HighPassFrequencyText(double hz);
QString LowPassFrequencyText(double hz);

}  // namespace fx4
