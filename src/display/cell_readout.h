#pragma once

// What the spectrum view shows under a view pixel, as an image tool reads it out: the
// cell's frequency (u right, v up from the zero frequency), its distance and angle
// from the centre, and its level.

#include <cstdint>

#include "display/filter_overlay.h"

namespace zintara {

struct CellReadout {
    int u = 0, v = 0;
    double radius = 0.0;        // in cells, as the filter's radii count them
    double angleDegrees = 0.0;  // 0 along +u, counter-clockwise, 0 <= angle < 360
    uint8_t level = 0;
};

// The cell under the view pixel (x, y), 0..127 each from the view's top left.
CellReadout ReadCell(ViewCells cells, int x, int y, const uint8_t* spectrum);

}  // namespace zintara
