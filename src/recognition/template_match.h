#pragma once

// A drawing matched against every class of a template set, the way the set says it
// is matched. Every matcher gives the same kind of result: a distance and a score per
// class (the best 100, each other 100 x best distance / its distance), the best class
// (the first of equal scores) and whether that best is unsure.

#include <cstdint>
#include <string>

#include "recognition/shape_templates.h"
#include "recognition/template_set.h"

namespace zintara {

struct TemplateMatch {
    const TemplateSet* set = nullptr;  // the set matched against, which outlives the match
    int count = 0;                     // classes matched: those of the set, at most kMaxClasses
    int32_t distance[kMaxClasses] = {};
    float score[kMaxClasses] = {};
    int best = 0;
    // The best distance is beyond unsureAbove x the class's spread (for a polar set
    // its expected distance, PolarExpectedDistance).
    bool unsure = false;

    const std::string& Name(int k) const { return set->classes[k].name; }
};

inline constexpr double kDefaultUnsureAbove = 2.0;

// The drawing (its pixels, spectrum and feature grid) against every class of the set;
// allocates nothing. The block matcher reads only the feature grid, the polar matcher
// the pixels and the spectrum.
void MatchTemplateSet(const TemplateSet& set, const uint8_t* drawing, const uint8_t* spectrum,
                      const int32_t feature[kFeatureCells], double unsureAbove, TemplateMatch& out);

// How far from its class's map a new drawing of the class is expected to lie: the
// class's spread (its examples' mean distance, each example part of the mean it is
// measured against) times (n + 1) / (n - 1) for n examples, which for distances that
// are sums of squares makes up for the examples' share in their own mean. A set whose
// maps have no ink profile keeps the spread alone, as it always had.
double PolarExpectedDistance(const TemplateSet& set, const TemplateClass& templateClass);

// A polar set's classes against a drawing's polar map: each class's map at the best
// turn within the set's window (without the ink profile when the set's maps have
// none).
void MatchPolarMap(const TemplateSet& set, const PolarMap& map, double unsureAbove, TemplateMatch& out);

}  // namespace zintara
