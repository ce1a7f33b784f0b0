// The fast grid evaluation of a section: single precision, one code path per instruction set, chosen at run time.
#pragma once

#include "responsecurve.h"

namespace fx4 {

// Instruction-set variants of the grid evaluation. Generic runs on any processor of the build's
// architecture; Avx2 needs AVX2 and FMA (x86-64 only).
enum class ResponseKernel { Generic, Avx2 };

// Whether this processor can run the variant.
bool ResponseKernelAvailable(ResponseKernel kernel);
// The variant EvaluateBiquad uses: the fastest available one, decided once per process.
ResponseKernel ActiveResponseKernel();
const char *ResponseKernelName(ResponseKernel kernel);

// EvaluateBiquad with a chosen variant (for tests and benchmarks). An unavailable variant falls
// back to Generic.
void EvaluateBiquadWith(ResponseKernel kernel, const Biquad &c, double *out);

// total[i] = curves[0][i] + curves[1][i] + ... + curves[count-1][i], added in that order, at every
// grid point; 0 everywhere when count is 0. total may not be one of the curves.
void SumResponses(const double *const *curves, int count, double *total);
void SumResponsesWith(ResponseKernel kernel, const double *const *curves, int count, double *total);

}  // namespace fx4
