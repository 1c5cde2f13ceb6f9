#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace zintara
