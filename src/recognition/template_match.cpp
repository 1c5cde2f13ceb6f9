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
    // For spread 10, n = 3 gives 10 x 4 / 2 = 20 and n = 9 gives 12.5; n = 1 would divide by zero.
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
    PolarBandSums drawing, sums;
    SumPolarBands(map.data(), drawing);
    const auto boundTo = [&](const PolarMap& other) {
        SumPolarBands(other.data(), sums);
        return PolarDistanceBound(drawing, sums, PolarUnturnedDistance(padded, other));
    };
    int32_t bound[kMaxExamplesPerClass + 1];
    for (int k = 0; k < out.count; ++k) {
        const TemplateClass& c = set.classes[k];
        if (!set.proportioned) {
            out.distance[k] = PolarDistance(padded, c.map, set.window);
            continue;
        }
        // A class drawn more than one way: its nearest example counts too, turned within
        // the default window at most. The least of the distances to the class's map
        // and its examples, the one of the lowest bound first; one whose bound is not
        // below the least so far cannot be nearer.
        const size_t n = std::min(c.maps.size(), kMaxExamplesPerClass) + 1;
        const auto at = [&](size_t i) -> const PolarMap& { return i == 0 ? c.map : c.maps[i - 1]; };
        size_t first = 0;
        for (size_t i = 0; i < n; ++i) {
            bound[i] = boundTo(at(i));
            if (bound[i] < bound[first]) first = i;
        }
        const auto distanceTo = [&](size_t i) { return PolarDistance(padded, at(i), i == 0 ? set.window : exampleWindow); };
        int32_t distance = distanceTo(first);
        for (size_t i = 0; i < n; ++i)
            if (i != first && bound[i] < distance) distance = std::min(distance, distanceTo(i));
        out.distance[k] = distance;
    }
    ScoresFromDistances(out.distance, out.score, out.count);
    out.best = BestClass(out.score, out.count);
    const TemplateClass& best = set.classes[out.best];
    out.unsure = best.maps.size() >= 3 && best.spread > 0.0 &&
                 out.distance[out.best] > unsureAbove * PolarExpectedDistance(set, best);
}

}  // namespace zintara
