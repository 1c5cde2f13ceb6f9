#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "image_corpus.h"
#include "refusal_check.h"
#include "recognition/evaluation.h"
#include "recognition/features.h"
#include "recognition/named_sets.h"
#include "recognition/template_set_file.h"
#include "recognition/half_turn.h"
#include "recognition/ink_profile.h"
#include "recognition/polar_maps_without.h"
#include "recognition/polar_match.h"
#include "recognition/proportions.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_kernels.h"

namespace zintara {
namespace {

// A spectrum whose bytes follow the angle about the centre: ridges along `turn`
// and `turn` + 90 degrees of different heights, fading with the radius.
std::vector<uint8_t> RidgedSpectrum(double turn) {
    std::vector<uint8_t> spectrum(kImageBytes);
    for (int row = 0; row < kImageSide; ++row)
        for (int column = 0; column < kImageSide; ++column) {
            const double angle = std::atan2(row - 64.0, column - 64.0) - turn;
            const double radius = std::hypot(row - 64.0, column - 64.0);
            const double ridge = 60 * std::pow(std::cos(angle), 8) + 30 * std::pow(std::sin(angle), 8);
            spectrum[row * kImageSide + column] = static_cast<uint8_t>(std::lround(40 + ridge + 120 / (1 + radius / 8)));
        }
    return spectrum;
}

PolarMap MapOf(const std::vector<uint8_t>& spectrum, const uint8_t* drawing = nullptr) {
    static const std::vector<uint8_t> blank(kImageBytes, 0);
    PolarMap map;
    ExtractPolarMap(spectrum.data(), drawing ? drawing : blank.data(), map);
    return map;
}

// The map turned by `shift` bins: cell a holds the original's a + shift.
PolarMap Turned(const PolarMap& map, int shift) {
    PolarMap turned = map;  // the ink profile as it is
    for (int b = 0; b < kPolarBands; ++b)
        for (int a = 0; a < kPolarAngles; ++a)
            turned[b * kPolarAngles + a] = map[b * kPolarAngles + (a + shift + kPolarAngles) % kPolarAngles];
    return turned;
}

TEST(PolarMap, ReadsOnlyTheCentralBandWithWholeWeights) {
    for (int cell = 0; cell < kPolarCells; ++cell) {
        int weight = 0;
        for (const PolarTap* tap = PolarTapsBegin(cell); tap != PolarTapsEnd(cell); ++tap) {
            const int row = tap->offset / kImageSide, column = tap->offset % kImageSide;
            EXPECT_GE(row, 64) << cell;
            EXPECT_LE(row, 95) << cell;
            EXPECT_GE(column, 33) << cell;
            EXPECT_LE(column, 95) << cell;
            EXPECT_FALSE(row == 64 && column == 64) << "the zero frequency is never read, cell " << cell;
            weight += tap->weight;
        }
        EXPECT_EQ(weight, kPolarRadiiPerBand * 256) << cell;
    }
    // Bytes elsewhere, the zero frequency among them, change nothing.
    std::vector<uint8_t> spectrum = RidgedSpectrum(0.3);
    const PolarMap before = MapOf(spectrum);
    for (int row = 0; row < kImageSide; ++row)
        for (int column = 0; column < kImageSide; ++column)
            if (row < 64 || row > 95 || column < 33 || column > 95 || (row == 64 && column == 64))
                spectrum[row * kImageSide + column] ^= 0x5A;
    EXPECT_EQ(MapOf(spectrum), before);
}

TEST(PolarMap, NormalisedAboutTheMiddle) {
    // A uniform spectrum has nothing to stretch: every cell is the middle level.
    const PolarMap flat = MapOf(std::vector<uint8_t>(kImageBytes, 37));
    for (int cell = 0; cell < kPolarCells; ++cell) ASSERT_EQ(flat[cell], 128);
    // Otherwise the levels average about 128 with a spread of 24 per standard deviation,
    // whatever the spectrum's own brightness.
    std::vector<uint8_t> spectrum = RidgedSpectrum(0.0), brighter = spectrum;
    for (uint8_t& b : brighter) b = static_cast<uint8_t>(b + 30);
    const PolarMap map = MapOf(spectrum);
    EXPECT_EQ(MapOf(brighter), map);
    double sum = 0, squares = 0;
    for (int cell = 0; cell < kPolarCells; ++cell) sum += map[cell], squares += (map[cell] - 128.0) * (map[cell] - 128.0);
    EXPECT_NEAR(sum / kPolarCells, 128.0, 0.5);
    EXPECT_NEAR(std::sqrt(squares / kPolarCells), 24.0, 0.5);
}

// The map's cells as their definition reads: each the weighted sum of its taps, then
// 128 + 24 z, its floor held to 0..255.
PolarMap CellsByDefinition(const std::vector<uint8_t>& spectrum) {
    int64_t value[kPolarCells], sum = 0, squares = 0;
    for (int cell = 0; cell < kPolarCells; ++cell) {
        value[cell] = 0;
        for (const PolarTap* tap = PolarTapsBegin(cell); tap != PolarTapsEnd(cell); ++tap)
            value[cell] += tap->weight * spectrum[tap->offset];
        sum += value[cell], squares += value[cell] * value[cell];
    }
    PolarMap map{};
    const int64_t spread = kPolarCells * squares - sum * sum;
    for (int cell = 0; cell < kPolarCells; ++cell) {
        const double level =
            spread > 0 ? 128.0 + static_cast<double>(kPolarCells * value[cell] - sum) * (24.0 / std::sqrt(static_cast<double>(spread))) + 0.5
                       : 128.0;
        map[cell] = static_cast<uint8_t>(std::clamp(std::floor(level), 0.0, 255.0));
    }
    return map;
}

// Ridges, one cell far above or below the rest (held at 255 or 0), and noise.
TEST(PolarMap, EveryCellAsItsTapsGive) {
    const auto with = [](uint8_t fill, int cell, uint8_t level) {
        std::vector<uint8_t> spectrum(kImageBytes, fill);
        for (const PolarTap* tap = PolarTapsBegin(cell); tap != PolarTapsEnd(cell); ++tap) spectrum[tap->offset] = level;
        return spectrum;
    };
    std::mt19937 random(24);
    std::vector<uint8_t> noise(kImageBytes);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    const struct {
        const char* name;
        std::vector<uint8_t> spectrum;
        int held;  // a cell the levels hold at 0 or 255, or -1
    } cases[] = {
        {"ridges", RidgedSpectrum(0.4), -1},
        {"one cell above", with(20, 300, 255), 300},
        {"one cell below", with(230, 5 * kPolarAngles + 17, 0), 5 * kPolarAngles + 17},
        {"noise", noise, -1},
    };
    for (const auto& c : cases) {
        const PolarMap map = MapOf(c.spectrum), wanted = CellsByDefinition(c.spectrum);
        for (int cell = 0; cell < kPolarCells; ++cell) ASSERT_EQ(map[cell], wanted[cell]) << c.name << " " << cell;
        if (c.held >= 0) {
            EXPECT_TRUE(map[c.held] == 0 || map[c.held] == 255) << c.name;
        }
    }
}

// Drawn outlines put their ink at one distance from its centre, a plus spreads it;
// the profile follows neither size nor place; nothing drawn is all 0.
TEST(InkProfile, TellsOutlinesFromStrokesThroughTheCentre) {
    // A square's outline or a plus, 3 pixels wide, `half` pixels from the centre out.
    auto profile = [](int cx, int cy, int half, bool plus) {
        std::vector<uint8_t> drawing(kImageBytes, 0);
        auto lit = [&](int x, int y) { drawing[y * kImageSide + x] = 255; };
        for (int t = -half; t <= half; ++t)
            for (int w = -1; w <= 1; ++w) {
                if (plus) {
                    lit(cx + t, cy + w), lit(cx + w, cy + t);
                } else {
                    lit(cx + t, cy - half + w), lit(cx + t, cy + half + w);
                    lit(cx - half + w, cy + t), lit(cx + half + w, cy + t);
                }
            }
        std::array<uint8_t, kInkBins> bins;
        ExtractInkProfile(drawing.data(), bins.data());
        return bins;
    };
    const auto square = profile(64, 64, 30, false), plus = profile(64, 64, 30, true);
    auto inner = [](const std::array<uint8_t, kInkBins>& bins) { return bins[0] + bins[1] + bins[2]; };
    EXPECT_LT(inner(square), 10);  // nothing within 3/4 of the spread
    EXPECT_GT(inner(plus), 150);
    // Smaller and elsewhere: nearly the same profile.
    const auto smaller = profile(40, 80, 16, false);
    for (int i = 0; i < kInkBins; ++i) EXPECT_NEAR(smaller[i], square[i], 40) << i;
    const std::vector<uint8_t> blank(kImageBytes, 0);
    std::array<uint8_t, kInkBins> none;
    none.fill(9);
    ExtractInkProfile(blank.data(), none.data());
    for (uint8_t b : none) EXPECT_EQ(b, 0);
}

// The profile as its definition reads: every block's inked pixels, and its bin found
// on its own by the squares of its distance and of the bins' edges.
std::array<uint8_t, kInkBins> InkProfileByDefinition(const std::vector<uint8_t>& drawing) {
    constexpr int side = kImageSide / 2;
    std::vector<int64_t> w(side * side, 0);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) w[(y / 2) * side + x / 2] += drawing[y * kImageSide + x] >= kInkLevel;
    int64_t m = 0, sx = 0, sy = 0, squares = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int64_t v = w[y * side + x];
            m += v, sx += v * x, sy += v * y, squares += v * (x * x + y * y);
        }
    std::array<uint8_t, kInkBins> bins{};
    const int64_t spread = m * squares - sx * sx - sy * sy;
    if (m == 0 || spread <= 0) return bins;
    int64_t share[kInkBins] = {};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int64_t dx = x * m - sx, dy = y * m - sy;
            const auto d = static_cast<unsigned __int128>(dx * dx) + static_cast<unsigned __int128>(dy * dy);
            int bin = 0;
            while (bin + 1 < kInkBins &&
                   16 * d >= static_cast<unsigned __int128>((bin + 1) * (bin + 1)) * static_cast<uint64_t>(spread))
                ++bin;
            share[bin] += w[y * side + x];
        }
    for (int i = 0; i < kInkBins; ++i) bins[i] = static_cast<uint8_t>(std::min<int64_t>(255, (share[i] * 512 + m / 2) / m));
    return bins;
}

// Sparse, dense, edge and corner drawings give the bins of the definition.
TEST(InkProfile, EveryBlockInTheBinItsDistanceGives) {
    std::mt19937 random(20);
    const struct {
        const char* name;
        std::function<uint8_t(int, int)> pixel;
    } cases[] = {
        {"one pixel", [](int x, int y) { return x == 70 && y == 3 ? 200 : 0; }},
        {"two corners", [](int x, int y) { return (x == 0 && y == 0) || (x == 127 && y == 127) ? 255 : 0; }},
        {"last column", [](int x, int y) { return x == 127 && y % 5 == 0 ? 90 : 0; }},
        {"edges", [](int x, int y) { return x < 2 || y > 125 ? 255 : 0; }},
        {"all white", [](int, int) { return 255; }},
        {"long rows with gaps, off the centre", [](int x, int y) { return x < 100 && y % 7 < 4 && (x * y) % 11 ? 255 : 0; }},
        {"just below and at the level", [](int x, int y) { return static_cast<uint8_t>(kInkLevel - (x + y) % 3 + 1); }},
        {"ring", [](int x, int y) { const int d = (x - 60) * (x - 60) + (y - 70) * (y - 70); return d > 600 && d < 900 ? 255 : 0; }},
        {"sparse dots", [&](int, int) { return random() % 50 == 0 ? static_cast<uint8_t>(random()) : 0; }},
        {"noise", [&](int, int) { return static_cast<uint8_t>(random()); }},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> drawing(kImageBytes);
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x) drawing[y * kImageSide + x] = c.pixel(x, y);
        std::array<uint8_t, kInkBins> bins;
        ExtractInkProfile(drawing.data(), bins.data());
        EXPECT_EQ(bins, InkProfileByDefinition(drawing)) << c.name;
    }
}

// Every window of random, extreme and periodic maps: the smallest of the shifts' own
// distances in the order 0, -1, 1, -2, ..., plus twice the ink profiles' term and
// kHalfTurnWeight times the half-turn bytes'.
TEST(PolarMatch, DistanceIsTheNearestShiftInOrder) {
    std::mt19937 random(9);
    PolarMap noise, other, dark, light, striped, stripedTurned;
    for (int i = 0; i < kPolarFeatureBytes; ++i) {
        noise[i] = static_cast<uint8_t>(random()), other[i] = static_cast<uint8_t>(random());
        dark[i] = 0, light[i] = 255;
        striped[i] = (i % 4) < 2 ? 255 : 0, stripedTurned[i] = ((i + 1) % 4) < 2 ? 255 : 0;  // ties two apart
    }
    const PolarMap* pairs[][2] = {{&noise, &other}, {&dark, &light}, {&light, &light}, {&striped, &stripedTurned}, {&other, &striped}};
    PaddedPolarMap padded;
    for (const auto& pair : pairs) {
        PadPolarMap(*pair[0], padded);
        int32_t ink = 0;
        for (int i = kPolarCells; i < kPolarMapBytes; ++i) ink += ((*pair[0])[i] - (*pair[1])[i]) * ((*pair[0])[i] - (*pair[1])[i]);
        int32_t halfTurn = 0;
        for (int i = kPolarMapBytes; i < kPolarFeatureBytes; ++i)
            halfTurn += ((*pair[0])[i] - (*pair[1])[i]) * ((*pair[0])[i] - (*pair[1])[i]);
        for (int window = 0; window <= kMaxPolarWindow; ++window) {
            int32_t best = ShiftedPolarDistance(padded, *pair[1], 0);
            int bestShift = 0;
            for (int step = 1; step <= window; ++step)
                for (const int s : {-step, step})
                    if (ShiftedPolarDistance(padded, *pair[1], s) < best) best = ShiftedPolarDistance(padded, *pair[1], s), bestShift = s;
            int shift = 99;
            EXPECT_EQ(PolarDistance(padded, *pair[1], window, &shift), best + kInkWeight * ink + kHalfTurnWeight * halfTurn)
                << window;
            EXPECT_EQ(shift, bestShift) << window;
        }
    }
}

// A spectrum turned by k bins is matched at shift k, within the window only.
TEST(PolarMatch, FindsTheTurnWithinTheWindow) {
    const PolarMap upright = MapOf(RidgedSpectrum(0.0));
    PaddedPolarMap padded;
    for (const int k : {-9, -4, -1, 0, 2, 5, 7}) {
        PadPolarMap(MapOf(RidgedSpectrum(k * M_PI / kPolarAngles)), padded);
        int shift = 99;
        const int32_t wide = PolarDistance(padded, upright, kMaxPolarWindow, &shift);
        EXPECT_EQ(shift, k);
        EXPECT_LT(wide, PolarDistance(padded, upright, 0) / 4 + 1) << k;
        // Exactly the distance of that one shift, and no nearer within a narrower window.
        EXPECT_EQ(wide, ShiftedPolarDistance(padded, upright, k));
        if (std::abs(k) > kDefaultPolarWindow) {
            EXPECT_GT(PolarDistance(padded, upright, kDefaultPolarWindow), wide);
        }
    }
    // A map against itself: 0 at shift 0, and equal distances keep the smallest shift.
    PadPolarMap(upright, padded);
    int shift = 99;
    EXPECT_EQ(PolarDistance(padded, upright, kMaxPolarWindow, &shift), 0);
    EXPECT_EQ(shift, 0);
    PolarMap flat;
    flat.fill(128);
    PadPolarMap(flat, padded);
    PolarDistance(padded, flat, kMaxPolarWindow, &shift);
    EXPECT_EQ(shift, 0);
}

TEST(PolarMatch, ClassMapTurnsItsExamplesTogether) {
    const PolarMap upright = MapOf(RidgedSpectrum(0.0));
    int widest = -1;
    EXPECT_EQ(PolarClassMap({upright}, &widest, false), upright);
    EXPECT_EQ(widest, 0);
    EXPECT_EQ(PolarClassMap({upright}), SmoothAcrossBands(upright));
    // The same drawing turned either way: the class keeps their mean orientation and
    // the example's own detail instead of a smeared mean.
    const std::vector<PolarMap> turned{Turned(upright, -3), Turned(upright, 3), upright, Turned(upright, 1),
                                       Turned(upright, -1)};
    const PolarMap map = PolarClassMap(turned, &widest, false);
    EXPECT_EQ(map, upright);
    EXPECT_EQ(widest, 3);
    // Rounded means, halves up.
    PolarMap low, high;
    low.fill(10), high.fill(13);
    EXPECT_EQ(PolarClassMap({low, high})[0], 12);
    // Smoothed across the bands, rounded; the edge bands lean on themselves; the ink
    // profile kept.
    PolarMap bands{};
    for (int b = 0; b < kPolarBands; ++b)
        for (int a = 0; a < kPolarAngles; ++a) bands[b * kPolarAngles + a] = static_cast<uint8_t>(50 + 10 * b + (a % 2) * 100);
    for (int i = kPolarCells; i < kPolarMapBytes; ++i) bands[i] = static_cast<uint8_t>(i);
    const PolarMap smooth = SmoothAcrossBands(bands);
    EXPECT_EQ(smooth[0], 52);                                 // (5 * 50 + 2 * 60 + 2 * 50) / 9 = 52.2
    EXPECT_EQ(smooth[kPolarAngles + 1], 160);                 // a middle band keeps an even slope
    EXPECT_EQ(smooth[5 * kPolarAngles], 98);                  // (5 * 100 + 2 * 100 + 2 * 90) / 9 = 97.8
    for (int i = kPolarCells; i < kPolarMapBytes; ++i) EXPECT_EQ(smooth[i], bands[i]);
    // The window a set takes from its widest turn.
    for (const auto& [turn, window] : std::vector<std::pair<int, int>>{{0, 4}, {2, 4}, {3, 5}, {6, 8}, {7, 9}, {20, 9}})
        EXPECT_EQ(PolarWindowFor(turn), window) << turn;
    EXPECT_EQ(PolarSpread({upright, upright}, upright, 4), 0.0);
    EXPECT_GT(PolarSpread(turned, upright, 0), PolarSpread(turned, upright, 4));
    EXPECT_EQ(PolarSpread(turned, upright, 4), 0.0);
}

// The maps, distances and scores of a few hundred images against eight classes, the
// same to the bit from every spectrum kernel this processor runs and from the plain
// transform, and the same as on the machine they were first made on; so are the maps
// of version 3 sets (proportioned, with their half-turn bytes) and their distances.
constexpr uint64_t kPolarScoresHash = 14778427264434284307u;
constexpr uint64_t kProportionedScoresHash = 9108514434459828918u;

TEST(PolarMatch, SameScoresFromEveryKernel) {
    const auto corpus = testing::MakeCorpus(30);
    ASSERT_GE(corpus.size(), 300u);
    std::vector<uint8_t> spectrum(kImageBytes);
    auto mapOf = [&](const testing::CorpusImage& image, const SpectrumKernel* kernel) {
        if (kernel)
            EXPECT_EQ(ComputeSpectrumWith(*kernel, kImageSide, image.data(), spectrum.data()), kSpectrumOk);
        else
            EXPECT_EQ(ComputeSpectrumPlain(kImageSide, image.data(), spectrum.data()), kSpectrumOk);
        return MapOf(spectrum, image.data());
    };
    auto proportionedOf = [&](const testing::CorpusImage& image, const SpectrumKernel* kernel) {
        mapOf(image, kernel);  // the spectrum
        PolarMap map;
        ExtractProportionedMap(image.data(), spectrum.data(), map);
        return map;
    };
    // Eight classes of three drawn shapes each, from the corpus's drawings.
    const size_t firstShape = corpus.size() - 5 * 30;
    std::vector<PolarMap> classes, proportioned;
    for (size_t k = 0; k < 8; ++k) {
        std::vector<PolarMap> examples, stretched;
        for (size_t e = 0; e < 3; ++e) {
            examples.push_back(mapOf(corpus[firstShape + k + 8 * e], nullptr));
            stretched.push_back(proportionedOf(corpus[firstShape + k + 8 * e], nullptr));
        }
        classes.push_back(PolarClassMap(examples));
        proportioned.push_back(PolarClassMap(stretched));
    }
    std::vector<const SpectrumKernel*> kernels{nullptr};
    for (const SpectrumKernel& kernel : SpectrumKernels())
        if (kernel.available()) kernels.push_back(&kernel);
    std::vector<uint64_t> hashes, stretchedHashes;
    for (const SpectrumKernel* kernel : kernels) {
        uint64_t hash = 14695981039346656037u;  // FNV-1a over maps, distances and scores
        auto add = [&](const void* data, size_t size) {
            for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211u;
        };
        // The bytes a map had before the half-turn ones, then its distances and scores.
        auto addMatches = [&](const PolarMap& map, size_t bytes, const std::vector<PolarMap>& against) {
            PaddedPolarMap padded;
            PadPolarMap(map, padded);
            add(map.data(), bytes);
            for (const int window : {kDefaultPolarWindow, kMaxPolarWindow}) {
                int32_t distance[8];
                float score[8];
                for (int k = 0; k < 8; ++k) distance[k] = PolarDistance(padded, against[static_cast<size_t>(k)], window);
                ScoresFromDistances(distance, score, 8);
                add(distance, sizeof distance);
                add(score, sizeof score);
            }
        };
        for (const auto& image : corpus) addMatches(mapOf(image, kernel), kPolarMapBytes, classes);
        hashes.push_back(hash);
        EXPECT_EQ(hash, hashes.front()) << (kernel ? kernel->name : "plain");
        hash = 14695981039346656037u;
        for (const auto& image : corpus) addMatches(proportionedOf(image, kernel), kPolarFeatureBytes, proportioned);
        stretchedHashes.push_back(hash);
        EXPECT_EQ(hash, stretchedHashes.front()) << (kernel ? kernel->name : "plain");
    }
    EXPECT_EQ(hashes.front(), kPolarScoresHash);
    EXPECT_EQ(stretchedHashes.front(), kProportionedScoresHash);
}

}  // namespace
}  // namespace zintara

namespace zintara {
namespace {

// Confusions compared count by count.
bool SameConfusion(const Confusion& a, const Confusion& b) {
    return a.classes == b.classes && a.truths == b.truths && a.counts == b.counts;
}

// The kept class maps give what working every class out again gives: on one thread and
// on several, after an example is taught to one class and after a class gains a
// second way of being drawn; after examples are taught while a class of one waits,
// taken from the middle of a class and replaced.
TEST(LeaveOneOutCache, KeptMapsGiveWhatWorkingOutAgainGives) {
    TemplateSet set;
    std::string error;
    ASSERT_TRUE(Accepted(DecodeTemplateSet(kDrawnSetText, set), error)) << error;
    ASSERT_EQ(set.matching, Matching::kPolar);
    for (TemplateClass& c : set.classes) c.maps.resize(std::min<size_t>(c.maps.size(), 12));
    LeaveOneOutCache cache;
    int skipped = 0, cachedSkipped = 0;
    auto check = [&](unsigned threads) {
        SCOPED_TRACE(threads);
        const Confusion plain = LeaveOneOut(set, skipped);
        const Confusion kept = LeaveOneOut(set, cachedSkipped, cache, threads);
        EXPECT_TRUE(SameConfusion(plain, kept));
        EXPECT_EQ(skipped, cachedSkipped);
        EXPECT_GT(plain.Total(), 0);
        // Every kept distance is the one a fresh cache measures.
        LeaveOneOutCache fresh;
        LeaveOneOut(set, cachedSkipped, fresh, 1);
        for (size_t k = 0; k < set.classes.size(); ++k) {
            if (set.classes[k].maps.size() > 1) {
                EXPECT_EQ(cache.classes[k].distances, fresh.classes[k].distances) << k;
            }
        }
    };
    check(1);
    check(4);
    set.classes[1].maps.push_back(set.classes[2].maps[0]);  // a doubtful example, taught
    check(3);
    set.classes[0].maps.resize(1);  // one left: skipped
    check(2);
    set.proportioned = true;
    check(4);
    set.classes[2].maps.push_back(set.classes[1].maps[3]);  // while class 0 is not tried
    check(2);
    set.classes[0].maps.push_back(set.classes[1].maps[4]);
    check(3);
    set.classes[1].maps.erase(set.classes[1].maps.begin() + 2);
    check(2);
    set.classes[3].maps[0] = set.classes[2].maps[0];
    check(4);
    set.classes[2].maps.push_back(set.classes[3].maps[5]);
    set.classes[3].maps.push_back(set.classes[2].maps[6]);
    check(1);
}

// Each map without one example, from the class's sums, is the one PolarClassMap works
// out from the others: for :drawn's classes, examples turned apart (whose turns change
// when one goes), an outlier turned far, near ties, and classes of two and three.
TEST(PolarMapsWithout, EachIsTheClassMapOfTheOthers) {
    TemplateSet drawn;
    std::string error;
    ASSERT_TRUE(Accepted(DecodeTemplateSet(kDrawnSetText, drawn), error)) << error;
    std::vector<std::vector<PolarMap>> classes;
    for (const TemplateClass& c : drawn.classes) classes.push_back(c.maps);
    const PolarMap upright = MapOf(RidgedSpectrum(0.0)), tilted = MapOf(RidgedSpectrum(0.3));
    std::mt19937 noise(7);
    std::vector<PolarMap> turned, ties;
    for (int x = 0; x < 24; ++x) {
        PolarMap map = Turned(x % 3 ? upright : tilted, static_cast<int>(noise() % 13) - 6);
        for (int i = 0; i < kPolarFeatureBytes; ++i)
            map[i] = static_cast<uint8_t>(std::clamp(map[i] + static_cast<int>(noise() % 21) - 10, 0, 255));
        turned.push_back(map);
        PolarMap flat{};
        flat.fill(static_cast<uint8_t>(100 + x % 2));
        flat[static_cast<size_t>(x % kPolarAngles)] = 140;
        ties.push_back(flat);
    }
    classes.push_back(turned);
    classes.push_back(ties);
    std::vector<PolarMap> outlier = turned;
    outlier.resize(6);
    outlier.push_back(Turned(upright, 31));
    classes.push_back(outlier);
    classes.push_back({upright, tilted});
    classes.push_back({upright, tilted, Turned(upright, 5)});
    for (size_t k = 0; k < classes.size(); ++k)
        for (const bool acrossBands : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "class " << k << (acrossBands ? " smoothed" : ""));
            const PolarMapsWithout sums(classes[k], acrossBands);
            int differ = 0;
            for (size_t e = 0; e < classes[k].size(); ++e) {
                std::vector<PolarMap> rest = classes[k];
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(e));
                differ += sums.Without(e) != PolarClassMap(rest, nullptr, acrossBands);
            }
            EXPECT_EQ(differ, 0);
        }
}

}  // namespace
}  // namespace zintara
