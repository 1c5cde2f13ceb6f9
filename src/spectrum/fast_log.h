#pragma once

// Natural logarithm on eight lanes at once, for positive normal arguments. Its
// error stays below 1e-15 relative to |ln x| + 1 (checked by the tests), far inside
// the margin the quantisation allows for before it falls back to std::log.

#include <cstdint>

#include "spectrum/lane_fft.h"

namespace zintara::lanes {

using LaneBits = int64_t __attribute__((vector_size(kLanes * sizeof(int64_t))));

inline Lanes LaneLog(Lanes x) {
    constexpr double kLn2Hi = 6.93147180369123816490e-01;  // trailing zeros: e * hi is exact
    constexpr double kLn2Lo = 1.90821492927058770002e-10;
    constexpr double kSqrtHalf = 0.70710678118654752440;
    constexpr int64_t kMantissa = (int64_t{1} << 52) - 1;
    constexpr int64_t kOneExponent = int64_t{1023} << 52;

    const LaneBits bits = reinterpret_cast<LaneBits>(x);
    // x = m * 2^e with m in [1, 2), then moved into [sqrt(1/2), sqrt(2)).
    LaneBits exponent = (bits >> 52) - 1023;
    Lanes m = reinterpret_cast<Lanes>((bits & kMantissa) | kOneExponent);
    const LaneBits big = m > 2 * kSqrtHalf;
    m = big ? m * 0.5 : m;
    exponent = exponent - big;  // big is -1 where true
    // The exponent as a double without a 64-bit conversion: add it to the bit
    // pattern of 1.5 * 2^52, where one unit of the pattern is 1.0.
    constexpr int64_t kMagicBits = 0x4338000000000000;
    constexpr double kMagic = 6755399441055744.0;
    const Lanes e = reinterpret_cast<Lanes>(exponent + kMagicBits) - kMagic;

    // ln m = 2 atanh(f), f = (m - 1) / (m + 1), |f| < 0.1716.
    const Lanes f = (m - 1.0) / (m + 1.0);
    const Lanes f2 = f * f;
    Lanes p = f2 * (1.0 / 23) + 1.0 / 21;
    p = p * f2 + 1.0 / 19;
    p = p * f2 + 1.0 / 17;
    p = p * f2 + 1.0 / 15;
    p = p * f2 + 1.0 / 13;
    p = p * f2 + 1.0 / 11;
    p = p * f2 + 1.0 / 9;
    p = p * f2 + 1.0 / 7;
    p = p * f2 + 1.0 / 5;
    p = p * f2 + 1.0 / 3;
    const Lanes lnM = 2.0 * f + 2.0 * f * (f2 * p);
    return e * kLn2Hi + (e * kLn2Lo + lnM);
}

}  // namespace zintara::lanes
