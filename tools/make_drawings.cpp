// Draws shapes as a hand would, for measuring recognition: random size (40 to 100
// pixels across), position and small rotation, a wobbling pen of the given width.
//   zintara-make-drawings DIR SHAPE COUNT SEED [PEN_WIDTH]
// SHAPE: circle, triangle, cross, square, line, star or scribble. Writes
// DIR/SHAPE-SEED-I.bmp for I below COUNT.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/wide_line.h"
#include "image/bmp_writer.h"
#include "image/dib_header.h"

namespace {

struct Vec {
    double x, y;
};

using Path = std::vector<Vec>;

class Hand {
public:
    explicit Hand(unsigned seed) : rng_(seed) {}
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

    // The corners joined by straight strokes, resampled every few pixels and moved by
    // a slow wobble, as a hand draws them.
    Path Trace(const Path& corners, double wobble) {
        Path points;
        const double phase = Uniform(0, 2 * M_PI), phase2 = Uniform(0, 2 * M_PI);
        double travelled = 0;
        for (size_t i = 1; i < corners.size(); ++i) {
            const Vec a = corners[i - 1], b = corners[i];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            const int steps = std::max(1, static_cast<int>(length / 3));
            for (int s = 0; s <= steps; ++s) {
                const double t = static_cast<double>(s) / steps;
                const double d = travelled + t * length;
                points.push_back({a.x + t * (b.x - a.x) + wobble * std::sin(d / 9 + phase),
                                  a.y + t * (b.y - a.y) + wobble * std::sin(d / 11 + phase2)});
            }
            travelled += length;
        }
        return points;
    }

private:
    std::mt19937 rng_;
};

Path Circle(int n = 40) {
    Path p;
    for (int i = 0; i <= n; ++i) p.push_back({std::cos(2 * M_PI * i / n), std::sin(2 * M_PI * i / n)});
    return p;
}

// Unit outlines around (0, 0), about 2 across, y down.
std::vector<Path> Outline(const std::string& shape, Hand& hand) {
    if (shape == "circle") return {Circle()};
    if (shape == "triangle") return {{{0, -1}, {1, 0.75}, {-1, 0.75}, {0, -1}}};
    if (shape == "square") return {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};
    if (shape == "cross") return {{{-1, -1}, {1, 1}}, {{1, -1}, {-1, 1}}};
    if (shape == "line") return {{{-1, 0}, {1, 0}}};
    if (shape == "star") {
        Path p;
        for (int i = 0; i <= 5; ++i) {
            const double a = -M_PI / 2 + i * 4 * M_PI / 5;
            p.push_back({std::cos(a), std::sin(a)});
        }
        return {p};
    }
    if (shape == "scribble") {
        Path p;
        for (int i = 0; i < 8; ++i) p.push_back({hand.Uniform(-1, 1), hand.Uniform(-1, 1)});
        return {p};
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: zintara-make-drawings DIR SHAPE COUNT SEED [PEN_WIDTH]\n");
        return 2;
    }
    const std::string dir = argv[1], shape = argv[2];
    const int count = std::atoi(argv[3]);
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10));
    const int pen = argc > 5 ? std::atoi(argv[5]) : 4;
    Hand hand(seed * 7919u + static_cast<unsigned>(std::hash<std::string>{}(shape)));
    if (Outline(shape, hand).empty()) {
        std::fprintf(stderr, "zintara-make-drawings: unknown shape '%s'\n", shape.c_str());
        return 2;
    }
    for (int i = 0; i < count; ++i) {
        const double size = hand.Uniform(40, 100);  // across
        const double half = size / 2;
        const double cx = hand.Uniform(half + 6, 122 - half), cy = hand.Uniform(half + 6, 122 - half);
        const double angle = hand.Uniform(-10, 10) * M_PI / 180;
        const double stretch = hand.Uniform(0.9, 1.1);
        uint8_t pixels[zintara::kImageBytes] = {};
        for (const Path& outline : Outline(shape, hand)) {
            Path corners;
            for (const Vec& v : outline) {
                const double x = v.x * half * stretch + hand.Uniform(-1.5, 1.5);
                const double y = v.y * half / stretch + hand.Uniform(-1.5, 1.5);
                corners.push_back({cx + x * std::cos(angle) - y * std::sin(angle),
                                   cy + x * std::sin(angle) + y * std::cos(angle)});
            }
            const Path stroke = hand.Trace(corners, hand.Uniform(0.3, 1.5));
            for (size_t k = 1; k < stroke.size(); ++k) {
                const zintara::Point a{static_cast<int>(std::lround(stroke[k - 1].x)),
                                       static_cast<int>(std::lround(stroke[k - 1].y))};
                const zintara::Point b{static_cast<int>(std::lround(stroke[k].x)),
                                       static_cast<int>(std::lround(stroke[k].y))};
                zintara::RasterWideLine(a, b, pen, zintara::kImageSide, zintara::kImageSide,
                                        [&](int x, int y) { pixels[zintara::PixelOffset(x, y)] = 255; });
            }
        }
        const std::string path = dir + "/" + shape + "-" + std::to_string(seed) + "-" + std::to_string(i) + ".bmp";
        if (zintara::WriteGreyBmp(path.c_str(), pixels) != zintara::WriteFailure::kNone) {
            std::fprintf(stderr, "zintara-make-drawings: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
