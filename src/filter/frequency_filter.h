#pragma once

// Filtering in the frequency domain: the image's transform times a mask of pass
// weights, transformed back and rounded to bytes.

#include <cstdint>

#include "filter/filter_mask.h"
#include "filter/frequency_plane.h"

namespace zintara {

// Pixels of a filtered image that fell outside 0..255 and were clamped.
struct FilterClamps {
    int low = 0;   // rounded below 0, stored as 0
    int high = 0;  // rounded above 255, stored as 255
};

// A filtered pixel: value * 255 rounded to the nearest integer (halves away from
// zero), then clamped to 0..255; the clamped pixel is counted.
uint8_t FilteredByte(double value, FilterClamps& clamps);

// Holds one image's transform, so that each new mask costs one inverse.
class FrequencyFilter {
public:
    // Takes the image's transform. False when memory runs short (no image is held).
    bool SetImage(const uint8_t* image);
    bool HasImage() const { return hasImage_; }

    // The held image through the mask, made symmetric first (SymmetriseMask). False
    // without an image; `filtered` is then untouched.
    bool Apply(const FilterMask& mask, uint8_t* filtered, FilterClamps* clamps = nullptr);

private:
    PlaneTransform transform_;
    FrequencyPlane source_, work_;
    bool hasImage_ = false;
};

// One image through one mask. False when memory runs short.
bool FilterImage(const uint8_t* image, const FilterMask& mask, uint8_t* filtered, FilterClamps* clamps = nullptr);

}  // namespace zintara
