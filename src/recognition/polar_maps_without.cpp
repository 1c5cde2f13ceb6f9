#include "recognition/polar_maps_without.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>

namespace zintara {

namespace {

constexpr int kTurns = 2 * kMaxPolarWindow + 1;
// Changed cells up to which their sums are quicker than measuring in full.
constexpr size_t kFewMoved = 96;

int64_t RoundedMean(int64_t total, int64_t n) { return (2 * total + n) / (2 * n); }

// The mean of the turns, to the nearest, halves away from zero.
int Centre(int64_t total, int64_t n) {
    return static_cast<int>(total >= 0 ? (2 * total + n) / (2 * n) : -((-2 * total + n) / (2 * n)));
}

// The map of n examples whose cells, each read at its own turn, sum to `turned`, every
// turn then less `centre`, and whose other bytes sum to those of `sum`.
PolarMap MapFrom(const int64_t* turned, int centre, const std::vector<int64_t>& sum, int64_t n) {
    PolarMap map;
    for (int b = 0; b < kPolarBands; ++b)
        for (int a = 0; a < kPolarAngles; ++a) {
            const int from = ((a - centre) % kPolarAngles + kPolarAngles) % kPolarAngles;
            map[b * kPolarAngles + a] = static_cast<uint8_t>(RoundedMean(turned[b * kPolarAngles + from], n));
        }
    for (int i = kPolarCells; i < kPolarFeatureBytes; ++i) map[i] = static_cast<uint8_t>(RoundedMean(sum[i], n));
    return map;
}

// The first of the best turns in PolarDistance's order (0, -1, 1, ...), and by how much
// every other turn is further.
int BestTurn(const int32_t* distance, int64_t& margin) {
    int best = 0;
    for (int step = 1; step <= kMaxPolarWindow; ++step)
        for (const int s : {-step, step})
            if (distance[kMaxPolarWindow + s] < distance[kMaxPolarWindow + best]) best = s;
    margin = INT64_MAX;
    for (int s = -kMaxPolarWindow; s <= kMaxPolarWindow; ++s)
        if (s != best)
            margin = std::min<int64_t>(margin, int64_t{distance[kMaxPolarWindow + s]} - distance[kMaxPolarWindow + best]);
    return best;
}

}  // namespace

PolarMapsWithout::PolarMapsWithout(const std::vector<PolarMap>& examples, bool acrossBands)
    : examples_(examples), acrossBands_(acrossBands), padded_(examples.size()), squares_(examples.size(), 0),
      sum_(kPolarFeatureBytes, 0) {
    const auto n = static_cast<int64_t>(examples.size());
    for (size_t x = 0; x < examples.size(); ++x) {
        PadPolarMap(examples[x], padded_[x]);
        for (int i = 0; i < kPolarCells; ++i) squares_[x] += int64_t{examples[x][i]} * examples[x][i];
        for (int i = 0; i < kPolarFeatureBytes; ++i) sum_[i] += examples[x][i];
    }
    if (n < 3) return;  // Without takes PolarClassMap's own way
    turnings_[0].map = MapFrom(sum_.data(), 0, sum_, n);
    Turn(turnings_[0]);
    turnings_[1].map = MapFrom(turnings_[0].total.data(), Centre(turnings_[0].turns, n), sum_, n);
    Turn(turnings_[1]);
}

void PolarMapsWithout::AddTurned(size_t x, int turn, int64_t sign, int64_t* total) const {
    for (int b = 0; b < kPolarBands; ++b) {
        const uint8_t* row = padded_[x].band[b] + kMaxPolarWindow + turn;
        for (int a = 0; a < kPolarAngles; ++a) total[b * kPolarAngles + a] += sign * row[a];
    }
}

void PolarMapsWithout::Turn(Turning& turning) const {
    const size_t n = examples_.size();
    turning.turn.assign(n, 0);
    turning.margin.assign(n, 0);
    turning.total.assign(kPolarCells, 0);
    turning.distance.assign(n * kTurns, 0);
    turning.turns = 0;
    for (size_t x = 0; x < n; ++x) {
        int32_t* distance = turning.distance.data() + x * kTurns;
        PolarTurnedDistances(padded_[x], turning.map, kMaxPolarWindow, distance);
        turning.turn[x] = BestTurn(distance, turning.margin[x]);
        turning.turns += turning.turn[x];
        AddTurned(x, turning.turn[x], 1, turning.total.data());
    }
}

// Against a map m + d instead of m, every turn's distance changes by the same sum of
// squares, less twice the sum over the cells of (example's cell at the turn) x d. The
// map without one example differs from the whole class's in few cells, so that sum is
// short: the best turn is the first least of (distance to m) - 2 x (that sum), exactly.
// A turn best by more than 4 x 255 x sum |d| stays best without adding it up; a map
// that moved in many cells is measured against in full.
PolarMap PolarMapsWithout::Without(size_t e) const {
    const size_t n = examples_.size();
    if (n < 3) {
        std::vector<PolarMap> rest = examples_;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(e));
        return PolarClassMap(rest, nullptr, acrossBands_);
    }
    const auto m = static_cast<int64_t>(n - 1);
    std::vector<int64_t> rest = sum_;
    for (int i = 0; i < kPolarFeatureBytes; ++i) rest[i] -= examples_[e][i];
    PolarMap map = MapFrom(rest.data(), 0, rest, m);
    std::vector<int64_t> total(kPolarCells);
    for (const Turning& turning : turnings_) {
        struct Moved {
            int band, angle, by;
        };
        std::vector<Moved> moved;
        int64_t movedBy = 0;
        for (int i = 0; i < kPolarCells; ++i) {
            const int d = int{map[i]} - int{turning.map[i]};
            if (d == 0) continue;
            moved.push_back({i / kPolarAngles, i % kPolarAngles, d});
            movedBy += std::abs(d);
        }
        const bool few = moved.size() <= kFewMoved;
        total = turning.total;
        AddTurned(e, turning.turn[e], -1, total.data());
        int64_t turns = turning.turns - turning.turn[e];
        for (size_t x = 0; x < n; ++x) {
            if (x == e || moved.empty() || turning.margin[x] > 4 * 255 * movedBy) continue;
            int turn = 0;
            if (few) {
                const int32_t* distance = turning.distance.data() + x * kTurns;
                int64_t sum[kTurns] = {};
                for (const Moved& cell : moved) {
                    const uint8_t* row = padded_[x].band[cell.band] + cell.angle;  // turn -kMaxPolarWindow
                    for (int t = 0; t < kTurns; ++t) sum[t] += int64_t{row[t]} * cell.by;
                }
                const auto value = [&](int s) { return distance[kMaxPolarWindow + s] - 2 * sum[kMaxPolarWindow + s]; };
                for (int step = 1; step <= kMaxPolarWindow; ++step)
                    for (const int s : {-step, step})
                        if (value(s) < value(turn)) turn = s;
            } else {
                PolarDistance(padded_[x], map, kMaxPolarWindow, &turn);
            }
            if (turn == turning.turn[x]) continue;
            AddTurned(x, turning.turn[x], -1, total.data());
            AddTurned(x, turn, 1, total.data());
            turns += turn - turning.turn[x];
        }
        map = MapFrom(total.data(), Centre(turns, m), rest, m);
    }
    return acrossBands_ ? SmoothAcrossBands(map) : map;
}

}  // namespace zintara
