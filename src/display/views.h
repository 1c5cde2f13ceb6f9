#pragma once

#include <cstdint>

#include "recognition/shape_templates.h"

namespace zintara {

// The four pictures the view can show, in radio order.
enum class ViewMode { kWhole = 0, kZoom2 = 1, kZoom4 = 2, kBlockMeans = 3 };

// The spectrum as it is.
void FillViewWhole(const uint8_t* spectrum, uint8_t* view);
// Spectrum rows and columns 32..95, each byte as a 2 x 2 block.
void FillViewZoom2(const uint8_t* spectrum, uint8_t* view);
// Spectrum rows and columns 48..79, each byte as a 4 x 4 block.
void FillViewZoom4(const uint8_t* spectrum, uint8_t* view);
// The low byte of each feature cell as an 8 x 8 block.
void FillViewBlockMeans(const int32_t feature[kFeatureCells], uint8_t* view);

void FillView(ViewMode mode, const uint8_t* spectrum, const int32_t feature[kFeatureCells],
              uint8_t* view);

// Beyond the four: why a drawing matched a class or not. Cell i is
// (feature_i - grid_i + 255) div 2 (127: equal; higher: the drawing's spectrum has
// more there than the class; lower: less), each an 8 x 8 block as in the block means.
inline constexpr uint8_t DifferenceCell(int32_t feature, int32_t grid) {
    return static_cast<uint8_t>((feature - grid + 255) / 2);
}
void FillViewDifference(const int32_t feature[kFeatureCells], const int32_t grid[kFeatureCells], uint8_t* view);
// A class's own grid in the block-means layout.
void FillViewGrid(const int32_t grid[kFeatureCells], uint8_t* view);

}  // namespace zintara
