#include <gtest/gtest.h>

#include <vector>

#include "recognition/class_views.h"
#include "display/views.h"
#include "image/dib_header.h"

namespace zintara {
namespace {

// The set of (row, column) cells that hold 255, as a bounding box and a count.
struct Blob {
    int top = kImageSide, left = kImageSide, bottom = -1, right = -1, count = 0;
};

Blob WhiteCells(const std::vector<uint8_t>& view) {
    Blob b;
    for (int r = 0; r < kImageSide; ++r)
        for (int c = 0; c < kImageSide; ++c)
            if (view[r * kImageSide + c] == 255) {
                b.top = std::min(b.top, r), b.bottom = std::max(b.bottom, r);
                b.left = std::min(b.left, c), b.right = std::max(b.right, c);
                ++b.count;
            }
    return b;
}

TEST(Views, CentreByteEnlarged) {
    std::vector<uint8_t> spectrum(kImageBytes, 0);
    spectrum[64 * kImageSide + 64] = 255;
    const int32_t feature[kFeatureCells] = {};
    struct Case {
        ViewMode mode;
        int first, last;
    };
    for (const Case c : {Case{ViewMode::kWhole, 64, 64}, Case{ViewMode::kZoom2, 64, 65},
                         Case{ViewMode::kZoom4, 64, 67}}) {
        std::vector<uint8_t> view(kImageBytes, 9);
        FillView(c.mode, spectrum.data(), feature, view.data());
        const Blob b = WhiteCells(view);
        const int side = c.last - c.first + 1;
        EXPECT_EQ(b.count, side * side);
        EXPECT_TRUE(b.top == c.first && b.left == c.first && b.bottom == c.last && b.right == c.last);
        EXPECT_EQ(std::count(view.begin(), view.end(), 0), kImageBytes - side * side);
    }
}

TEST(Views, ZoomWindowsShowTheirRegion) {
    std::vector<uint8_t> spectrum(kImageBytes);
    for (int i = 0; i < kImageBytes; ++i) spectrum[i] = static_cast<uint8_t>(i * 13 + i / 128);
    const int32_t feature[kFeatureCells] = {};
    std::vector<uint8_t> zoom2(kImageBytes), zoom4(kImageBytes);
    FillView(ViewMode::kZoom2, spectrum.data(), feature, zoom2.data());
    FillView(ViewMode::kZoom4, spectrum.data(), feature, zoom4.data());
    for (int r = 0; r < kImageSide; ++r)
        for (int c = 0; c < kImageSide; ++c) {
            ASSERT_EQ(zoom2[r * 128 + c], spectrum[(32 + r / 2) * 128 + 32 + c / 2]);
            ASSERT_EQ(zoom4[r * 128 + c], spectrum[(48 + r / 4) * 128 + 48 + c / 4]);
        }
}

TEST(Views, BlockMeansShowTheFeatureGrid) {
    std::vector<uint8_t> spectrum(kImageBytes, 0);
    int32_t feature[kFeatureCells] = {};
    feature[16 * 8 + 8] = 255;
    feature[3] = 256 + 7;  // the low byte is shown
    std::vector<uint8_t> view(kImageBytes, 1);
    FillView(ViewMode::kBlockMeans, spectrum.data(), feature, view.data());
    const Blob b = WhiteCells(view);
    EXPECT_TRUE(b.top == 64 && b.left == 64 && b.bottom == 71 && b.right == 71 && b.count == 64);
    EXPECT_EQ(view[5 * 128 + 24], 7);
    EXPECT_EQ(view[5 * 128 + 32], 0);
}

// A polar map's view: angle a in columns 2a and 2a + 1, band b in rows 20b to 20b + 19
// from the top, the ink profile's bin i in the last 8 rows, columns 8i to 8i + 7; the
// difference reads the drawing turned, its ink as it is.
TEST(Views, PolarMapsAngleAcrossBandsDownInkBelow) {
    PolarMap drawing{}, classMap{};
    for (int b = 0; b < kPolarBands; ++b)
        for (int a = 0; a < kPolarAngles; ++a) {
            drawing[b * kPolarAngles + a] = static_cast<uint8_t>(100 + 2 * a + b);
            classMap[b * kPolarAngles + a] = static_cast<uint8_t>(120 + b);
        }
    for (int i = 0; i < kInkBins; ++i) {
        drawing[kPolarCells + i] = static_cast<uint8_t>(10 * i);
        classMap[kPolarCells + i] = 50;
    }
    std::vector<uint8_t> map(kImageBytes), difference(kImageBytes);
    FillViewPolarMap(drawing, map.data());
    const struct {
        int shift, x, y;  // a screen pixel
        uint8_t map, difference;
    } cases[] = {
        {0, 0, 0, 100, (100 - 120 + 255) / 2},                          // band 0, angle 0
        {0, 127, 19, 100 + 126, (226 - 120 + 255) / 2},                 // band 0, angle 63
        {0, 2, 20, 100 + 2 + 1, (103 - 121 + 255) / 2},                 // band 1, angle 1
        {3, 3, 119, 100 + 2 + 5, (100 + 8 + 5 - 125 + 255) / 2},        // band 5, angle 1 read at 4
        {-2, 0, 40, 100 + 2, (100 + 124 + 2 - 122 + 255) / 2},          // band 2, angle 0 read at 62
        {9, 127, 60, 100 + 126 + 3, (100 + 16 + 3 - 123 + 255) / 2},    // band 3, angle 63 read at 8
        {0, 0, 120, 0, (0 - 50 + 255) / 2},                             // ink bin 0
        {5, 127, 127, 150, (150 - 50 + 255) / 2},                       // ink bin 15, never turned
        {0, 71, 124, 80, (80 - 50 + 255) / 2},                          // ink bin 8
    };
    for (const auto& c : cases) {
        FillViewPolarDifference(drawing, classMap, c.shift, difference.data());
        EXPECT_EQ(map[PixelOffset(c.x, c.y)], c.map) << c.x << ", " << c.y;
        EXPECT_EQ(difference[PixelOffset(c.x, c.y)], c.difference) << c.shift << ": " << c.x << ", " << c.y;
    }
}

}  // namespace
}  // namespace zintara
