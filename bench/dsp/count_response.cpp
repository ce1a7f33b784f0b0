// A fixed amount of response work for instruction counts under callgrind, where timings mean little:
//   bench_dsp_count N section|refresh
// evaluates N peak sections or N full channel refreshes (the workloads of bench_dsp) after one
// warm-up. Instructions per operation = (count for N - count for 0) / N.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "channelresponse.h"

using namespace fx4;

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[2], "section") != 0 && std::strcmp(argv[2], "refresh") != 0)) {
        std::fprintf(stderr, "usage: bench_dsp_count N section|refresh\n");
        return 2;
    }
    const int n = std::atoi(argv[1]);
    const bool section = std::strcmp(argv[2], "section") == 0;

    ChannelEq eq;
    for (int b = 0; b < 9; ++b)
        eq.bands.push_back({24 + 2 * b - 8, 40 + 28 * b, 10 + 8 * b, b % 5, false});
    eq.highPass = RawCutFilter{9, 60};
    eq.lowPass = RawCutFilter{9, 280};
    static ResponseSet set;
    static ResponseCurve curve;
    RefreshChannel(set, eq);
    double gain = 6.0;
    curve.Set({kSectionPeak, 1000.0, gain, 1.26});

    for (int i = 0; i < n; ++i) {
        if (section) {
            gain = -gain;
            curve.Set({kSectionPeak, 1000.0, gain, 1.26});
        } else {
            RefreshChannel(set, eq);
        }
    }
    std::printf("%g\n", set.Total()[2000] + curve.Magnitude()[2000]);
    return 0;
}
