// A filter's mask read as the greys its picture shows: the palette's colours, not the
// indices, and any kind of file the import step reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer_run.h"
#include "bmp_fixture.h"
#include "image/bmp_writer.h"
#include "image/grey_picture_file.h"
#include "picture_builder.h"

namespace zintara {
namespace {

class MaskFiles : public testing::TempDir {
protected:
    // A level for every pixel, bottom row first, that no symmetry or ramp hides.
    static std::vector<uint8_t> Levels() {
        std::vector<uint8_t> levels(kImageBytes);
        for (int i = 0; i < kImageBytes; ++i) levels[i] = static_cast<uint8_t>((i * 37 + i / 128 * 11) & 255);
        return levels;
    }
    // The same levels as a picture, top row first, through a colour of each grey.
    static testing::Rgba Picture(const std::vector<uint8_t>& levels, bool colour) {
        testing::Rgba p(kImageSide, kImageSide, testing::kOpaqueWhite);
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x) {
                const uint32_t g = levels[static_cast<size_t>(kImageSide - 1 - y) * kImageSide + x];
                p.Set(x, y, colour ? (g << 24 | g << 16 | g << 8 | 0xFF) : (g << 24 | 0xFF));
            }
        return p;
    }
};

TEST_F(MaskFiles, TheGreysShownAreTheWeights) {
    const std::vector<uint8_t> levels = Levels();
    const std::string ramp = PathOf("ramp.bmp");
    ASSERT_EQ(WriteGreyBmp(ramp.c_str(), levels.data()), Reason::kNone);
    // Index i shows grey 255 - i: the pixels hold the inverted indices.
    std::vector<uint8_t> inverted = ReadFile(ramp);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) inverted[54 + 4 * i + c] = static_cast<uint8_t>(255 - i);
    for (int i = 0; i < kImageBytes; ++i) inverted[1078 + i] = static_cast<uint8_t>(255 - levels[i]);
    const struct {
        std::string name;
        std::vector<uint8_t> bytes;
    } files[] = {
        {"ramp.bmp", ReadFile(ramp)},
        {"inverted.bmp", inverted},
        {"grey.png", testing::EncodePng(Picture(levels, false), SPNG_COLOR_TYPE_GRAYSCALE)},
        {"rgb.png", testing::EncodePng(Picture(levels, true), SPNG_COLOR_TYPE_TRUECOLOR)},
        {"rgba.png", testing::EncodePng(Picture(levels, true), SPNG_COLOR_TYPE_TRUECOLOR_ALPHA)},
        {"rgb.bmp", testing::EncodeBmp(Picture(levels, true), testing::BmpEncoding{})},
    };
    for (const auto& f : files) {
        std::vector<uint8_t> weights(kImageBytes, 1);
        const Refusal failure = ReadGreyPictureFile(WriteFile(f.name, f.bytes).c_str(), weights.data());
        ASSERT_EQ(failure.reason, Reason::kNone) << f.name << ": " << failure.detail;
        EXPECT_EQ(weights, levels) << f.name;
    }
}

TEST_F(MaskFiles, OtherSizesAndOtherFilesAreRefused) {
    const struct {
        std::string name;
        std::vector<uint8_t> bytes;
        Reason refusal;
    } files[] = {
        {"small.png", testing::EncodePng(testing::Rgba(64, 64, testing::kOpaqueWhite), SPNG_COLOR_TYPE_GRAYSCALE),
         Reason::kWrongSize},
        {"wide.bmp", testing::BuildBmp(testing::BmpLayout{.width = 129}), Reason::kWrongSize},
        {"text.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, Reason::kNotAPicture},
    };
    for (const auto& f : files) {
        std::vector<uint8_t> weights(kImageBytes, 1);
        EXPECT_EQ(ReadGreyPictureFile(WriteFile(f.name, f.bytes).c_str(), weights.data()).reason, f.refusal) << f.name;
        EXPECT_EQ(weights, std::vector<uint8_t>(kImageBytes, 1)) << f.name;
    }
}

// A mask whose palette shows index 0 as white passes everything, as a white grey one does.
TEST_F(MaskFiles, TheAnalyzerFiltersThroughTheMaskShown) {
    const std::string grey = PathOf("white.bmp");
    const std::vector<uint8_t> white(kImageBytes, 255);
    ASSERT_EQ(WriteGreyBmp(grey.c_str(), white.data()), Reason::kNone);
    std::vector<uint8_t> indexZero = ReadFile(grey);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) indexZero[54 + 4 * i + c] = static_cast<uint8_t>(255 - i);
    std::fill(indexZero.begin() + 1078, indexZero.end(), 0);
    const std::string shown = WriteFile("index0.bmp", indexZero);
    const std::string drawing = std::string(ZINTARA_SOURCE_DIR) + "/samples/triangle-small.bmp";
    const testing::AnalyzerRun expected = testing::RunAnalyzer("--filter mask:" + grey + " " + drawing, PathOf("e"));
    const testing::AnalyzerRun run = testing::RunAnalyzer("--filter mask:" + shown + " " + drawing, PathOf("e"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected.out);
}

}  // namespace
}  // namespace zintara
