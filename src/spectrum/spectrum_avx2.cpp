// The lane kernel built for AVX2, 4 lanes.

#if defined(__x86_64__)

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include <immintrin.h>

#include "spectrum/spectrum_kernels.h"
#include "spectrum/spectrum_steps.h"

#define ZINTARA_LANES 4

namespace zintara::kernel_avx2 {
using namespace spectrum_steps;
#include "spectrum/kernel_per_isa.inc"
}  // namespace zintara::kernel_avx2

#endif
