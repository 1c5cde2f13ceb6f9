#pragma once

// How well a set recognises drawings whose class is known: a confusion matrix of
// true classes (rows) against the classes they were taken for (columns).

#include <vector>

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

// The class maps a polar LeaveOneOut works out (each class without each of its
// examples), kept from one check to the next: a class whose example maps and ink
// profile are unchanged keeps them, and each example its distances to the unchanged
// classes, so a check after one taught example works out only that class again.
struct LeaveOneOutCache {
    struct Class {
        std::vector<PolarMap> maps;       // the examples they were worked out from
        PolarMap map{};                   // and the class's own map
        bool inkProfile = true;
        std::vector<PolarMap> without;    // without[e]: the class without example e
        std::vector<int32_t> distances;   // each example's distance to each class, in turn
    };
    std::vector<Class> classes;
    int window = -1;  // the set's turns and kind the distances were measured with
    bool proportioned = false;
};

// The same confusion as LeaveOneOut, for a polar set from the cache (brought up to
// date), on up to `threads` threads (at least 1). Block sets as LeaveOneOut, on one.
Confusion LeaveOneOut(const TemplateSet& set, int& skipped, LeaveOneOutCache& cache, unsigned threads);

}  // namespace zintara
