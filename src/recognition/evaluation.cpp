/*
 * Counts how often drawings of a known class are taken for each class of a template set.
 * LeaveOneOut starts from an empty matrix, removes one example at a time from a working copy of
 * the set, matches that example against what is left and enters the winner through Add.
 */
#include "recognition/evaluation.h"

#include "recognition/template_match.h"

namespace zintara {

// takenFor must be a valid column index. A truth not met before gets a new row of zeros, so rows
// can outnumber columns.
void Confusion::Add(const std::string& truth, int takenFor) {
    size_t row = 0;
    while (row < truths.size() && truths[row] != truth) ++row;
    if (row == truths.size()) {
        truths.push_back(truth);
        counts.emplace_back(classes.size(), 0);
    }
    ++counts[row][static_cast<size_t>(takenFor)];
}

int Confusion::TotalOf(size_t truth) const {
    int total = 0;
    for (int n : counts[truth]) total += n;
    return total;
}

int Confusion::Total() const {
    int total = 0;
    for (size_t row = 0; row < truths.size(); ++row) total += TotalOf(row);
    return total;
}

int Confusion::Correct() const {
    int correct = 0;
    // Compared by name, since a truth outside the set has a row but no column; it counts in Total
    // alone.
    for (size_t row = 0; row < truths.size(); ++row)
        for (size_t column = 0; column < classes.size(); ++column)
            if (truths[row] == classes[column]) correct += counts[row][column];
    return correct;
}

Confusion NewConfusion(const TemplateSet& set) {
    Confusion confusion;
    for (const TemplateClass& c : set.classes) confusion.classes.push_back(c.name);
    confusion.truths = confusion.classes;
    confusion.counts.assign(set.classes.size(), std::vector<int>(set.classes.size(), 0));
    return confusion;
}

Confusion LeaveOneOut(const TemplateSet& set, int& skipped) {
    Confusion confusion = NewConfusion(set);
    skipped = 0;
    TemplateSet without = set;
    TemplateMatch match;
    for (size_t k = 0; k < set.classes.size(); ++k) {
        const TemplateClass& whole = set.classes[k];
        TemplateClass& c = without.classes[k];
        const bool polar = set.matching == Matching::kPolar;
        const size_t count = whole.ExampleCount();
        for (size_t e = 0; e < count; ++e) {
            // A block class named like a built-in shape still has the built-in grid.
            if (count == 1 && (polar || whole.builtIn < 0)) {
                ++skipped;
                continue;
            }
            if (polar) {
                // Starts again from the full list each time, so only example e is absent.
                c.maps = whole.maps;
                c.maps.erase(c.maps.begin() + static_cast<std::ptrdiff_t>(e));
                c.map = PolarClassMap(c.maps, nullptr, without.inkProfile);
                MatchPolarMap(without, whole.maps[e], kDefaultUnsureAbove, match);
            } else {
                c.examples = whole.examples;
                c.examples.erase(c.examples.begin() + static_cast<std::ptrdiff_t>(e));
                Retrain(c);
                // Pixels and spectrum are null: the held-out example is a feature grid alone.
                MatchTemplateSet(without, nullptr, nullptr, whole.examples[e].data(), kDefaultUnsureAbove, match);
            }
            confusion.Add(whole.name, match.best);
        }
        // Puts the full class back, so that just one class at a time is short of an example.
        without.classes[k] = whole;
    }
    return confusion;
}

}  // namespace zintara
