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

// The cells of the spectrum an analysis fills: every one, or only rows and columns
// 32..95, all that the features and every matcher read (the others 0), at a good part
// of the cost. Features and match are the same either way.
enum class SpectrumCells { kWhole, kBand };

// Spectrum and feature grid of a 128 x 128 pixel buffer, what every match starts
// from; the match is left alone. False when the spectrum's work storage could not be
// obtained.
bool AnalyzeSpectrum(const uint8_t* pixels, Analysis& out, SpectrumCells cells = SpectrumCells::kWhole);

// The same, then matched against the set (BuiltInTemplateSet() for the four shapes);
// the result names the set, which must outlive it.
bool AnalyzeImage(const uint8_t* pixels, const TemplateSet& set, Analysis& out,
                  double unsureAbove = kDefaultUnsureAbove, SpectrumCells cells = SpectrumCells::kWhole);

}  // namespace zintara
