#include "filter/frequency_filter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace zintara {

uint8_t FilteredByte(double value, FilterClamps& clamps) {
    // std::round's value, without the library call: halves away from zero (the
    // difference from the truncation is exact; from 2^52 on every double is whole).
    const double scaled = value * 255.0;
    double rounded = scaled;
    if (std::fabs(scaled) < 0x1p52) {
        const double whole = static_cast<double>(static_cast<int64_t>(scaled)), rest = scaled - whole;
        rounded = whole + static_cast<double>(static_cast<int>(rest >= 0.5) - static_cast<int>(rest <= -0.5));
    }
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
    hasImage_ = false;
    if (!source_.re && !source_.Allocate()) return false;
    if (!work_.re && !work_.Allocate()) return false;
    if (!transform_.Prepare()) return false;
    if (!transform_.Forward(image, source_)) return false;
    hasImage_ = true;
    return true;
}

bool FrequencyFilter::Apply(const FilterMask& mask, uint8_t* filtered, FilterClamps* clamps) {
    if (!hasImage_) return false;
    FilterMask symmetric = mask;
    SymmetriseMask(symmetric);
    // Frequency (u, v) sits at the centred cell ((u + 64) mod 128, (v + 64) mod 128).
    constexpr int kHalf = kImageSide / 2;
    double weights[256];
    for (int w = 0; w < 256; ++w) weights[w] = w / 255.0;
    // Weighted and conjugated at once, for the inverse: -(im x weight) is the negated
    // product the conjugation would give.
    for (int u = 0; u < kImageSide; ++u) {
        const uint8_t* cells = symmetric.weights + ((u + kHalf) % kImageSide) * kImageSide;
        const int row = u * kImageSide;
        for (int v = 0; v < kImageSide; ++v) {
            const double weight = weights[cells[(v + kHalf) % kImageSide]];
            work_.re[row + v] = source_.re[row + v] * weight;
            work_.im[row + v] = -(source_.im[row + v] * weight);
        }
    }
    if (!transform_.InverseRealOfConjugate(work_)) return false;
    // FilteredByte of each, in a loop the compiler can run on vectors: a value rounds
    // below 0 from -0.5 down and above 255 from 255.5 up; in between, held to 0..255,
    // its rounding is its truncation and whether the rest reaches a half.
    int low = 0, high = 0;
    for (int i = 0; i < kImageBytes; ++i) {
        const double scaled = work_.re[i] * 255.0;
        low += scaled <= -0.5;
        high += scaled >= 255.5;
        const double held = std::min(std::max(scaled, 0.0), 255.0);
        const int whole = static_cast<int>(held);
        filtered[i] = static_cast<uint8_t>(whole + (held - whole >= 0.5));
    }
    if (clamps) *clamps = FilterClamps{low, high};
    return true;
}

bool FilterImage(const uint8_t* image, const FilterMask& mask, uint8_t* filtered, FilterClamps* clamps) {
    std::unique_ptr<FrequencyFilter> filter(new (std::nothrow) FrequencyFilter);
    return filter && filter->SetImage(image) && filter->Apply(mask, filtered, clamps);
}

}  // namespace zintara
