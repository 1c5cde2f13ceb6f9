#pragma once

#include <cstdint>

#include "recognition/shape_templates.h"

namespace zintara {

// 16 x 16 grid of 4 x 4 block means over spectrum rows and columns 32..95 of a
// 128 x 128 spectrum, stretched to 0..255 when the grid is not uniform.
void ExtractFeatures(const uint8_t* spectrum, int32_t feature[kFeatureCells]);

// Sum of squared differences between two grids.
int32_t GridDistance(const int32_t a[kFeatureCells], const int32_t b[kFeatureCells]);

// Similarity scores of `count` classes: 100 for the best match, 100 * smallest /
// distance for the others.
void ScoresFromDistances(const int32_t* distance, float* score, int count);

// Index of the highest of `count` scores; the first of equal ones.
int BestClass(const float* score, int count);

}  // namespace zintara
