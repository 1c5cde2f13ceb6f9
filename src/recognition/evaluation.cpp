/*
 * Measures a set by trying its own examples on it, each with that example taken out of its class,
 * and counts the outcomes by true class and class taken for. The plain LeaveOneOut goes through
 * the set's matcher one example at a time. The cached one serves polar sets in two threaded
 * passes, first the class maps without an example, then the distances and best classes; the second
 * needs the first finished. The confusion itself is filled on the calling thread.
 */
#include "recognition/evaluation.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "recognition/features.h"
#include "recognition/matcher.h"
#include "recognition/polar_match.h"
#include "recognition/template_match.h"

namespace zintara {

// Finds the row by name and appends one for a truth not met before. A new row is as wide as
// classes, so the columns must be set before the first call; takenFor is used unchecked and must
// be one of them.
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

// Compares names rather than positions, because rows added later have no matching column; such a
// truth adds to Total but not here.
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
    // Rows start out in the order of the columns, so a class without examples still shows a row of
    // zeros.
    confusion.truths = confusion.classes;
    confusion.counts.assign(set.classes.size(), std::vector<int>(set.classes.size(), 0));
    return confusion;
}

Confusion LeaveOneOut(const TemplateSet& set, int& skipped) {
    Confusion confusion = NewConfusion(set);
    skipped = 0;
    // A working copy for the matcher, so the caller's set stays as it is.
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
        // Class k is put back whole before the next class has its turn; otherwise later examples
        // would be matched against a set that still lacks one of k's.
        without.classes[k] = whole;
    }
    return confusion;
}

namespace {

// job(i) for i below count, on up to `threads` threads, each taking the next i.
template <class Job>
void OnThreads(size_t count, unsigned threads, const Job& job) {
    // fetch_add hands out each index once, but in no fixed order across threads, so a job may
    // write only to places that belong to its own i.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) job(i);
    };
    // The calling thread works too and is not counted as a helper: 8 threads for 3 jobs start 2
    // helpers, and one job or none starts no thread.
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

// Example e of class k against class j as MatchPolarMap measures it, class k's map
// worked out without the example (and, when the classes are drawn more than one way,
// its own examples but that one).
int32_t TrialDistance(const TemplateSet& set, const PaddedPolarMap& padded, size_t k, size_t e, size_t j,
                      const PolarMap& without) {
    const TemplateClass& c = set.classes[j];
    int32_t distance = PolarDistance(padded, j == k ? without : c.map, set.window);
    if (set.proportioned)
        for (size_t x = 0; x < c.maps.size(); ++x) {
            if (j == k && x == e) continue;
            // The turned distance is measured only when the unturned one beats the best so far;
            // min then keeps the smaller, as the result need not be an improvement.
            if (PolarUnturnedDistance(padded, c.maps[x]) < distance)
                distance = std::min(distance, PolarDistance(padded, c.maps[x], set.window));
        }
    return distance;
}

}  // namespace

Confusion LeaveOneOut(const TemplateSet& set, int& skipped, LeaveOneOutCache& cache, unsigned threads) {
    if (set.matching != Matching::kPolar) return LeaveOneOut(set, skipped);
    threads = std::max(1u, threads);
    const size_t classes = set.classes.size();
    // Also bounds the score array below, which has room for kMaxClasses. Examples of classes past
    // that limit are still tried, against the first ones.
    const size_t count = std::min<size_t>(classes, kMaxClasses);  // the classes MatchPolarMap weighs
    // Distances measured under another window or kind cannot be compared with new ones, and
    // another number of classes changes the table's width, so the whole cache is dropped.
    if (cache.classes.size() != classes || cache.window != set.window || cache.proportioned != set.proportioned) {
        cache.classes.assign(classes, {});
        cache.window = set.window;
        cache.proportioned = set.proportioned;
    }
    // The classes whose maps changed, worked out again, each example's on a thread.
    struct Pair {
        size_t k, e;
    };
    std::vector<Pair> rebuilds;
    std::vector<uint8_t> changed(classes, 0);
    for (size_t k = 0; k < classes; ++k) {
        const TemplateClass& c = set.classes[k];
        LeaveOneOutCache::Class& held = cache.classes[k];
        // Entries are held by position, not by name. Comparing the maps themselves notices a class
        // that was replaced or moved as well as one that was taught.
        if (held.maps == c.maps && held.map == c.map && held.inkProfile == set.inkProfile &&
            held.without.size() == c.maps.size())
            continue;
        changed[k] = 1;
        held.maps = c.maps;
        held.map = c.map;
        held.inkProfile = set.inkProfile;
        held.without.assign(c.maps.size(), PolarMap{});
        // An empty table fails the size check further down, which allocates it anew.
        held.distances.clear();
        if (c.maps.size() > 1)
            for (size_t e = 0; e < c.maps.size(); ++e) rebuilds.push_back({k, e});
    }
    // The without vectors already have their full size, so each job fills its own element and no
    // lock is needed.
    OnThreads(rebuilds.size(), threads, [&](size_t i) {
        const auto [k, e] = rebuilds[i];
        std::vector<PolarMap> rest = set.classes[k].maps;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(e));
        cache.classes[k].without[e] = PolarClassMap(rest, nullptr, set.inkProfile);
    });

    // Each example's distances to the classes, kept: worked out again for the classes
    // that changed, all of them for an example of a class that changed.
    std::vector<Pair> trials;
    skipped = 0;
    for (size_t k = 0; k < classes; ++k) {
        const size_t examples = set.classes[k].maps.size();
        // A class with one example would have no map left without it and counts as skipped; a
        // class with none adds nothing.
        if (examples == 1) ++skipped;
        if (examples < 2) continue;
        LeaveOneOutCache::Class& held = cache.classes[k];
        // One row of count distances per example: with 4 classes, example 2 has places 8 to 11.
        if (held.distances.size() != examples * count) {
            held.distances.assign(examples * count, 0);
            changed[k] = 1;
        }
        for (size_t e = 0; e < examples; ++e) trials.push_back({k, e});
    }
    // One slot per trial lets the threads store results without a lock.
    std::vector<int> best(trials.size(), 0);
    OnThreads(trials.size(), threads, [&](size_t i) {
        const auto [k, e] = trials[i];
        LeaveOneOutCache::Class& held = cache.classes[k];
        int32_t* distance = held.distances.data() + e * count;
        PaddedPolarMap padded;
        bool isPadded = false;
        for (size_t j = 0; j < count; ++j) {
            // A distance depends on both classes, so it is kept only if neither changed. With 10
            // classes and class 3 changed, its examples are measured against all 10, the others'
            // against class 3 alone.
            if (!changed[k] && !changed[j]) continue;
            // Padding waits until a distance is really needed, so an example whose distances are
            // all kept skips it.
            if (!isPadded) {
                PadPolarMap(set.classes[k].maps[e], padded);
                if (!set.inkProfile) std::fill(std::begin(padded.ink), std::end(padded.ink), 0);
                isPadded = true;
            }
            distance[j] = TrialDistance(set, padded, k, e, j, held.without[e]);
        }
        float score[kMaxClasses];
        // Scores are worked out from the full row, kept and new distances together, since one
        // changed distance can alter which class is best.
        ScoresFromDistances(distance, score, static_cast<int>(count));
        best[i] = BestClass(score, static_cast<int>(count));
    });
    Confusion confusion = NewConfusion(set);
    for (size_t i = 0; i < trials.size(); ++i) confusion.Add(set.classes[trials[i].k].name, best[i]);
    return confusion;
}

}  // namespace zintara
