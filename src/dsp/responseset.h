// The 23 response curves of one plot: EQ bands, high/low-pass cascades and their total, with the markers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "responsecurve.h"

namespace fx4 {

// Where a response set shows its total and markers (the response plot implements this).
// Colours are 0x00BBGGRR values.
class ResponseView {
public:
    virtual ~ResponseView() = default;
    virtual void ShowCurve(const double *y, int count, int plotIndex, uint32_t colour) = 0;
    virtual void ShowMarker(int slot, double x, double y, uint32_t colour, int shape) = 0;
};

enum class CutFilterKind { HighPass, LowPass };

// How a bypassed band is placed: flat after an edit in the band editor, or with 0 dB and its own
// type in a full refresh and during a drag (so a bypassed cut keeps its cut).
enum class BypassPlacement { Flat, ZeroGainOwnType };

// One EQ band in physical units.
struct BandValues {
    double frequency = 1000.0;  // Hz
    double gain = 0.0;          // dB
    double q = 1.26;
    int type = 0;  // 0 Peak, 1 Low Shelf, 2 High Shelf, 3 Low Cut, 4 High Cut
    bool bypass = false;
};

inline constexpr int kCutFilterTypes = 11;
inline constexpr int kBandTypes = 5;
// Texts of the eleven high/low-pass filter types, by position.
extern const std::array<std::string_view, kCutFilterTypes> kCutFilterTypeNames;
// Texts of the five band types, by position.
extern const std::array<std::string_view, kBandTypes> kBandTypeNames;

// One section of a high/low-pass cascade: order 1, or order 2 with b = 1 (unitB) or general b.
struct CutSection {
    int order = 0;  // 0: no section
    bool unitB = false;
    float a = 0.0f;
    float b = 0.0f;
};
// Sections of a filter type in slot order (at most two; order 0 marks an empty entry).
const std::array<CutSection, 2> &CutFilterSections(int typePosition);

inline constexpr int kMarkerShapeSquare = 0;
inline constexpr int kMarkerShapeCircle = 1;
inline constexpr uint32_t kTotalColour = 0xFFFF00;  // aqua
// Marker colour of a slot (0..21).
uint32_t MarkerColour(int slot);

struct MarkerPlacement {
    bool placed = false;
    double x = 0.0;  // grid units
    double y = 0.0;  // dB
    uint32_t colour = 0;
    int shape = kMarkerShapeSquare;
};

class ResponseSet {
public:
    static constexpr int kSlots = 23;
    static constexpr int kBandSlots = 9;
    static constexpr int kHighPassBase = 9;
    static constexpr int kHighPassMarker = 14;
    static constexpr int kLowPassBase = 15;
    static constexpr int kLowPassMarker = 20;
    static constexpr int kUnusedSlot = 21;
    static constexpr int kTotalSlot = 22;
    static constexpr int kTotalPlotIndex = 22;

    explicit ResponseSet(ResponseView *view = nullptr) : m_view(view) {}

    void SetView(ResponseView *view) { m_view = view; }
    ResponseView *View() const { return m_view; }

    // Places band n (0..8) into slot n and draws its marker; does not total.
    void PlaceBand(int band, const BandValues &v, BypassPlacement bypass);
    // Places a high- or low-pass filter (type position 0..10, out-of-range positions act as
    // "BYPASS") at the frequency into its six slots and draws its marker; does not total.
    void PlaceCutFilter(CutFilterKind kind, int typePosition, double frequency);
    // Recomputes the total (slot 22 = sum of slots 0..20) and hands it to the view.
    void TotalAndDraw();

    const ResponseCurve &Curve(int slot) const { return m_curves[std::size_t(slot)]; }
    const std::array<double, kGridPoints> &Total() const { return m_curves[kTotalSlot].Magnitude(); }
    const MarkerPlacement &Marker(int slot) const { return m_markers[std::size_t(slot)]; }
    // Re-sends every placed marker and the total to a view (e.g. for an off-screen rendering).
    void ReplayTo(ResponseView &view) const;

private:
    void PlaceMarker(int slot, double frequency, double gain, int shape);

    ResponseView *m_view = nullptr;
    std::array<ResponseCurve, kSlots> m_curves;
    std::array<MarkerPlacement, kSlots> m_markers;
};

}  // namespace fx4
