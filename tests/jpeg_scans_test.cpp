// The JPEG scans' cost told from the markers, and the scan bomb it refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "image/import_picture.h"
#include "image/jpeg_scans.h"
#include "picture_builder.h"

namespace zintara {
namespace {

// Builds the marker skeleton of a progressive JPEG by hand and checks the number of blocks
// JpegScanBlocks derives from it. Scans repeats one component list and Markers turns such lists
// into bytes, so a case can claim millions of blocks without a real picture. The expected counts
// are worked out from sizes, sampling and scans, and then compared with kMaxJpegScanBlocks. The
// last test takes both sides through ImportPictureMemory: a stream over the limit and real encoded
// pictures.
struct Sampling {
    int h, v;
};

// A progressive frame's markers: the frame, then each scan (its components by
// index) with a few bytes of entropy-coded data holding a stuffed byte and a restart.
std::vector<uint8_t> Markers(int width, int height, const std::vector<Sampling>& components,
                             const std::vector<std::vector<int>>& scans) {
    std::vector<uint8_t> b;
    auto put = [&](std::initializer_list<int> bytes) {
        for (int byte : bytes) b.push_back(static_cast<uint8_t>(byte));
    };
    const int count = static_cast<int>(components.size());
    // Sizes go high byte first, height before width: 4032 is 0x0F, 0xC0. The segment length counts
    // its own two bytes.
    put({0xFF, 0xD8, 0xFF, 0xC2, 0, 8 + 3 * count, 8, height >> 8, height & 255, width >> 8, width & 255, count});
    // Ids start at 1, and the scan headers below must use the same ones. Sampling 2 by 2 packs to
    // 0x22.
    for (int c = 0; c < count; ++c) put({c + 1, components[c].h << 4 | components[c].v, 0});
    for (const auto& scan : scans) {
        const int inScan = static_cast<int>(scan.size());
        put({0xFF, 0xDA, 0, 6 + 2 * inScan, inScan});
        for (int c : scan) put({c + 1, 0});
        // The first three bytes finish the scan header. In the data after it, neither FF 00 nor FF
        // D3 ends the scan.
        put({0, 63, 0, 0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56});
    }
    put({0xFF, 0xD9});
    return b;
}

std::vector<std::vector<int>> Scans(int count, const std::vector<int>& components) {
    return std::vector<std::vector<int>>(static_cast<size_t>(count), components);
}

TEST(JpegScans, BlocksOfEveryScanAreSummed) {
    const std::vector<Sampling> grey = {{1, 1}}, full = {{1, 1}, {1, 1}, {1, 1}}, half = {{2, 2}, {1, 1}, {1, 1}};
    const struct {
        const char* what;
        std::vector<uint8_t> markers;
        // Blocks are 8 by 8 samples: 4032 by 3024 gives 504 by 378, and at 4:2:0 each colour plane
        // has 252 by 189. A 9 by 17 picture rounds up to 2 by 3.
        int64_t blocks;
    } cases[] = {
        {"12 MP colour, 20 scans", Markers(4032, 3024, full, Scans(20, {0, 1, 2})), 20 * 3 * 504 * 378},
        {"12 MP 4:2:0, 20 scans", Markers(4032, 3024, half, Scans(20, {0, 1, 2})), 20 * (504 * 378 + 2 * 252 * 189)},
        {"a scan of one colour", Markers(4032, 3024, half, {{0}, {2}}), 504 * 378 + 252 * 189},
        {"50 MP baseline", Markers(10000, 5000, full, Scans(1, {0, 1, 2})), 3 * 1250 * 625},
        {"odd sizes round up", Markers(9, 17, grey, Scans(2, {0})), 2 * 2 * 3},
        {"the bomb: 500 scans", Markers(10000, 5000, grey, Scans(500, {0})), int64_t{500} * 1250 * 625},
        {"no scans", Markers(10000, 5000, grey, {}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(JpegScanBlocks(c.markers.data(), c.markers.size()), c.blocks) << c.what;
    // The limit has to lie between these two: 11,430,720 blocks pass and 390,625,000 do not.
    EXPECT_LE(20 * 3 * 504 * 378, kMaxJpegScanBlocks);
    EXPECT_GT(int64_t{500} * 1250 * 625, kMaxJpegScanBlocks);

    // Cut anywhere, a stream counts the scans it still holds and never reads past its end.
    const std::vector<uint8_t> whole = Markers(640, 480, full, Scans(3, {0, 1, 2}));
    for (size_t size = 0; size <= whole.size(); ++size) {
        // A copy of exactly this size, so that a read past the cut also leaves the vector.
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_LE(JpegScanBlocks(cut.data(), cut.size()), 3 * 3 * 80 * 60) << size;
    }
}

// Refused as too large before a block is decoded; an ordinary progressive file imports.
TEST(JpegScans, TheScanBombIsRefusedAndProgressivePicturesImport) {
    // Only 8517 bytes, 17 for each scan, yet they ask for 390,625,000 blocks.
    const std::vector<uint8_t> bomb = Markers(10000, 5000, {{1, 1}}, Scans(500, {0}));
    uint8_t pixels[kImageBytes];
    ImportedFrom from;
    const Refusal failure = ImportPictureMemory(bomb.data(), bomb.size(), ImportSettings(), pixels, from);
    EXPECT_EQ(failure.reason, Reason::kTooLarge);
    EXPECT_EQ(RefusalText(failure), "too large");

    testing::Rgba picture(1200, 900, testing::kOpaqueWhite);
    picture.Fill(300, 200, 900, 260, testing::kOpaqueBlack);
    for (int subsampling : {TJSAMP_444, TJSAMP_420, TJSAMP_GRAY}) {
        const std::vector<uint8_t> jpeg = testing::EncodeJpeg(picture, subsampling, 90, true);
        EXPECT_GT(JpegScanBlocks(jpeg.data(), jpeg.size()), 0) << subsampling;
        EXPECT_EQ(ImportPictureMemory(jpeg.data(), jpeg.size(), ImportSettings(), pixels, from).reason,
                  Reason::kNone)
            << subsampling;
    }
}

}  // namespace
}  // namespace zintara
