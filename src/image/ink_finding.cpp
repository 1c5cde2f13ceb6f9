#include "image/ink_finding.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>
#include <vector>

#include "image/histogram_median.h"

namespace zintara {

namespace {

constexpr int kFaintestInk = 8;
constexpr int kNoiseSpan = 64;  // pixels farther from the paper are ink, not noise
constexpr int kMargin = 2;  // the pixels this close to a stroke keep their grey
constexpr int kWeakestStrongInk = 24;
constexpr int kStrongInkCap = 48;
constexpr int64_t kSampledPixels = int64_t{1} << 18;

uint64_t EightPixels(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

struct Thresholds {
    int paper = 0;
    int faint = 0;   // a stroke's pixels have at least this much ink
    int strong = 0;  // and some more than this
    bool noiseless = false;  // most of the paper exactly its grey: a drawing saved, not a photo
};

Thresholds ChooseThresholds(const uint8_t* grey, int w, int h, bool lightPaper, int paper) {
    // The deviation from the paper of about a million pixels, whole rows apart.
    const int64_t pixels = int64_t{w} * h;
    const int rowStep = static_cast<int>(std::max<int64_t>(1, pixels / kSampledPixels));
    uint64_t histogram[256] = {};
    const uint64_t plain = 0x0101010101010101u * static_cast<uint8_t>(paper);
    for (int y = 0; y < h; y += rowStep) {
        const uint8_t* row = grey + static_cast<size_t>(y) * w;
        int x = 0;
        for (; x + 8 <= w; x += 8) {
            if (EightPixels(row + x) == plain) {
                histogram[paper] += 8;
                continue;
            }
            for (int k = 0; k < 8; ++k) ++histogram[row[x + k]];
        }
        for (; x < w; ++x) ++histogram[row[x]];
    }
    Thresholds t;
    t.paper = paper;
    uint64_t deviations[256] = {};
    for (int v = 0; v < 256; ++v)
        if (std::abs(v - t.paper) < kNoiseSpan) deviations[std::abs(v - t.paper)] += histogram[v];
    const int mad = HistogramMedian(deviations);
    // The strongest ink anywhere.
    uint8_t darkest = 255, lightest = 0;
    for (size_t i = 0, n = static_cast<size_t>(pixels); i < n; ++i) {
        darkest = std::min(darkest, grey[i]);
        lightest = std::max(lightest, grey[i]);
    }
    const int strongest = lightPaper ? t.paper - darkest : lightest - t.paper;
    t.noiseless = mad == 0;
    t.faint = std::max(kFaintestInk, 6 * mad);
    t.strong = std::max({kWeakestStrongInk, 11 * mad, std::min(kStrongInkCap, strongest / 2)});
    return t;
}

// A horizontal run of faint ink in one row; its strong ink's first and last column
// (first > last when it has none).
struct Run {
    int x0 = 0, x1 = 0;  // x1 excluded
    int strong0 = 0, strong1 = -1;
    int label = 0;
};

int Root(std::vector<int>& parent, int a) {
    while (parent[a] != a) a = parent[a] = parent[parent[a]];
    return a;
}

struct Stroke {
    int left = 0, right = -1, top = 0, bottom = -1;                     // its faint ink
    int strongLeft = 0, strongRight = -1, strongTop = 0, strongBottom = -1;  // its strong ink
};

void Extend(int& lo, int& hi, int a, int b) {
    if (hi < lo) {
        lo = a, hi = b;
    } else {
        lo = std::min(lo, a), hi = std::max(hi, b);
    }
}

}  // namespace

bool FindInk(uint8_t* grey, int w, int h, bool lightPaper, int paper, InkFound& found) {
    found = InkFound{};
    if (w <= 0 || h <= 0) return true;
    try {
        const Thresholds t = ChooseThresholds(grey, w, h, lightPaper, paper);
        // Each grey's ink: none, faint or strong.
        enum : uint8_t { kNone, kFaint, kStrong };
        uint8_t kind[256];
        for (int v = 0; v < 256; ++v) {
            const int ink = lightPaper ? t.paper - v : v - t.paper;
            kind[v] = ink > t.strong ? kStrong : ink >= t.faint ? kFaint : kNone;
        }

        // Runs row by row, joined with the runs of the row above that they touch,
        // corners included.
        const uint64_t plain = 0x0101010101010101u * static_cast<uint8_t>(t.paper);
        std::vector<Run> runs;
        std::vector<size_t> rowStart(static_cast<size_t>(h) + 1, 0);
        std::vector<int> parent;
        for (int y = 0; y < h; ++y) {
            rowStart[y] = runs.size();
            const uint8_t* row = grey + static_cast<size_t>(y) * w;
            for (int x = 0; x < w;) {
                // Plain paper eight pixels at a time.
                while (x + 8 <= w && EightPixels(row + x) == plain) x += 8;
                if (x == w) break;
                if (kind[row[x]] == kNone) {
                    ++x;
                    continue;
                }
                Run run;
                run.x0 = x;
                for (; x < w && kind[row[x]] != kNone; ++x)
                    if (kind[row[x]] == kStrong) {
                        if (run.strong1 < run.strong0) run.strong0 = x;
                        run.strong1 = x;
                    }
                run.x1 = x;
                run.label = static_cast<int>(parent.size());
                parent.push_back(run.label);
                runs.push_back(run);
            }
            if (y == 0) continue;
            size_t above = rowStart[y - 1];
            const size_t aboveEnd = rowStart[y];
            for (size_t k = rowStart[y]; k < runs.size(); ++k) {
                const Run& r = runs[k];
                while (above < aboveEnd && runs[above].x1 < r.x0) ++above;
                for (size_t a = above; a < aboveEnd && runs[a].x0 <= r.x1; ++a) {
                    const int ra = Root(parent, runs[a].label), rb = Root(parent, r.label);
                    if (ra != rb) parent[std::max(ra, rb)] = std::min(ra, rb);
                }
            }
        }
        rowStart[h] = runs.size();

        std::vector<Stroke> strokes(parent.size());
        for (int y = 0; y < h; ++y)
            for (size_t k = rowStart[y]; k < rowStart[y + 1]; ++k) {
                Run& r = runs[k];
                r.label = Root(parent, r.label);
                Stroke& s = strokes[r.label];
                Extend(s.left, s.right, r.x0, r.x1 - 1);
                Extend(s.top, s.bottom, y, y);
                if (r.strong1 >= r.strong0) {
                    Extend(s.strongLeft, s.strongRight, r.strong0, r.strong1);
                    Extend(s.strongTop, s.strongBottom, y, y);
                }
            }
        const int shortest = std::max(2, std::max(w, h) / 64);
        std::vector<uint8_t> kept(strokes.size(), 0);
        int left = w, right = -1, top = h, bottom = -1;
        for (size_t label = 0; label < strokes.size(); ++label) {
            const Stroke& s = strokes[label];
            if (s.strongRight < s.strongLeft) continue;  // no strong ink, or not a root
            if (std::max(s.strongRight - s.strongLeft, s.strongBottom - s.strongTop) + 1 < shortest) continue;
            kept[label] = 1;
            left = std::min(left, s.strongLeft), right = std::max(right, s.strongRight);
            top = std::min(top, s.strongTop), bottom = std::max(bottom, s.strongBottom);
        }
        found.found = right >= 0;
        if (found.found) found.box = {left, top, right - left + 1, bottom - top + 1};

        // Every pixel farther than kMargin from a kept stroke becomes paper; on noiseless
        // paper nothing needs cleaning, and every grey stays.
        if (t.noiseless) return true;
        std::vector<uint8_t> keep(static_cast<size_t>(w));
        const uint8_t paper = static_cast<uint8_t>(t.paper);
        for (int y = 0; y < h; ++y) {
            uint8_t* row = grey + static_cast<size_t>(y) * w;
            const size_t near0 = rowStart[std::max(0, y - kMargin)], near1 = rowStart[std::min(h, y + kMargin + 1)];
            bool anyKept = false;
            for (size_t k = near0; k < near1 && !anyKept; ++k) anyKept = kept[runs[k].label];
            if (!anyKept) {
                std::memset(row, paper, static_cast<size_t>(w));
                continue;
            }
            std::fill(keep.begin(), keep.end(), 0);
            for (int dy = -kMargin; dy <= kMargin; ++dy) {
                if (y + dy < 0 || y + dy >= h) continue;
                for (size_t k = rowStart[y + dy]; k < rowStart[y + dy + 1]; ++k) {
                    const Run& r = runs[k];
                    if (!kept[r.label]) continue;
                    const int from = std::max(0, r.x0 - kMargin), to = std::min(w, r.x1 + kMargin);
                    std::memset(keep.data() + from, 1, static_cast<size_t>(to - from));
                }
            }
            for (int x = 0; x < w; ++x) row[x] = keep[x] ? row[x] : paper;
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace zintara
