#pragma once

// A polar map as a 128 x 128 view: the 64 angles across, two pixels each, from angle
// 0 at the left; the 6 bands of radius down, 20 rows each, the innermost at the top;
// below them, in the last 8 rows, the ink profile's 16 bins across, 8 pixels each,
// the nearest the ink's centre at the left.

#include <cstdint>

#include "recognition/polar_map.h"

namespace zintara {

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
