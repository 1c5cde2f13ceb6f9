#pragma once

#include <cstdint>

namespace zintara {

inline constexpr int kShapeCount = 4;
inline constexpr int kFeatureSide = 16;
inline constexpr int kFeatureCells = kFeatureSide * kFeatureSide;

enum ShapeIndex { kCircle = 0, kTriangle = 1, kCross = 2, kSquare = 3 };

// Lower-case names in score order: "circle", "triangle", "cross", "square".
inline constexpr const char* kShapeNames[kShapeCount] = {"circle", "triangle", "cross",
                                                         "square"};

extern const int32_t kShapeTemplates[kShapeCount][kFeatureCells];

}  // namespace zintara
