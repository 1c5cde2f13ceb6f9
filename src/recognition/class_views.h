#pragma once

// A class as a 128 x 128 picture of levels (bottom row first), and the difference view
// of a drawing against it: why the drawing matched the class or not. Cell by cell
// DifferenceCell(drawing, class): 127 equal, higher where the drawing has more.
//
// Block classes: each of the 16 x 16 cells an 8 x 8 block, as the block means show
// them. Polar classes: the 64 angles across, two pixels each, from angle 0 at the left;
// the 6 bands of radius down, 20 rows each, the innermost at the top; below them, in
// the last 8 rows, the ink profile's 16 bins across, 8 pixels each, the nearest the
// ink's centre at the left.

#include <cstdint>

#include "recognition/polar_map.h"
#include "recognition/shape_templates.h"

namespace zintara {

// (drawing - class + 255) div 2.
inline constexpr uint8_t DifferenceCell(int32_t feature, int32_t grid) {
    return static_cast<uint8_t>((feature - grid + 255) / 2);
}

// Each feature cell's low byte as an 8 x 8 block, cell (r, c) at storage rows 8r..,
// columns 8c...
void FillViewBlockMeans(const int32_t feature[kFeatureCells], uint8_t* view);
// The feature grid against a class's grid.
void FillViewDifference(const int32_t feature[kFeatureCells], const int32_t grid[kFeatureCells], uint8_t* view);
// A class's own grid in the block-means layout.
void FillViewGrid(const int32_t grid[kFeatureCells], uint8_t* view);

inline constexpr int kPolarViewColumnsPerAngle = 2;
inline constexpr int kPolarViewRowsPerBand = 20;
inline constexpr int kPolarViewInkTop = kPolarBands * kPolarViewRowsPerBand;
inline constexpr int kPolarViewColumnsPerInkBin = 8;

// The drawing's map turned by `shift` against the class's map: at angle a,
// DifferenceCell(drawing at a + shift, class at a), as the distance compares them;
// the ink profiles bin by bin.
void FillViewPolarDifference(const PolarMap& drawing, const PolarMap& classMap, int shift, uint8_t* view);
// A class's own map, in the same layout.
void FillViewPolarMap(const PolarMap& map, uint8_t* view);

}  // namespace zintara
