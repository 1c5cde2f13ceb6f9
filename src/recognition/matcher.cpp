/*
 * Routes each operation on a template set through a table of function pointers, one row per way of
 * matching, picked by the set's own matching value. The functions ahead of the table fill its
 * rows: one group compares feature grids, the other polar maps under a window of turns shared by
 * the set. The functions after it add what both ways have in common, such as dropping a duplicate
 * example, removing an emptied class and preparing the result before a row's match runs.
 */
#include "recognition/matcher.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "recognition/class_views.h"
#include "recognition/features.h"
#include "recognition/polar_match.h"
#include "recognition/proportions.h"

namespace zintara {

namespace {

// By blocks: the feature grid against each class's grid.

TemplateSet BuiltInShapes() { return BuiltInTemplateSet(); }

// Polar sets made now keep each drawing's proportions (version 3).
TemplateSet NewProportionedPolarSet() {
    TemplateSet set = NewPolarSet();
    set.proportioned = true;
    return set;
}

void AddBlockExample(TemplateSet& set, int k, const DrawingMeasures& drawing) {
    AddExample(set.classes[k], drawing.drawing, drawing.feature);
}

void RetrainBlocks(TemplateSet& set, int k) { Retrain(set.classes[k]); }

bool BuiltInStands(const TemplateClass& c) { return c.builtIn >= 0; }

// Retrain works a block class out from that class alone, so removing one changes nothing in the
// rest.
void NothingFollows(TemplateSet&) {}

// Each class's grid against the feature grid, by the sum of squared differences.
void MatchBlocks(const TemplateSet& set, const DrawingMeasures& drawing, double unsureAbove, TemplateMatch& out) {
    // Relies on MatchDrawing having set out.count. Distances 400, 100 and 200 become scores 25,
    // 100 and 50, so class 1 is best.
    for (int k = 0; k < out.count; ++k) out.distance[k] = GridDistance(drawing.feature, set.classes[k].grid.data());
    ScoresFromDistances(out.distance, out.score, out.count);
    out.best = BestClass(out.score, out.count);
    const TemplateClass& best = set.classes[out.best];
    // With fewer than three examples or a zero spread the match is never marked unsure. With a
    // spread of 50 and a factor of 3, a distance over 150 is.
    out.unsure = best.blockExamples.size() >= 3 && best.spread > 0.0 &&
                 out.distance[out.best] > unsureAbove * best.spread;
}

void MatchBlockLeftOut(const TemplateSet& whole, TemplateSet& without, size_t k, size_t e, TemplateMatch& out) {
    const TemplateClass& all = whole.classes[k];
    TemplateClass& c = without.classes[k];
    // Copied afresh from the whole set, so what an earlier call took out of this class is back
    // before example e goes.
    c.blockExamples = all.blockExamples;
    c.blockExamples.erase(c.blockExamples.begin() + static_cast<std::ptrdiff_t>(e));
    Retrain(c);
    DrawingMeasures example;
    example.feature = all.blockExamples[e].data();
    MatchDrawing(without, example, kDefaultUnsureAbove, out);
}

void FillBlockPicture(const TemplateSet& set, int k, uint8_t* view) { FillViewGrid(set.classes[k].grid.data(), view); }

void FillBlockDifference(const TemplateSet& set, int k, const DrawingMeasures& drawing, uint8_t* view) {
    FillViewDifference(drawing.feature, set.classes[k].grid.data(), view);
}

// By polar maps: the drawing's map against each class's, under the set's window of
// turns.

const PolarMap& MapOf(const TemplateSet& set, const DrawingMeasures& drawing, PolarMap& taken) {
    // The result refers to the caller's map or to taken, so taken must live as long as the result
    // is used.
    if (drawing.map) return *drawing.map;
    ExtractSetMap(set, drawing.spectrum, drawing.drawing, taken);
    return taken;
}

void AddPolarExample(TemplateSet& set, int k, const DrawingMeasures& drawing) {
    PolarMap taken;
    // A copy, since dropping the profile must not alter the caller's map.
    PolarMap map = MapOf(set, drawing, taken);
    if (!set.inkProfile) DropInkProfile(map);
    AddPolarExample(set.classes[k], drawing.drawing, map);
}

void RetrainPolar(TemplateSet& set, int k) {
    TemplateClass& c = set.classes[k];
    c.widestTurn = 0;
    if (c.maps.empty()) {
        c.map.fill(128);  // matches nothing in particular
        if (!set.inkProfile) DropInkProfile(c.map);
    } else
        c.map = PolarClassMap(c.maps, &c.widestTurn, set.inkProfile);
    // Unless it was chosen, the window follows the widest turn of all classes: with widest turns
    // 2, 5 and 3 it is made for 5. Retraining one class can therefore move it for the whole set.
    if (!set.windowChosen) {
        int widest = 0;
        for (const TemplateClass& other : set.classes) widest = std::max(widest, other.widestTurn);
        set.window = PolarWindowFor(widest);
    }
    // Spreads are measured under the window, so they come after it and cover every class, not k
    // alone.
    for (TemplateClass& other : set.classes) other.spread = PolarSpread(other.maps, other.map, set.window);
}

bool NeverStands(const TemplateClass&) { return false; }

// The window and the spreads without the class.
void PolarClassRemoved(TemplateSet& set) { RetrainPolar(set, 0); }

void MatchPolar(const TemplateSet& set, const DrawingMeasures& drawing, double unsureAbove, TemplateMatch& out) {
    PolarMap taken;
    MatchPolarMap(set, MapOf(set, drawing, taken), unsureAbove, out);
}

void MatchPolarLeftOut(const TemplateSet& whole, TemplateSet& without, size_t k, size_t e, TemplateMatch& out) {
    const TemplateClass& all = whole.classes[k];
    TemplateClass& c = without.classes[k];
    c.maps = all.maps;
    c.maps.erase(c.maps.begin() + static_cast<std::ptrdiff_t>(e));
    // No widest turn is asked for, because the window stays as it was in the copied set.
    c.map = PolarClassMap(c.maps, nullptr, without.inkProfile);
    MatchPolarMap(without, all.maps[e], kDefaultUnsureAbove, out);
}

void FillPolarPicture(const TemplateSet& set, int k, uint8_t* view) { FillViewPolarMap(set.classes[k].map, view); }

// The drawing's map at the turn at which it best meets the class's.
void FillPolarDifference(const TemplateSet& set, int k, const DrawingMeasures& drawing, uint8_t* view) {
    PolarMap taken;
    const PolarMap& map = MapOf(set, drawing, taken);
    const PolarMap& classMap = set.classes[k].map;
    PaddedPolarMap padded;
    PadPolarMap(map, padded);
    int shift = 0;
    PolarDistance(padded, classMap, set.window, &shift);
    FillViewPolarDifference(map, classMap, shift, view);
}

// In the order of Matching.
constexpr Matcher kMatchers[] = {
    {"blocks", BuiltInShapes, false, AddBlockExample, RetrainBlocks, BuiltInStands, NothingFollows, MatchBlocks, MatchBlockLeftOut,
     FillBlockPicture, FillBlockDifference},
    {"polar", NewProportionedPolarSet, true, AddPolarExample, RetrainPolar, NeverStands, PolarClassRemoved, MatchPolar, MatchPolarLeftOut,
     FillPolarPicture, FillPolarDifference},
};
static_assert(std::size(kMatchers) == std::size(kMatchingNames));

}  // namespace

namespace {

// The names in the set file are the matchers' own.
constexpr bool NamesAgree() {
    for (size_t m = 0; m < std::size(kMatchers); ++m)
        if (std::string_view(kMatchers[m].name) != kMatchingNames[m]) return false;
    return true;
}
static_assert(NamesAgree());

}  // namespace

// The value is used as an index with no range check, so the table's rows must keep the order of
// Matching.
const Matcher& MatcherOf(Matching matching) { return kMatchers[static_cast<int>(matching)]; }

const Matcher* MatcherNamed(const std::string& name) {
    for (const Matcher& matcher : kMatchers)
        if (name == matcher.name) return &matcher;
    return nullptr;
}

int TeachExample(TemplateSet& set, int k, const DrawingMeasures& drawing) {
    MatcherOf(set).addExample(set, k, drawing);
    // The search runs on the stored form, so the example is added first. If example 4 repeats
    // example 1, example 4 is dropped and 1 returned.
    const int twin = EarlierTwinOfLastExample(set.classes[k]);
    if (twin >= 0) DropLastExample(set.classes[k]);
    return twin;
}

void TakeBackLastExample(TemplateSet& set, int k) {
    const Matcher& matcher = MatcherOf(set);
    TemplateClass& c = set.classes[k];
    DropLastExample(c);
    // The erase moves later classes down by one, so afterwards neither c nor an index from k
    // upwards means the class it did before.
    if (!matcher.standsWithoutExamples(c) && c.ExampleCount() == 0 && set.classes.size() > 1) {
        set.classes.erase(set.classes.begin() + k);
        // At least one class is left here, which the polar row needs because it retrains class 0.
        matcher.classRemoved(set);
    } else {
        matcher.retrain(set, k);
    }
}

void MatchDrawing(const TemplateSet& set, const DrawingMeasures& drawing, double unsureAbove, TemplateMatch& out) {
    out = TemplateMatch{};
    // The result keeps a pointer to the set, so the set must outlive it. An empty set leaves count
    // at 0 and no matcher runs.
    out.set = &set;
    out.count = static_cast<int>(set.classes.size() < kMaxClasses ? set.classes.size() : kMaxClasses);
    if (out.count == 0) return;
    MatcherOf(set).match(set, drawing, unsureAbove, out);
}

void FillClassPicture(const TemplateSet& set, int k, uint8_t* view) { MatcherOf(set).fillClassPicture(set, k, view); }

void FillClassDifference(const TemplateSet& set, int k, const DrawingMeasures& drawing, uint8_t* view) {
    MatcherOf(set).fillDifference(set, k, drawing, view);
}

}  // namespace zintara
