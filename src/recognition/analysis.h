#pragma once

#include <cstdint>

#include "base/image_size.h"
#include "recognition/shape_templates.h"
#include "recognition/template_match.h"

namespace zintara {

// Everything one analysis of a 128 x 128 image yields.
struct Analysis {
    uint8_t spectrum[kImageBytes];
    int32_t feature[kFeatureCells];
    TemplateMatch match;
};

// Spectrum and feature grid of a 128 x 128 pixel buffer, what every match starts
// from; the match is left alone. False when the spectrum's work storage could not be
// obtained.
bool AnalyzeSpectrum(const uint8_t* pixels, Analysis& out);

// The same, then matched against the set (BuiltInTemplateSet() for the four shapes);
// the result names the set, which must outlive it.
bool AnalyzeImage(const uint8_t* pixels, const TemplateSet& set, Analysis& out,
                  double unsureAbove = kDefaultUnsureAbove);

}  // namespace zintara
