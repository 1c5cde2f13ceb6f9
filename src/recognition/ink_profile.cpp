#include "recognition/ink_profile.h"

#include <cmath>

#include "base/image_size.h"

namespace zintara {

namespace {
constexpr double kBinsPerSpread = 4.0;
}

void ExtractInkProfile(const uint8_t* drawing, uint8_t bins[kInkBins]) {
    for (int i = 0; i < kInkBins; ++i) bins[i] = 0;
    int64_t mass = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) {
            const int64_t w = drawing[y * kImageSide + x];
            mass += w, sumX += w * x, sumY += w * y;
        }
    if (mass == 0) return;
    const double cx = static_cast<double>(sumX) / static_cast<double>(mass);
    const double cy = static_cast<double>(sumY) / static_cast<double>(mass);
    double squares = 0.0;
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            if (const int w = drawing[y * kImageSide + x]) {
                const double dx = x - cx, dy = y - cy;
                squares += w * (dx * dx + dy * dy);
            }
    const double spread = std::sqrt(squares / static_cast<double>(mass));
    if (!(spread > 0.0)) return;  // a single lit pixel
    int64_t share[kInkBins] = {};
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            if (const int w = drawing[y * kImageSide + x]) {
                const double dx = x - cx, dy = y - cy;
                const double at = std::sqrt(dx * dx + dy * dy) / spread * kBinsPerSpread;
                share[at >= kInkBins - 1 ? kInkBins - 1 : static_cast<int>(at)] += w;
            }
    for (int i = 0; i < kInkBins; ++i) {
        const int64_t level = (share[i] * 512 + mass / 2) / mass;
        bins[i] = static_cast<uint8_t>(level > 255 ? 255 : level);
    }
}

}  // namespace zintara
