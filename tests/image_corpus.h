/*
 * Builds the same list of test images on each run from one seeded generator. MakeCorpus goes
 * through the kinds in a fixed order and returns ten images for each unit of perKind, with
 * RegularPolygon and DrawPolyline making the line drawings. Since all kinds draw from the same
 * generator, adding, removing or reordering a draw, or changing perKind, alters the random images
 * that come after it.
 */
#pragma once

// A deterministic corpus of varied 128 x 128 images: random, sparse, faint, uniform,
// patterned, and drawn shapes of every kind, size and place.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "image/dib_header.h"
#include "base/wide_line.h"

namespace zintara::testing {

using CorpusImage = std::vector<uint8_t>;

// Draws a segment between each point and the next, so a list of fewer than two points leaves the
// image unchanged. The shape is not closed unless the last point repeats the first.
inline void DrawPolyline(CorpusImage& image, const std::vector<Point>& points, uint8_t value = 255) {
    for (size_t i = 1; i < points.size(); ++i)
        RasterWideLine(points[i - 1], points[i], 4, kImageSide, kImageSide,
                       [&](int x, int y) { image[PixelOffset(x, y)] = value; });
}

inline std::vector<Point> RegularPolygon(double cx, double cy, double radius, int sides,
                                         double turn) {
    std::vector<Point> points;
    // Runs to sides inclusive, so the last point falls on the first and closes the outline: 3
    // sides give 4 points.
    for (int i = 0; i <= sides; ++i) {
        const double a = turn + 2 * M_PI * i / sides;
        points.push_back({static_cast<int>(std::lround(cx + radius * std::cos(a))),
                          static_cast<int>(std::lround(cy + radius * std::sin(a)))});
    }
    return points;
}

// A whole number in lo .. hi from the generator's 32-bit words, by the nearly
// divisionless downscaling that GCC's uniform_int_distribution uses, written out so
// that every standard library draws the same corpus.
inline int UniformInt(std::mt19937& rng, int lo, int hi) {
    // Needs lo <= hi. For 0 .. 99 the range is 100.
    const uint32_t range = static_cast<uint32_t>(hi - lo) + 1;
    uint64_t product = uint64_t{rng()} * range;
    // Only a low half smaller than the range can be a biased draw, so the costly remainder is
    // skipped for nearly all numbers.
    if (static_cast<uint32_t>(product) < range) {
        // Unsigned negation makes this 2 to the 32nd modulo the range, 96 for a range of 100;
        // products with a low half below it are drawn again.
        const uint32_t threshold = -range % range;
        while (static_cast<uint32_t>(product) < threshold) product = uint64_t{rng()} * range;
    }
    // The high half is a number from 0 to range - 1: a word of 2 to the 31st with range 100 gives
    // 50.
    return lo + static_cast<int>(product >> 32);
}

inline std::vector<CorpusImage> MakeCorpus(int perKind) {
    std::mt19937 rng(20261221);
    auto uniform = [&](int lo, int hi) { return UniformInt(rng, lo, hi); };
    std::vector<CorpusImage> corpus;
    auto blank = [] { return CorpusImage(kImageBytes, 0); };

    for (int i = 0; i < perKind; ++i) {  // random noise of varied range
        CorpusImage image = blank();
        const int top = uniform(1, 255);
        for (auto& b : image) b = static_cast<uint8_t>(uniform(0, top));
        corpus.push_back(image);
    }
    for (int i = 0; i < perKind; ++i) {  // a few scattered pixels
        CorpusImage image = blank();
        const int count = uniform(1, 40);
        // The right side of an assignment is evaluated first, so the value is drawn before the
        // place. A place may come up twice, so count is an upper limit.
        for (int k = 0; k < count; ++k) image[uniform(0, kImageBytes - 1)] = static_cast<uint8_t>(uniform(1, 255));
        corpus.push_back(image);
    }
    for (int i = 0; i < perKind; ++i) {  // faint: values 0..3
        CorpusImage image = blank();
        const int density = uniform(1, 100);
        for (auto& b : image) b = uniform(0, 99) < density ? static_cast<uint8_t>(uniform(1, 3)) : 0;
        corpus.push_back(image);
    }
    // Spreads the levels evenly from black to white: three images get 0, 127 and 255. A single
    // image divides by 1 instead of 0 and is black.
    for (int i = 0; i < perKind; ++i)  // uniform
        corpus.push_back(CorpusImage(kImageBytes, static_cast<uint8_t>(i * 255 / (perKind > 1 ? perKind - 1 : 1))));
    for (int i = 0; i < perKind; ++i) {  // stripes, checks and gradients
        CorpusImage image = blank();
        const int period = uniform(1, 64), kind = i % 3;
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x) {
                const int v = kind == 0 ? ((x / period) % 2) * 255
                            : kind == 1 ? (((x / period) + (y / period)) % 2) * 200
                                        : (x * period + y) % 256;
                image[y * kImageSide + x] = static_cast<uint8_t>(v);
            }
        corpus.push_back(image);
    }
    for (int i = 0; i < 4 * perKind; ++i) {  // drawn shapes
        CorpusImage image = blank();
        // A centre in 30 .. 98 and a reach of at most 28 keep the points within 2 .. 126.
        const double cx = uniform(30, 98), cy = uniform(30, 98), r = uniform(4, 28);
        switch (i % 4) {
            case 0: DrawPolyline(image, RegularPolygon(cx, cy, r, 40, 0)); break;
            case 1: DrawPolyline(image, RegularPolygon(cx, cy, r, 3, -M_PI / 2 + uniform(-20, 20) / 100.0)); break;
            case 2: {
                const int d = static_cast<int>(r);
                DrawPolyline(image, {{int(cx) - d, int(cy) - d}, {int(cx) + d, int(cy) + d}});
                DrawPolyline(image, {{int(cx) + d, int(cy) - d}, {int(cx) - d, int(cy) + d}});
                break;
            }
            case 3: DrawPolyline(image, RegularPolygon(cx, cy, r, 4, M_PI / 4 + uniform(-10, 10) / 100.0)); break;
        }
        corpus.push_back(image);
    }
    for (int i = 0; i < perKind; ++i) {  // random scribbles
        CorpusImage image = blank();
        std::vector<Point> points;
        const int count = uniform(2, 12);
        for (int k = 0; k < count; ++k) points.push_back({uniform(2, 125), uniform(2, 125)});
        DrawPolyline(image, points);
        corpus.push_back(image);
    }
    return corpus;
}

}  // namespace zintara::testing
