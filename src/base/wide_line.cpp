#include "base/wide_line.h"

namespace zintara {

bool PixelOnWideLine(Point a, Point b, int width, int px, int py) {
    // Work in half pixels so that everything stays integral: the pixel centre is at
    // (2px + 1, 2py + 1), the segment runs between pixel corners (2x, 2y).
    // A line of odd width runs through pixel centres, so that it covers whole rows.
    const long long shift = width & 1;
    const long long cx = 2LL * px + 1, cy = 2LL * py + 1;
    const long long ax = 2LL * a.x + shift, ay = 2LL * a.y + shift;
    const long long dx = 2LL * b.x + shift - ax, dy = 2LL * b.y + shift - ay;
    const long long wx = cx - ax, wy = cy - ay;
    const long long radius2 = static_cast<long long>(width) * width;  // (2 * width/2)^2
    const long long length2 = dx * dx + dy * dy;
    const long long along = wx * dx + wy * dy;
    if (length2 == 0 || along <= 0) return wx * wx + wy * wy <= radius2;
    if (along >= length2) {
        const long long ex = cx - 2LL * b.x - shift, ey = cy - 2LL * b.y - shift;
        return ex * ex + ey * ey <= radius2;
    }
    // Squared distance to the line: cross^2 / length2 <= radius2.
    const long long cross = wx * dy - wy * dx;
    return static_cast<__int128>(cross) * cross <= static_cast<__int128>(radius2) * length2;
}

}  // namespace zintara
