/*
 * For each new pixel, sums the old pixels under its footprint, each weighted by its overlap and
 * alpha, then divides the sums back into one colour.
 */
#include "base/area_scale.h"

#include <algorithm>
#include <cmath>

namespace zintara {

namespace {

// How much of old pixel `index` the new pixel spanning [from, to) covers, in old pixels.
double Overlap(int index, double from, double to) {
    // Floored because spans that do not meet differ negatively; pixel 1 against [1.5, 3) gives
    // 0.5.
    return std::max(0.0, std::min(to, index + 1.0) - std::max(from, static_cast<double>(index)));
}

uint8_t Channel(Argb colour, int shift) { return static_cast<uint8_t>(colour >> shift); }

}  // namespace

Bitmap ScaleByArea(const Bitmap& source, int width, int height) {
    Bitmap scaled(width, height, kTransparent);
    if (source.Empty() || width <= 0 || height <= 0) return scaled;
    const double sx = static_cast<double>(source.width) / width, sy = static_cast<double>(source.height) / height;
    for (int y = 0; y < height; ++y) {
        const double top = y * sy, bottom = (y + 1) * sy;
        for (int x = 0; x < width; ++x) {
            const double left = x * sx, right = (x + 1) * sx;
            double sum[4] = {};  // alpha, and red, green and blue weighted by it
            // From 3 rows to 2, new row 1 spans 1.5 to 3 and reads old rows 1 and 2.
            for (int v = static_cast<int>(top); v < source.height && v < bottom; ++v)
                for (int u = static_cast<int>(left); u < source.width && u < right; ++u) {
                    const double area = Overlap(u, left, right) * Overlap(v, top, bottom);
                    const Argb c = source.At(u, v);
                    const double alpha = Channel(c, 24) * area;
                    sum[0] += alpha;
                    for (int i = 1; i < 4; ++i) sum[i] += Channel(c, 24 - 8 * i) * alpha;
                }
            // Nothing visible underneath: the pixel stays transparent, and the colour division
            // below never meets a zero.
            if (sum[0] <= 0.0) continue;
            const auto byte = [](double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); };
            // Colours divide by the alpha sum, alpha by the whole footprint: half opaque red, half
            // transparent gives pure red at alpha 128.
            scaled.At(x, y) = MakeArgb(byte(sum[1] / sum[0]), byte(sum[2] / sum[0]), byte(sum[3] / sum[0]),
                                       byte(sum[0] / (sx * sy)));
        }
    }
    return scaled;
}

}  // namespace zintara
