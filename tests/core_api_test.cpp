// The page's entries into the core, built natively: whatever numbers the page passes,
// an entry reads and writes only within what it holds, and refuses the rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/image_size.h"

extern "C" {
uint8_t* zc_buffer(int which);
int zc_analyze();
int zc_class_count();
const char* zc_class_name(int k);
float zc_score(int k);
int zc_view(int mode, int k);
int zc_fit(const uint8_t* bytes, int width, int height, int channels, int polarity);
int zc_set_class_count();
const char* zc_set_class_name(int k);
int zc_set_class_examples(int k);
int zc_teach(const char* name);
int zc_recall_set(const char* text);
int zc_use_named_set(const char* name);
int32_t zc_distance(int k);
int zc_set_class_builtin(int k);
void zc_stroke(int ax, int ay, int bx, int by, int width);
int zc_open_bmp(const uint8_t* data, int size);
int zc_filter_begin();
void zc_filter_end();
void zc_filter_stroke(int mode, int x, int y, int pass, int begin);
void zc_filter_preset(int which, int smooth);
void zc_filter_overlay(int mode);
}

namespace {

using zintara::kImageBytes;
using zintara::kImageSide;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

void AnalyzeSquare() {
    ASSERT_EQ(zc_use_named_set(""), 1);
    uint8_t* canvas = zc_buffer(0);
    std::memset(canvas, 0, kImageBytes);
    for (int y = 40; y < 90; ++y) std::memset(canvas + y * kImageSide + 40, 255, 50);
    ASSERT_EQ(zc_analyze(), 1);
}

TEST(CoreApi, ClassNumbersOutsideTheSetReadNothing) {
    AnalyzeSquare();
    const int matched = zc_class_count(), held = zc_set_class_count();
    ASSERT_GT(matched, 0);
    for (int k : {-1, matched, held, 16, kMax, kMin}) {
        SCOPED_TRACE(k);
        EXPECT_STREQ(zc_class_name(k), "");
        EXPECT_EQ(zc_score(k), 0.0f);
        EXPECT_EQ(zc_distance(k), 0);
        if (k < 0 || k >= held) {
            EXPECT_STREQ(zc_set_class_name(k), "");
            EXPECT_EQ(zc_set_class_examples(k), 0);
            EXPECT_EQ(zc_set_class_builtin(k), -1);
        }
        if (k >= 0) {  // a negative one is the best match's
            EXPECT_EQ(zc_view(4, k), 0);
        }
    }
    EXPECT_STRNE(zc_class_name(0), "");
    EXPECT_EQ(zc_view(4, -1), 1);
    for (int mode : {-1, 5, kMax, kMin}) EXPECT_EQ(zc_view(mode, 0), 0);
    EXPECT_EQ(zc_buffer(4), nullptr);
    EXPECT_EQ(zc_buffer(-1), nullptr);
}

TEST(CoreApi, PicturesTheImportWouldNotTakeAreRefusedAndTheCanvasStays) {
    AnalyzeSquare();
    const std::vector<uint8_t> before(zc_buffer(0), zc_buffer(0) + kImageBytes);
    const std::vector<uint8_t> pixels(64 * 64 * 4, 255);
    struct Case {
        const char* what;
        const uint8_t* bytes;
        int width, height, channels, polarity;
    } const cases[] = {
        {"no pixels", nullptr, 64, 64, 1, 0},
        {"no width", pixels.data(), 0, 64, 1, 0},
        {"negative sides", pixels.data(), -1, -1, 1, 0},  // whose product is 1
        {"negative height", pixels.data(), 64, -64, 4, 0},
        {"over the pixel limit", pixels.data(), kMax, kMax, 1, 0},
        {"two channels", pixels.data(), 64, 64, 2, 0},
        {"three channels", pixels.data(), 64, 64, 3, 0},
        {"no channels", pixels.data(), 64, 64, 0, 0},
        {"negative channels", pixels.data(), 64, 64, -4, 0},
        {"polarity 3", pixels.data(), 64, 64, 1, 3},
        {"negative polarity", pixels.data(), 64, 64, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zc_fit(c.bytes, c.width, c.height, c.channels, c.polarity), 0);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), zc_buffer(0)));
    }
}

TEST(CoreApi, StrokesAndPresetsFarOffOrUnknownChangeNothing) {
    AnalyzeSquare();
    const std::vector<uint8_t> before(zc_buffer(0), zc_buffer(0) + kImageBytes);
    for (const int far : {kMax, kMin, kMax - 1, kMin + 1}) {
        zc_stroke(far, far, far, far, 3);
        zc_stroke(0, 0, 1, 1, far);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), zc_buffer(0)));
    ASSERT_EQ(zc_filter_begin(), 1);
    zc_filter_overlay(0);
    const std::vector<uint8_t> overlay(zc_buffer(3), zc_buffer(3) + kImageBytes);
    for (const int which : {-1, -2, -4, 4, kMax, kMin}) zc_filter_preset(which, 0);
    for (const int far : {kMax, kMin}) {
        zc_filter_stroke(0, far, far, 0, 1);
        zc_filter_stroke(0, far, far, 0, 0);
    }
    zc_filter_overlay(0);
    EXPECT_TRUE(std::equal(overlay.begin(), overlay.end(), zc_buffer(3)));
    zc_filter_end();
    const uint8_t bmp[] = {'B', 'M'};
    EXPECT_EQ(zc_open_bmp(nullptr, 1078), 0);
    EXPECT_EQ(zc_open_bmp(bmp, -1), 0);
    EXPECT_EQ(zc_open_bmp(bmp, kMin), 0);
}

TEST(CoreApi, MissingTextsAreRefused) {
    AnalyzeSquare();
    const int classes = zc_set_class_count();
    EXPECT_EQ(zc_teach(nullptr), -1);
    EXPECT_EQ(zc_set_class_count(), classes);
    EXPECT_EQ(zc_recall_set(nullptr), 0);
    EXPECT_EQ(zc_use_named_set(nullptr), 1);  // as the empty name: the built-in set
}

}  // namespace
