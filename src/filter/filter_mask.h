#pragma once

// A mask of pass weights over the centred spectrum: one byte a cell, in the spectrum
// buffer's layout (zero frequency at storage row 64, column 64), weight = byte / 255.
// 255 passes a frequency untouched, 0 stops it.

#include <cstdint>

#include "base/image_size.h"

namespace zintara {

struct FilterMask {
    uint8_t weights[kImageBytes];
};

inline constexpr uint8_t kPassWeight = 255;
inline constexpr uint8_t kStopWeight = 0;

void FillMask(FilterMask& mask, uint8_t weight);

// The cell of the opposite frequency: (row, column) -> ((128 - row) mod 128,
// (128 - column) mod 128). The centre and the rows and columns 0 are their own
// partners' lines.
inline constexpr int MirrorCell(int offset) {
    const int row = offset / kImageSide, column = offset % kImageSide;
    return ((kImageSide - row) % kImageSide) * kImageSide + (kImageSide - column) % kImageSide;
}

// Every cell and its mirror get the smaller of their two weights, so that the
// filtered transform stays conjugate-symmetric and its inverse real: a stop painted
// on one side stops both.
void SymmetriseMask(FilterMask& mask);
bool IsSymmetric(const FilterMask& mask);

// The ready-made masks, by radius in frequency cells from the centre (d² = row
// offset² + column offset²). Hard: low-pass passes d <= R, high-pass d > R, band
// R1 < d <= R2. Smooth: a Gaussian that passes half at the radius, low-pass
// 2^-(d/R)², high-pass one minus that, band the high-pass of R1 times the low-pass
// of R2; each weight rounded to the nearest byte.
enum class FilterKind { kLowPass, kHighPass, kBand };
struct FilterPreset {
    FilterKind kind = FilterKind::kLowPass;
    double radius = 0;       // low-pass and high-pass; band: the inner radius
    double outerRadius = 0;  // band only
    bool smooth = false;
};
void MakePresetMask(const FilterPreset& preset, FilterMask& mask);

}  // namespace zintara
