#pragma once

// People drawing sixteen kinds of mark, for measuring recognition across people. Each
// person is drawn from a seed once and keeps their habits for every drawing: for each
// class a width-to-height proportion (about 1/1.6 to 1.6 around the class's own, so
// two people differ up to some twofold), where they start and which way they go round,
// how far strokes run past their ends, the gap or run-on where a closed outline meets
// its start, a tilt of their own, wobble, pen width (1 to 8 px) and speed (a fast hand
// cuts curves into few straight pieces and overshoots more, a slow one wobbles). Each
// drawing then varies around those habits: size, place, proportion, tilt. The pen is
// the canvas's: solid, round-ended lines (base/wide_line.h).
//
// Classes: circle, triangle, cross, square, check, star, pigtail, question, arrow,
// caret (^), v, delete (a cross joined by its right side, drawn in one stroke),
// lbracket, rbracket ([ and ]), lbrace, rbrace ({ and }).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/image_size.h"
#include "base/wide_line.h"

namespace zintara::people {

inline constexpr const char* kClasses[] = {"circle", "triangle", "cross",    "square",   "check",  "star",
                                           "pigtail", "question", "arrow",   "caret",    "v",      "delete",
                                           "lbracket", "rbracket", "lbrace", "rbrace"};
inline constexpr int kClassCount = 16;

inline int ClassIndex(const std::string& name) {
    for (int i = 0; i < kClassCount; ++i)
        if (name == kClasses[i]) return i;
    return -1;
}

struct V {
    double x, y;
};
using Stroke = std::vector<V>;

class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    double U(double a, double b) { return std::uniform_real_distribution<double>(a, b)(engine_); }
    double N(double sd) { return std::normal_distribution<double>(0.0, sd)(engine_); }
    bool Coin(double p) { return U(0, 1) < p; }
    int Pick(int n) { return std::min(n - 1, static_cast<int>(U(0, n))); }

private:
    std::mt19937_64 engine_;
};

// One person's habits.
struct Person {
    std::array<double, kClassCount> aspect{};  // width / height multiplier
    std::array<int, kClassCount> start{};      // where a closed outline starts (corner or angle index)
    std::array<bool, kClassCount> reverse{};   // which way round
    double tilt = 0;                           // degrees, the person's own slant
    double overshoot = 0;                      // of straight ends, unit lengths
    double gap = 0;                            // closed outlines: negative stops short, positive runs on
    double wobble = 0;                         // pixels
    double speed = 1;                          // 0.5 slow .. 2 fast
    int pen = 4;
    double size = 70;                          // usual size across, pixels
};

inline Person NewPerson(uint64_t seed, int pen = 0) {
    Random r(seed * 0x9e3779b97f4a7c15ull + 17);
    Person p;
    for (int c = 0; c < kClassCount; ++c) {
        p.aspect[c] = std::exp(r.U(-0.47, 0.47));  // 1/1.6 .. 1.6
        p.start[c] = r.Pick(8);
        p.reverse[c] = r.Coin(0.35);
    }
    // A mark and its half-turn (^ v, [ ], { }) drawn with the same proportion.
    for (int c : {10, 13, 15}) p.aspect[c] = p.aspect[c - 1];
    p.tilt = r.N(5);
    p.overshoot = r.U(-0.04, 0.14);
    p.gap = r.U(-0.10, 0.12);
    p.speed = std::exp(r.U(-0.7, 0.7));
    p.wobble = r.U(0.3, 2.2) / std::sqrt(p.speed);
    static constexpr int kPens[] = {1, 2, 3, 4, 4, 5, 6, 8};
    p.pen = pen > 0 ? pen : kPens[r.Pick(8)];
    p.size = r.U(50, 95);
    return p;
}

inline double Length(const Stroke& s) {
    double total = 0;
    for (size_t i = 1; i < s.size(); ++i) total += std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y);
    return total;
}

// The point at fraction f of the way along (wrapping round for a closed stroke).
inline V At(const Stroke& s, double f, double total) {
    double d = f * total;
    for (size_t i = 1; i < s.size(); ++i) {
        const double l = std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y);
        if (d <= l || i + 1 == s.size()) {
            const double t = l > 0 ? std::clamp(d / l, 0.0, 1.0) : 0;
            return {s[i - 1].x + t * (s[i].x - s[i - 1].x), s[i - 1].y + t * (s[i].y - s[i - 1].y)};
        }
        d -= l;
    }
    return s.back();
}

// Points every `step` units from fraction `from` to `to` of a closed stroke (to > 1
// runs on past the start).
inline Stroke ClosedPortion(const Stroke& s, double from, double to, double step) {
    const double total = Length(s);
    Stroke out;
    const int n = std::max(4, static_cast<int>((to - from) * total / step));
    for (int i = 0; i <= n; ++i) {
        double f = from + (to - from) * i / n;
        f -= std::floor(f);
        out.push_back(At(s, f, total));
    }
    return out;
}

inline Stroke Resampled(const Stroke& s, double step) {
    const double total = Length(s);
    Stroke out;
    const int n = std::max(2, static_cast<int>(total / step));
    for (int i = 0; i <= n; ++i) out.push_back(At(s, static_cast<double>(i) / n, total));
    return out;
}

// A stroke's ends moved along its direction (negative stops short).
inline Stroke Ends(const Stroke& s, double first, double last) {
    if (s.size() < 2) return s;
    Stroke out = Resampled(s, 0.02);
    auto push = [](Stroke& l, bool atEnd, double by) {
        if (by >= 0) {
            const V b = atEnd ? l.back() : l.front(), a = atEnd ? l[l.size() - 3] : l[2];
            const double d = std::hypot(b.x - a.x, b.y - a.y);
            if (d <= 0) return;
            const V e{b.x + (b.x - a.x) / d * by, b.y + (b.y - a.y) / d * by};
            if (atEnd) l.push_back(e); else l.insert(l.begin(), e);
        } else {
            const auto cut = static_cast<long>(std::min(l.size() / 4, static_cast<size_t>(-by / 0.02)));
            if (atEnd) l.erase(l.end() - cut, l.end()); else l.erase(l.begin(), l.begin() + cut);
        }
    };
    push(out, false, first);
    push(out, true, last);
    return out;
}

inline Stroke Arc(double cx, double cy, double rx, double ry, double from, double to, int n = 24) {
    Stroke s;
    for (int i = 0; i <= n; ++i) {
        const double a = (from + (to - from) * i / n) * M_PI / 180;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

inline Stroke Reversed(Stroke s) {
    std::reverse(s.begin(), s.end());
    return s;
}

// A closed outline through its corners, starting at corner `start`, either way round.
inline Stroke Loop(std::vector<V> corners, int start, bool reverse) {
    if (reverse) std::reverse(corners.begin(), corners.end());
    std::rotate(corners.begin(), corners.begin() + start % static_cast<int>(corners.size()), corners.end());
    corners.push_back(corners.front());
    return corners;
}

// The class's strokes on the unit scale, about 2 across, y down, before proportion
// and tilt; `closed` says which strokes are closed outlines.
inline std::vector<Stroke> Strokes(int c, const Person& p, Random& r, std::vector<bool>& closed) {
    const int start = p.start[c];
    const bool rev = p.reverse[c] != r.Coin(0.15);
    closed.assign(4, false);
    switch (c) {
        case 0: {  // circle: from the person's angle, their way round
            Stroke s = Arc(0, 0, 1, 1, 45.0 * start, 45.0 * start + 360, 48);
            closed[0] = true;
            return {rev ? Reversed(s) : s};
        }
        case 1:
            closed[0] = true;
            return {Loop({{0, -1}, {1, 0.8}, {-1, 0.8}}, start % 3, rev)};
        case 2: {  // two diagonals, either first, either way
            Stroke a{{-1, -1}, {1, 1}}, b{{1, -1}, {-1, 1}};
            if (start & 1) a = Reversed(a);
            if (start & 2) b = Reversed(b);
            if (rev) std::swap(a, b);
            return {a, b};
        }
        case 3:
            closed[0] = true;
            return {Loop({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, start % 4, rev)};
        case 4: {  // check: a short stroke down, a long one up
            const double knee = r.U(-0.45, -0.15);
            return {{{-1, 0.1}, {knee, 1}, {1, -1}}};
        }
        case 5: {  // star in one stroke from the person's point
            Stroke s;
            for (int i = 0; i <= 5; ++i) {
                const double a = -M_PI / 2 + (i + start % 5) * 4 * M_PI / 5 * (rev ? -1 : 1);
                s.push_back({std::cos(a), std::sin(a) * 1.05});
            }
            return {s};
        }
        case 6: {  // pigtail: in from the lower left, once round a loop, out to the lower right
            const double rx = r.U(0.45, 0.65), ry = r.U(0.5, 0.7);
            Stroke s{{-1, 1}};
            for (const V& v : Arc(0, 1 - 2 * ry - 0.1, rx, ry, 90 + 25, -270 + 25 - r.U(0, 20), 36)) s.push_back(v);
            s.push_back({1, 1});
            return {rev ? Reversed(s) : s};
        }
        case 7: {  // question mark: a hook, a stem, a dot
            Stroke hook = Arc(0, -0.45, 0.65, 0.55, 200, 400, 20);
            hook.push_back({0.05, 0.05});
            hook.push_back({0.02, 0.45});
            const double d = r.U(0.8, 0.95);
            return {hook, {{0.0, d}, {0.02, d + 0.06}}};
        }
        case 8: {  // arrow to the right: the shaft, then the head in one stroke or two
            const double head = r.U(0.35, 0.6);
            Stroke shaft{{-1, 0}, {1, 0}}, tip{{1 - head, -head}, {1, 0}, {1 - head, head}};
            if (start & 1) return {shaft, tip};
            return {{{-1, 0}, {1, 0}, {1 - head, -head}}, {{1, 0}, {1 - head, head}}};
        }
        case 9: {  // caret ^
            Stroke s{{-1, 1}, {0, -1}, {1, 1}};
            return {rev ? Reversed(s) : s};
        }
        case 10: {  // v
            Stroke s{{-1, -1}, {0, 1}, {1, -1}};
            return {rev ? Reversed(s) : s};
        }
        case 11:  // delete: down to the right, up the right side, down to the left
            return {{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}}};
        case 12:
        case 13: {  // [ and ]: the bracket's top, side and foot in one stroke
            const double foot = r.U(0.6, 0.9);
            Stroke s{{foot - 0.5, -1}, {-0.5, -1}, {-0.5, 1}, {foot - 0.5, 1}};
            if (c == 13) for (V& v : s) v.x = -v.x;
            return {rev ? Reversed(s) : s};
        }
        default: {  // { and }: two arcs meeting at the point on the left
            const double w = r.U(0.25, 0.4);
            Stroke s = Arc(0.4, -1 + 0.25, 0.4, 0.25, 270, 180, 6);
            s.push_back({0.0, -0.25});
            for (const V& v : Arc(-w, -0.25, w, 0.25, 0, 90, 5)) s.push_back(v);
            for (const V& v : Arc(-w, 0.25, w, 0.25, 270, 360, 5)) s.push_back(v);
            s.push_back({0.0, 0.25});
            for (const V& v : Arc(0.4, 1 - 0.25, 0.4, 0.25, 180, 90, 6)) s.push_back(v);
            if (c == 15) for (V& v : s) v.x = -v.x;
            return {rev ? Reversed(s) : s};
        }
    }
}

// The class's natural width to height, before the person's proportion.
inline double NaturalAspect(int c) {
    switch (c) {
        case 4: return 1.3;          // check
        case 6: return 1.1;          // pigtail
        case 7: return 0.6;          // question
        case 8: return 1.8;          // arrow
        case 12: case 13: return 0.35;  // brackets
        case 14: case 15: return 0.4;   // braces
        default: return 1.0;
    }
}

// One drawing of class c by person p into 128 x 128 pixels (bottom row first),
// cleared first.
inline void Draw(int c, const Person& p, Random& r, uint8_t* pixels) {
    std::fill(pixels, pixels + kImageBytes, 0);
    std::vector<bool> closed;
    std::vector<Stroke> strokes = Strokes(c, p, r, closed);
    const double aspect = NaturalAspect(c) * p.aspect[c] * std::exp(r.N(0.12));
    // The box the mark fills: its larger side the drawing's size.
    const double size = std::clamp(p.size * std::exp(r.N(0.15)), 28.0, 112.0);
    const double w = aspect >= 1 ? size : size * aspect, h = aspect >= 1 ? size / aspect : size;
    const double tilt = (p.tilt + r.N(3.5)) * M_PI / 180;
    const double margin = 4 + p.pen;
    const double reach = 0.5 * std::hypot(w, h);
    const double cx = r.U(std::min(64.0, reach + margin), std::max(64.0, 128 - reach - margin));
    const double cy = r.U(std::min(64.0, reach + margin), std::max(64.0, 128 - reach - margin));
    // A fast hand draws curves as few straight pieces.
    const double step = 0.05 * p.speed * r.U(0.8, 1.25);
    double phase[4];
    for (double& f : phase) f = r.U(0, 2 * M_PI);
    const double wobble = p.wobble * r.U(0.6, 1.4);
    for (size_t k = 0; k < strokes.size(); ++k) {
        Stroke s = strokes[k];
        if (closed[k]) {
            s = ClosedPortion(s, 0, 1 + p.gap + r.N(0.03), step);
        } else {
            s = Ends(s, p.overshoot * p.speed + r.N(0.03), p.overshoot * p.speed + r.N(0.04));
            s = Resampled(s, step);
        }
        double travelled = 0;
        Point last{};
        for (size_t i = 0; i < s.size(); ++i) {
            if (i) travelled += std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y);
            const double x = s[i].x * w / 2 + wobble * std::sin(travelled * 2.1 + phase[0]) +
                             0.4 * wobble * std::sin(travelled * 7.3 + phase[2]);
            const double y = s[i].y * h / 2 + wobble * std::sin(travelled * 2.6 + phase[1]) +
                             0.4 * wobble * std::sin(travelled * 6.1 + phase[3]);
            const Point at{static_cast<int>(std::lround(cx + x * std::cos(tilt) - y * std::sin(tilt))),
                           static_cast<int>(std::lround(cy + x * std::sin(tilt) + y * std::cos(tilt)))};
            RasterWideLine(i ? last : at, at, p.pen, kImageSide, kImageSide,
                           [&](int px, int py) { pixels[(kImageSide - 1 - py) * kImageSide + px] = 255; });
            last = at;
        }
    }
}

}  // namespace zintara::people
