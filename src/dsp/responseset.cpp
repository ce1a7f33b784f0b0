// Placing bands and high/low-pass cascades into the slots of a response set, and the total.
#include "responseset.h"

#include <algorithm>

#include "responsekernel.h"

namespace fx4 {

const std::array<std::string_view, kCutFilterTypes> kCutFilterTypeNames = {
    "BYPASS",           "Butterworth -6dB",     "Bessel -6dB",       "Butterworth -12dB",
    "Bessel -12dB",     "Linkwitz-Riley -12dB", "Butterworth -18dB", "Bessel -18dB",
    "Butterworth -24dB", "Bessel -24dB",        "Linkwitz-Riley -24dB"};

const std::array<std::string_view, kBandTypes> kBandTypeNames = {"Peak", "Low Shelf", "High Shelf",
                                                                 "Low Cut", "High Cut"};

namespace {

constexpr CutSection First(float a) { return {1, false, a, 0.0f}; }
constexpr CutSection Second(float a) { return {2, true, a, 1.0f}; }
constexpr CutSection General(float a, float b) { return {2, false, a, b}; }

// Filter prototypes by type position; the first-order section, if any, comes first.
const std::array<std::array<CutSection, 2>, kCutFilterTypes> kCutPrototypes = {{
    {},                                          // BYPASS
    {First(1.0f), {}},                           // Butterworth -6dB
    {First(1.0f), {}},                           // Bessel -6dB
    {Second(1.4142f), {}},                       // Butterworth -12dB
    {General(1.3617f, 0.618f), {}},              // Bessel -12dB
    {First(1.0f), First(1.0f)},                  // Linkwitz-Riley -12dB
    {First(1.0f), Second(1.0f)},                 // Butterworth -18dB
    {First(0.756f), General(0.9996f, 0.4772f)},  // Bessel -18dB
    {Second(0.7654f), Second(1.8478f)},          // Butterworth -24dB
    {General(1.3397f, 0.4889f), General(0.7743f, 0.389f)},  // Bessel -24dB
    {Second(1.4142f), Second(1.4142f)},          // Linkwitz-Riley -24dB
}};

constexpr std::array<uint32_t, 10> kBandColours = {0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x00FF00,
                                                   0xFF0000, 0xF0CAA6, 0x800080, 0x808000, 0x000080};

int SectionTypeOf(const CutSection &s, CutFilterKind kind)
{
    const bool high = kind == CutFilterKind::HighPass;
    if (s.order == 1)
        return high ? kSectionHighPass1 : kSectionLowPass1;
    if (s.unitB)
        return high ? kSectionHighPass2 : kSectionLowPass2;
    return high ? kSectionHighPassGeneral : kSectionLowPassGeneral;
}

}  // namespace

const std::array<CutSection, 2> &CutFilterSections(int typePosition)
{
    if (typePosition < 0 || typePosition >= kCutFilterTypes)
        typePosition = 0;
    return kCutPrototypes[std::size_t(typePosition)];
}

uint32_t MarkerColour(int slot)
{
    if (slot >= 0 && slot < int(kBandColours.size()))
        return kBandColours[std::size_t(slot)];
    if (slot >= 10 && slot <= 15)
        return 0xF0FBFF;  // cream
    return 0xFF0000;      // blue
}

void ResponseSet::PlaceMarker(int slot, double frequency, double gain, int shape)
{
    MarkerPlacement &m = m_markers[std::size_t(slot)];
    m.placed = true;
    m.x = HzToGridPosition(frequency);
    m.y = gain;
    m.colour = MarkerColour(slot);
    m.shape = shape;
    if (m_view)
        m_view->ShowMarker(slot, m.x, m.y, m.colour, m.shape);
}

void ResponseSet::PlaceBand(int band, const BandValues &v, BypassPlacement bypass)
{
    if (band < 0 || band >= kBandSlots)
        return;
    SectionParams p;
    p.frequency = v.frequency;
    p.q = v.q;
    const int type = (v.type >= 0 && v.type < kBandTypes) ? v.type : 0;
    if (v.bypass && bypass == BypassPlacement::Flat) {
        p.type = kSectionFlat;
        p.gain = v.gain;
    } else {
        p.type = type + 1;
        p.gain = v.bypass ? 0.0 : v.gain;
    }
    m_curves[std::size_t(band)].Set(p);
    PlaceMarker(band, v.frequency, v.gain, kMarkerShapeSquare);
}

void ResponseSet::PlaceCutFilter(CutFilterKind kind, int typePosition, double frequency)
{
    const int s0 = kind == CutFilterKind::HighPass ? kHighPassBase : kLowPassBase;
    const auto &sections = CutFilterSections(typePosition);
    // The last section of the cascade goes to the marker slot s0+5; any earlier one stays at s0.
    int count = 0;
    for (const CutSection &s : sections)
        count += s.order != 0;
    // Every section slot that does not get a section now is reset to flat (the ones that do are
    // overwritten below, so the result is that of resetting all five first).
    for (int s = s0 + std::max(count - 1, 0); s < s0 + 5; ++s)
        m_curves[std::size_t(s)].SetFlat();

    if (count == 0) {
        m_curves[std::size_t(s0 + 5)].SetFlat(frequency);
    } else {
        for (int k = 0; k < count; ++k) {
            const CutSection &s = sections[std::size_t(k)];
            SectionParams p;
            p.type = SectionTypeOf(s, kind);
            p.frequency = frequency;
            p.coefA = s.a;
            p.coefB = s.order == 2 ? s.b : 0.0f;
            const int slot = (k == count - 1) ? s0 + 5 : s0 + k;
            m_curves[std::size_t(slot)].Set(p);
        }
    }
    PlaceMarker(s0 + 5, frequency, 0.0, kMarkerShapeCircle);
}

void ResponseSet::TotalAndDraw()
{
    // Curves known to be 0 dB everywhere add nothing; the others are added in slot order.
    std::array<const double *, kLowPassMarker + 1> parts;
    int count = 0;
    for (int s = 0; s <= kLowPassMarker; ++s)
        if (!m_curves[std::size_t(s)].IsKnownZero())
            parts[std::size_t(count++)] = m_curves[std::size_t(s)].Magnitude().data();
    auto &total = m_curves[kTotalSlot].MutableMagnitude();
    SumResponses(parts.data(), count, total.data());
    if (m_view)
        m_view->ShowCurve(total.data(), kGridPoints, kTotalPlotIndex, kTotalColour);
}

void ResponseSet::ReplayTo(ResponseView &view) const
{
    for (int s = 0; s < kSlots; ++s) {
        const MarkerPlacement &m = m_markers[std::size_t(s)];
        if (m.placed)
            view.ShowMarker(s, m.x, m.y, m.colour, m.shape);
    }
    view.ShowCurve(Total().data(), kGridPoints, kTotalPlotIndex, kTotalColour);
}

}  // namespace fx4
