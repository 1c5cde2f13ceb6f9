#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "bmp_fixture.h"
#include "image/blank_image.h"
#include "image/bmp_writer.h"
#include "image/open_image.h"
#include "image/dib_header.h"
#include "image/import_picture.h"
#include "image/jpeg_orientation.h"
#include "imported_picture.h"
#include "picture_builder.h"

namespace zintara {
namespace {

using testing::BmpEncoding;
using testing::EncodeBmp;
using testing::EncodeJpeg;
using testing::EncodePng;
using testing::Import;
using testing::Imported;
using testing::kOpaqueBlack;
using testing::kOpaqueWhite;
using testing::Rgba;

// The canvas pixel at column x of row y counted from the top.
uint8_t At(const Imported& image, int x, int y) { return image.pixels[PixelOffset(x, y)]; }

// A scan: black strokes on white paper (a filled bar and a frame), black and white
// only, so that every depth holds it exactly.
Rgba Scan() {
    // The ink covers columns 20 to 69 and rows 10 to 49, a box of 50 x 40 with white all round it.
    // That margin is what lets tests add paper, crop it or make it transparent without changing
    // the content. The top bar is 4 rows thick and the bottom one 3, so top and bottom differ.
    Rgba p(90, 60, kOpaqueWhite);
    p.Fill(20, 10, 70, 14, kOpaqueBlack);
    p.Fill(20, 10, 23, 50, kOpaqueBlack);
    p.Fill(20, 47, 70, 50, kOpaqueBlack);
    p.Fill(67, 10, 70, 50, kOpaqueBlack);
    p.Fill(40, 25, 50, 35, kOpaqueBlack);
    return p;
}

TEST(ImportFormats, EveryKindAndDepthGivesTheSameImage) {
    const Rgba scan = Scan();
    const Imported reference = Import(EncodePng(scan, SPNG_COLOR_TYPE_GRAYSCALE));
    ASSERT_EQ(reference.failure.reason, Reason::kNone);
    EXPECT_TRUE(reference.from.inverted);
    EXPECT_EQ(reference.from.format, PictureFormat::kPng);
    EXPECT_EQ(reference.from.width, 90);
    EXPECT_EQ(reference.from.height, 60);

    const struct {
        const char* name;
        std::vector<uint8_t> file;
        PictureFormat format;
    } cases[] = {
        {"png grey 1-bit", EncodePng(scan, SPNG_COLOR_TYPE_GRAYSCALE, 1), PictureFormat::kPng},
        {"png grey 16-bit", EncodePng(scan, SPNG_COLOR_TYPE_GRAYSCALE, 16), PictureFormat::kPng},
        {"png grey alpha", EncodePng(scan, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA), PictureFormat::kPng},
        {"png rgb", EncodePng(scan, SPNG_COLOR_TYPE_TRUECOLOR), PictureFormat::kPng},
        {"png rgba 16-bit", EncodePng(scan, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16), PictureFormat::kPng},
        {"png palette 2-bit", EncodePng(scan, SPNG_COLOR_TYPE_INDEXED, 2), PictureFormat::kPng},
        {"png interlaced", EncodePng(scan, SPNG_COLOR_TYPE_TRUECOLOR, 8, true), PictureFormat::kPng},
        {"bmp 1-bit", EncodeBmp(scan, {1}), PictureFormat::kBmp},
        {"bmp 2-bit", EncodeBmp(scan, {2}), PictureFormat::kBmp},
        {"bmp 4-bit", EncodeBmp(scan, {4}), PictureFormat::kBmp},
        {"bmp 8-bit", EncodeBmp(scan, {8}), PictureFormat::kBmp},
        {"bmp rle8", EncodeBmp(scan, {8, 1}), PictureFormat::kBmp},
        {"bmp rle4", EncodeBmp(scan, {4, 2}), PictureFormat::kBmp},
        {"bmp 16-bit", EncodeBmp(scan, {16}), PictureFormat::kBmp},
        {"bmp 16-bit 565 fields", EncodeBmp(scan, {16, 3}), PictureFormat::kBmp},
        {"bmp 24-bit", EncodeBmp(scan, {24}), PictureFormat::kBmp},
        {"bmp 24-bit top-down", EncodeBmp(scan, {24, 0, 40, true}), PictureFormat::kBmp},
        {"bmp 32-bit", EncodeBmp(scan, {32}), PictureFormat::kBmp},
        {"bmp 32-bit fields, v5 header, alpha", EncodeBmp(scan, {32, 3, 124}), PictureFormat::kBmp},
        {"bmp 32-bit fields, v4 header", EncodeBmp(scan, {32, 3, 108}), PictureFormat::kBmp},
        {"bmp os/2 8-bit", EncodeBmp(scan, {8, 0, 12}), PictureFormat::kBmp},
        {"bmp os/2 24-bit", EncodeBmp(scan, {24, 0, 12}), PictureFormat::kBmp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Imported image = Import(c.file);
        ASSERT_EQ(image.failure.reason, Reason::kNone) << RefusalText(image.failure);
        EXPECT_EQ(image.from.format, c.format);
        EXPECT_EQ(image.from.width, 90);
        EXPECT_EQ(image.from.height, 60);
        EXPECT_TRUE(image.from.inverted);
        EXPECT_EQ(image.pixels, reference.pixels);
    }

    // JPEG is lossy: close to the same image, grey or in colour, baseline or progressive.
    for (const auto& [subsampling, progressive] :
         {std::pair{TJSAMP_GRAY, false}, std::pair{TJSAMP_420, false}, std::pair{TJSAMP_444, true}}) {
        SCOPED_TRACE(subsampling);
        const Imported image = Import(EncodeJpeg(scan, subsampling, 95, progressive));
        ASSERT_EQ(image.failure.reason, Reason::kNone) << RefusalText(image.failure);
        EXPECT_EQ(image.from.format, PictureFormat::kJpeg);
        EXPECT_TRUE(image.from.inverted);
        int worst = 0;
        for (int i = 0; i < kImageBytes; ++i) worst = std::max(worst, std::abs(image.pixels[i] - reference.pixels[i]));
        EXPECT_LE(worst, 40);
    }
}

TEST(ImportFit, ContentFillsItsShareCentredAndAreaAveraged) {
    // 256 x 128, dark background, a light frame 64 x 64 at (16, 32), 8 wide: its box
    // fills 100 % of the canvas (exactly 2 x), 50 % (1 x, one to one), or with the
    // whole picture at 0.5 x.
    Rgba p(256, 128, kOpaqueBlack);
    p.Fill(16, 32, 80, 96, 0xC8C8C8FF);
    p.Fill(24, 40, 72, 88, kOpaqueBlack);
    p.Fill(16, 32, 17, 96, 0x646464FF);  // a dimmer first column
    const std::vector<uint8_t> file = EncodePng(p, SPNG_COLOR_TYPE_GRAYSCALE);

    const Imported full = Import(file, {ImportPolarity::kAuto, ImportFit::kContent, 100, ImportStrokes::kGrey});
    ASSERT_EQ(full.failure.reason, Reason::kNone);
    EXPECT_FALSE(full.from.inverted);
    // Growing 2 x: bilinear between pixel centres, the brightest stretched to 255.
    // The dim column (100 of the brightest 200) a quarter over the background...
    EXPECT_EQ(At(full, 0, 64), 96);
    // ... a quarter and three quarters of the way to the next column ...
    EXPECT_EQ(At(full, 1, 64), 159);
    EXPECT_EQ(At(full, 2, 64), 223);
    EXPECT_EQ(At(full, 3, 64), 255);
    // ... and a corner a quarter over the background each way.
    EXPECT_EQ(At(full, 127, 0), 143);

    const Imported half = Import(file, {ImportPolarity::kAuto, ImportFit::kContent, 50, ImportStrokes::kGrey});
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool inside = x >= 32 && x < 96 && y >= 32 && y < 96 && !(x >= 40 && x < 88 && y >= 40 && y < 88);
            ASSERT_EQ(At(half, x, y), !inside ? 0 : x == 32 ? 128 : 255) << x << ", " << y;
        }

    const Imported whole = Import(file, {ImportPolarity::kAuto, ImportFit::kWhole, 80, ImportStrokes::kGrey});
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Rows 32 to 95 show the picture; each canvas pixel averages 2 x 2.
            const bool inside = x >= 8 && x < 40 && y >= 48 && y < 80 && !(x >= 12 && x < 36 && y >= 52 && y < 76);
            ASSERT_EQ(At(whole, x, y), !inside ? 0 : x == 8 ? 191 : 255) << x << ", " << y;
        }
}

// By default the fitted strokes are solid, as the canvas draws them: each pixel half-way
// to the brightest or more 255, the rest 0; a light background kept stays grey.
TEST(ImportStrokes, SolidAsTheCanvasDrawsThemUnlessGreyIsAsked) {
    // A faint anti-aliased line, a pixel and a half wide on the canvas once shrunk.
    Rgba p(640, 480, kOpaqueWhite);
    for (int y = 100; y < 380; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint32_t v = x == 0 || x == 7 ? 0xC0 : 0x60;
            p.Set(150 + x + (y - 100), y, v << 24 | v << 16 | v << 8 | 0xFF);
        }
    const std::vector<uint8_t> file = EncodePng(p, SPNG_COLOR_TYPE_TRUECOLOR);
    for (const ImportFit fit : {ImportFit::kContent, ImportFit::kWhole}) {
        SCOPED_TRACE(fit == ImportFit::kWhole ? "whole" : "content");
        const Imported grey = Import(file, {ImportPolarity::kAuto, fit, 80, ImportStrokes::kGrey});
        const Imported solid = Import(file, {ImportPolarity::kAuto, fit});
        ASSERT_EQ(solid.failure.reason, Reason::kNone);
        int strokes = 0, between = 0;
        for (int i = 0; i < kImageBytes; ++i) {
            EXPECT_EQ(solid.pixels[i], grey.pixels[i] >= 128 ? 255 : 0) << i;
            strokes += solid.pixels[i] == 255;
            between += grey.pixels[i] > 0 && grey.pixels[i] < 255;
        }
        EXPECT_GT(strokes, 100);
        EXPECT_GT(between, 100);  // the averaging's greys, which solid strokes leave out
    }
    // Kept dark on light: nothing is made solid.
    const Imported kept = Import(file, {ImportPolarity::kKeep});
    EXPECT_EQ(kept.pixels, Import(file, {ImportPolarity::kKeep, ImportFit::kContent, 80, ImportStrokes::kGrey}).pixels);
}

TEST(ImportFit, PaddingAndPlaceDoNotMatterAndScalingHardly) {
    Rgba scan = Scan();
    const Imported reference = Import(EncodePng(scan, SPNG_COLOR_TYPE_GRAYSCALE));
    Rgba padded(300, 170, kOpaqueWhite);
    // The scan lands at columns 200 to 289 and rows 7 to 66 of a 300 x 170 sheet, well off centre.
    // Its content box keeps its size of 50 x 40, so the scale is the same and the canvas must
    // match to the byte.
    for (int y = 0; y < scan.height; ++y)
        for (int x = 0; x < scan.width; ++x) std::memcpy(padded.At(x + 200, y + 7), scan.At(x, y), 4);
    EXPECT_EQ(Import(EncodePng(padded, SPNG_COLOR_TYPE_GRAYSCALE)).pixels, reference.pixels);

    // Shrunk from three and from six times the size, the area averages agree.
    auto enlarged = [&](int k) {
        Rgba large(90 * k, 60 * k, kOpaqueWhite);
        for (int y = 0; y < large.height; ++y)
            for (int x = 0; x < large.width; ++x) std::memcpy(large.At(x, y), scan.At(x / k, y / k), 4);
        return Import(EncodePng(large, SPNG_COLOR_TYPE_GRAYSCALE));
    };
    const Imported three = enlarged(3), six = enlarged(6);
    // With solid strokes two pixels are equal or 255 apart, so a tolerance of 1 in effect asks for
    // identical canvases.
    for (int i = 0; i < kImageBytes; ++i) ASSERT_NEAR(three.pixels[i], six.pixels[i], 1) << i;
    // and, grown instead, the same drawing still shows.
    int far = 0;
    // The reference is enlarged by interpolation while the tripled picture is shrunk by averaging,
    // so edge pixels may fall on different sides of half-way. The count limits how many do so.
    for (int i = 0; i < kImageBytes; ++i) far += std::abs(three.pixels[i] - reference.pixels[i]) > 64;
    EXPECT_LT(far, 200);
}

TEST(ImportPolarity, LightPaperIsInvertedUnlessToldOtherwise) {
    const Rgba scan = Scan();
    Rgba negative = scan;
    // Only the three colour bytes are flipped. Flipping the alpha as well would make the opaque
    // picture transparent.
    for (size_t i = 0; i < negative.px.size(); i += 4)
        for (int c = 0; c < 3; ++c) negative.px[i + c] = static_cast<uint8_t>(255 - negative.px[i + c]);
    const std::vector<uint8_t> dark = EncodePng(negative, SPNG_COLOR_TYPE_GRAYSCALE);
    const std::vector<uint8_t> light = EncodePng(scan, SPNG_COLOR_TYPE_GRAYSCALE);

    const Imported strokes = Import(dark);
    EXPECT_FALSE(strokes.from.inverted);
    EXPECT_EQ(At(strokes, 0, 0), 0);  // the background is black, as on the canvas
    // The dark original needs no inversion and the light one gets it, and both must end as the
    // same light strokes on black.
    EXPECT_EQ(Import(light).pixels, strokes.pixels);

    const Imported kept = Import(light, {ImportPolarity::kKeep});
    EXPECT_FALSE(kept.from.inverted);
    EXPECT_EQ(At(kept, 0, 0), 255);  // left as dark on light
    // Inverting is forced here on a picture that needs none, giving dark strokes on light. That
    // has to equal the light scan kept as it is, so no stroke is made solid on one side and left
    // grey on the other.
    const Imported inverted = Import(dark, {ImportPolarity::kInvert});
    EXPECT_TRUE(inverted.from.inverted);
    EXPECT_EQ(inverted.pixels, kept.pixels);
}

TEST(ImportTransparency, StrokesOnNothingLookLikeStrokesOnPaper) {
    const Rgba scan = Scan();
    const Imported onPaper = Import(EncodePng(scan, SPNG_COLOR_TYPE_GRAYSCALE));
    // Black strokes, and white ones, each on a transparent background.
    for (const uint32_t stroke : {kOpaqueBlack, kOpaqueWhite}) {
        Rgba clear = scan;
        for (int y = 0; y < clear.height; ++y)
            for (int x = 0; x < clear.width; ++x)
                clear.Set(x, y, clear.At(x, y)[0] == 0 ? stroke : (stroke & 0xFFFFFF00u) ^ 0x12345600u);
        SCOPED_TRACE(stroke);
        EXPECT_EQ(Import(EncodePng(clear, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA)).pixels, onPaper.pixels);
        // Bit fields with the 124-byte header make EncodeBmp store the alpha and declare its mask.
        EXPECT_EQ(Import(EncodeBmp(clear, {32, 3, 124})).pixels, onPaper.pixels);
    }
    // A page with transparent margins: the paper shows through them.
    Rgba page(130, 100, 0xFFFFFF00);
    for (int y = 0; y < scan.height; ++y)
        for (int x = 0; x < scan.width; ++x) std::memcpy(page.At(x + 20, y + 20), scan.At(x, y), 4);
    EXPECT_EQ(Import(EncodePng(page, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA)).pixels, onPaper.pixels);
}

// A JPEG with an Exif block after its start: a TIFF directory of one entry, the
// orientation as a short (or as another type), in either byte order.
std::vector<uint8_t> WithExif(std::vector<uint8_t> jpeg, unsigned orientation, bool bigEndian = false,
                              unsigned type = 3) {
    // Orders the two bytes of a short as the TIFF header declares, since the whole block, its
    // directory included, has to keep to one byte order.
    auto u16 = [&](unsigned v) {
        return bigEndian ? std::vector<uint8_t>{uint8_t(v >> 8), uint8_t(v)} : std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8)};
    };
    // The byte order mark, the number 42 and the offset of the first directory: 8, directly after
    // these eight bytes.
    std::vector<uint8_t> tiff = bigEndian ? std::vector<uint8_t>{'M', 'M', 0, 42, 0, 0, 0, 8}
                                          : std::vector<uint8_t>{'I', 'I', 42, 0, 8, 0, 0, 0};
    // In order: the number of entries, then the entry's tag 0x0112, type, value count and value,
    // then a zero offset for "no further directory". A short fills only the first two bytes of the
    // four-byte value field, so u16(0) pads it.
    for (const auto& part : {u16(1), u16(0x0112), u16(type), bigEndian ? std::vector<uint8_t>{0, 0, 0, 1}
                                                                       : std::vector<uint8_t>{1, 0, 0, 0},
                             u16(orientation), u16(0), std::vector<uint8_t>{0, 0, 0, 0}})
        tiff.insert(tiff.end(), part.begin(), part.end());
    std::vector<uint8_t> segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The length counts itself and what follows but not the two marker bytes, and is big-endian
    // whatever the TIFF order. With 10 bytes of lead and 26 of TIFF the segment is 36 long and the
    // field says 34.
    segment[2] = static_cast<uint8_t>((segment.size() - 2) >> 8), segment[3] = static_cast<uint8_t>(segment.size() - 2);
    // Two bytes in is directly after the start-of-image marker, ahead of the segments the encoder
    // wrote.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

TEST(ImportOrientation, ExifOrientationReadAndEveryOneTurnedUpright) {
    const std::vector<uint8_t> jpeg = EncodeJpeg(Scan());
    EXPECT_EQ(JpegOrientation(jpeg.data(), jpeg.size()), 1);
    for (unsigned o = 1; o <= 8; ++o) {
        const std::vector<uint8_t> file = WithExif(jpeg, o);
        EXPECT_EQ(JpegOrientation(file.data(), file.size()), static_cast<int>(o));
    }
    const std::vector<uint8_t> motorola = WithExif(jpeg, 6, true);
    EXPECT_EQ(JpegOrientation(motorola.data(), motorola.size()), 6);
    // What does not read is taken as stored.
    std::vector<uint8_t> cut = WithExif(jpeg, 6);
    cut.resize(30);
    std::vector<uint8_t> notExif = WithExif(jpeg, 6);
    notExif[4] = 'X';
    for (const auto& file : {WithExif(jpeg, 9), WithExif(jpeg, 6, false, 4), cut, notExif,
                             std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF}})
        EXPECT_EQ(JpegOrientation(file.data(), file.size()), 1);

    // 3 x 2, rows 1 2 3 and 4 5 6, turned or mirrored as each orientation asks.
    const struct {
        int orientation, width;
        std::vector<uint8_t> rows;
    } cases[] = {
        {1, 3, {1, 2, 3, 4, 5, 6}}, {2, 3, {3, 2, 1, 6, 5, 4}}, {3, 3, {6, 5, 4, 3, 2, 1}},
        {4, 3, {4, 5, 6, 1, 2, 3}}, {5, 2, {1, 4, 2, 5, 3, 6}}, {6, 2, {4, 1, 5, 2, 6, 3}},
        {7, 2, {6, 3, 5, 2, 4, 1}}, {8, 2, {3, 6, 2, 5, 1, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        DecodedPicture p;
        ASSERT_TRUE(AllocatePicture(p, 3, 2, 1));
        for (int i = 0; i < 6; ++i) p.bytes[i] = static_cast<uint8_t>(i + 1);
        ASSERT_TRUE(OrientUpright(p, c.orientation));
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, 6 / c.width);
        EXPECT_EQ(std::vector<uint8_t>(p.bytes.get(), p.bytes.get() + 6), c.rows);
    }

    // A phone's picture stored sideways, to be turned a quarter clockwise, comes in
    // as the upright one does.
    const Rgba upright = Scan();
    Rgba sideways(upright.height, upright.width, kOpaqueWhite);  // turned a quarter anticlockwise
    for (int y = 0; y < upright.height; ++y)
        for (int x = 0; x < upright.width; ++x) std::memcpy(sideways.At(y, upright.width - 1 - x), upright.At(x, y), 4);
    const ImportSettings grey{ImportPolarity::kAuto, ImportFit::kContent, 80, ImportStrokes::kGrey};
    const Imported turned = Import(WithExif(EncodeJpeg(sideways), 6), grey);
    const Imported straight = Import(EncodeJpeg(upright), grey);
    ASSERT_EQ(turned.failure.reason, Reason::kNone) << RefusalText(turned.failure);
    EXPECT_EQ(turned.from.width, upright.width);
    EXPECT_EQ(turned.from.height, upright.height);
    int worst = 0;
    for (int i = 0; i < kImageBytes; ++i) worst = std::max(worst, std::abs(turned.pixels[i] - straight.pixels[i]));
    EXPECT_LE(worst, 40);
    EXPECT_GT(worst, 0);  // not the same file
    const Imported unturned = Import(EncodeJpeg(sideways), grey);
    int far = 0;
    for (int i = 0; i < kImageBytes; ++i) far += std::abs(unturned.pixels[i] - straight.pixels[i]) > 64;
    EXPECT_GT(far, 500);  // without the orientation it would not be
}

// A PNG or BMP header that claims a size, with nothing decodable after it.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> file = EncodePng(Rgba(1, 1, kOpaqueBlack), SPNG_COLOR_TYPE_GRAYSCALE);
    // The header chunk's type is at byte 12 and its data at 16: width first, then height, both
    // big-endian. A width of 10,001 is stored as 00 00 27 11.
    for (int i = 0; i < 4; ++i) {
        file[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        file[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    // The header's checksum, so only the size is wrong.
    uint32_t crc = 0xFFFFFFFF;
    // The PNG checksum covers the chunk's type and data, bytes 12 to 28, but not its length. It is
    // a CRC-32 taken low bit first, which must be recomputed after the size is patched, or the
    // file would count as damaged and not as too large.
    for (int i = 12; i < 29; ++i) {
        crc ^= file[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    crc ^= 0xFFFFFFFF;
    for (int i = 0; i < 4; ++i) file[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return file;
}

std::vector<uint8_t> BmpClaiming(int32_t width, int32_t height) {
    std::vector<uint8_t> file = EncodeBmp(Rgba(1, 1, kOpaqueBlack), {24});
    // Width and height sit at bytes 18 and 22 of a BMP with the 40-byte header. The cast keeps the
    // bits of a negative height, which marks the rows as stored top-down.
    testing::PutLe(file, 18, static_cast<uint32_t>(width));
    testing::PutLe(file, 22, static_cast<uint32_t>(height));
    return file;
}

// A JPEG whose frame header claims a size.
std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height, int subsampling) {
    std::vector<uint8_t> file = EncodeJpeg(Rgba(16, 16, kOpaqueBlack), subsampling);
    // Looks for the frame header, FF C0 for baseline or FF C2 for progressive. After the marker
    // come two bytes of length and one of precision, then the height before the width, both
    // big-endian. The loop bound keeps the last byte written, i + 8, inside the file.
    for (size_t i = 2; i + 8 < file.size(); ++i)
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
            file[i + 5] = static_cast<uint8_t>(height >> 8), file[i + 6] = static_cast<uint8_t>(height);
            file[i + 7] = static_cast<uint8_t>(width >> 8), file[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    return file;
}

TEST(ImportRefusals, TooLargeDamagedAndForeignFilesSayWhy) {
    std::vector<uint8_t> png = EncodePng(Scan(), SPNG_COLOR_TYPE_GRAYSCALE);
    std::vector<uint8_t> badCrc = png;
    badCrc[png.size() - 20] ^= 0x40;  // inside the image data
    std::vector<uint8_t> jpeg = EncodeJpeg(Scan());
    std::vector<uint8_t> bmp = EncodeBmp(Scan(), {8, 1});
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        Reason refusal;
        const char* reason;
    } cases[] = {
        {"png 10,001 wide", PngClaiming(10001, 1), Reason::kTooLarge, "too large"},
        {"png 8,000 x 8,000", PngClaiming(8000, 8000), Reason::kTooLarge, "too large"},
        {"png 2^31 - 1 tall", PngClaiming(1, 0x7FFFFFFF), Reason::kTooLarge, "too large"},
        {"bmp 10,001 tall", BmpClaiming(1, 10001), Reason::kTooLarge, "too large"},
        {"bmp top-down 7,100 x 7,100", BmpClaiming(7100, -7100), Reason::kTooLarge, "too large"},
        {"jpeg 20,000 wide", JpegClaiming(20000, 8, TJSAMP_420), Reason::kTooLarge, "too large"},
        // Within the sides and pixels, beyond the memory its coefficients would take.
        {"jpeg 4:4:4 7,000 x 7,000", JpegClaiming(7000, 7000, TJSAMP_444), Reason::kTooLarge, "too large"},
        {"png cut short", std::vector<uint8_t>(png.begin(), png.end() - 30), Reason::kUndecodable,
         "damaged PNG: "},
        {"png checksum", badCrc, Reason::kUndecodable, "damaged PNG: "},
        {"jpeg cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
         Reason::kUndecodable, "damaged JPEG: "},
        {"jpeg without a frame", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 4), Reason::kHeaderNotUnderstood,
         "header not understood"},
        {"bmp rle cut short", std::vector<uint8_t>(bmp.begin(), bmp.begin() + (bmp[10] | bmp[11] << 8) + 9),
         Reason::kTruncated, "truncated"},
        {"bmp 24-bit cut short", [] { auto f = EncodeBmp(Scan(), {24}); f.erase(f.end() - 3, f.end()); return f; }(),
         Reason::kTruncated, "truncated"},
        {"bmp rle8 at 24 bits", [] { auto f = EncodeBmp(Scan(), {24}); f[30] = 1; return f; }(),
         Reason::kUndecodable, "damaged BMP: bit depth not supported"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, Reason::kNotAPicture, "not a PNG, JPEG or BMP picture"},
        {"empty", {}, Reason::kNotAPicture, "not a PNG, JPEG or BMP picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Imported image = Import(c.file);
        EXPECT_EQ(image.failure.reason, c.refusal);
        const std::string reason = RefusalText(image.failure);
        EXPECT_EQ(reason.substr(0, std::strlen(c.reason)), c.reason) << reason;
        EXPECT_EQ(image.pixels, std::vector<uint8_t>(kImageBytes, 77));  // untouched
    }
}

class ImportFiles : public testing::TempDir {};

TEST_F(ImportFiles, OnlyAnImportedPictureReplacesTheImage) {
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_TRUE(MakeBlankImage(header, pixels));
    header->palette[3].rgbRed = 9;
    pixels[5] = 200;
    const DibHeader before = *header;

    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    ImportedFrom from;
    const struct {
        std::string path;
        Reason refusal;
    } refused[] = {
        {PathOf("fifo"), Reason::kNotRegularFile},
        {dir_.string(), Reason::kIsDirectory},
        {PathOf("missing.png"), Reason::kNoSuchFile},
        {WriteFile("cut.png", std::vector<uint8_t>(40, 0x89)), Reason::kNotAPicture},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(ImportImageFile(r.path.c_str(), {}, header, pixels, from).reason, r.refusal);
        EXPECT_EQ(std::memcmp(header.get(), &before, sizeof before), 0);
        EXPECT_EQ(pixels[5], 200);
    }

    const std::string path = WriteFile("scan.jpg", EncodeJpeg(Scan()));
    ASSERT_EQ(ImportImageFile(path.c_str(), {}, header, pixels, from).reason, Reason::kNone);
    const DibHeader blank = BlankHeader();
    EXPECT_EQ(std::memcmp(header.get(), &blank, sizeof blank), 0);
    EXPECT_EQ(from.format, PictureFormat::kJpeg);
    EXPECT_EQ(pixels[PixelOffset(0, 0)], 0);
}

// A BMP that already is the canvas's kind is taken as "Open" takes it, not fitted; any
// other (dark on light, another palette, or inverting asked) is fitted.
TEST_F(ImportFiles, ACanvasBmpIsTakenAsItIs) {
    uint8_t drawing[kImageBytes] = {};
    for (int x = 10; x < 40; ++x) drawing[PixelOffset(x, 20)] = 255;  // small, off centre
    const std::string canvas = PathOf("canvas.bmp");
    ASSERT_EQ(WriteGreyBmp(canvas.c_str(), drawing), Reason::kNone);
    uint8_t negative[kImageBytes];
    for (int i = 0; i < kImageBytes; ++i) negative[i] = static_cast<uint8_t>(255 - drawing[i]);
    const std::string paper = PathOf("paper.bmp");
    ASSERT_EQ(WriteGreyBmp(paper.c_str(), negative), Reason::kNone);

    ImportedFrom from;
    uint8_t pixels[kImageBytes];
    for (const ImportPolarity polarity : {ImportPolarity::kAuto, ImportPolarity::kKeep}) {
        ASSERT_EQ(ImportPictureFile(canvas.c_str(), {polarity, ImportFit::kWhole, 30}, pixels, from).reason,
                  Reason::kNone);
        EXPECT_EQ(std::memcmp(pixels, drawing, kImageBytes), 0);
        EXPECT_EQ(from.format, PictureFormat::kBmp);
        EXPECT_EQ(from.width, kImageSide);
        EXPECT_FALSE(from.inverted);
    }
    // A blank canvas too: it is what the canvas holds, not a picture without a drawing.
    const uint8_t blank[kImageBytes] = {};
    const std::string empty = PathOf("blank.bmp");
    ASSERT_EQ(WriteGreyBmp(empty.c_str(), blank), Reason::kNone);
    EXPECT_EQ(ImportPictureFile(empty.c_str(), {}, pixels, from).reason, Reason::kNone);

    // Fitted: the drawing grows to 80 % of the canvas.
    for (const auto& [path, polarity] : {std::pair{paper, ImportPolarity::kAuto}, std::pair{canvas, ImportPolarity::kInvert}}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(ImportPictureFile(path.c_str(), {polarity}, pixels, from).reason, Reason::kNone);
        EXPECT_NE(std::memcmp(pixels, drawing, kImageBytes), 0);
        EXPECT_TRUE(from.inverted);
    }
}

}  // namespace
}  // namespace zintara
