// Section responses against independent values, the filter cascades and their placement in a response set.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "responseset.h"
#include "valuegrids.h"

using namespace fx4;

namespace {

// Grid points at which the reference values below were taken.
constexpr int kRefIndex[] = {1100, 1600, 2000, 2400, 2805, 3000, 3400, 3800, 4095};

struct Reference {
    const char *name;
    bool band;            // band (type code, gain, q) or cut filter (kind, position)
    int code;             // band section type, or cut filter type position
    CutFilterKind kind;
    double frequency, gain, q;
    double tol;           // dB; the cut prototypes are stored to four or five digits
    double db[9];
};

// Obtained with numpy/scipy (tests/dsp/make_reference.py): scipy.signal.butter/bessel(norm='mag')
// designed at fs = 48000 for the cut filters, and scipy.signal.bilinear of the pre-warped analogue
// prototype for the peak and shelves, then freqz at the grid frequencies 24000^(i/4096).
const Reference kReferences[] = {
    {"Butterworth -12dB HP 1k", false, 3, CutFilterKind::HighPass, 1000, 0, 0, 2e-3,
     {-72.971774, -51.583994, -34.474909, -17.439290, -3.017688, -0.590565, -0.011188, -0.000100, 0}},
    {"Butterworth -24dB LP 1k", false, 8, CutFilterKind::LowPass, 1000, 0, 0, 2e-3,
     {0, 0, -0.000001, -0.001464, -2.995562, -16.824252, -51.769207, -92.762185, NAN}},
    {"Butterworth -18dB HP 200", false, 6, CutFilterKind::HighPass, 200, 0, 0, 2e-3,
     {-67.483705, -35.403241, -10.174675, -0.109382, -0.000277, -0.000015, 0, 0, 0}},
    {"Bessel -18dB HP 200", false, 7, CutFilterKind::HighPass, 200, 0, 0, 0.02,
     {-58.676478, -27.159300, -6.679851, -0.816139, -0.107434, -0.040825, -0.005425, -0.000512, 0}},
    {"Bessel -24dB LP 5k", false, 9, CutFilterKind::LowPass, 5000, 0, 0, 0.02,
     {-0.000023, -0.000272, -0.001953, -0.014012, -0.103434, -0.272563, -2.156027, -22.803980, NAN}},
    {"Linkwitz-Riley -12dB LP 2k", false, 5, CutFilterKind::LowPass, 2000, 0, 0, 2e-3,
     {-0.000484, -0.005671, -0.040582, -0.286951, -1.920363, -4.346638, -15.387716, -34.431594, -131.745308}},
    {"Peak +6 1k Q1.26", true, kSectionPeak, {}, 1000, 6, 1.26, 1e-5,
     {0.001832, 0.021513, 0.155307, 1.158055, 5.999985, 3.325964, 0.422672, 0.039197, 0.000001}},
    {"Low Shelf +9 200", true, kSectionLowShelf, {}, 200, 9, 1, 1e-5,
     {8.999880, 8.983475, 8.241903, 1.913541, 0.047805, 0.006982, 0.000124, 0.000001, 0}},
    {"Low Shelf -9 200", true, kSectionLowShelf, {}, 200, -9, 1, 1e-5,
     {-8.999880, -8.983475, -8.241903, -1.913541, -0.047805, -0.006982, -0.000124, -0.000001, 0}},
    {"High Shelf -9 5k", true, kSectionHighShelf, {}, 5000, -9, 1, 1e-5,
     {0, 0, -0.000015, -0.000770, -0.041513, -0.276054, -5.354496, -8.937738, -9.000000}},
};

double SectionAt(int type, double f0, double hz, float a = 0, float b = 0, double gain = 0, double q = 1)
{
    SectionParams p;
    p.type = type;
    p.frequency = f0;
    p.coefA = a;
    p.coefB = b;
    p.gain = gain;
    p.q = q;
    return BiquadResponseAt(SectionCoefficients(p), hz);
}

class RecordingView : public ResponseView {
public:
    struct Curve { std::vector<double> y; int plotIndex; uint32_t colour; };
    struct Marker { int slot; double x, y; uint32_t colour; int shape; };
    void ShowCurve(const double *y, int count, int plotIndex, uint32_t colour) override
    {
        curves.push_back({std::vector<double>(y, y + count), plotIndex, colour});
    }
    void ShowMarker(int slot, double x, double y, uint32_t colour, int shape) override
    {
        markers.push_back({slot, x, y, colour, shape});
    }
    std::vector<Curve> curves;
    std::vector<Marker> markers;
};

double MaxAbs(const std::array<double, kGridPoints> &m)
{
    double r = 0;
    for (double v : m)
        r = std::max(r, std::fabs(v));
    return r;
}

}  // namespace

TEST(Response, MatchesIndependentReferences)
{
    for (const Reference &ref : kReferences) {
        ResponseSet set;
        if (ref.band) {
            BandValues v;
            v.frequency = ref.frequency;
            v.gain = ref.gain;
            v.q = ref.q;
            v.type = ref.code - 1;
            set.PlaceBand(0, v, BypassPlacement::Flat);
        } else {
            set.PlaceCutFilter(ref.kind, ref.code, ref.frequency);
        }
        set.TotalAndDraw();
        for (int k = 0; k < 9; ++k) {
            if (std::isnan(ref.db[k]))
                continue;  // deep stop band next to Nyquist: single-precision prototypes dominate
            EXPECT_NEAR(set.Total()[std::size_t(kRefIndex[k])], ref.db[k], ref.tol)
                << ref.name << " at grid point " << kRefIndex[k];
        }
    }
}

TEST(Response, AnalyticPoints)
{
    // Second-order Butterworth high-pass: -3.01 dB at the corner, 12 dB per octave well below it.
    EXPECT_NEAR(SectionAt(kSectionHighPass2, 1000, 1000, 1.4142f), -3.0103, 2e-4);
    EXPECT_NEAR(SectionAt(kSectionLowCut, 1000, 1000), -3.0103, 1e-6);
    EXPECT_NEAR(SectionAt(kSectionHighCut, 1000, 1000), -3.0103, 1e-6);
    EXPECT_NEAR(SectionAt(kSectionLowCut, 1000, 125) - SectionAt(kSectionLowCut, 1000, 250), -12.0, 0.05);
    // First order: -3.01 dB at the corner, 6 dB per octave.
    EXPECT_NEAR(SectionAt(kSectionHighPass1, 1000, 1000, 1.0f), -3.0103, 1e-6);
    EXPECT_NEAR(SectionAt(kSectionLowPass1, 1000, 1000, 1.0f), -3.0103, 1e-6);
    EXPECT_NEAR(SectionAt(kSectionLowPass1, 100, 3200, 1.0f) - SectionAt(kSectionLowPass1, 100, 1600, 1.0f),
                -6.0, 0.2);
    // Peak: the full gain at the centre; shelves reach their gain far from the corner.
    EXPECT_NEAR(SectionAt(kSectionPeak, 2000, 2000, 0, 0, -7.5, 4.0), -7.5, 1e-9);
    EXPECT_NEAR(SectionAt(kSectionLowShelf, 100, 1.0, 0, 0, 6), 6.0, 1e-3);
    EXPECT_NEAR(SectionAt(kSectionHighShelf, 1000, 23999.0, 0, 0, 6), 6.0, 1e-3);

    // Whole cascades at the corner.
    struct Corner { int position; double db; double tol; };
    const Corner corners[] = {
        {0, 0.0, 0.0}, {1, -3.0103, 1e-6}, {3, -3.0103, 2e-4}, {4, -3.0103, 0.01}, {5, -6.0206, 1e-6},
        {6, -3.0103, 1e-6}, {7, -3.0103, 0.01}, {8, -3.0103, 2e-3}, {9, -3.0103, 0.01}, {10, -6.0206, 4e-4},
    };
    for (CutFilterKind kind : {CutFilterKind::HighPass, CutFilterKind::LowPass}) {
        for (const Corner &c : corners) {
            double sum = 0;
            for (const CutSection &s : CutFilterSections(c.position)) {
                if (s.order == 0)
                    continue;
                const bool hp = kind == CutFilterKind::HighPass;
                const int type = s.order == 1 ? (hp ? kSectionHighPass1 : kSectionLowPass1)
                                 : s.unitB    ? (hp ? kSectionHighPass2 : kSectionLowPass2)
                                              : (hp ? kSectionHighPassGeneral : kSectionLowPassGeneral);
                sum += SectionAt(type, 1000, 1000, s.a, s.order == 2 ? s.b : 0.0f);
            }
            EXPECT_NEAR(sum, c.db, c.tol) << kCutFilterTypeNames[std::size_t(c.position)];
        }
    }
}

TEST(Response, HandComputedBilinearPoint)
{
    // Peak, f0 = 1 kHz, Q 2, +6 dB, evaluated at 2 kHz, worked through step by step:
    //   K = tan(pi/48) = 0.0655435, V = 10^(6/20) = 1.9952623, K/Q = 0.0327717, K^2 = 0.0042959
    //   c = 1.0370677; b0 = 1.0314507, b1 = a1 = -1.9202297, b2 = 0.9053486, a2 = 0.9367992
    //   w = 2*pi*2000/48000 = 0.2617994, z = e^(-jw)
    //   N = b0 + b1 z + b2 z^2 = -0.0392939 + j0.0443177, |N| = 0.0592290
    //   D = 1 + a1 z + a2 z^2  = -0.0435075 + j0.0285924, |D| = 0.0520617
    //   20*log10(|N|/|D|) = 1.12031 dB
    EXPECT_NEAR(SectionAt(kSectionPeak, 1000, 2000, 0, 0, 6, 2), 1.12031, 1e-5);
}

TEST(Response, GridEvaluationMatchesPointEvaluation)
{
    // The grid loop works in single precision with its own logarithm; the single-point read-out uses
    // the library's cos/sin/log10 in double precision. They must agree everywhere, also deep in a stop band.
    for (const SectionParams &p : {SectionParams{kSectionPeak, 1000, 12, 0.4}, SectionParams{kSectionLowCut, 5000},
                                   SectionParams{kSectionHighPassGeneral, 300, 0, 1, 1.3397f, 0.4889f},
                                   SectionParams{kSectionLowPass1, 19.7, 0, 1, 0.756f}}) {
        ResponseCurve curve;
        curve.Set(p);
        const Biquad c = SectionCoefficients(p);
        for (int i = 0; i < kGridPoints; i += 7)
            ASSERT_NEAR(curve.Magnitude()[std::size_t(i)], BiquadResponseAt(c, GridPointHz(i)), 1e-5)
                << "type " << p.type << " point " << i;
    }
}

TEST(Response, PeakMirrorAndFlatness)
{
    for (double q : {0.4, 1.26, 12.7, 128.0}) {
        ResponseCurve up, down, zero;
        up.Set({kSectionPeak, 1000, 6, q});
        down.Set({kSectionPeak, 1000, -6, q});
        zero.Set({kSectionPeak, 3000, 0, q});
        double worst = 0;
        for (int i = 0; i < kGridPoints; ++i)
            worst = std::max(worst, std::fabs(up.Magnitude()[std::size_t(i)] + down.Magnitude()[std::size_t(i)]));
        EXPECT_LT(worst, 1e-9) << "Q " << q;
        EXPECT_LT(MaxAbs(zero.Magnitude()), 1e-9) << "Q " << q;
    }
    // Shelves mirror too.
    for (int type : {kSectionLowShelf, kSectionHighShelf}) {
        ResponseCurve up, down;
        up.Set({type, 500, 9, 1});
        down.Set({type, 500, -9, 1});
        for (int i = 0; i < kGridPoints; i += 97)
            EXPECT_NEAR(up.Magnitude()[std::size_t(i)], -down.Magnitude()[std::size_t(i)], 1e-9);
    }
}

TEST(ResponseSetPlacement, CascadeSlots)
{
    // Section type in slots s0 .. s0+5 for every filter type, high-pass (s0 = 9) and low-pass (s0 = 15).
    struct Case { int position; int hp[6]; int lp[6]; };
    const Case cases[] = {
        {0, {10, 10, 10, 10, 10, 10}, {10, 10, 10, 10, 10, 10}},
        {1, {10, 10, 10, 10, 10, 14}, {10, 10, 10, 10, 10, 11}},
        {2, {10, 10, 10, 10, 10, 14}, {10, 10, 10, 10, 10, 11}},
        {3, {10, 10, 10, 10, 10, 15}, {10, 10, 10, 10, 10, 12}},
        {4, {10, 10, 10, 10, 10, 16}, {10, 10, 10, 10, 10, 13}},
        {5, {14, 10, 10, 10, 10, 14}, {11, 10, 10, 10, 10, 11}},
        {6, {14, 10, 10, 10, 10, 15}, {11, 10, 10, 10, 10, 12}},
        {7, {14, 10, 10, 10, 10, 16}, {11, 10, 10, 10, 10, 13}},
        {8, {15, 10, 10, 10, 10, 15}, {12, 10, 10, 10, 10, 12}},
        {9, {16, 10, 10, 10, 10, 16}, {13, 10, 10, 10, 10, 13}},
        {10, {15, 10, 10, 10, 10, 15}, {12, 10, 10, 10, 10, 12}},
    };
    ResponseSet set;
    for (const Case &c : cases) {
        // Start from the longest cascade each time: nothing of it may survive.
        set.PlaceCutFilter(CutFilterKind::HighPass, 9, 3000);
        set.PlaceCutFilter(CutFilterKind::LowPass, 9, 3000);
        set.PlaceCutFilter(CutFilterKind::HighPass, c.position, 100);
        set.PlaceCutFilter(CutFilterKind::LowPass, c.position, 8000);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(set.Curve(9 + k).Type(), c.hp[k]) << "HP position " << c.position << " slot " << 9 + k;
            EXPECT_EQ(set.Curve(15 + k).Type(), c.lp[k]) << "LP position " << c.position << " slot " << 15 + k;
            if (c.hp[k] == kSectionFlat) {
                EXPECT_EQ(MaxAbs(set.Curve(9 + k).Magnitude()), 0.0);
            }
        }
        EXPECT_DOUBLE_EQ(set.Curve(14).Frequency(), 100);
        EXPECT_DOUBLE_EQ(set.Curve(20).Frequency(), 8000);
    }
    // The Bessel -18dB cascade: the first-order part stays at s0, the last section carries its prototype.
    set.PlaceCutFilter(CutFilterKind::HighPass, 7, 250);
    EXPECT_FLOAT_EQ(set.Curve(9).CoefA(), 0.756f);
    EXPECT_FLOAT_EQ(set.Curve(14).CoefA(), 0.9996f);
    EXPECT_FLOAT_EQ(set.Curve(14).CoefB(), 0.4772f);
}

TEST(ResponseSetPlacement, MarkersTotalAndView)
{
    RecordingView view;
    ResponseSet set(&view);
    set.PlaceCutFilter(CutFilterKind::HighPass, 0, 80);  // BYPASS still draws its marker
    set.PlaceCutFilter(CutFilterKind::LowPass, 3, 5000);
    set.PlaceBand(2, {1000, -4.5, 2.0, 0, false}, BypassPlacement::Flat);
    set.TotalAndDraw();

    ASSERT_EQ(view.markers.size(), 3u);
    const auto &hp = view.markers[0];
    EXPECT_EQ(hp.slot, 14);
    EXPECT_NEAR(hp.x, std::log10(80.0) / std::log10(24000.0) * 4096, 1e-9);
    EXPECT_EQ(hp.y, 0.0);
    EXPECT_EQ(hp.colour, 0xF0FBFFu);  // cream
    EXPECT_EQ(hp.shape, kMarkerShapeCircle);
    EXPECT_EQ(view.markers[1].slot, 20);
    EXPECT_EQ(view.markers[1].colour, 0xFF0000u);  // blue
    EXPECT_EQ(view.markers[2].slot, 2);
    EXPECT_EQ(view.markers[2].y, -4.5);
    EXPECT_EQ(view.markers[2].colour, 0xFF00FFu);  // fuchsia
    EXPECT_EQ(view.markers[2].shape, kMarkerShapeSquare);
    for (int s = 9; s <= 14; ++s)
        EXPECT_EQ(MaxAbs(set.Curve(s).Magnitude()), 0.0);

    ASSERT_EQ(view.curves.size(), 1u);
    EXPECT_EQ(view.curves[0].plotIndex, 22);
    EXPECT_EQ(view.curves[0].colour, 0xFFFF00u);
    ASSERT_EQ(view.curves[0].y.size(), std::size_t(kGridPoints));
    for (int i = 0; i < kGridPoints; i += 211) {
        double sum = 0;
        for (int s = 0; s <= 20; ++s)
            sum += set.Curve(s).Magnitude()[std::size_t(i)];
        EXPECT_DOUBLE_EQ(view.curves[0].y[std::size_t(i)], sum);
    }
}

TEST(ResponseSetPlacement, BypassedBands)
{
    struct Case { int type; double gain; BypassPlacement mode; bool flat; };
    const Case cases[] = {
        {3, 0, BypassPlacement::Flat, true},               // "Low Cut" after an edit in the table
        {3, 0, BypassPlacement::ZeroGainOwnType, false},   // ... keeps its cut in a refresh or a drag
        {4, 0, BypassPlacement::ZeroGainOwnType, false},
        {0, 9, BypassPlacement::ZeroGainOwnType, true},    // a bypassed peak is flat either way
        {0, 9, BypassPlacement::Flat, true},
        {1, -6, BypassPlacement::ZeroGainOwnType, true},
        {2, 6, BypassPlacement::ZeroGainOwnType, true},
    };
    for (const Case &c : cases) {
        RecordingView view;
        ResponseSet set(&view);
        set.PlaceBand(4, {150, c.gain, 1.0, c.type, true}, c.mode);
        const double worst = MaxAbs(set.Curve(4).Magnitude());
        if (c.flat)
            EXPECT_LT(worst, 1e-9) << "type " << c.type;
        else
            EXPECT_GT(worst, 20.0) << "type " << c.type;
        ASSERT_EQ(view.markers.size(), 1u);
        EXPECT_EQ(view.markers[0].y, c.gain);  // the marker keeps the band's own gain
    }
    // Out-of-range band numbers are ignored.
    ResponseSet set;
    set.PlaceBand(9, {150, 6, 1.0, 0, false}, BypassPlacement::Flat);
    set.PlaceBand(-1, {150, 6, 1.0, 0, false}, BypassPlacement::Flat);
    set.TotalAndDraw();
    EXPECT_EQ(MaxAbs(set.Total()), 0.0);
}

TEST(ResponseSetPlacement, TotalFollowsEveryChange)
{
    // A set edited step by step must total exactly like a fresh set given only the final placements,
    // and like the plain sum of its 21 slots: curves that go flat, come back or move between slots
    // may leave nothing behind.
    struct Step {
        int hpType, lpType;
        BandValues band0;
        BypassPlacement mode;
    };
    const BandValues peak{1000, 6, 2.0, 0, false}, peakBypassed{1000, 6, 2.0, 0, true};
    const BandValues cutBypassed{150, 0, 1.0, 3, true};
    const Step steps[] = {
        {9, 8, peak, BypassPlacement::Flat},                 // two sections each
        {1, 8, peak, BypassPlacement::Flat},                 // high-pass down to one section
        {0, 10, peakBypassed, BypassPlacement::Flat},        // bypass: band and high-pass flat
        {5, 0, peak, BypassPlacement::Flat},                 // both back, low-pass bypassed
        {7, 3, cutBypassed, BypassPlacement::ZeroGainOwnType},  // a bypassed cut keeps its cut
        {7, 3, cutBypassed, BypassPlacement::Flat},
    };
    ResponseSet edited;
    for (const Step &st : steps) {
        edited.PlaceCutFilter(CutFilterKind::HighPass, st.hpType, 120);
        edited.PlaceCutFilter(CutFilterKind::LowPass, st.lpType, 6000);
        edited.PlaceBand(0, st.band0, st.mode);
        edited.TotalAndDraw();

        ResponseSet fresh;
        fresh.PlaceCutFilter(CutFilterKind::HighPass, st.hpType, 120);
        fresh.PlaceCutFilter(CutFilterKind::LowPass, st.lpType, 6000);
        fresh.PlaceBand(0, st.band0, st.mode);
        fresh.TotalAndDraw();

        for (int s = 0; s <= 20; ++s)
            ASSERT_EQ(edited.Curve(s).Magnitude(), fresh.Curve(s).Magnitude()) << "slot " << s << " HP " << st.hpType;
        int mismatches = 0;
        for (int i = 0; i < kGridPoints; ++i) {
            double sum = 0;
            for (int s = 0; s <= 20; ++s)
                sum += edited.Curve(s).Magnitude()[std::size_t(i)];
            mismatches += edited.Total()[std::size_t(i)] != sum || edited.Total()[std::size_t(i)] != fresh.Total()[std::size_t(i)];
        }
        EXPECT_EQ(mismatches, 0) << "HP " << st.hpType << " LP " << st.lpType;
    }

    // A curve written through its mutable array is no longer taken as flat.
    ResponseCurve curve;
    curve.MutableMagnitude()[7] = 3.0;
    EXPECT_FALSE(curve.IsKnownZero());
    curve.SetFlat();
    EXPECT_EQ(curve.Magnitude()[7], 0.0);
}
