#pragma once

#include <cstdint>

#include "spectrum/fft_limit.h"

namespace zintara {

// In-place radix-2 decimation-in-frequency transform of n = 2^log2n complex values
// (n <= 256), scaled by 1/sqrt(n). Entry k of the tables holds sin(k*theta) and
// cos(k*theta); entries 0 .. n/2-1 are read. Arguments are not checked.
void Fft(int32_t n, int32_t log2n, double* re, double* im, const double* sinTable,
         const double* cosTable);

// The index i with its lowest `bits` bits in reverse order.
inline uint32_t ReverseBits(uint32_t i, int bits) {
    uint32_t r = 0;
    for (int b = 0; b < bits; ++b) {
        r = (r << 1) | (i & 1u);
        i >>= 1;
    }
    return r;
}

}  // namespace zintara
