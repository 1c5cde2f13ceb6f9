#pragma once

// A second, separate model of hands drawing shapes, for measuring recognition on
// drawings that nothing was taught from. It shares no code with hand_drawing.h: its
// shapes are irregular (corners and arm ends moved, ellipses that spiral shut), its
// pen is round and soft-edged (grey at the rim), and its strokes shake with a tremor
// made of a few random waves. Styles:
//   doubled  each stroke gone over two or three times, every pass shifted, turned
//            and sized on its own, its ends running on or stopping short
//   brush    a pressure pen: width and darkness rise at a stroke's start, waver,
//            and fall away at its end
//   shaky    a trembling hand: fast tremor, pen lifts that leave small gaps,
//            rounded corners, squares and triangles drawn in several strokes
// Every drawing has its own size, place, stretch and tilt (within +-tilt degrees).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/image_size.h"

namespace zintara::other_hands {

inline constexpr const char* kStyles[] = {"doubled", "brush", "shaky"};

inline bool KnownStyle(const std::string& style) {
    return std::find(std::begin(kStyles), std::end(kStyles), style) != std::end(kStyles);
}

struct P {
    double x, y;
};
using Line = std::vector<P>;

class Rng {
public:
    explicit Rng(unsigned seed) : engine_(seed ^ 0x5bd1e995u) {}
    double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(engine_); }
    double N(double sd) { return std::normal_distribution<double>(0.0, sd)(engine_); }
    bool Coin(double p) { return U(0, 1) < p; }

private:
    std::mt19937_64 engine_;
};

// Points every `step` along the polyline.
inline Line Resample(const Line& line, double step) {
    Line out;
    if (line.empty()) return out;
    out.push_back(line[0]);
    double carry = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const P a = line[i - 1], b = line[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        double at = step - carry;
        while (at <= length) {
            out.push_back({a.x + (b.x - a.x) * at / length, a.y + (b.y - a.y) * at / length});
            at += step;
        }
        carry = length - (at - step);
    }
    if (line.size() > 1) out.push_back(line.back());
    return out;
}

// Corners cut (Chaikin), `times` over.
inline Line Round(Line line, int times) {
    for (int t = 0; t < times && line.size() > 2; ++t) {
        Line out{line.front()};
        for (size_t i = 1; i < line.size(); ++i) {
            const P a = line[i - 1], b = line[i];
            out.push_back({0.75 * a.x + 0.25 * b.x, 0.75 * a.y + 0.25 * b.y});
            out.push_back({0.25 * a.x + 0.75 * b.x, 0.25 * a.y + 0.75 * b.y});
        }
        out.push_back(line.back());
        line = out;
    }
    return line;
}

// A stroke's ends moved along its direction: positive runs on, negative stops short.
inline Line Ends(const Line& line, double start, double end) {
    Line fine = Resample(line, 0.02);
    if (fine.size() < 4) return fine;
    auto run = [](Line& l, double by, bool atEnd) {
        if (by >= 0) {
            const P a = atEnd ? l[l.size() - 3] : l[2], b = atEnd ? l.back() : l.front();
            const double d = std::hypot(b.x - a.x, b.y - a.y);
            if (d <= 0) return;
            const P e{b.x + (b.x - a.x) / d * by, b.y + (b.y - a.y) / d * by};
            if (atEnd) l.push_back(e); else l.insert(l.begin(), e);
        } else {
            const size_t cut = std::min(l.size() / 3, static_cast<size_t>(-by / 0.02));
            if (atEnd) l.erase(l.end() - static_cast<long>(cut), l.end());
            else l.erase(l.begin(), l.begin() + static_cast<long>(cut));
        }
    };
    run(fine, start, false);
    run(fine, end, true);
    return fine;
}

// The strokes of a shape on the unit scale (about 2 across, y down), irregular.
inline std::vector<Line> Shape(const std::string& shape, const std::string& style, Rng& r) {
    const double jig = style == "shaky" ? 0.10 : 0.07;
    auto corner = [&](double degrees, double radius) {
        const double a = (degrees + r.N(5)) * M_PI / 180, d = radius * (1 + r.N(jig));
        return P{d * std::cos(a), d * std::sin(a)};
    };
    // A closed outline from its corners, starting at a random one, its meeting point
    // left open or run past.
    auto closed = [&](std::vector<P> corners) {
        const size_t first = static_cast<size_t>(r.U(0, static_cast<double>(corners.size()) - 1e-9));
        std::rotate(corners.begin(), corners.begin() + static_cast<long>(first), corners.end());
        if (r.Coin(0.5)) std::reverse(corners.begin(), corners.end());
        Line l(corners.begin(), corners.end());
        l.push_back(corners.front());
        if (style == "shaky" && r.Coin(0.6)) {
            // In several strokes: broken at the corners.
            std::vector<Line> parts;
            Line part{l[0]};
            for (size_t i = 1; i < l.size(); ++i) {
                part.push_back(l[i]);
                if (i + 1 < l.size() && r.Coin(0.5)) parts.push_back(Ends(part, r.U(-0.05, 0.12), r.U(-0.05, 0.12))), part = {l[i]};
            }
            parts.push_back(Ends(part, r.U(-0.05, 0.12), r.U(-0.05, 0.12)));
            return parts;
        }
        if (style == "shaky") l = Round(Resample(l, 0.12), 3);
        return std::vector<Line>{Ends(l, r.U(-0.1, 0.1), r.U(-0.15, 0.2))};
    };
    if (shape == "circle") {
        const double rx = 1 + r.N(0.08), ry = 1 + r.N(0.08), start = r.U(0, 2 * M_PI);
        const double sweep = 2 * M_PI * r.U(0.92, 1.1) * (r.Coin(0.5) ? 1 : -1), drift = r.N(0.06);
        Line l;
        for (int i = 0; i <= 120; ++i) {
            const double t = i / 120.0, a = start + sweep * t, grow = 1 + drift * t;
            l.push_back({rx * grow * std::cos(a), ry * grow * std::sin(a)});
        }
        return {l};
    }
    if (shape == "triangle") return closed({corner(-90, 1), corner(30, 1), corner(150, 1)});
    if (shape == "square") return closed({corner(-135, 1.41), corner(-45, 1.41), corner(45, 1.41), corner(135, 1.41)});
    if (shape == "cross" || shape == "plus") {
        const double base = shape == "cross" ? 45 : 0;
        const P centre{r.N(0.08), r.N(0.08)};
        std::vector<Line> arms;
        for (double arm : {base, base + 90}) {
            const double a = (arm + r.N(6)) * M_PI / 180, l1 = 1 + r.N(0.1), l2 = 1 + r.N(0.1);
            Line l{{centre.x - l1 * std::cos(a), centre.y - l1 * std::sin(a)},
                   {centre.x + l2 * std::cos(a), centre.y + l2 * std::sin(a)}};
            if (r.Coin(0.5)) std::reverse(l.begin(), l.end());
            arms.push_back(Resample(l, 0.02));
        }
        if (r.Coin(0.5)) std::swap(arms[0], arms[1]);
        return arms;
    }
    return {};
}

// A soft round pen: a disc of the given diameter whose rim pixel is grey by how much
// of it the disc covers (to a pixel's width), of darkness `ink` (0..1).
inline void Dab(uint8_t* pixels, P c, double diameter, double ink) {
    const double radius = std::max(0.5, diameter / 2);
    const int x0 = std::max(0, static_cast<int>(std::floor(c.x - radius - 1)));
    const int x1 = std::min(kImageSide - 1, static_cast<int>(std::ceil(c.x + radius + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(c.y - radius - 1)));
    const int y1 = std::min(kImageSide - 1, static_cast<int>(std::ceil(c.y + radius + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y);
            const double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
            const int level = static_cast<int>(std::lround(255 * ink * cover));
            uint8_t& p = pixels[(kImageSide - 1 - y) * kImageSide + x];  // bottom row first
            if (level > p) p = static_cast<uint8_t>(level);
        }
}

// A stroke in image coordinates drawn with tremor, its width and darkness along it.
inline void Ink(uint8_t* pixels, const Line& stroke, double pen, const std::string& style, Rng& r) {
    const Line fine = Resample(stroke, 0.5);
    if (fine.empty()) return;
    const double slow = style == "shaky" ? r.U(0.3, 0.8) : r.U(0.5, 1.5);
    const double fast = style == "shaky" ? r.U(0.25, 0.6) : r.U(0.0, 0.2);
    double phase[8], freq[8];
    for (int i = 0; i < 8; ++i) phase[i] = r.U(0, 2 * M_PI), freq[i] = i < 2 ? r.U(0.03, 0.08) : r.U(0.3, 1.2);
    // Brush: pressure rises over the start, wavers, falls away at the end.
    const double rise = r.U(0.08, 0.25), fall = r.U(0.15, 0.4), peak = r.U(1.0, 1.5), low = r.U(0.15, 0.4);
    const double waver = r.U(0.0, 0.2), wphase = r.U(0, 2 * M_PI);
    // Shaky: where the pen lifts for a moment.
    double lift = -1, liftLength = 0;
    if (style == "shaky" && r.Coin(0.4)) lift = r.U(0.2, 0.8), liftLength = r.U(1.5, 3.5);
    const double total = 0.5 * static_cast<double>(fine.size() - 1);
    for (size_t i = 0; i < fine.size(); ++i) {
        const double s = 0.5 * static_cast<double>(i), t = total > 0 ? s / total : 0;
        if (lift >= 0 && std::abs(s - lift * total) < liftLength / 2) continue;
        double dx = slow * std::sin(freq[0] * s + phase[0]), dy = slow * std::sin(freq[1] * s + phase[1]);
        for (int k = 2; k < 8; k += 2)
            dx += fast * std::sin(freq[k] * s + phase[k]) / 2, dy += fast * std::sin(freq[k + 1] * s + phase[k + 1]) / 2;
        double width = pen, ink = 1.0;
        if (style == "brush") {
            double p = peak * (1 + waver * std::sin(6 * M_PI * t + wphase));
            if (t < rise) p = low + (p - low) * t / rise;
            else if (t > 1 - fall) p = low + (p - low) * (1 - t) / fall;
            width = std::max(1.0, pen * p);
            ink = std::clamp(0.55 + 0.45 * p, 0.0, 1.0);
        } else if (style == "shaky") {
            width = std::max(1.0, pen + 0.6 * std::sin(freq[2] * 0.7 * s + phase[3]));
        }
        Dab(pixels, {fine[i].x + dx, fine[i].y + dy}, width, ink);
    }
}

struct Options {
    std::string style = "doubled";
    double pen = 4;
    double tilt = 10;
    double smallest = 40, largest = 100;
};

// One drawing into 128 x 128 pixels (bottom row first), cleared first.
inline void Draw(const std::string& shape, const Options& o, Rng& r, uint8_t* pixels) {
    std::fill(pixels, pixels + kImageBytes, 0);
    const std::vector<Line> strokes = Shape(shape, o.style, r);
    const double half = r.U(o.smallest, o.largest) / 2;
    const double sx = r.U(0.87, 1.15), sy = 1 / sx * r.U(0.95, 1.05), shear = r.N(0.05);
    const double tilt = r.U(-o.tilt, o.tilt) * M_PI / 180;
    const double margin = half * 1.1 + o.pen;
    const double cx = r.U(std::min(64.0, margin), std::max(64.0, 128 - margin));
    const double cy = r.U(std::min(64.0, margin), std::max(64.0, 128 - margin));
    auto place = [&](P v, double turn, double grow, P shift) {
        const double x = (v.x * sx + shear * v.y) * half * grow, y = v.y * sy * half * grow;
        const double a = tilt + turn;
        return P{cx + shift.x + x * std::cos(a) - y * std::sin(a), cy + shift.y + x * std::sin(a) + y * std::cos(a)};
    };
    for (const Line& unit : strokes) {
        const int passes = o.style == "doubled" ? (r.Coin(0.65) ? 2 : 3) : 1;
        for (int pass = 0; pass < passes; ++pass) {
            Line line = unit;
            double turn = 0, grow = 1;
            P shift{0, 0};
            if (pass > 0 || (o.style == "doubled" && r.Coin(0.5))) {
                turn = r.N(0.035), grow = 1 + r.N(0.035), shift = {r.N(1.8), r.N(1.8)};
                line = Ends(unit, r.U(-0.12, 0.15), r.U(-0.12, 0.18));
            }
            Line placed;
            for (const P& v : line) placed.push_back(place(v, turn, grow, shift));
            Ink(pixels, placed, o.pen, o.style, r);
        }
    }
}

}  // namespace zintara::other_hands
