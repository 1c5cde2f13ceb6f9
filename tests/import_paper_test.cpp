// The import's paper and ink: photos under uneven light, thin strokes on large
// pictures, and pictures without a drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "image/import_picture.h"
#include "image/jpeg_decoder.h"
#include "image/paper_evening.h"
#include "imported_picture.h"
#include "picture_builder.h"

namespace zintara {
namespace {

using testing::EncodeBmp;
using testing::EncodeJpeg;
using testing::EncodePng;
using testing::Import;
using testing::Imported;
using testing::kOpaqueWhite;
using testing::Rgba;

void SetGrey(Rgba& p, int x, int y, int v) {
    const uint32_t g = static_cast<uint32_t>(std::clamp(v, 0, 255));
    p.Set(x, y, g << 24 | g << 16 | g << 8 | 0xFF);
}

// A ring of the given pen (pixels across) on white paper, side x side.
Rgba Ring(int side, double pen) {
    Rgba p(side, side, kOpaqueWhite);
    const double c = side / 2.0, r = side * 0.4;
    const int from = static_cast<int>(c - r - pen), to = static_cast<int>(c + r + pen) + 1;
    for (int y = from; y < to; ++y)
        for (int x = from; x < to; ++x)
            if (std::abs(std::hypot(x + 0.5 - c, y + 0.5 - c) - r) < pen / 2) SetGrey(p, x, y, 0);
    return p;
}

// The canvas pixels lit, each at its distance from the centre, as a share of the
// fitted ring's radius (80 % of the canvas across: 51.2 pixels).
double WorstDistanceFromRing(const Imported& image) {
    double worst = 0;
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            if (image.pixels[PixelOffset(x, y)] == 255)
                worst = std::max(worst, std::abs(std::hypot(x + 0.5 - 64, y + 0.5 - 64) / 51.2 - 1));
    return worst;
}

// Thin strokes on large pictures keep every stroke the ink rule found: a ring of 1 px
// at 1000 to 4000 pixels a side, of 2 and 3 px at 4000, arrives lit all round.
TEST(ImportInk, ThinStrokesOnLargePicturesArriveLit) {
    const struct {
        int side;
        double pen;
    } cases[] = {{1000, 1}, {2000, 1}, {4000, 1}, {4000, 2}, {4000, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " px, pen " + std::to_string(c.pen));
        const Imported image = Import(EncodeBmp(Ring(c.side, c.pen), {8}));
        ASSERT_EQ(image.failure.reason, Reason::kNone) << RefusalText(image.failure);
        EXPECT_GT(image.Lit(), 250);  // about 2 pi x 51 round
        EXPECT_LT(WorstDistanceFromRing(image), 0.06);
        // Lit all round: each eighth of the turn has its share.
        int eighths[8] = {};
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x)
                if (image.pixels[PixelOffset(x, y)] == 255)
                    ++eighths[static_cast<int>((std::atan2(y + 0.5 - 64, x + 0.5 - 64) + M_PI) / (M_PI / 4)) % 8];
        for (int n : eighths) EXPECT_GT(n, 25);
    }
}

// A JPEG several times larger than the canvas needs is decoded scaled in the DCT; the
// import still reports its own size, and its image is close to the full decode's.
TEST(ImportShrink, LargeJpegsAreDecodedScaledByTheStatedRule) {
    const struct {
        int width, height, denominator;
    } rule[] = {{767, 500, 1}, {1535, 1535, 1}, {1536, 100, 2}, {100, 3071, 2}, {3072, 2304, 4},
                {6143, 10, 4}, {6144, 4608, 8}, {10000, 10000, 8}};
    for (const auto& r : rule) EXPECT_EQ(ShrinkDenominator(r.width, r.height), r.denominator) << r.width;

    const Rgba ring = Ring(3200, 6);
    const std::vector<uint8_t> jpeg = EncodeJpeg(ring, TJSAMP_420, 90);
    DecodedPicture decoded;
    Refusal failure;
    ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), decoded, failure));
    EXPECT_EQ(decoded.width, 800);  // a quarter
    EXPECT_EQ(decoded.fullWidth, 3200);
    const Imported scaled = Import(jpeg), full = Import(EncodeBmp(ring, {8}));
    ASSERT_EQ(scaled.failure.reason, Reason::kNone) << RefusalText(scaled.failure);
    EXPECT_EQ(scaled.from.width, 3200);
    EXPECT_EQ(scaled.from.height, 3200);
    int differ = 0;
    for (int i = 0; i < kImageBytes; ++i) differ += scaled.pixels[i] != full.pixels[i];
    EXPECT_LT(differ, full.Lit() / 5);
    // A 1 px ring at 4000 pixels, decoded at a quarter, still arrives lit all round.
    const Imported thin = Import(EncodeJpeg(Ring(4000, 1), TJSAMP_GRAY, 90));
    ASSERT_EQ(thin.failure.reason, Reason::kNone) << RefusalText(thin.failure);
    EXPECT_GT(thin.Lit(), 250);
    EXPECT_LT(WorstDistanceFromRing(thin), 0.06);
}

// A phone photo, made here: paper lit by a gradient, darkened towards the corners and
// under a soft shadow, grey noise, JPEG. With ring = false the paper alone.
Rgba Photo(int width, int height, bool ring, uint32_t seed) {
    Rgba p(width, height, kOpaqueWhite);
    uint32_t state = seed;
    auto noise = [&] {  // about 9 levels either way, a sum of uniform draws
        int sum = 0;
        for (int k = 0; k < 4; ++k) {
            state = state * 1664525u + 1013904223u;
            sum += static_cast<int>(state >> 24) - 128;
        }
        return sum * 9 / 148;
    };
    const double cx = width * 0.45, cy = height * 0.5, r = height * 0.3, pen = height * 0.02;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
            double light = 1 - 0.25 * u;
            light *= 1 - 0.3 * ((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5)) * 2;
            light *= 1 - 0.4 / (1 + std::exp((std::hypot(u - 0.05, v - 0.95) - 0.35) / 0.04));
            double level = 235 * light;
            if (ring && std::abs(std::hypot(x - cx, y - cy) - r) < pen / 2) level = 40 * light;
            SetGrey(p, x, y, static_cast<int>(std::lround(level)) + noise());
        }
    return p;
}

TEST(ImportInk, APhotoUnderUnevenLightGivesTheCleanDrawing) {
    Rgba clean(800, 600, kOpaqueWhite);
    const double cx = 800 * 0.45, cy = 300, r = 180, pen = 12;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (std::abs(std::hypot(x - cx, y - cy) - r) < pen / 2) SetGrey(clean, x, y, 0);
    const Imported reference = Import(EncodePng(clean, SPNG_COLOR_TYPE_GRAYSCALE));
    ASSERT_EQ(reference.failure.reason, Reason::kNone);
    for (const int quality : {50, 90}) {
        SCOPED_TRACE(quality);
        const Imported photo = Import(EncodeJpeg(Photo(800, 600, true, 7), TJSAMP_420, quality));
        ASSERT_EQ(photo.failure.reason, Reason::kNone) << RefusalText(photo.failure);
        EXPECT_TRUE(photo.from.inverted);
        int differ = 0;
        for (int i = 0; i < kImageBytes; ++i) differ += photo.pixels[i] != reference.pixels[i];
        EXPECT_LT(differ, reference.Lit() / 4);
    }
}

TEST(ImportInk, PicturesWithoutADrawingAreRefusedWithAReason) {
    Rgba mostlyInk(300, 300, kOpaqueWhite);
    mostlyInk.Fill(20, 20, 280, 280, testing::kOpaqueBlack);
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        ImportSettings settings;
        Reason refusal;
        const char* reason;
    } cases[] = {
        {"white paper", EncodePng(Rgba(640, 480, kOpaqueWhite), SPNG_COLOR_TYPE_GRAYSCALE), {}, Reason::kNoDrawing,
         "no drawing found"},
        {"a photo of paper", EncodeJpeg(Photo(800, 600, false, 3), TJSAMP_420, 70), {}, Reason::kNoDrawing,
         "no drawing found"},
        {"a photo of paper, whole", EncodeJpeg(Photo(800, 600, false, 4), TJSAMP_420, 95),
         {ImportPolarity::kAuto, ImportFit::kWhole}, Reason::kNoDrawing, "no drawing found"},
        {"a block of ink", EncodePng(mostlyInk, SPNG_COLOR_TYPE_GRAYSCALE), {}, Reason::kMostlyInk,
         "the picture is mostly ink: is it a photo of a drawing?"},
        {"a block of ink, grey strokes", EncodePng(mostlyInk, SPNG_COLOR_TYPE_GRAYSCALE),
         {ImportPolarity::kKeep, ImportFit::kContent, 80, ImportStrokes::kGrey}, Reason::kMostlyInk,
         "the picture is mostly ink: is it a photo of a drawing?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Imported image = Import(c.file, c.settings);
        EXPECT_EQ(image.failure.reason, c.refusal);
        EXPECT_EQ(RefusalText(image.failure), c.reason);
        EXPECT_EQ(image.pixels, std::vector<uint8_t>(kImageBytes, 77));  // untouched
    }
}

// 64-bit FNV-1a.
uint64_t Hash(const std::vector<uint8_t>& bytes) {
    uint64_t h = 14695981039346656037u;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211u;
    return h;
}

TEST(PaperEvening, GradientsBecomePlainPaperAndFlatPaperIsLeftAlone) {
    // Light paper falling from 240 to 150 across, dark paper rising from 20 to 80.
    for (const bool light : {true, false}) {
        SCOPED_TRACE(light ? "light" : "dark");
        const int w = 500, h = 300;
        std::vector<uint8_t> grey(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                grey[static_cast<size_t>(y) * w + x] =
                    static_cast<uint8_t>(light ? 240 - 90 * x / w : 20 + 60 * x / w);
        const int reference = light ? 200 : 50;
        ASSERT_TRUE(EvenPaper(grey.data(), w, h, light, reference));
        const auto [low, high] = std::minmax_element(grey.begin(), grey.end());
        EXPECT_LE(*high - *low, 3);
        EXPECT_NEAR(*low, reference, 3);
    }
    std::vector<uint8_t> flat(300 * 200, 230);
    for (int x = 50; x < 250; ++x) flat[100 * 300 + x] = 10;  // a stroke
    const std::vector<uint8_t> before = flat;
    ASSERT_TRUE(EvenPaper(flat.data(), 300, 200, true, 230));
    EXPECT_EQ(flat, before);
}

// Integer arithmetic only: these bytes on every machine (the picture made in integers
// too: a gradient, a dark corner, noise, a ring).
TEST(PaperEvening, SameBytesEverywhere) {
    const int w = 640, h = 480;
    std::vector<uint8_t> grey(static_cast<size_t>(w) * h);
    uint32_t state = 11;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const int d2 = (x - 300) * (x - 300) + (y - 240) * (y - 240), corner = x * x + (h - y) * (h - y);
            int v = 230 - 60 * x / w - std::max(0, 90 - corner / 1500) + static_cast<int>(state >> 28) - 8;
            if (d2 > 150 * 150 && d2 < 160 * 160) v = 40;
            grey[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::clamp(v, 0, 255));
        }
    ASSERT_TRUE(EvenPaper(grey.data(), w, h, true, 180));
    int far = 0, ring = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d2 = (x - 300) * (x - 300) + (y - 240) * (y - 240);
            const int v = grey[static_cast<size_t>(y) * w + x];
            if (d2 > 150 * 150 && d2 < 160 * 160) {
                ring += v < 90;
            } else {
                far += std::abs(v - 180) > 16;
            }
        }
    EXPECT_LT(far, w * h / 100);
    EXPECT_GT(ring, 9000);  // nearly all of its 9,700
    EXPECT_EQ(Hash(grey), 10355150520205041933u);
}

}  // namespace
}  // namespace zintara
