#pragma once

#include "image/stroke.h"

namespace zintara {

// Where the dialog paints, in client pixels.
inline constexpr Point kImageOrigin{20, 20};    // the image, also the drawing canvas
inline constexpr Point kViewOrigin{168, 20};    // the spectrum view
inline constexpr Point kLegendOrigin{20, 160};  // legend and score bars, 276 x 128

// Strokes are drawn for points with 22 <= x, y < 146.
inline constexpr int kPencilAreaFirst = 22;
inline constexpr int kPencilAreaEnd = 146;
inline bool InPencilArea(Point p) {
    return p.x >= kPencilAreaFirst && p.x < kPencilAreaEnd && p.y >= kPencilAreaFirst && p.y < kPencilAreaEnd;
}

inline constexpr int kStrokeWidth = 4;

}  // namespace zintara
