#include "filter/filter_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zintara {

namespace {

constexpr int kCentre = kImageSide / 2;

// The low-pass weight at squared distance d2 for radius r.
double LowPass(double d2, double r, bool smooth) {
    if (!smooth) return d2 <= r * r ? 1.0 : 0.0;
    // The centre passes whole even when r * r comes to 0 (r = 0 or tiny): 2^0.
    if (d2 == 0) return 1.0;
    return std::exp2(-d2 / (r * r));
}

double Weight(const FilterPreset& preset, double d2) {
    switch (preset.kind) {
    case FilterKind::kLowPass:
        return LowPass(d2, preset.radius, preset.smooth);
    case FilterKind::kHighPass:
        return 1.0 - LowPass(d2, preset.radius, preset.smooth);
    case FilterKind::kBand:
        return (1.0 - LowPass(d2, preset.radius, preset.smooth)) * LowPass(d2, preset.outerRadius, preset.smooth);
    }
    return 1.0;
}

}  // namespace

void FillMask(FilterMask& mask, uint8_t weight) { std::memset(mask.weights, weight, sizeof mask.weights); }

void SymmetriseMask(FilterMask& mask) {
    // Each cell the smaller of itself and its mirror, both read before any is changed:
    // row r mirrors row (128 - r) % 128, column c column (128 - c) % 128.
    const FilterMask in = mask;
    for (int row = 0; row < kImageSide; ++row) {
        const uint8_t* own = in.weights + row * kImageSide;
        const uint8_t* mirror = in.weights + ((kImageSide - row) % kImageSide) * kImageSide;
        uint8_t* out = mask.weights + row * kImageSide;
        out[0] = std::min(own[0], mirror[0]);
        for (int column = 1; column < kImageSide; ++column)
            out[column] = std::min(own[column], mirror[kImageSide - column]);
    }
}

bool IsSymmetric(const FilterMask& mask) {
    for (int i = 0; i < kImageBytes; ++i)
        if (mask.weights[i] != mask.weights[MirrorCell(i)]) return false;
    return true;
}

void MakePresetMask(const FilterPreset& preset, FilterMask& mask) {
    for (int row = 0; row < kImageSide; ++row)
        for (int column = 0; column < kImageSide; ++column) {
            const int dr = row - kCentre, dc = column - kCentre;
            const double w = Weight(preset, static_cast<double>(dr * dr + dc * dc));
            mask.weights[row * kImageSide + column] = static_cast<uint8_t>(std::lround(std::clamp(w, 0.0, 1.0) * 255.0));
        }
}

}  // namespace zintara
