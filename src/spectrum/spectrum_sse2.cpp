// The lane kernel built for SSE2, 2 lanes.

#if defined(__x86_64__)

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include <immintrin.h>

#include "spectrum/spectrum_kernels.h"
#include "spectrum/spectrum_steps.h"

#define ZINTARA_LANES 2

namespace zintara::kernel_sse2 {
using namespace spectrum_steps;
#include "spectrum/kernel_per_isa.inc"
}  // namespace zintara::kernel_sse2

#endif
