#include "recognition/template_match.h"

#include <algorithm>

#include "recognition/features.h"
#include "recognition/matcher.h"

namespace zintara {

void MatchTemplateSet(const TemplateSet& set, const uint8_t* drawing, const uint8_t* spectrum,
                      const int32_t feature[kFeatureCells], double unsureAbove, TemplateMatch& out) {
    DrawingMeasures measures;
    measures.drawing = drawing;
    measures.spectrum = spectrum;
    measures.feature = feature;
    MatchDrawing(set, measures, unsureAbove, out);
}

double PolarExpectedDistance(const TemplateSet& set, const TemplateClass& c) {
    const auto n = static_cast<double>(c.maps.size());
    if (!set.inkProfile || n < 2) return c.spread;  // as sets without ink profiles always had it
    return c.spread * (n + 1) / (n - 1);
}

void MatchPolarMap(const TemplateSet& set, const PolarMap& map, double unsureAbove, TemplateMatch& out) {
    out = TemplateMatch{};
    out.set = &set;
    out.count = static_cast<int>(set.classes.size() < kMaxClasses ? set.classes.size() : kMaxClasses);
    if (out.count == 0) return;
    PaddedPolarMap padded;
    PadPolarMap(map, padded);
    if (!set.inkProfile) std::fill(std::begin(padded.ink), std::end(padded.ink), 0);
    const int exampleWindow = std::min(set.window, kDefaultPolarWindow);
    for (int k = 0; k < out.count; ++k) {
        const TemplateClass& c = set.classes[k];
        int32_t distance = PolarDistance(padded, c.map, set.window);
        // A class drawn more than one way: its nearest example counts too, turned within
        // the default window at most.
        if (set.proportioned)
            for (const PolarMap& example : c.maps)
                if (PolarUnturnedDistance(padded, example) < distance)  // else it cannot be nearer
                    distance = std::min(distance, PolarDistance(padded, example, exampleWindow));
        out.distance[k] = distance;
    }
    ScoresFromDistances(out.distance, out.score, out.count);
    out.best = BestClass(out.score, out.count);
    const TemplateClass& best = set.classes[out.best];
    out.unsure = best.maps.size() >= 3 && best.spread > 0.0 &&
                 out.distance[out.best] > unsureAbove * PolarExpectedDistance(set, best);
}

}  // namespace zintara
