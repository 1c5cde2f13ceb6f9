// The PNG reader's own path for the common files against libpng's: every row filter,
// image data split over chunks, and the files it leaves to libpng.

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "image/png_decoder.h"

namespace zintara {
namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Chunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data) {
    Put32(file, static_cast<uint32_t>(data.size()));
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    Put32(file, libdeflate_crc32(0, file.data() + start, file.size() - start));
}

uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

struct Options {
    int colourType = 2;
    int filterOf(int y) const { return forcedFilter >= 0 ? forcedFilter : y % 5; }
    int forcedFilter = -1;
    size_t idatPiece = 0;      // split the image data into chunks this long (0: one)
    bool extraData = false;    // bytes after the zlib stream
    bool end = true;           // an IEND chunk
};

// 8-bit rows of random samples, row y filtered by filter type y % 5 (as the encoder
// would), compressed by libdeflate; a palette of 256 for type 3.
std::vector<uint8_t> Build(int width, int height, const Options& o, std::mt19937& random) {
    const int channels = o.colourType == 0 || o.colourType == 3 ? 1 : o.colourType == 4 ? 2 : o.colourType == 2 ? 3 : 4;
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    std::vector<std::vector<uint8_t>> rows(height, std::vector<uint8_t>(rowBytes));
    for (auto& row : rows)
        for (uint8_t& v : row) v = static_cast<uint8_t>(random() % 7 == 0 ? 255 : random());
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        const int f = o.filterOf(y);
        raw.push_back(static_cast<uint8_t>(f));
        for (size_t i = 0; i < rowBytes; ++i) {
            const int x = rows[y][i], a = i >= size_t(channels) ? rows[y][i - channels] : 0, b = y ? rows[y - 1][i] : 0;
            const int c = y && i >= size_t(channels) ? rows[y - 1][i - channels] : 0;
            const int predicted = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : f == 4 ? Paeth(a, b, c) : 0;
            raw.push_back(static_cast<uint8_t>(x - predicted));
        }
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    std::vector<uint8_t> z(libdeflate_zlib_compress_bound(compressor, raw.size()) + 8);
    z.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), z.data(), z.size()));
    libdeflate_free_compressor(compressor);
    if (o.extraData) z.insert(z.end(), {1, 2, 3});

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(width));
    Put32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(o.colourType), 0, 0, 0});
    Chunk(file, "IHDR", ihdr);
    Chunk(file, "tEXt", {'a', 0, 'b'});
    if (o.colourType == 3) {
        std::vector<uint8_t> palette(768);
        for (uint8_t& v : palette) v = static_cast<uint8_t>(random());
        Chunk(file, "PLTE", palette);
    }
    const size_t piece = o.idatPiece ? o.idatPiece : z.size();
    for (size_t at = 0; at < z.size(); at += piece)
        Chunk(file, "IDAT", std::vector<uint8_t>(z.begin() + at, z.begin() + std::min(z.size(), at + piece)));
    if (o.end) Chunk(file, "IEND", {});
    return file;
}

struct Decoded {
    bool ok = false;
    Refusal failure;
    int channels = 0;
    std::vector<uint8_t> bytes;
};

Decoded Decode(const std::vector<uint8_t>& file, bool grey) {
    Decoded d;
    DecodedPicture picture;
    d.ok = DecodePng(file.data(), file.size(), picture, d.failure, grey);
    if (d.ok) {
        d.channels = picture.channels;
        d.bytes.assign(picture.bytes.get(), picture.bytes.get() + size_t(picture.width) * picture.height * picture.channels);
    }
    return d;
}

// Without its IEND chunk a file is left to libpng, which reads no further than the
// image data: the same picture the other way.
TEST(PngWholeIdat, EveryFilterAndKindAsLibpngReadsIt) {
    std::mt19937 random(5);
    for (const int type : {0, 2, 3, 4, 6})
        for (const size_t piece : {size_t{0}, size_t{37}})
            for (const bool grey : {false, true}) {
                SCOPED_TRACE("type " + std::to_string(type) + (piece ? ", split" : "") + (grey ? ", grey" : ""));
                Options o;
                o.colourType = type;
                o.idatPiece = piece;
                std::mt19937 same = random;
                const Decoded fast = Decode(Build(23, 11, o, random), grey);
                o.end = false;
                const Decoded libpng = Decode(Build(23, 11, o, same), grey);
                ASSERT_TRUE(fast.ok) << fast.failure.detail;
                ASSERT_TRUE(libpng.ok) << libpng.failure.detail;
                EXPECT_EQ(fast.channels, libpng.channels);
                EXPECT_EQ(fast.bytes, libpng.bytes);
            }
}

// What libpng refuses is refused in its words, what it takes is taken.
TEST(PngWholeIdat, LibpngJudgesWhatTheFastPathDoesNot) {
    std::mt19937 random(6);
    Options badFilter;
    badFilter.forcedFilter = 5;
    const Decoded filter = Decode(Build(8, 4, badFilter, random), true);
    EXPECT_FALSE(filter.ok);
    EXPECT_EQ(filter.failure.reason, Reason::kUndecodable);
    EXPECT_EQ(filter.failure.detail.rfind("damaged PNG: ", 0), 0u) << filter.failure.detail;

    std::vector<uint8_t> badCrc = Build(8, 4, Options{}, random);
    badCrc[badCrc.size() - 14] ^= 1;  // the image data's checksum
    const Decoded crc = Decode(badCrc, true);
    EXPECT_FALSE(crc.ok);
    EXPECT_EQ(crc.failure.detail.rfind("damaged PNG: ", 0), 0u) << crc.failure.detail;

    Options extra;
    extra.extraData = true;
    std::vector<uint8_t> file = Build(8, 4, extra, random);
    const Decoded trailing = Decode(file, true);
    extra.end = false;  // the same verdict as libpng's
    EXPECT_EQ(trailing.ok, Decode(Build(8, 4, extra, random), true).ok);
}

}  // namespace
}  // namespace zintara
