#include "recognition/half_turn.h"

#include <algorithm>
#include <cmath>

#include "base/image_size.h"
#include "recognition/ink_profile.h"

namespace zintara {

namespace {

// x, x^2 and x^3 for every column.
struct Powers {
    int32_t x[kImageSide], xx[kImageSide], xxx[kImageSide];
    constexpr Powers() : x(), xx(), xxx() {
        for (int i = 0; i < kImageSide; ++i) x[i] = i, xx[i] = i * i, xxx[i] = i * i * i;
    }
};
constexpr Powers kPowers;

}  // namespace

void ExtractHalfTurn(const uint8_t* drawing, uint8_t bytes[kHalfTurnBytes]) {
    ExtractHalfTurnWithin(drawing, 0, kImageSide - 1, 0, kImageSide - 1, bytes);
}

void ExtractHalfTurnWithin(const uint8_t* drawing, int left, int right, int bottom, int top,
                           uint8_t bytes[kHalfTurnBytes]) {
    // Raw moments up to the third order, exact in 64 bits (128^3 x 16384 < 2^35).
    int64_t n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0, sxxx = 0, sxxy = 0, sxyy = 0, syyy = 0;
    for (int y = bottom; y <= top; ++y) {
        const uint8_t* row = drawing + y * kImageSide;
        // Each row's sums in 32 bits (128 x 127^3 < 2^31), without branches or products.
        int32_t rn = 0, rx = 0, rxx = 0, rxxx = 0;
        for (int x = left; x <= right; ++x) {
            const int32_t inked = -static_cast<int32_t>(row[x] >= kInkLevel);
            rn -= inked, rx += inked & kPowers.x[x], rxx += inked & kPowers.xx[x], rxxx += inked & kPowers.xxx[x];
        }
        if (rn == 0) continue;
        const int64_t Y = y;
        n += rn, sx += rx, sy += Y * rn, sxx += rxx, sxy += Y * rx, syy += Y * Y * rn;
        sxxx += rxxx, sxxy += Y * rxx, sxyy += Y * Y * rx, syyy += Y * Y * Y * rn;
    }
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
    for (int i = 0; i < kHalfTurnBytes; ++i) {
        const double v = std::nearbyint(128 + 128 * moment[i] / scale);
        bytes[i] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}

}  // namespace zintara
