/*
 * Checks the path from a spectrum to a recognized shape in its separate steps. Feature extraction
 * averages 4 x 4 blocks of the central 64 x 64 region into a 16 x 16 grid and stretches it towards
 * 0 to 255; matching then turns a grid into squared distances from the reference grids, distances
 * into scores, and scores into the best class. Most expectations are exact, because truncation and
 * the order of the arithmetic are part of the result: a mathematically equal formula can change a
 * cell by one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "image/dib_header.h"
#include "recognition/features.h"
#include "recognition/template_match.h"

namespace zintara {
namespace {

using Spectrum = std::vector<uint8_t>;
using Grid = std::vector<int32_t>;

Grid Features(const Spectrum& s) {
    // Cells start at -1, a value no mean or stretch can give, so a cell left unwritten is noticed.
    Grid g(kFeatureCells, -1);
    ExtractFeatures(s.data(), g.data());
    return g;
}

// A feature grid against the four reference grids.
TemplateMatch BuiltInMatch(const int32_t* feature) {
    TemplateMatch match;
    MatchTemplateSet(BuiltInTemplateSet(), nullptr, nullptr, feature, kDefaultUnsureAbove, match);
    return match;
}

// Sets the 4 x 4 spectrum block behind grid cell (r, c).
void SetBlock(Spectrum& s, int r, int c, uint8_t v) {
    // Cell (3, 9) covers rows 44 to 47 and columns 68 to 71; cell (15, 15) ends at row and column
    // 95, the last ones that count.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) s[(32 + 4 * r + y) * kImageSide + 32 + 4 * c + x] = v;
}

// With equal minimum and maximum there is no range to divide by, so the block means must come
// through as they are.
TEST(Features, UniformCentreIsLeftUnstretched) {
    Spectrum s(kImageBytes, 0);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) SetBlock(s, r, c, 37);
    const Grid g = Features(s);
    EXPECT_EQ(g, Grid(kFeatureCells, 37));

    const TemplateMatch match = BuiltInMatch(g.data());
    for (int k = 0; k < kShapeCount; ++k) {
        // The distance is a plain sum of squared differences. At most it is 256 * 255 * 255 =
        // 16646400, which fits an int32_t.
        int32_t expected = 0;
        for (int i = 0; i < kFeatureCells; ++i)
            expected += (37 - kShapeTemplates[k][i]) * (37 - kShapeTemplates[k][i]);
        EXPECT_EQ(match.distance[k], expected);
    }
}

TEST(Features, BlockMeanDropsTheFraction) {
    Spectrum s(kImageBytes, 0);
    // One pixel of 31 in each block keeps all the means equal, so no stretch follows that could
    // hide how the mean was cut.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) s[(32 + 4 * r) * kImageSide + 32 + 4 * c] = 31;
    EXPECT_EQ(Features(s), Grid(kFeatureCells, 1));  // 31 / 16 is 1.9375
}

TEST(Features, OnlyTheCentralRegionCounts) {
    Spectrum s(kImageBytes, 0);
    SetBlock(s, 3, 9, 180);
    SetBlock(s, 8, 8, 90);
    const Grid before = Features(s);
    // The border is filled right up to rows and columns 31 and 96, so a region off by a single
    // pixel would take in 255s and change the grid.
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            if (y < 32 || y > 95 || x < 32 || x > 95) s[y * kImageSide + x] = 255;
    EXPECT_EQ(Features(s), before);
    EXPECT_EQ(before[16 * 3 + 9], 255);
    EXPECT_EQ(before[16 * 8 + 8], 127);  // 90 * (255 / 180) falls just short of 127.5
}

// The stretch forms the quotient first: some ranges leave the maximum at 254.
TEST(Features, StretchRangesThatGive254) {
    const std::set<int> ranges254 = {25,  29,  50,  53,  58,  91,  93,  100, 103, 105, 106,
                                     116, 117, 121, 182, 185, 186, 187, 191, 200, 203, 206,
                                     207, 210, 212, 217, 221, 232, 233, 234, 235, 242};
    // The untouched cells hold the minimum 0, so the brightest block's value is the range itself.
    // For 100, the quotient 255 / 100 is stored slightly below 2.55, the product falls just short
    // of 255, and dropping the fraction leaves 254.
    for (int range = 1; range <= 255; ++range) {
        Spectrum s(kImageBytes, 0);
        SetBlock(s, 0, 0, 0);
        SetBlock(s, 15, 15, static_cast<uint8_t>(range));
        const Grid g = Features(s);
        EXPECT_EQ(g[0], 0);
        EXPECT_EQ(*std::max_element(g.begin(), g.end()), ranges254.count(range) ? 254 : 255)
            << "range " << range;
    }
    // The same effect below the maximum: 21 is a fifth of 105 and would map to exactly 51, but the
    // rounded quotient leaves the product just under it.
    Spectrum s(kImageBytes, 0);
    SetBlock(s, 1, 1, 105);
    SetBlock(s, 2, 2, 21);
    EXPECT_EQ(Features(s)[16 * 2 + 2], 50);  // not 51
}

TEST(Features, ZeroAndHundredGiveZeroAnd254) {
    Spectrum s(kImageBytes, 0);
    for (int r = 0; r < 16; r += 2) SetBlock(s, r, r, 100);
    const Grid g = Features(s);
    for (int i = 0; i < kFeatureCells; ++i) EXPECT_TRUE(g[i] == 0 || g[i] == 254);
    EXPECT_EQ(g[0], 254);
}

TEST(Templates, PeaksAtTheZeroFrequencyCell) {
    const int peaks[kShapeCount] = {255, 255, 254, 254};
    for (int k = 0; k < kShapeCount; ++k) {
        // Cell (8, 8) averages the block that starts at row and column 64, where the centred
        // spectrum has its zero frequency.
        EXPECT_EQ(kShapeTemplates[k][16 * 8 + 8], peaks[k]);
        EXPECT_EQ(*std::max_element(kShapeTemplates[k], kShapeTemplates[k] + kFeatureCells),
                  peaks[k]);
    }
}

TEST(Matching, CircleGridMatchesItself) {
    const TemplateMatch match = BuiltInMatch(kShapeTemplates[kCircle]);
    ASSERT_EQ(match.count, kShapeCount);
    EXPECT_EQ(match.distance[0], 0);
    EXPECT_EQ(match.distance[1], 431958);
    EXPECT_EQ(match.distance[2], 733415);
    EXPECT_EQ(match.distance[3], 670527);

    EXPECT_EQ(match.score[0], 100.0f);
    // A score is 100 times the smallest distance over the class's own, with a distance of 0
    // counted as 1. Here the smallest is 0, so the others become 100 / distance.
    EXPECT_EQ(match.score[1], static_cast<float>(100.0 / 431958.0));
    EXPECT_EQ(match.score[2], static_cast<float>(100.0 / 733415.0));
    EXPECT_EQ(match.score[3], static_cast<float>(100.0 / 670527.0));
    EXPECT_EQ(match.best, kCircle);
    EXPECT_EQ(match.Name(match.best), "circle");
    EXPECT_FALSE(match.unsure);
}

TEST(Matching, ScoresFromDistances) {
    struct Case {
        int32_t distance[4];
        float score[4];
        int best;
    };
    const Case cases[] = {
        {{40000, 80000, 100000, 160000}, {100, 50, 40, 25}, kCircle},
        {{90, 30, 30, 60}, {100.0f / 3, 100, 100, 50}, kTriangle},  // a tie: both 100, first wins
        {{500, 400, 200, 1}, {0.2f, 0.25f, 0.5f, 100}, kSquare},
    };
    for (const Case& c : cases) {
        float score[4];
        ScoresFromDistances(c.distance, score, 4);
        // The first row gives 100 * 40000 / 80000 = 50 for the second class. Thirds have no exact
        // float, hence the tolerant comparison here.
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(score[k], c.score[k]) << k;
        EXPECT_EQ(BestClass(score, 4), c.best);
    }
    // Exact values for the worked example, and an exact match raised to 1.
    const int32_t worked[4] = {40000, 80000, 100000, 160000};
    float exact[4];
    ScoresFromDistances(worked, exact, 4);
    EXPECT_EQ(exact[0], 100.0f);
    EXPECT_EQ(exact[1], 50.0f);
    EXPECT_EQ(exact[2], 40.0f);
    EXPECT_EQ(exact[3], 25.0f);
    // The zero counts as 1 both as divisor and as smallest distance, so 50 scores 100 * 1 / 50 = 2
    // and nothing divides by zero.
    const int32_t match[4] = {0, 50, 100, 200};
    ScoresFromDistances(match, exact, 4);
    EXPECT_EQ(exact[0], 100.0f);
    EXPECT_EQ(exact[1], 2.0f);
    EXPECT_EQ(exact[3], 0.5f);
}

}  // namespace
}  // namespace zintara
