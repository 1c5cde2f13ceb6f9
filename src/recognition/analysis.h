#pragma once

#include <cstdint>

#include "base/image_size.h"
#include "recognition/shape_templates.h"
#include "recognition/template_set.h"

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

// The same against the classes of a template set.
struct SetAnalysis {
    uint8_t spectrum[kImageBytes];
    int32_t feature[kFeatureCells];
    SetMatch match;
};
bool AnalyzeImageWith(const TemplateSet& set, double unsureAbove, const uint8_t* pixels, SetAnalysis& out);

}  // namespace zintara
