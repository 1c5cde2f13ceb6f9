#include "recognition/analysis.h"

#include "recognition/features.h"
#include "spectrum/spectrum.h"

namespace zintara {

bool AnalyzeSpectrum(const uint8_t* pixels, Analysis& out) {
    if (ComputeSpectrum(kImageSide, pixels, out.spectrum) != kSpectrumOk) return false;
    ExtractFeatures(out.spectrum, out.feature);
    return true;
}

bool AnalyzeImage(const uint8_t* pixels, const TemplateSet& set, Analysis& out, double unsureAbove) {
    if (!AnalyzeSpectrum(pixels, out)) return false;
    MatchTemplateSet(set, out.spectrum, out.feature, unsureAbove, out.match);
    return true;
}

}  // namespace zintara
