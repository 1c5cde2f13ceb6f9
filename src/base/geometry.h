#pragma once

namespace zintara {

// Client pixels: x runs right, y runs down.
struct Point {
    int x;
    int y;
};

struct Rect {
    int left, top, right, bottom;  // right and bottom excluded
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

}  // namespace zintara
