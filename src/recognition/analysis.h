#pragma once

#include <cstdint>

#include "base/image_size.h"
#include "recognition/shape_templates.h"

namespace zintara {

// Everything one analysis of a 128 x 128 image yields.
struct Analysis {
    uint8_t spectrum[kImageBytes];
    int32_t feature[kFeatureCells];
    int32_t distance[kShapeCount];
    float score[kShapeCount];
    int shape;  // index of the best score
};

// Spectrum, feature grid, distances and scores of a 128 x 128 pixel buffer.
// Returns false when the spectrum's work storage could not be obtained.
bool AnalyzeImage(const uint8_t* pixels, Analysis& out);

}  // namespace zintara
