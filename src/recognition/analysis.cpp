#include "recognition/analysis.h"

#include "recognition/features.h"
#include "spectrum/spectrum.h"

namespace zintara {

bool AnalyzeImage(const uint8_t* pixels, Analysis& out) {
    if (ComputeSpectrum(kImageSide, pixels, out.spectrum) != kSpectrumOk) return false;
    ExtractFeatures(out.spectrum, out.feature);
    TemplateDistances(out.feature, out.distance);
    ScoresFromDistances(out.distance, out.score);
    out.shape = BestShape(out.score);
    return true;
}

bool AnalyzeImageWith(const TemplateSet& set, double unsureAbove, const uint8_t* pixels, SetAnalysis& out) {
    if (ComputeSpectrum(kImageSide, pixels, out.spectrum) != kSpectrumOk) return false;
    ExtractFeatures(out.spectrum, out.feature);
    MatchTemplateSet(set, out.feature, unsureAbove, out.match);
    return true;
}

}  // namespace zintara
