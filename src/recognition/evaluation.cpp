#include "recognition/evaluation.h"

#include "recognition/matcher.h"
#include "recognition/template_match.h"

namespace zintara {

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
    const Matcher& matcher = MatcherOf(set);
    for (size_t k = 0; k < set.classes.size(); ++k) {
        const TemplateClass& whole = set.classes[k];
        const size_t count = whole.ExampleCount();
        for (size_t e = 0; e < count; ++e) {
            // A class of one example is not tried unless it stands without it (a block
            // class named like a built-in shape still has the built-in grid).
            if (count == 1 && !matcher.standsWithoutExamples(whole)) {
                ++skipped;
                continue;
            }
            matcher.matchLeftOut(set, without, k, e, match);
            confusion.Add(whole.name, match.best);
        }
        without.classes[k] = whole;
    }
    return confusion;
}

}  // namespace zintara
