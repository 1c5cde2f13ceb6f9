#pragma once

// How well a set recognises drawings whose class is known: a confusion matrix of
// true classes (rows) against the classes they were taken for (columns).

#include <string>
#include <vector>

#include "recognition/template_set.h"

namespace zintara {

struct Confusion {
    std::vector<std::string> classes;      // the set's classes, the columns
    std::vector<std::string> truths;       // the set's classes, then other true classes as met
    std::vector<std::vector<int>> counts;  // [truth][class taken for]

    void Add(const std::string& truth, int takenFor);
    int Total() const;
    int Correct() const;             // counted where the truth is the class taken for
    int TotalOf(size_t truth) const;  // drawings of that true class
};

Confusion NewConfusion(const TemplateSet& set);

// Every example of every class recognised by the set with that example taken out of
// its class (the class worked out again without it; the window stays). Examples that
// would leave their class with nothing to match are not tried: `skipped` counts them.
Confusion LeaveOneOut(const TemplateSet& set, int& skipped);

}  // namespace zintara
