#include "recognition/evaluation.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "recognition/features.h"
#include "recognition/matcher.h"
#include "recognition/polar_maps_without.h"
#include "recognition/polar_match.h"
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

namespace {

// job(i) for i below count, on up to `threads` threads, each taking the next i.
template <class Job>
void OnThreads(size_t count, unsigned threads, const Job& job) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) job(i);
    };
    const size_t helpers = std::min<size_t>(threads, count) > 1 ? std::min<size_t>(threads, count) - 1 : 0;
    std::vector<std::thread> started;
    for (size_t t = 0; t < helpers; ++t) {
        try {
            started.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the threads there are do it all
        }
    }
    work();
    for (std::thread& t : started) t.join();
}

// Example e of class k against class j's map as MatchPolarMap measures it, class k's
// map worked out without the example.
int32_t MapDistance(const TemplateSet& set, const PaddedPolarMap& padded, size_t k, size_t j, const PolarMap& without) {
    return PolarDistance(padded, j == k ? without : set.classes[j].map, set.window);
}

// And against class j's examples from `from` on (but itself), the nearest, or `nearest`
// if none is nearer: the distance MatchPolarMap takes is the smaller of the two, when
// the classes are drawn more than one way. A turn never brings an example nearer than
// its unturned terms, so one no nearer by those is not measured.
int32_t NearestExample(const TemplateSet& set, const PaddedPolarMap& padded, size_t k, size_t e, size_t j,
                       size_t from, int32_t nearest) {
    const TemplateClass& c = set.classes[j];
    for (size_t x = from; x < c.maps.size(); ++x) {
        if (j == k && x == e) continue;
        if (PolarUnturnedDistance(padded, c.maps[x]) < nearest)
            nearest = std::min(nearest, PolarDistance(padded, c.maps[x], set.window));
    }
    return nearest;
}

}  // namespace

Confusion LeaveOneOut(const TemplateSet& set, int& skipped, LeaveOneOutCache& cache, unsigned threads) {
    if (set.matching != Matching::kPolar) return LeaveOneOut(set, skipped);
    threads = std::max(1u, threads);
    const size_t classes = set.classes.size();
    const size_t count = std::min<size_t>(classes, kMaxClasses);  // the classes MatchPolarMap weighs
    if (cache.classes.size() != classes || cache.window != set.window || cache.proportioned != set.proportioned) {
        cache.classes.assign(classes, {});
        cache.window = set.window;
        cache.proportioned = set.proportioned;
    }
    // The classes whose maps changed, worked out again, each example's on a thread. A
    // changed class's leading examples that stayed keep their distances to the
    // classes that did not change (`kept`); a class that only gained examples keeps
    // each example's nearest of the old ones (`grown` of them).
    struct Pair {
        size_t k, e;
    };
    std::vector<Pair> rebuilds;
    std::vector<uint8_t> changed(classes, 0);
    std::vector<size_t> kept(classes, 0), grown(classes, 0);
    for (size_t k = 0; k < classes; ++k) {
        const TemplateClass& c = set.classes[k];
        LeaveOneOutCache::Class& held = cache.classes[k];
        if (held.maps == c.maps && held.map == c.map && held.inkProfile == set.inkProfile &&
            held.without.size() == c.maps.size())
            continue;
        changed[k] = 1;
        size_t same = 0;
        if (held.inkProfile == set.inkProfile && held.distances.size() == held.maps.size() * count &&
            held.nearest.size() == held.distances.size())
            while (same < std::min(held.maps.size(), c.maps.size()) && held.maps[same] == c.maps[same]) ++same;
        kept[k] = same;
        grown[k] = same == held.maps.size() ? same : 0;
        held.maps = c.maps;
        held.map = c.map;
        held.inkProfile = set.inkProfile;
        held.without.assign(c.maps.size(), PolarMap{});
        held.distances.resize(same * count);
        held.nearest.resize(same * count);
        if (c.maps.size() > 1)
            for (size_t e = 0; e < c.maps.size(); ++e) rebuilds.push_back({k, e});
    }
    // Each changed class's sums once, then each map without one example from them.
    std::vector<std::unique_ptr<PolarMapsWithout>> sums(classes);
    std::vector<size_t> changedClasses;
    for (size_t k = 0; k < classes; ++k)
        if (changed[k] && set.classes[k].maps.size() > 1) changedClasses.push_back(k);
    OnThreads(changedClasses.size(), threads, [&](size_t i) {
        const size_t k = changedClasses[i];
        sums[k] = std::make_unique<PolarMapsWithout>(set.classes[k].maps, set.inkProfile);
    });
    OnThreads(rebuilds.size(), threads, [&](size_t i) {
        const auto [k, e] = rebuilds[i];
        cache.classes[k].without[e] = sums[k]->Without(e);
    });

    // Each example's distances to the classes, kept: worked out again for the classes
    // that changed, all of them for a new example of a class that changed.
    std::vector<Pair> trials;
    skipped = 0;
    for (size_t k = 0; k < classes; ++k) {
        const size_t examples = set.classes[k].maps.size();
        if (examples == 1) ++skipped;
        LeaveOneOutCache::Class& held = cache.classes[k];
        if (examples < 2) {
            // Not tried, so not kept up to date either.
            held.distances.clear();
            held.nearest.clear();
            continue;
        }
        if (held.distances.size() != examples * count) {
            if (!changed[k]) kept[k] = 0;
            held.distances.resize(examples * count, 0);
            held.nearest.resize(examples * count, INT32_MAX);
            changed[k] = 1;
        } else if (!changed[k]) {
            kept[k] = examples;
        }
        for (size_t e = 0; e < examples; ++e) trials.push_back({k, e});
    }
    std::vector<int> best(trials.size(), 0);
    OnThreads(trials.size(), threads, [&](size_t i) {
        const auto [k, e] = trials[i];
        LeaveOneOutCache::Class& held = cache.classes[k];
        int32_t* distance = held.distances.data() + e * count;
        int32_t* nearest = held.nearest.data() + e * count;
        const bool keptRow = e < kept[k];
        PaddedPolarMap padded;
        bool isPadded = false;
        for (size_t j = 0; j < count; ++j) {
            if (keptRow && !changed[j] && (j != k || !changed[k])) continue;
            if (!isPadded) {
                PadPolarMap(set.classes[k].maps[e], padded);
                if (!set.inkProfile) std::fill(std::begin(padded.ink), std::end(padded.ink), 0);
                isPadded = true;
            }
            distance[j] = MapDistance(set, padded, k, j, held.without[e]);
            if (!set.proportioned) continue;
            // The old examples' nearest stands for a class that only gained some, but
            // not for the example's own class, which no longer holds what it was.
            const bool more = keptRow && j != k && changed[j] && grown[j] > 0;
            nearest[j] = NearestExample(set, padded, k, e, j, more ? grown[j] : 0, more ? nearest[j] : INT32_MAX);
            distance[j] = std::min(distance[j], nearest[j]);
        }
        float score[kMaxClasses];
        ScoresFromDistances(distance, score, static_cast<int>(count));
        best[i] = BestClass(score, static_cast<int>(count));
    });
    Confusion confusion = NewConfusion(set);
    for (size_t i = 0; i < trials.size(); ++i) confusion.Add(set.classes[trials[i].k].name, best[i]);
    return confusion;
}

}  // namespace zintara
