#pragma once

// Shapes drawn as hands draw them, for measuring recognition. A style says how the
// pen moves:
//   plain    one wobbling stroke per outline, as before
//   tapered  a pressure pen: thin where a stroke starts and ends, wide in its middle
//   sketchy  every outline gone over two or three times, loosely, ends overshooting
//   loose    closed outlines that stop short of their start or run on past it,
//            strokes that wander more
//   mixed    one of the four at random for each drawing
// Every drawing has its own size, place, stretch and tilt (within +-tilt degrees).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/wide_line.h"
#include "image/dib_header.h"

namespace zintara::drawing {

struct Vec {
    double x, y;
};
using Path = std::vector<Vec>;

inline constexpr const char* kStyles[] = {"plain", "tapered", "sketchy", "loose", "mixed"};
inline constexpr const char* kShapes[] = {"circle", "triangle", "cross", "square", "plus", "line", "star", "scribble"};

inline bool KnownStyle(const std::string& style) {
    return std::find(std::begin(kStyles), std::end(kStyles), style) != std::end(kStyles);
}

struct DrawingOptions {
    std::string style = "plain";
    int pen = 4;
    double tilt = 10;                          // degrees either way
    double smallest = 40, largest = 100;       // pixels across
};

class Hand {
public:
    explicit Hand(unsigned seed) : rng_(seed) {}
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }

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

inline Path Circle(int n = 40) {
    Path p;
    for (int i = 0; i <= n; ++i) p.push_back({std::cos(2 * M_PI * i / n), std::sin(2 * M_PI * i / n)});
    return p;
}

inline bool Closed(const std::string& shape) {
    return shape == "circle" || shape == "triangle" || shape == "square" || shape == "star";
}

// Unit outlines around (0, 0), about 2 across, y down.
inline std::vector<Path> Outline(const std::string& shape, Hand& hand) {
    if (shape == "circle") return {Circle()};
    if (shape == "triangle") return {{{0, -1}, {1, 0.75}, {-1, 0.75}, {0, -1}}};
    if (shape == "square") return {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};
    if (shape == "cross") return {{{-1, -1}, {1, 1}}, {{1, -1}, {-1, 1}}};
    if (shape == "plus") return {{{-1, 0}, {1, 0}}, {{0, -1}, {0, 1}}};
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

// The path cut at `from` and `to` (fractions of its length; `to` above 1 runs on along
// the path's start again, for a closed one).
inline Path Portion(const Path& path, double from, double to) {
    std::vector<double> at{0};
    for (size_t i = 1; i < path.size(); ++i)
        at.push_back(at.back() + std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y));
    const double total = at.back();
    auto point = [&](double f) {
        double d = std::fmod(f, 1.0) * total;
        if (f >= 1.0 && d == 0) d = total;
        size_t i = 1;
        while (i + 1 < at.size() && at[i] < d) ++i;
        const double t = at[i] > at[i - 1] ? (d - at[i - 1]) / (at[i] - at[i - 1]) : 0;
        return Vec{path[i - 1].x + t * (path[i].x - path[i - 1].x), path[i - 1].y + t * (path[i].y - path[i - 1].y)};
    };
    Path out;
    const int steps = std::max(8, static_cast<int>((to - from) * total * 40));
    for (int s = 0; s <= steps; ++s) out.push_back(point(from + (to - from) * s / steps));
    return out;
}

// A straight stroke drawn a little longer at both ends.
inline Path Overshoot(const Path& p, double by) {
    if (p.size() < 2) return p;
    Path out = p;
    auto extend = [&](Vec end, Vec before) {
        const double dx = end.x - before.x, dy = end.y - before.y, l = std::hypot(dx, dy);
        return l > 0 ? Vec{end.x + dx / l * by, end.y + dy / l * by} : end;
    };
    out.front() = extend(p.front(), p[1]);
    out.back() = extend(p.back(), p[p.size() - 2]);
    return out;
}

// The stroke drawn `scale` times the canvas's size into a side x side raster: plot(x, y),
// y down, for each pixel it covers.
template <class Plot>
inline void Stroke(const Path& stroke, int pen, bool taper, Hand& hand, double scale, int side, Plot plot) {
    const double pressure = taper ? hand.Uniform(0.8, 1.4) : 1, lift = taper ? hand.Uniform(0.1, 0.4) : 1;
    const double thick = pen * scale;
    for (size_t k = 1; k < stroke.size(); ++k) {
        int width = static_cast<int>(std::lround(thick));
        if (taper) {
            const double t = static_cast<double>(k) / static_cast<double>(stroke.size());
            const double f = lift + (pressure - lift) * std::pow(std::sin(M_PI * t), 0.6);
            width = std::max(1, static_cast<int>(std::lround(thick * f)));
        }
        const Point a{static_cast<int>(std::lround(stroke[k - 1].x * scale)),
                      static_cast<int>(std::lround(stroke[k - 1].y * scale))};
        const Point b{static_cast<int>(std::lround(stroke[k].x * scale)), static_cast<int>(std::lround(stroke[k].y * scale))};
        RasterWideLine(a, b, width, side, side, plot);
    }
}

// One drawing of the shape at `scale` times the canvas's size (side = 128 x scale,
// rounded), each covered pixel given to plot(x, y), y down. The same hand draws the
// same drawing at every scale.
template <class Plot>
inline void DrawScaled(const std::string& shape, const DrawingOptions& options, Hand& hand, double scale, int side,
                       Plot plot) {
    const double size = hand.Uniform(options.smallest, options.largest);  // across
    const double baseHalf = size / 2;
    const double cx = hand.Uniform(baseHalf + 6, 122 - baseHalf), cy = hand.Uniform(baseHalf + 6, 122 - baseHalf);
    const double base = hand.Uniform(-options.tilt, options.tilt) * M_PI / 180;
    const double stretch = hand.Uniform(0.9, 1.1);
    std::string style = options.style;
    if (style == "mixed") style = kStyles[static_cast<int>(hand.Uniform(0, 4 - 1e-9))];
    const bool plain = style == "plain";
    const int passes = style == "sketchy" ? (hand.Chance(0.6) ? 2 : 3) : 1;
    const double jitter = style == "sketchy" ? 3.0 : style == "loose" ? 2.5 : 1.5;

    for (const Path& outline : Outline(shape, hand)) {
        for (int pass = 0; pass < passes; ++pass) {
            // Each pass of a sketchy outline is turned and sized a little on its own.
            const double turn = passes > 1 ? hand.Uniform(-0.05, 0.05) : 0, grow = passes > 1 ? hand.Uniform(0.95, 1.05) : 1;
            const double angle = base + turn, half = baseHalf * grow;
            Path unit = outline;
            if (!plain && Closed(shape)) {
                // Where a closed outline meets its start: a gap, or a run past it.
                const double start = hand.Uniform(0, 1);
                const double end = style == "loose" ? hand.Uniform(-0.08, 0.15) : hand.Uniform(-0.03, 0.06);
                unit = Portion(outline, start, start + 1 + end);
            } else if (!plain) {
                unit = Overshoot(outline, style == "sketchy" ? hand.Uniform(0, 0.15) : hand.Uniform(-0.1, 0.1));
            }
            Path corners;
            for (const Vec& v : unit) {
                const double x = v.x * half * stretch + hand.Uniform(-jitter, jitter);
                const double y = v.y * half / stretch + hand.Uniform(-jitter, jitter);
                corners.push_back({cx + x * std::cos(angle) - y * std::sin(angle),
                                   cy + x * std::sin(angle) + y * std::cos(angle)});
            }
            // Outlines resampled finely wobble point by point rather than corner by corner.
            if (!plain && unit.size() > 8) {
                Path smooth;
                const double dx = hand.Uniform(-jitter, jitter), dy = hand.Uniform(-jitter, jitter);
                for (size_t i = 0; i < unit.size(); ++i) {
                    const double x = unit[i].x * half * stretch + dx * std::sin(3.0 * i / unit.size() * M_PI);
                    const double y = unit[i].y * half / stretch + dy * std::cos(2.0 * i / unit.size() * M_PI);
                    smooth.push_back({cx + x * std::cos(angle) - y * std::sin(angle),
                                      cy + x * std::sin(angle) + y * std::cos(angle)});
                }
                corners = smooth;
            }
            const double wobble = style == "loose" ? hand.Uniform(0.8, 2.5) : hand.Uniform(0.3, 1.5);
            Stroke(hand.Trace(corners, wobble), options.pen, style == "tapered", hand, scale, side, plot);
        }
    }
}

// One drawing of the shape into 128 x 128 pixels (bottom row first), cleared first.
inline void Draw(const std::string& shape, const DrawingOptions& options, Hand& hand, uint8_t* pixels) {
    std::fill(pixels, pixels + kImageBytes, 0);
    DrawScaled(shape, options, hand, 1.0, kImageSide, [&](int x, int y) { pixels[PixelOffset(x, y)] = 255; });
}

}  // namespace zintara::drawing
