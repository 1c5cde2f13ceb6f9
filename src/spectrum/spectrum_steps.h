#pragma once

// Steps shared by every spectrum implementation, so that each rounds alike. They
// have internal linkage: each translation unit, whatever instruction set it is built
// for, keeps its own copy.

#include <cstdint>

#include "spectrum/fft_limit.h"
#include "spectrum/level_log.h"
#include "spectrum/spectrum.h"
#include "spectrum/twiddle_table.h"

namespace zintara::spectrum_steps {

inline constexpr double kByteScale = 1.0 / 255.0;

// log2(n) for n in 2, 4, ..., 256; otherwise the negative result code.
static inline int32_t SizeExponent(int32_t n) {
    if (n > kMaxFftPoints) return kSpectrumTooLarge;
    for (int32_t e = 1; (1 << e) <= kMaxFftPoints; ++e)
        if (n == (1 << e)) return e;
    return kSpectrumNotPowerOfTwo;
}

// Tables of n entries: sin and cos of k * theta with theta = -6.2831853 / n, from the
// fixed table (n divides its side).
static inline void FillTwiddles(int32_t n, double* sinTable, double* cosTable) {
    static_assert(kTwiddleTableSide == kMaxFftPoints);
    const int32_t stride = kTwiddleTableSide / n;
    for (int32_t k = 0; k < n; ++k) {
        sinTable[k] = kTwiddles[k * stride].sin;
        cosTable[k] = kTwiddles[k * stride].cos;
    }
}

static inline double LogPowerLevel(double power) {
    return power == 0.0 ? 0.0 : 10.0 * LevelLog(power) + 80.0;
}

// y = (r * level) * 255 truncated to a 64-bit integer, keeping its low byte.
// Values that are not finite or fall outside the 64-bit range give 0.
static inline uint8_t ScaledByte(double y) {
    if (!(y >= -9223372036854775808.0 && y < 9223372036854775808.0)) return 0;
    return static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(y)));
}

static inline uint8_t QuantiseLevel(double reciprocal, double level) {
    return ScaledByte((reciprocal * level) * 255.0);
}

}  // namespace zintara::spectrum_steps
