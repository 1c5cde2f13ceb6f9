/*
 * Builds template sets, adds or removes their classes' examples and works out what the block
 * matcher compares against. Examples are the source data, while grid and spread are derived from
 * them, so adding or dropping an example leaves those stale until a retrain. The functions taking
 * a whole set hand the work to the matcher that MatcherOf picks; those taking one class act on it
 * directly, and the Retrain among them reads block examples only.
 */
#include "recognition/template_set.h"

#include <algorithm>

#include "base/image_size.h"
#include "base/unicode_categories.h"
#include "base/utf8.h"
#include "recognition/features.h"
#include "recognition/matcher.h"

namespace zintara {

// Decided by content, not by address: a copy of the built-in set passes too, while a single taught
// example or changed grid cell fails it. Names and icons are not compared.
bool TemplateSet::IsBuiltIn() const {
    if (classes.size() != kShapeCount || matching != Matching::kBlocks) return false;
    for (int k = 0; k < kShapeCount; ++k) {
        const TemplateClass& c = classes[k];
        if (c.builtIn != k || !c.blockExamples.empty()) return false;
        for (int i = 0; i < kFeatureCells; ++i)
            if (c.grid[i] != kShapeTemplates[k][i]) return false;
    }
    return true;
}

// Names are compared byte for byte; of two equal names the lower index wins.
int TemplateSet::Find(const std::string& name) const {
    for (size_t k = 0; k < classes.size(); ++k)
        if (classes[k].name == name) return static_cast<int>(k);
    return -1;
}

int BuiltInShapeIndex(const std::string& name) {
    for (int k = 0; k < kShapeCount; ++k)
        if (name == kShapeNames[k]) return k;
    return -1;
}

bool ValidClassName(const std::string& name) {
    if (name.empty() || name.size() > kMaxClassNameBytes) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    size_t left = name.size();
    while (left > 0) {
        uint32_t code = 0;
        const size_t length = Utf8SequenceLength(p, left, &code);
        // A length of 0 means no valid sequence starts here; returning at once also keeps the loop
        // from standing still.
        if (length == 0 || code == '=' || code == ':' || IsSeparatorControlOrFormat(code)) return false;
        p += length;
        left -= length;
    }
    return true;
}

TemplateClass NewTemplateClass(const std::string& name) {
    TemplateClass c;
    c.name = name;
    c.builtIn = BuiltInShapeIndex(name);
    if (c.builtIn >= 0)
        for (int i = 0; i < kFeatureCells; ++i) c.grid[i] = kShapeTemplates[c.builtIn][i];
    return c;
}

const TemplateSet& BuiltInTemplateSet() {
    // Built on the first call and kept for the rest of the run, so callers may hold the reference.
    static const TemplateSet set = [] {
        TemplateSet made;
        for (int k = 0; k < kShapeCount; ++k) made.classes.push_back(NewTemplateClass(kShapeNames[k]));
        made.namesClasses = false;
        return made;
    }();
    return set;
}

void Retrain(TemplateClass& c) {
    const int64_t k = static_cast<int64_t>(c.blockExamples.size());
    // The built-in grid weighs as much as one example. With neither grid nor examples n is 0, and
    // the grid is left alone instead of dividing by zero.
    const int64_t n = k + (c.builtIn >= 0 ? 1 : 0);
    if (n > 0) {
        for (int i = 0; i < kFeatureCells; ++i) {
            int64_t total = c.builtIn >= 0 ? kShapeTemplates[c.builtIn][i] : 0;
            for (const FeatureGrid& example : c.blockExamples) total += example[i];
            // For total 7 and n 2 this is (14 + 2) / 4 = 4, so 3.5 goes up. Integer division
            // truncates toward zero, so this holds for totals that are not negative.
            c.grid[i] = static_cast<int32_t>((2 * total + n) / (2 * n));  // round, halves up
        }
    }
    UpdateSpread(c);
}

// Measures against the current grid, so it must run after the grid is set.
void UpdateSpread(TemplateClass& c) {
    c.spread = 0.0;
    if (c.blockExamples.size() < 3) return;
    double sum = 0.0;
    for (const FeatureGrid& example : c.blockExamples) sum += GridDistance(example.data(), c.grid.data());
    c.spread = sum / static_cast<double>(c.blockExamples.size());
}

ClassIcon IconFromDrawing(const uint8_t* pixels) {
    ClassIcon icon{};
    constexpr int kBlock = kImageSide / kIconSide;
    for (int y = 0; y < kImageSide; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(kImageSide - 1 - y) * kImageSide;  // y from the top
        // With blocks of 4 pixels, x = 5 falls in column 1 and sets 0x40000000.
        for (int x = 0; x < kImageSide; ++x)
            if (row[x] != 0) icon[y / kBlock] |= 0x80000000u >> (x / kBlock);
    }
    return icon;
}

void AddExample(TemplateClass& c, const uint8_t* drawing, const int32_t feature[kFeatureCells]) {
    // The count has to be read before the push below, or no drawing would count as the first.
    if (c.builtIn < 0 && c.ExampleCount() == 0) c.icon = IconFromDrawing(drawing);
    FeatureGrid example;
    std::copy(feature, feature + kFeatureCells, example.begin());
    c.blockExamples.push_back(example);
}

void AddPolarExample(TemplateClass& c, const uint8_t* drawing, const PolarMap& map) {
    if (c.builtIn < 0 && c.ExampleCount() == 0) c.icon = IconFromDrawing(drawing);
    c.maps.push_back(map);
}

void AddExample(TemplateSet& set, int k, const uint8_t* drawing, const uint8_t* spectrum,
                const int32_t feature[kFeatureCells]) {
    DrawingMeasures measures;
    measures.drawing = drawing;
    measures.spectrum = spectrum;
    measures.feature = feature;
    MatcherOf(set).addExample(set, k, measures);
}

namespace {

template <class Example>
int EarlierTwin(const std::vector<Example>& examples) {
    if (examples.empty()) return -1;
    // Stops one short of the end so that the last example is not found equal to itself.
    for (size_t e = 0; e + 1 < examples.size(); ++e)
        if (examples[e] == examples.back()) return static_cast<int>(e);
    return -1;
}

}  // namespace

int EarlierTwinOfLastExample(const TemplateClass& c) {
    return c.maps.empty() ? EarlierTwin(c.blockExamples) : EarlierTwin(c.maps);
}

// Does nothing on a class without examples.
void DropLastExample(TemplateClass& c) {
    if (!c.maps.empty())
        c.maps.pop_back();
    else if (!c.blockExamples.empty())
        c.blockExamples.pop_back();
}

void Teach(TemplateSet& set, int k, const uint8_t* drawing, const uint8_t* spectrum,
           const int32_t feature[kFeatureCells]) {
    AddExample(set, k, drawing, spectrum, feature);
    Retrain(set, k);
}

void Retrain(TemplateSet& set, int k) { MatcherOf(set).retrain(set, k); }

TemplateSet NewPolarSet() {
    TemplateSet set;
    set.matching = Matching::kPolar;
    return set;
}

}  // namespace zintara
