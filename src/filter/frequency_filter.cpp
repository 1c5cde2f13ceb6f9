/*
 * Filters an image by weighting its transform and transforming back. SetImage must succeed before
 * Apply; it keeps the transform in source_, and Apply writes the weighted copy to work_, so one
 * image can go through many masks without loss.
 */
#include "filter/frequency_filter.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace zintara {

uint8_t FilteredByte(double value, FilterClamps& clamps) {
    // Rounding comes before the range tests, so a tiny overshoot such as 255.4 becomes 255 and is
    // not counted as clamped.
    const double rounded = std::round(value * 255.0);
    if (rounded < 0.0) {
        ++clamps.low;
        return 0;
    }
    if (rounded > 255.0) {
        ++clamps.high;
        return 255;
    }
    return static_cast<uint8_t>(rounded);
}

bool FrequencyFilter::SetImage(const uint8_t* image) {
    // Cleared first, so that a failure below cannot leave Apply working on the previous image.
    hasImage_ = false;
    if (!source_.re && !source_.Allocate()) return false;
    if (!work_.re && !work_.Allocate()) return false;
    if (!transform_.Prepare()) return false;
    transform_.Forward(image, source_);
    hasImage_ = true;
    return true;
}

bool FrequencyFilter::Apply(const FilterMask& mask, uint8_t* filtered, FilterClamps* clamps) {
    if (!hasImage_) return false;
    // A copy is made symmetric, so the caller's mask keeps its weights.
    FilterMask symmetric = mask;
    SymmetriseMask(symmetric);
    // Frequency (u, v) sits at the centred cell ((u + 64) mod 128, (v + 64) mod 128).
    constexpr int kHalf = kImageSide / 2;
    for (int u = 0; u < kImageSide; ++u)
        for (int v = 0; v < kImageSide; ++v) {
            // Frequency 0 reads mask row 64, frequency 64 reads row 0 and frequency 127, which is
            // -1, reads row 63.
            const int cell = ((u + kHalf) % kImageSide) * kImageSide + (v + kHalf) % kImageSide;
            const double weight = symmetric.weights[cell] / 255.0;
            const int i = u * kImageSide + v;
            work_.re[i] = source_.re[i] * weight;
            work_.im[i] = source_.im[i] * weight;
        }
    transform_.Inverse(work_);
    FilterClamps counted;
    // Symmetric weights keep the result real, so the imaginary part holds only rounding noise and
    // is dropped.
    for (int i = 0; i < kImageBytes; ++i) filtered[i] = FilteredByte(work_.re[i], counted);
    if (clamps) *clamps = counted;
    return true;
}

bool FilterImage(const uint8_t* image, const FilterMask& mask, uint8_t* filtered, FilterClamps* clamps) {
    std::unique_ptr<FrequencyFilter> filter(new (std::nothrow) FrequencyFilter);
    return filter && filter->SetImage(image) && filter->Apply(mask, filtered, clamps);
}

}  // namespace zintara
