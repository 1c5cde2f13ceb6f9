#pragma once

// The transform of fft.h run on several independent signals at once, one per SIMD
// lane: every lane goes through exactly the operations of Fft, in the same order.

#include <cstdint>

namespace zintara::lanes {

inline constexpr int kLanes = 8;
using Lanes = double __attribute__((vector_size(kLanes * sizeof(double))));

// Signals stored point by point: re[i] holds point i of all eight signals. Runs the
// butterfly stages only; afterwards point i holds frequency rev(i), unscaled.
// With realInput the imaginary parts are taken as zero and need not be set.
void LaneButterflies(int32_t n, int32_t log2n, Lanes* re, Lanes* im, const double* sinTable,
                     const double* cosTable, bool realInput);

}  // namespace zintara::lanes
