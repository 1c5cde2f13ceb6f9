// Files written by real encoders (ImageMagick, Pillow) and damaged copies of them,
// made by tests/encoders/make-encoder-files before this test runs.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bmp_fixture.h"
#include "image/blank_image.h"
#include "image/open_image.h"
#include "recognition/analysis.h"

namespace zintara {
namespace {

// The message each file must get; null: accepted.
const std::map<std::string, const char*> kResults = {{"accepted", nullptr},
                                                     {"load-failed", kLoadFailedMessage},
                                                     {"wrong-size", kWrongSizeMessage},
                                                     {"wrong-depth", kWrongDepthMessage}};

// One header and pixel buffer pair serves every file in the manifest. It is refilled with a known
// pattern before each load, so a refusal can be checked for leaving both untouched.
TEST(EncoderFiles, EachGetsItsResultAndRefusalsKeepThePreviousImage) {
    const std::filesystem::path dir = ZINTARA_ENCODER_FILES;
    std::ifstream manifest(dir / "expected.txt");
    // Only a manifest that cannot be opened skips the test; one that opens but lists too few files
    // fails at the counts below.
    if (!manifest) GTEST_SKIP() << "no encoder files (ImageMagick or Pillow missing)";

    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_TRUE(MakeBlankImage(header, pixels));
    int files = 0, compared = 0;
    std::string name, expectedText;
    while (manifest >> name >> expectedText) {
        ++files;
        ASSERT_TRUE(kResults.count(expectedText)) << expectedText;
        // A previous image that differs from anything the files hold.
        WriteBlankHeader(*header);
        header->palette[3].rgbGreen = 77;
        // 251 does not divide evenly into rows of 128, so neighbouring rows differ: row 0 starts
        // at 0, row 1 at 128, row 2 at 256 % 251 = 5.
        for (int i = 0; i < kImageBytes; ++i) pixels[i] = static_cast<uint8_t>(i % 251);
        DibHeader before;
        // Copies by value, because LoadBmp is handed the owning pointers themselves.
        std::memcpy(&before, header.get(), sizeof before);
        std::vector<uint8_t> pixelsBefore(pixels.get(), pixels.get() + kImageBytes);

        const Reason result = LoadBmp((dir / name).c_str(), header, pixels);
        const char* expectedMessage = kResults.at(expectedText);
        if (expectedMessage)
            EXPECT_STREQ(RefusalMessage(result), expectedMessage) << name << " (" << ReasonText(result) << ")";
        else
            EXPECT_EQ(result, Reason::kNone) << name << " (" << ReasonText(result) << ")";
        // Branches on the actual result, not the expected one, so a file refused by mistake still
        // has its buffers compared and is not analysed.
        if (result != Reason::kNone) {
            EXPECT_EQ(std::memcmp(header.get(), &before, sizeof before), 0) << name;
            EXPECT_EQ(std::memcmp(pixels.get(), pixelsBefore.data(), kImageBytes), 0) << name;
            continue;
        }
        Analysis analysis;
        EXPECT_TRUE(AnalyzeImage(pixels.get(), BuiltInTemplateSet(), analysis)) << name;

        // The colours we show are those the encoder's own decoder sees.
        std::ifstream rgbFile(dir / (name + ".rgb"), std::ios::binary);
        // The .rgb file is optional; without it the file counts in files but not in compared.
        if (!rgbFile) continue;
        std::vector<uint8_t> rgb((std::istreambuf_iterator<char>(rgbFile)), {});
        // Guards the indexing below: pixel (127, 127) reads bytes 49149 to 49151 of 49152.
        ASSERT_EQ(rgb.size(), 3u * kImageBytes) << name;
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x) {
                // The .rgb data runs from the top row down, three bytes a pixel, so (5, 2) is at 3
                // * (2 * 128 + 5) = 783, while PixelOffset gives the place in the stored image.
                const RgbQuad& q = header->palette[pixels[PixelOffset(x, y)]];
                const uint8_t* expected = &rgb[3 * (y * kImageSide + x)];
                ASSERT_TRUE(q.rgbRed == expected[0] && q.rgbGreen == expected[1] && q.rgbBlue == expected[2])
                    << name << " at " << x << "," << y;
            }
        ++compared;
    }
    // Reading stops at the first failed extraction, so these minimums catch an empty or cut-short
    // manifest.
    EXPECT_GE(files, 40);
    EXPECT_GE(compared, 6);
}

// Inputs the fuzzer once found troublesome: each must be refused or read, never crash.
TEST(EncoderFiles, FuzzRegressionsAreHandled) {
    const std::filesystem::path dir = std::string(ZINTARA_SOURCE_DIR) + "/tests/data/fuzz-regressions";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::unique_ptr<DibHeader> header;
        std::unique_ptr<uint8_t[]> pixels;
        // Both pointers are null here, unlike in the test above.
        const Reason result = LoadBmp(entry.path().c_str(), header, pixels);
        EXPECT_NE(RefusalMessage(result), nullptr) << entry.path();
        ++files;
    }
    // An empty folder would otherwise pass with nothing tried.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace zintara
