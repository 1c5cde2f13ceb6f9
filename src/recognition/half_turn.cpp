/*
 * Sums x, x^2 and x^3 over the inked pixels of each row, weights those sums by powers of y into
 * raw moments, then shifts these to the centroid and writes the four third-order ones as bytes.
 * The row sums have an SSE2 and a plain version that must agree; floating point starts once the
 * integer sums are complete.
 */
#include "recognition/half_turn.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/image_size.h"
#include "recognition/ink_profile.h"

namespace zintara {

namespace {

#if defined(__SSE2__)
// x and x^2 for every column, in 16 bits.
struct Powers {
    // _mm_load_si128 needs the alignment, and 127^2 = 16129 still fits a signed 16-bit lane.
    alignas(16) int16_t x[kImageSide];
    alignas(16) int16_t xx[kImageSide];
    constexpr Powers() : x(), xx() {
        for (int i = 0; i < kImageSide; ++i) x[i] = static_cast<int16_t>(i), xx[i] = static_cast<int16_t>(i * i);
    }
};
constexpr Powers kPowers;
#endif

// One row's count of inked pixels and their sums of x, x^2 and x^3 over columns
// from..to, in 32 bits (128 x 127^3 < 2^31).
struct RowSums {
    int32_t n, x, xx, xxx;
};
RowSums SumRow(const uint8_t* row, int from, int to) {
    RowSums sums{0, 0, 0, 0};
#if defined(__SSE2__)
    // Whole runs of 16: the columns beyond the range hold no ink.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);
    const __m128i level = _mm_set1_epi8(static_cast<char>(kInkLevel));
    __m128i n = zero, x = zero, xx = zero, xxx = zero;
    // Starting at a multiple of 16 keeps the table loads aligned and the last run inside the row:
    // columns 37..70 are read as 32..79. Ink between the range and those edges would be counted
    // here but not in the plain loop.
    for (int at = from & ~15; at <= to; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        // SSE2 has no unsigned byte >=, so a byte is inked when its maximum with the level is
        // itself: 24 gives 1, 23 gives 0.
        const __m128i inked = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(bytes, level), bytes), one);
        n = _mm_add_epi64(n, _mm_sad_epu8(inked, zero));
        for (int h = 0; h < 2; ++h) {
            const __m128i m = h == 0 ? _mm_unpacklo_epi8(inked, zero) : _mm_unpackhi_epi8(inked, zero);
            const __m128i px = _mm_load_si128(reinterpret_cast<const __m128i*>(kPowers.x + at + 8 * h));
            const __m128i pxx = _mm_load_si128(reinterpret_cast<const __m128i*>(kPowers.xx + at + 8 * h));
            const __m128i mx = _mm_mullo_epi16(m, px);  // x where inked, else 0
            x = _mm_add_epi32(x, _mm_madd_epi16(m, px));
            xx = _mm_add_epi32(xx, _mm_madd_epi16(m, pxx));
            xxx = _mm_add_epi32(xxx, _mm_madd_epi16(mx, pxx));
        }
    }
    // Adds the four 32-bit lanes: 0x4e swaps the halves and 0xb1 the neighbours, so (a, b, c, d)
    // ends as a + c + b + d in the lowest lane.
    const auto lanes = [](__m128i v) {
        v = _mm_add_epi32(v, _mm_shuffle_epi32(v, 0x4e));
        return _mm_cvtsi128_si32(_mm_add_epi32(v, _mm_shuffle_epi32(v, 0xb1)));
    };
    sums.n = _mm_cvtsi128_si32(_mm_add_epi64(n, _mm_unpackhi_epi64(n, n)));
    sums.x = lanes(x), sums.xx = lanes(xx), sums.xxx = lanes(xxx);
#else
    for (int c = from; c <= to; ++c) {
        // The mask is -1 (all bits set) or 0, so subtracting it counts one pixel and ANDing it
        // keeps or clears each power without a branch.
        const int32_t inked = -static_cast<int32_t>(row[c] >= kInkLevel), X = c;
        sums.n -= inked, sums.x += inked & X, sums.xx += inked & (X * X), sums.xxx += inked & (X * X * X);
    }
#endif
    return sums;
}

}  // namespace

void ExtractHalfTurn(const uint8_t* drawing, uint8_t bytes[kHalfTurnBytes]) {
    ExtractHalfTurnWithin(drawing, 0, kImageSide - 1, 0, kImageSide - 1, bytes);
}

void ExtractHalfTurnWithin(const uint8_t* drawing, int left, int right, int bottom, int top,
                           uint8_t bytes[kHalfTurnBytes]) {
    // Raw moments up to the third order, exact in 64 bits (128^3 x 16384 < 2^35).
    int64_t n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0, sxxx = 0, sxxy = 0, sxyy = 0, syyy = 0;
    for (int y = bottom; y <= top; ++y) {
        const RowSums r = SumRow(drawing + y * kImageSide, left, right);
        if (r.n == 0) continue;
        const int64_t Y = y;
        n += r.n, sx += r.x, sy += Y * r.n, sxx += r.xx, sxy += Y * r.x, syy += Y * Y * r.n;
        sxxx += r.xxx, sxxy += Y * r.xx, sxyy += Y * Y * r.x, syyy += Y * Y * Y * r.n;
    }
    // The neutral value goes in first, so both early returns below leave a complete result.
    for (int i = 0; i < kHalfTurnBytes; ++i) bytes[i] = 128;
    if (n < 2) return;
    const double N = static_cast<double>(n);
    const double cx = static_cast<double>(sx) / N, cy = static_cast<double>(sy) / N;
    const double ex = static_cast<double>(sxx) / N, ey = static_cast<double>(syy) / N;
    const double exy = static_cast<double>(sxy) / N;
    const double m20 = ex - cx * cx, m02 = ey - cy * cy;
    const double size = m20 + m02;
    if (!(size > 0)) return;
    // Central third moments from the raw ones.
    const double m30 = static_cast<double>(sxxx) / N - 3 * cx * ex + 2 * cx * cx * cx;
    const double m03 = static_cast<double>(syyy) / N - 3 * cy * ey + 2 * cy * cy * cy;
    const double m21 = static_cast<double>(sxxy) / N - 2 * cx * exy - cy * ex + 2 * cx * cx * cy;
    const double m12 = static_cast<double>(sxyy) / N - 2 * cy * exy - cx * ey + 2 * cx * cy * cy;
    const double scale = size * std::sqrt(size);
    const double moment[kHalfTurnBytes] = {m30, m21, m12, m03};
    // For pixels (0,0), (1,0) and (0,1), size is 4/9 and scale 8/27; m30 is 2/27, a quarter of the
    // scale, and is stored as 160, while m21 is -1/27 and is stored as 112.
    for (int i = 0; i < kHalfTurnBytes; ++i) {
        const double v = std::nearbyint(128 + 128 * moment[i] / scale);
        bytes[i] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}

}  // namespace zintara
