// Version 3 polar sets: drawings stretched toward a square, the half-turn bytes, the
// nearest example, and the file that keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <cstdint>
#include <vector>

#include "base/image_size.h"
#include "refusal_check.h"
#include "base/wide_line.h"
#include "image/dib_header.h"
#include "recognition/analysis.h"
#include "recognition/half_turn.h"
#include "recognition/proportions.h"
#include "recognition/template_match.h"
#include "recognition/template_set_file.h"

namespace zintara {
namespace {

using Drawing = std::vector<uint8_t>;

// Strokes through the points (x, y, y down), 4 px wide.
Drawing Strokes(const std::vector<Point>& points) {
    Drawing d(kImageBytes, 0);
    for (size_t i = 1; i < points.size(); ++i)
        RasterWideLine(points[i - 1], points[i], 4, kImageSide, kImageSide,
                       [&](int x, int y) { d[static_cast<size_t>(PixelOffset(x, y))] = 255; });
    return d;
}

// The ink's bounding box: left, bottom row, width, height.
std::array<int, 4> Box(const Drawing& d) {
    int left = kImageSide, right = -1, low = kImageSide, high = -1;
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            if (d[static_cast<size_t>(y * kImageSide + x)])
                left = std::min(left, x), right = std::max(right, x), low = std::min(low, y), high = std::max(high, y);
    return {left, low, right - left + 1, high - low + 1};
}

TEST(Proportions, TheShorterSideStretchedAtMostTwiceAndCentred) {
    const struct {
        std::vector<Point> points;
        int width, height;  // of the stretched ink
    } cases[] = {
        {{{20, 50}, {80, 50}, {80, 80}, {20, 80}, {20, 50}}, 64, 64},  // 64 x 34: to a square
        {{{10, 60}, {110, 60}, {110, 80}, {10, 80}, {10, 60}}, 104, 48},  // 104 x 24: twice
        {{{60, 10}, {60, 110}}, 8, 104},                                  // 4 wide: twice
        {{{30, 30}, {90, 90}}, 64, 64},                                   // square already
    };
    for (const auto& c : cases) {
        const Drawing d = Strokes(c.points);
        Drawing out(kImageBytes);
        StretchTowardSquare(d.data(), out.data());
        const auto box = Box(out);
        EXPECT_EQ(box[2], c.width);
        EXPECT_EQ(box[3], c.height);
        EXPECT_EQ(box[0], (kImageSide - c.width) / 2);
        EXPECT_EQ(box[1], (kImageSide - c.height) / 2);
    }
    const Drawing blank(kImageBytes, 0);
    Drawing out(kImageBytes, 7);
    StretchTowardSquare(blank.data(), out.data());
    EXPECT_EQ(out, blank);
}

TEST(HalfTurn, AHalfTurnMirrorsTheBytesAndTellsCaretFromV) {
    const Drawing caret = Strokes({{30, 90}, {64, 30}, {98, 90}}), bracket = Strokes({{70, 20}, {50, 20}, {50, 100}, {70, 100}});
    for (const Drawing& d : {caret, bracket}) {
        Drawing turned(d.rbegin(), d.rend());  // every pixel to the other side of the centre
        uint8_t a[kHalfTurnBytes], b[kHalfTurnBytes];
        ExtractHalfTurn(d.data(), a);
        ExtractHalfTurn(turned.data(), b);
        int apart = 0;
        for (int i = 0; i < kHalfTurnBytes; ++i) {
            EXPECT_NEAR(a[i] + b[i], 256, 1) << i;
            apart = std::max(apart, std::abs(a[i] - b[i]));
        }
        EXPECT_GT(apart, 20);
    }
    uint8_t blank[kHalfTurnBytes];
    ExtractHalfTurn(Drawing(kImageBytes, 0).data(), blank);
    EXPECT_TRUE(std::all_of(blank, blank + kHalfTurnBytes, [](uint8_t v) { return v == 128; }));
}

// A version 3 set told ^ from v and a wide box from a tall one, each taught once; its
// file reads back the same, and a version 2 set stays version 2.
TEST(ProportionedSet, TellsHalfTurnsApartAndReadsBack) {
    const Drawing caret = Strokes({{30, 90}, {64, 30}, {98, 90}}), v = Strokes({{30, 30}, {64, 90}, {98, 30}});
    const Drawing odd = Strokes({{20, 40}, {64, 100}, {108, 40}});  // a wider v, taught beside
    TemplateSet set = NewPolarSet();
    set.proportioned = true;
    auto analysis = std::make_unique<Analysis>();
    auto teach = [&](const std::string& name, const Drawing& d) {
        int k = set.Find(name);
        if (k < 0) set.classes.push_back(NewTemplateClass(name)), k = static_cast<int>(set.classes.size()) - 1;
        ASSERT_TRUE(AnalyzeSpectrum(d.data(), *analysis));
        Teach(set, k, d.data(), analysis->spectrum, analysis->feature);
    };
    teach("caret", caret);
    teach("v", v);
    teach("v", odd);
    for (const auto& [d, name] : {std::pair{&caret, "caret"}, std::pair{&v, "v"}, std::pair{&odd, "v"}}) {
        ASSERT_TRUE(AnalyzeImage(d->data(), set, *analysis));
        EXPECT_EQ(analysis->match.Name(analysis->match.best), name);
    }
    // The nearest example counts: a taught drawing meets its class at no distance.
    ASSERT_TRUE(AnalyzeImage(odd.data(), set, *analysis));
    EXPECT_EQ(analysis->match.distance[1], 0);

    const std::string text = EncodeTemplateSet(set);
    EXPECT_EQ(text.rfind("{\"format\":\"zintara-templates\",\"version\":3,\"matching\":\"polar\",", 0), 0u) << text.substr(0, 80);
    TemplateSet read;
    std::string error;
    ASSERT_TRUE(Accepted(DecodeTemplateSet(text, read), error)) << error;
    EXPECT_TRUE(read.proportioned);
    ASSERT_EQ(read.classes.size(), 2u);
    EXPECT_EQ(read.classes[1].maps, set.classes[1].maps);
    EXPECT_EQ(read.classes[1].map, set.classes[1].map);
    EXPECT_EQ(EncodeTemplateSet(read), text);

    set.proportioned = false;
    EXPECT_EQ(EncodeTemplateSet(set).rfind("{\"format\":\"zintara-templates\",\"version\":2,", 0), 0u);
    // A version 3 file's maps carry their half-turn bytes: 800 digits are refused.
    std::string cut = text;
    const size_t at = cut.find("\"map\":\"") + 7;
    cut.erase(at + 800, 8);
    EXPECT_FALSE(Accepted(DecodeTemplateSet(cut, read), error));
    EXPECT_NE(error.find("808 hexadecimal digits"), std::string::npos) << error;
}

}  // namespace
}  // namespace zintara
