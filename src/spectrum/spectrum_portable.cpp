// The lane kernel on processors other than x86-64, 2 lanes, in the compiler's own
// vector types (Advanced SIMD on 64-bit ARM).

#if !defined(__x86_64__)

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include "spectrum/spectrum_kernels.h"
#include "spectrum/spectrum_steps.h"

#define ZINTARA_LANES 2

namespace zintara::kernel_portable {
using namespace spectrum_steps;
#include "spectrum/kernel_per_isa.inc"
}  // namespace zintara::kernel_portable

#endif
