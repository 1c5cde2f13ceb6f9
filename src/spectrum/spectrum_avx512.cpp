// The lane kernel built for AVX-512, 8 lanes.

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include "spectrum/spectrum_kernels.h"
#include "spectrum/spectrum_steps.h"

#define ZINTARA_LANES 8

namespace zintara::kernel_avx512 {
using namespace spectrum_steps;
#include "spectrum/lane_kernel.inc"
}  // namespace zintara::kernel_avx512
