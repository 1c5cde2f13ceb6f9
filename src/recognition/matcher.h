#pragma once

// The ways of matching a drawing against a set's classes, behind one set of
// operations: teaching an example and taking it back, working a class out again from
// its examples, matching, the class's own picture and the difference view of a
// drawing against it. Each value of Matching has its row in matcher.cpp, and its
// fields in the set file in template_set_file.cpp; everything else (the analyzer,
// train, evaluate, the window) goes through these and never asks which it is.

#include <cstddef>
#include <cstdint>
#include <string>

#include "recognition/polar_map.h"
#include "recognition/shape_templates.h"
#include "recognition/template_match.h"
#include "recognition/template_set.h"

namespace zintara {

// A drawing as the matchers read it: its pixels (bottom row first), its spectrum and
// its feature grid, and its polar map when the caller has it already (else it is
// taken from the pixels and the spectrum where a matcher needs it).
struct DrawingMeasures {
    const uint8_t* drawing = nullptr;
    const uint8_t* spectrum = nullptr;
    const int32_t* feature = nullptr;
    const PolarMap* map = nullptr;
};

struct Matcher {
    const char* name;  // in the set file and in messages: "blocks", "polar"
    // The set teaching starts from when it is given none: by blocks, the four built-in
    // shapes; by polar maps, no class.
    TemplateSet (*newSet)();
    // Matches under a window of turns (TemplateSet::window), which train's --window
    // sets and the window names below the legend.
    bool turns;
    // One more example of class k; Retrain then works the class out again.
    void (*addExample)(TemplateSet& set, int k, const DrawingMeasures& drawing);
    // Class k worked out again, and whatever of the set follows from it.
    void (*retrain)(TemplateSet& set, int k);
    // A class that still means something with no example of its own.
    bool (*standsWithoutExamples)(const TemplateClass& c);
    // What the other classes depend on, after a class has gone.
    void (*classRemoved)(TemplateSet& set);
    // The drawing against every class of the set (which has at least one).
    void (*match)(const TemplateSet& set, const DrawingMeasures& drawing, double unsureAbove, TemplateMatch& out);
    // Example e of class k recognised by the set with it taken out of its class;
    // `without` is a copy of `whole` whose class k the call may change.
    void (*matchLeftOut)(const TemplateSet& whole, TemplateSet& without, size_t k, size_t e, TemplateMatch& out);
    // Class k as a 128 x 128 picture of levels, and the drawing's difference from it
    // (recognition/class_views.h).
    void (*fillClassPicture)(const TemplateSet& set, int k, uint8_t* view);
    void (*fillDifference)(const TemplateSet& set, int k, const DrawingMeasures& drawing, uint8_t* view);
};

const Matcher& MatcherOf(Matching matching);
inline const Matcher& MatcherOf(const TemplateSet& set) { return MatcherOf(set.matching); }
// The matcher of that name, or null.
const Matcher* MatcherNamed(const std::string& name);

// Teaching, the window's and train's alike: the drawing as one more example of class
// k. A drawing that gives the class the same example as an earlier one (the same
// drawing taught twice, which would only shrink the class's spread) is not kept: the
// result is that earlier example's index, for the caller's warning; -1 when the
// example was kept. Retrain(set, k) then works the class out again.
int TeachExample(TemplateSet& set, int k, const DrawingMeasures& drawing);

// Class k's last example taken back and the set worked out again; a class that stands
// on no examples then goes with it, unless it is the set's last.
void TakeBackLastExample(TemplateSet& set, int k);

// The drawing against every class of the set, each matcher reading what it needs.
void MatchDrawing(const TemplateSet& set, const DrawingMeasures& drawing, double unsureAbove, TemplateMatch& out);

// Class k as a picture, and the difference view of the drawing against it.
void FillClassPicture(const TemplateSet& set, int k, uint8_t* view);
void FillClassDifference(const TemplateSet& set, int k, const DrawingMeasures& drawing, uint8_t* view);

}  // namespace zintara
