/*
 * Compares a drawing's polar map with a class map by sums of squared differences over small turns,
 * and builds the class maps from examples with the same measure. PadPolarMap comes first: its
 * wrapped margins make a turn a mere pointer offset in the distance functions. PolarDistance takes
 * the least of the turned distances and adds the part that no turn changes, while
 * PolarDistanceBound gives a floor under that result from per-band sums. PolarClassMap goes back
 * and forth between finding each example's best turn and averaging the turned examples. Turns must
 * stay within kMaxPolarWindow, the width of the margins.
 */
#include "recognition/polar_match.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zintara {

// The angles close on themselves after half a turn, so the margins hold real neighbours: index
// kMaxPolarWindow - 1 holds angle 63, and the entry just after the band holds angle 0.
void PadPolarMap(const PolarMap& map, PaddedPolarMap& padded) {
    // Each band's last angles, the band, its first angles.
    for (int b = 0; b < kPolarBands; ++b) {
        const uint8_t* band = map.data() + b * kPolarAngles;
        std::memcpy(padded.band[b], band + kPolarAngles - kMaxPolarWindow, kMaxPolarWindow);
        std::memcpy(padded.band[b] + kMaxPolarWindow, band, kPolarAngles);
        std::memcpy(padded.band[b] + kMaxPolarWindow + kPolarAngles, band, kMaxPolarWindow);
    }
    // These bytes are compared at no turn, so they need no margins.
    std::memcpy(padded.ink, map.data() + kPolarCells, kInkBins);
    std::memcpy(padded.halfTurn, map.data() + kPolarMapBytes, kHalfTurnBytes);
}

// Integer sums, so the order of the additions (and any vectorising) cannot change them.
int32_t ShiftedPolarDistance(const PaddedPolarMap& drawing, const PolarMap& classMap, int shift) {
    int32_t sum = 0;
    for (int b = 0; b < kPolarBands; ++b) {
        // Class angle a meets drawing angle a + shift. A shift beyond kMaxPolarWindow either way
        // would read outside the band's row.
        const uint8_t* d = drawing.band[b] + kMaxPolarWindow + shift;
        const uint8_t* c = classMap.data() + b * kPolarAngles;
        for (int a = 0; a < kPolarAngles; ++a) {
            const int32_t e = static_cast<int32_t>(d[a]) - static_cast<int32_t>(c[a]);
            sum += e * e;
        }
    }
    // At most 384 * 255 * 255 = 24969600, well within 32 bits.
    return sum;
}

// The ink profile and half-turn part of the distance, the same at every turn, so PolarDistance
// adds it once after the best turn is found.
int32_t PolarUnturnedDistance(const PaddedPolarMap& drawing, const PolarMap& classMap) {
    int32_t ink = 0;
    for (int i = 0; i < kInkBins; ++i) {
        const int32_t e = static_cast<int32_t>(drawing.ink[i]) - static_cast<int32_t>(classMap[kPolarCells + i]);
        ink += e * e;
    }
    int32_t halfTurn = 0;
    for (int i = 0; i < kHalfTurnBytes; ++i) {
        const int32_t e = static_cast<int32_t>(drawing.halfTurn[i]) - static_cast<int32_t>(classMap[kPolarMapBytes + i]);
        halfTurn += e * e;
    }
    return kInkWeight * ink + kHalfTurnWeight * halfTurn;
}

// Takes 384 unpadded cells. The spread is the length of the band's deviations from its mean times
// sqrt(64): with 32 cells of 0 and 32 of 2, S = 64 and Q = 128, so the spread is sqrt(64 * 128 -
// 64 * 64) = 64, for a length of 8.
void SumPolarBands(const uint8_t* cells, PolarBandSums& sums) {
    for (int b = 0; b < kPolarBands; ++b) {
        const uint8_t* band = cells + b * kPolarAngles;
        int32_t sum = 0, squares = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        __m128i bytes = zero, square = zero;
        for (int i = 0; i < kPolarAngles / 16; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(band + 16 * i));
            // Absolute differences from zero are the bytes themselves, added up into one 64-bit
            // sum per half of the register.
            bytes = _mm_add_epi64(bytes, _mm_sad_epu8(v, zero));
            const __m128i low = _mm_unpacklo_epi8(v, zero), high = _mm_unpackhi_epi8(v, zero);
            square = _mm_add_epi32(square, _mm_add_epi32(_mm_madd_epi16(low, low), _mm_madd_epi16(high, high)));
        }
        sum = _mm_cvtsi128_si32(_mm_add_epi64(bytes, _mm_unpackhi_epi64(bytes, bytes)));
        square = _mm_add_epi32(square, _mm_shuffle_epi32(square, 0x4e));
        squares = _mm_cvtsi128_si32(_mm_add_epi32(square, _mm_shuffle_epi32(square, 0xb1)));
#else
        for (int a = 0; a < kPolarAngles; ++a) {
            const int32_t v = band[a];
            sum += v, squares += v * v;
        }
#endif
        // n |d'|^2 = n Q - S^2 for the deviations d' from the mean, exact in 64 bits.
        sums.sum[b] = sum;
        sums.spread[b] = static_cast<double>(int64_t{kPolarAngles} * squares - int64_t{sum} * sum);
    }
#if defined(__SSE2__)
    static_assert(kPolarBands % 2 == 0);
    for (int b = 0; b < kPolarBands; b += 2)
        _mm_storeu_pd(sums.spread + b, _mm_sqrt_pd(_mm_loadu_pd(sums.spread + b)));
#else
    for (double& spread : sums.spread) spread = std::sqrt(spread);
#endif
}

// A floor under PolarDistance at every turn, provided `unturned` is PolarUnturnedDistance of the
// same pair: a turn only reorders a band's cells, leaving its sum and spread alone. For one band
// of all 10 against all 12, the others equal and flat, the sums differ by 128, and 128 * 128 / 64
// = 256 is the true distance; 255 is used.
int32_t PolarDistanceBound(const PolarBandSums& drawing, const PolarBandSums& classMap, int32_t unturned) {
    // Per band and turn, sum (d - c)^2 = (Sd - Sc)^2 / n + |d' - c'|^2 for the
    // deviations from the means, and |d' - c'| >= | |d'| - |c'| |.
    double total = 0.0;
    for (int b = 0; b < kPolarBands; ++b) {
        const double mean = static_cast<double>(drawing.sum[b] - classMap.sum[b]);
        const double lengths = drawing.spread[b] - classMap.spread[b];
        total += mean * mean + lengths * lengths;
    }
    // Rounding leaves it far less than 1 off; 1 less keeps it below the integer distance.
    const auto turned = static_cast<int32_t>(total / kPolarAngles) - 1;
    // Equal sums and spreads give -1 here, which would pull the bound below the unturned part.
    return unturned + std::max(turned, 0);
}

// Fills turned[kMaxPolarWindow + s] for s from -window to window and leaves the other entries
// unwritten, so `turned` needs room for 2 * kMaxPolarWindow + 1 values whatever the window.
void PolarTurnedDistances(const PaddedPolarMap& drawing, const PolarMap& classMap, int window, int32_t* turned) {
    // Every turn reads each band of the drawing over one whole period, so the sums of
    // squares of both maps are the same for all turns, and a turn's distance is their
    // total less twice its correlation: the same integer, from 16-bit products.
    int32_t correlation[2 * kMaxPolarWindow + 1];
    int32_t squares = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    __m128i sum[2 * kMaxPolarWindow + 1];
    for (int s = -window; s <= window; ++s) sum[kMaxPolarWindow + s] = zero;
    __m128i square = zero;
    for (int b = 0; b < kPolarBands; ++b) {
        // The band's bytes of both maps widened to 16 bits, 8 at a time.
        const uint8_t* row = drawing.band[b] + kMaxPolarWindow;
        const auto eight = [&](int at) {
            return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + at)), zero);
        };
        __m128i c[kPolarAngles / 8];
        for (int i = 0; i < kPolarAngles / 16; ++i) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(classMap.data() + b * kPolarAngles + 16 * i));
            c[2 * i] = _mm_unpacklo_epi8(bytes, zero), c[2 * i + 1] = _mm_unpackhi_epi8(bytes, zero);
        }
        for (int j = 0; j < kPolarAngles / 8; ++j) {
            const __m128i own = eight(8 * j);
            // The drawing's squares are taken at turn 0 and stand for all turns.
            square = _mm_add_epi32(square, _mm_add_epi32(_mm_madd_epi16(own, own), _mm_madd_epi16(c[j], c[j])));
        }
        for (int s = -window; s <= window; ++s) {
            __m128i& total = sum[kMaxPolarWindow + s];
            for (int j = 0; j < kPolarAngles / 8; ++j) total = _mm_add_epi32(total, _mm_madd_epi16(eight(s + 8 * j), c[j]));
        }
    }
    // Adds four lanes in two folds: 1, 2, 3, 4 plus its swapped halves gives 4, 6, 4, 6, and
    // adding swapped neighbours gives 10.
    const auto lanes = [](__m128i v) {
        v = _mm_add_epi32(v, _mm_shuffle_epi32(v, 0x4e));
        return _mm_cvtsi128_si32(_mm_add_epi32(v, _mm_shuffle_epi32(v, 0xb1)));
    };
    squares = lanes(square);
    for (int s = -window; s <= window; ++s) correlation[kMaxPolarWindow + s] = lanes(sum[kMaxPolarWindow + s]);
#else
    int16_t d[kPolarBands][PaddedPolarMap::kRow], c[kPolarBands][kPolarAngles];
    for (int b = 0; b < kPolarBands; ++b) {
        for (int i = 0; i < PaddedPolarMap::kRow; ++i) d[b][i] = drawing.band[b][i];
        for (int a = 0; a < kPolarAngles; ++a) {
            c[b][a] = classMap[b * kPolarAngles + a];
            squares += d[b][kMaxPolarWindow + a] * d[b][kMaxPolarWindow + a] + c[b][a] * c[b][a];
        }
    }
    for (int s = -window; s <= window; ++s) {
        int32_t sum = 0;
        for (int b = 0; b < kPolarBands; ++b) {
            const int16_t* row = d[b] + kMaxPolarWindow + s;
            for (int a = 0; a < kPolarAngles; ++a) sum += row[a] * c[b][a];
        }
        correlation[kMaxPolarWindow + s] = sum;
    }
#endif
    // For a single cell of 5 against 3 this is 25 + 9 - 2 * 15 = 4, the square of the difference.
    for (int s = -window; s <= window; ++s) turned[kMaxPolarWindow + s] = squares - 2 * correlation[kMaxPolarWindow + s];
}

int32_t PolarDistance(const PaddedPolarMap& drawing, const PolarMap& classMap, int window, int* shift) {
    const int32_t unturned = PolarUnturnedDistance(drawing, classMap);
    int32_t distances[2 * kMaxPolarWindow + 1];
    PolarTurnedDistances(drawing, classMap, window, distances);
    const auto turned = [&](int s) { return distances[kMaxPolarWindow + s]; };
    int32_t best = turned(0);
    int bestShift = 0;
    // Turns are tried outwards from 0, the negative one first, and only a strictly smaller
    // distance wins, so ties go to the smaller turn, then to the negative one. BestTurn in
    // polar_maps_without.cpp must keep the same order, or its maps would differ from
    // PolarClassMap's.
    for (int step = 1; step <= window; ++step)
        for (const int s : {-step, step}) {
            const int32_t distance = turned(s);
            if (distance < best) best = distance, bestShift = s;
        }
    if (shift) *shift = bestShift;
    return best + unturned;
}

namespace {

// The rounded mean (halves up) of the examples, each read turned by its shift.
PolarMap MeanOfTurned(const std::vector<PolarMap>& examples, const std::vector<int>& shift) {
    // There must be at least one example, since n divides the totals below.
    const int64_t n = static_cast<int64_t>(examples.size());
    int64_t total[kPolarFeatureBytes] = {};
    for (size_t e = 0; e < examples.size(); ++e)
        for (int b = 0; b < kPolarBands; ++b)
            for (int a = 0; a < kPolarAngles; ++a)
                total[b * kPolarAngles + a] +=
                    examples[e][b * kPolarAngles + (a + shift[e] + kPolarAngles) % kPolarAngles];
    for (size_t e = 0; e < examples.size(); ++e)
        for (int i = kPolarCells; i < kPolarFeatureBytes; ++i) total[i] += examples[e][i];
    PolarMap mean;
    // Two examples summing to 5 give (10 + 2) / 4 = 3, which is 2.5 rounded up.
    for (int i = 0; i < kPolarFeatureBytes; ++i) mean[i] = static_cast<uint8_t>((2 * total[i] + n) / (2 * n));
    return mean;
}

// Each example's best shift against the map.
void BestShifts(const std::vector<PolarMap>& examples, const PolarMap& map, std::vector<int>& shift) {
    PaddedPolarMap padded;
    for (size_t e = 0; e < examples.size(); ++e) {
        PadPolarMap(examples[e], padded);
        PolarDistance(padded, map, kMaxPolarWindow, &shift[e]);
    }
}

}  // namespace

// Weights 5, 2, 2 over a cell and its neighbours at the same angle; the innermost and outermost
// bands use the cell itself for the neighbour they lack. It reads `map` and writes `out`, so no
// smoothed value feeds another. A cell of 90 between two zeros becomes 454 / 9 = 50, and a flat
// map stays as it is.
PolarMap SmoothAcrossBands(const PolarMap& map) {
    PolarMap out = map;
    for (int b = 0; b < kPolarBands; ++b)
        for (int a = 0; a < kPolarAngles; ++a) {
            const int cell = map[b * kPolarAngles + a];
            const int above = b + 1 < kPolarBands ? map[(b + 1) * kPolarAngles + a] : cell;
            const int below = b > 0 ? map[(b - 1) * kPolarAngles + a] : cell;
            out[b * kPolarAngles + a] = static_cast<uint8_t>((5 * cell + 2 * above + 2 * below + 4) / 9);
        }
    return out;
}

PolarMap PolarClassMap(const std::vector<PolarMap>& examples, int* widestTurn, bool acrossBands) {
    std::vector<int> shift(examples.size(), 0);
    PolarMap map = MeanOfTurned(examples, shift);
    // Twice: each example turned to meet the mean, the turns taken about their own
    // mean so that the class keeps the examples' mean orientation.
    for (int pass = 0; pass < 2 && examples.size() > 1; ++pass) {
        // Shifts are measured afresh from the examples as stored, not added to those of the pass
        // before.
        BestShifts(examples, map, shift);
        int64_t total = 0;
        for (int s : shift) total += s;
        const auto n = static_cast<int64_t>(shift.size());
        // Rounds to the nearest with halves away from zero: for two examples, a total of 3 gives 2
        // and -3 gives -2. Shifts of 2, 3 and 4 then become -1, 0 and 1.
        const int centre = static_cast<int>(total >= 0 ? (2 * total + n) / (2 * n) : -((-2 * total + n) / (2 * n)));
        for (int& s : shift) s -= centre;
        map = MeanOfTurned(examples, shift);
    }
    if (widestTurn) {
        // Measured against the final map before any smoothing, and without centring, so the result
        // is at most kMaxPolarWindow.
        BestShifts(examples, map, shift);
        *widestTurn = 0;
        for (int s : shift) *widestTurn = std::max(*widestTurn, std::abs(s));
    }
    // Smoothing comes last and so has no say in the turns. PolarMapsWithout repeats these steps
    // and must follow any change to them.
    return acrossBands ? SmoothAcrossBands(map) : map;
}

// Leaves two angle steps beyond the widest turn seen, held between the default window and the
// widest the margins allow.
int PolarWindowFor(int widestTurn) {
    const int wanted = widestTurn + 2;
    return wanted < kDefaultPolarWindow ? kDefaultPolarWindow : wanted > kMaxPolarWindow ? kMaxPolarWindow : wanted;
}

// The examples' mean distance to the class map, each at its best turn within `window`. Fewer than
// three examples give 0, the same value as examples that all match the map exactly.
double PolarSpread(const std::vector<PolarMap>& examples, const PolarMap& classMap, int window) {
    if (examples.size() < 3) return 0.0;
    PaddedPolarMap padded;
    double sum = 0.0;
    for (const PolarMap& example : examples) {
        PadPolarMap(example, padded);
        sum += PolarDistance(padded, classMap, window);
    }
    return sum / static_cast<double>(examples.size());
}

}  // namespace zintara
