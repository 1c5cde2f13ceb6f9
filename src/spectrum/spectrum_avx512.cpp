// The lane kernel built for AVX-512F, 8 lanes.

#if defined(__x86_64__)

// GCC 12's AVX-512 intrinsics start from a vector left undefined on purpose, which its
// own flow analysis then reports as used uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include <immintrin.h>

#include "spectrum/spectrum_kernels.h"
#include "spectrum/spectrum_steps.h"

#define ZINTARA_LANES 8

namespace zintara::kernel_avx512 {
using namespace spectrum_steps;
#include "spectrum/kernel_per_isa.inc"
}  // namespace zintara::kernel_avx512

#endif
