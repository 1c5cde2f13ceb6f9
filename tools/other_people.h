#pragma once

// A second model of people drawing the sixteen marks of people_hands.h, sharing none
// of its code: it draws with the other hands' soft round pen and tremor
// (other_hands.h), builds every mark from jiggled control points smoothed by a
// spline, and its people have other habits: a proportion per class (about 1/1.5 to
// 1.5), a slant that grows with their speed, some who draw outlines in pieces, a
// pressure pen or a plain one, loops drawn rounder or sharper, pens of 1 to 8 px.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "other_hands.h"

namespace zintara::other_people {

using other_hands::Line;
using other_hands::P;
using other_hands::Rng;

inline constexpr int kClassCount = 16;

struct Person {
    std::array<double, kClassCount> stretch{};  // width / height multiplier
    std::array<double, kClassCount> lean{};     // shear of the class, x per y
    std::array<bool, kClassCount> backwards{};
    double slant = 0;       // degrees
    double roundness = 1;   // corner cutting passes
    double pen = 4;
    std::string style;      // the other hands' style: "doubled", "brush" or "shaky", or "" (plain)
    double pieces = 0;      // chance of lifting the pen at a corner
    double size = 70;
    double jig = 0.06;
};

inline Person NewPerson(uint64_t seed, double pen = 0) {
    Rng r(static_cast<unsigned>(seed * 2654435761u + 99991u));
    Person p;
    for (int c = 0; c < kClassCount; ++c) {
        p.stretch[c] = std::exp(r.N(0.2));
        p.lean[c] = r.N(0.08);
        p.backwards[c] = r.Coin(0.3);
    }
    for (int c : {10, 13, 15}) p.stretch[c] = p.stretch[c - 1];  // a mark and its half-turn alike
    const double speed = r.U(0, 1);
    p.slant = r.N(3) + 6 * (speed - 0.5);
    p.roundness = speed > 0.6 ? 0 : r.Coin(0.5) ? 1 : 2;
    static constexpr double kPens[] = {1, 2, 3, 4, 5, 6, 7, 8};
    p.pen = pen > 0 ? pen : kPens[static_cast<int>(r.U(0, 8 - 1e-9))];
    const double which = r.U(0, 1);
    p.style = which < 0.35 ? "" : which < 0.6 ? "brush" : which < 0.8 ? "doubled" : "shaky";
    p.pieces = r.Coin(0.3) ? r.U(0.2, 0.6) : 0;
    p.size = r.U(45, 100);
    p.jig = r.U(0.03, 0.09);
    return p;
}

// Catmull-Rom through the points, `n` pieces between each two.
inline Line Spline(const Line& k, int n) {
    if (k.size() < 3) return k;
    Line out;
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        const P p0 = k[i ? i - 1 : 0], p1 = k[i], p2 = k[i + 1], p3 = k[i + 2 < k.size() ? i + 2 : i + 1];
        for (int j = 0; j < n; ++j) {
            const double t = static_cast<double>(j) / n, t2 = t * t, t3 = t2 * t;
            auto f = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    out.push_back(k.back());
    return out;
}

// The marks' control points, y down: polylines (corners kept) or curves (smoothed).
struct Mark {
    std::vector<Line> lines;
    bool curved = false;
    bool closed = false;
    double aspect = 1;
};

inline Mark MarkOf(int c, Rng& r) {
    const double q = r.U(-0.1, 0.1);
    switch (c) {
        case 0: {
            Line l;
            for (int i = 0; i <= 8; ++i) l.push_back({std::cos(i * M_PI / 4), std::sin(i * M_PI / 4)});
            return {{l}, true, true, 1};
        }
        case 1: return {{{{0, -1}, {0.95, 0.85}, {-0.95, 0.85}, {0, -1}}}, false, true, 1.05};
        case 2: return {{{{-1, -1}, {1, 1}}, {{1, -1}, {-1, 1}}}, false, false, 1};
        case 3: return {{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}}, false, true, 1.1};
        case 4: return {{{{-1, 0.2 + q}, {-0.35, 1}, {1, -1}}}, false, false, 1.2};
        case 5: {
            Line l;
            for (int i = 0; i <= 5; ++i) l.push_back({std::sin(i * 4 * M_PI / 5), -std::cos(i * 4 * M_PI / 5)});
            return {{l}, false, true, 1};
        }
        case 6:  // pigtail: in, round a loop, out
            return {{{{-1, 1}, {0.1, 0.1}, {0.5, -0.55}, {0.05, -0.9}, {-0.3, -0.45}, {0.25, 0.05}, {1, -0.2}}},
                    true, false, 1.05};
        case 7:
            return {{{{-0.7, -0.5}, {-0.35, -0.95}, {0.35, -0.95}, {0.65, -0.5}, {0.05, -0.05}, {0, 0.45}},
                     {{0, 0.88}, {0.03, 0.95}}},
                    true, false, 0.55};
        case 8: return {{{{-1, 0.05}, {1, 0}}, {{0.5, -0.45}, {1, 0}, {0.45, 0.5}}}, false, false, 2};
        case 9: return {{{{-1, 1}, {0.0, -1}, {1, 1}}}, false, false, 1.1};
        case 10: return {{{{-1, -1}, {0.0, 1}, {1, -1}}}, false, false, 1.1};
        case 11: return {{{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}}, false, false, 1};
        case 12: return {{{{0.6, -1}, {-0.4, -1}, {-0.4, 1}, {0.6, 1}}}, false, false, 0.4};
        case 13: return {{{{-0.6, -1}, {0.4, -1}, {0.4, 1}, {-0.6, 1}}}, false, false, 0.4};
        case 14:
            return {{{{0.7, -1}, {0.1, -0.85}, {0.05, -0.25}, {-0.6, 0}, {0.05, 0.25}, {0.1, 0.85}, {0.7, 1}}},
                    true, false, 0.45};
        default:
            return {{{{-0.7, -1}, {-0.1, -0.85}, {-0.05, -0.25}, {0.6, 0}, {-0.05, 0.25}, {-0.1, 0.85}, {-0.7, 1}}},
                    true, false, 0.45};
    }
}

// One drawing of class c by person p into 128 x 128 pixels (bottom row first),
// cleared first.
inline void Draw(int c, const Person& p, Rng& r, uint8_t* pixels) {
    std::fill(pixels, pixels + kImageBytes, 0);
    Mark mark = MarkOf(c, r);
    // Control points jiggled, the drawing's own proportion and lean.
    const double aspect = mark.aspect * p.stretch[c] * std::exp(r.N(0.1));
    const double size = std::clamp(p.size * std::exp(r.N(0.12)), 30.0, 110.0);
    const double half_w = (aspect >= 1 ? size : size * aspect) / 2, half_h = (aspect >= 1 ? size / aspect : size) / 2;
    const double lean = p.lean[c] + r.N(0.03);
    const double tilt = (p.slant + r.N(3)) * M_PI / 180;
    const double reach = std::hypot(half_w, half_h) + p.pen + 3;
    const double cx = r.U(std::min(64.0, reach), std::max(64.0, 128 - reach));
    const double cy = r.U(std::min(64.0, reach), std::max(64.0, 128 - reach));
    const bool backwards = p.backwards[c] != r.Coin(0.1);
    std::vector<Line> strokes;
    for (Line l : mark.lines) {
        if (mark.closed) l.pop_back();  // the closing point comes back below
        for (P& v : l) v.x += r.N(p.jig), v.y += r.N(p.jig);
        if (mark.closed) {
            if (backwards) std::reverse(l.begin(), l.end());
            std::rotate(l.begin(), l.begin() + static_cast<long>(r.U(0, static_cast<double>(l.size()) - 1e-9)), l.end());
            l.push_back(l.front());
        } else if (backwards && l.size() > 2) {
            std::reverse(l.begin(), l.end());
        }
        Line shaped = mark.curved ? Spline(l, 8) : other_hands::Round(other_hands::Resample(l, 0.1), static_cast<int>(p.roundness));
        if (!mark.curved && p.pieces > 0 && l.size() > 2) {
            // Lifted at some corners: each piece its own stroke.
            Line piece{l[0]};
            for (size_t i = 1; i < l.size(); ++i) {
                piece.push_back(l[i]);
                if (i + 1 < l.size() && r.Coin(p.pieces)) strokes.push_back(other_hands::Ends(piece, r.U(-0.04, 0.1), r.U(-0.04, 0.1))), piece = {l[i]};
            }
            strokes.push_back(other_hands::Ends(piece, r.U(-0.04, 0.1), r.U(-0.04, 0.1)));
            continue;
        }
        strokes.push_back(other_hands::Ends(shaped, r.U(-0.06, 0.1), mark.closed ? r.U(-0.12, 0.15) : r.U(-0.05, 0.12)));
    }
    const int passes = p.style == "doubled" ? 2 : 1;
    for (const Line& unit : strokes)
        for (int pass = 0; pass < passes; ++pass) {
            const double turn = pass ? r.N(0.03) : 0, grow = pass ? 1 + r.N(0.03) : 1;
            const P shift = pass ? P{r.N(1.5), r.N(1.5)} : P{0, 0};
            Line placed;
            for (const P& v : unit) {
                const double x = (v.x + lean * v.y) * half_w * grow, y = v.y * half_h * grow, a = tilt + turn;
                placed.push_back({cx + shift.x + x * std::cos(a) - y * std::sin(a), cy + shift.y + x * std::sin(a) + y * std::cos(a)});
            }
            other_hands::Ink(pixels, placed, p.pen, p.style.empty() ? "doubled" : p.style, r);
        }
}

}  // namespace zintara::other_people
