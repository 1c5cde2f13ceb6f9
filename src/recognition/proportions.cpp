#include "recognition/proportions.h"

#include <algorithm>
#include <cstring>

#include "base/image_size.h"
#include "recognition/half_turn.h"
#include "recognition/ink_profile.h"
#include "recognition/template_set.h"
#include "spectrum/spectrum.h"

namespace zintara {

void StretchTowardSquare(const uint8_t* drawing, uint8_t* out) {
    std::memset(out, 0, kImageBytes);
    int left = kImageSide, right = -1, bottom = kImageSide, top = -1;
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            if (drawing[y * kImageSide + x] >= kInkLevel)
                left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
    if (right < 0) return;
    const int w = right - left + 1, h = top - bottom + 1, longer = std::max(w, h);
    const int tw = std::min(longer, 2 * w), th = std::min(longer, 2 * h);
    const int x0 = (kImageSide - tw) / 2, y0 = (kImageSide - th) / 2;
    for (int ty = 0; ty < th; ++ty) {
        // The source pixel whose span holds the target pixel's centre.
        const int sy = bottom + (2 * ty + 1) * h / (2 * th);
        const uint8_t* from = drawing + sy * kImageSide;
        uint8_t* to = out + (y0 + ty) * kImageSide + x0;
        for (int tx = 0; tx < tw; ++tx) {
            const uint8_t v = from[left + (2 * tx + 1) * w / (2 * tw)];
            to[tx] = v >= kInkLevel ? v : 0;
        }
    }
}

bool ExtractProportionedMap(const uint8_t* drawing, PolarMap& map) {
    uint8_t stretched[kImageBytes];
    uint8_t spectrum[kImageBytes];
    StretchTowardSquare(drawing, stretched);
    if (ComputeSpectrumBand(kImageSide, stretched, spectrum) != kSpectrumOk) return false;
    ExtractPolarMap(spectrum, stretched, map);
    ExtractHalfTurn(stretched, map.data() + kPolarMapBytes);
    return true;
}

void ExtractSetMap(const TemplateSet& set, const uint8_t* spectrum, const uint8_t* drawing, PolarMap& map) {
    if (set.proportioned && ExtractProportionedMap(drawing, map)) return;
    ExtractPolarMap(spectrum, drawing, map);
}

}  // namespace zintara
