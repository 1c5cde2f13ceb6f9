#pragma once

#include "base/geometry.h"

namespace zintara {

// Calls plot(x, y) for every pixel of a solid line of the given width with round
// ends from a to b, within 0 <= x < clipWidth, 0 <= y < clipHeight. Coordinates run
// right and down; a pixel is covered when its centre lies within width / 2 of the
// segment, so a horizontal line of width 4 covers four rows. The segment runs between
// pixel corners for even widths and between pixel centres for odd ones.
template <class Plot>
void RasterWideLine(Point a, Point b, int width, int clipWidth, int clipHeight, Plot plot);

// Whether pixel (px, py) is covered by that line.
bool PixelOnWideLine(Point a, Point b, int width, int px, int py);

template <class Plot>
void RasterWideLine(Point a, Point b, int width, int clipWidth, int clipHeight, Plot plot) {
    const int reach = width / 2 + 1;
    const int left = (a.x < b.x ? a.x : b.x) - reach;
    const int right = (a.x > b.x ? a.x : b.x) + reach;
    const int top = (a.y < b.y ? a.y : b.y) - reach;
    const int bottom = (a.y > b.y ? a.y : b.y) + reach;
    for (int y = top < 0 ? 0 : top; y <= bottom && y < clipHeight; ++y)
        for (int x = left < 0 ? 0 : left; x <= right && x < clipWidth; ++x)
            if (PixelOnWideLine(a, b, width, x, y)) plot(x, y);
}

}  // namespace zintara
