/*
 * Checks which pixels a line of width 4 covers: along its body, at its round ends and at the
 * border of the target. Covered gathers the reported cells in a set, so a pixel reported twice
 * counts once and sizes are numbers of distinct pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "base/wide_line.h"

namespace zintara {
namespace {

std::set<std::pair<int, int>> Covered(Point a, Point b, int clip = 64) {
    std::set<std::pair<int, int>> cells;
    RasterWideLine(a, b, 4, clip, clip, [&](int x, int y) { cells.insert({x, y}); });
    return cells;
}

TEST(Stroke, HorizontalLineIsFourPixelsWide) {
    const auto cells = Covered({10, 20}, {30, 20});
    for (int x = 10; x <= 30; ++x)
        for (int y = 15; y <= 25; ++y)
            EXPECT_EQ(cells.count({x, y}), (y >= 18 && y <= 21) ? 1u : 0u) << x << "," << y;
}

TEST(Stroke, EndsAreRound) {
    const auto dot = Covered({20, 20}, {20, 20});
    EXPECT_EQ(dot.size(), 12u);  // a 4 x 4 disc without its corners
    EXPECT_EQ(dot.count({18, 18}), 0u);
    EXPECT_EQ(dot.count({18, 19}), 1u);
    EXPECT_EQ(dot.count({21, 20}), 1u);
    const auto line = Covered({10, 20}, {30, 20});
    EXPECT_EQ(line.count({8, 19}), 1u);   // the cap reaches past the end point
    EXPECT_EQ(line.count({8, 18}), 0u);
}

TEST(Stroke, ClippedToTheTarget) {
    // Both ends lie outside columns 0 to 63, so no cap shows and the count is 64 full columns.
    const auto cells = Covered({-10, 5}, {70, 5}, 64);
    for (const auto& [x, y] : cells) EXPECT_TRUE(x >= 0 && x < 64 && y >= 0 && y < 64);
    EXPECT_EQ(cells.size(), 64u * 4);
}

}  // namespace
}  // namespace zintara
