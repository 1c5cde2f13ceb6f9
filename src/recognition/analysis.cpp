/*
 * Runs an image through the spectrum, the feature grid and the template matcher, each stage
 * reading what earlier ones wrote into the same Analysis. If the spectrum fails, the chain stops
 * there and the feature grid and match keep their old contents.
 */
#include "recognition/analysis.h"

#include "recognition/features.h"
#include "spectrum/spectrum.h"

namespace zintara {

bool AnalyzeSpectrum(const uint8_t* pixels, Analysis& out, SpectrumCells cells) {
    const int32_t result = cells == SpectrumCells::kBand ? ComputeSpectrumBand(kImageSide, pixels, out.spectrum)
                                                         : ComputeSpectrum(kImageSide, pixels, out.spectrum);
    if (result != kSpectrumOk) return false;
    ExtractFeatures(out.spectrum, out.feature);
    return true;
}

bool AnalyzeImage(const uint8_t* pixels, const TemplateSet& set, Analysis& out, double unsureAbove,
                  SpectrumCells cells) {
    if (!AnalyzeSpectrum(pixels, out, cells)) return false;
    MatchTemplateSet(set, pixels, out.spectrum, out.feature, unsureAbove, out.match);
    return true;
}

}  // namespace zintara
