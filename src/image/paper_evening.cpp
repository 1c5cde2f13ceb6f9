#include "image/paper_evening.h"

#include <algorithm>
#include <new>
#include <vector>

namespace zintara {

namespace {

constexpr int kCellsAlong = 32;
constexpr int kSamplesAlongCell = 16;  // larger cells are sampled on every k-th row and column

struct Grid {
    int width = 0, height = 0, cell = 0;
    std::vector<int> v;
    int& At(int i, int j) { return v[static_cast<size_t>(j) * width + i]; }
    int At(int i, int j) const { return v[static_cast<size_t>(j) * width + i]; }
};

// Each cell's rank: the level below which three quarters (light paper) or a quarter
// (dark) of its sampled pixels lie.
void RankCells(const uint8_t* grey, int w, int h, bool lightPaper, Grid& grid) {
    const int cell = grid.cell, stride = std::max(1, cell / kSamplesAlongCell);
    std::vector<uint32_t> histograms(static_cast<size_t>(grid.width) * 256);
    for (int j = 0; j < grid.height; ++j) {
        std::fill(histograms.begin(), histograms.end(), 0u);
        const int y1 = std::min(h, (j + 1) * cell);
        for (int y = j * cell; y < y1; y += stride) {
            const uint8_t* row = grey + static_cast<size_t>(y) * w;
            for (int i = 0; i < grid.width; ++i) {
                uint32_t* histogram = &histograms[static_cast<size_t>(i) * 256];
                const int x1 = std::min(w, (i + 1) * cell);
                for (int x = i * cell; x < x1; x += stride) ++histogram[row[x]];
            }
        }
        for (int i = 0; i < grid.width; ++i) {
            const uint32_t* histogram = &histograms[static_cast<size_t>(i) * 256];
            uint32_t count = 0;
            for (int v = 0; v < 256; ++v) count += histogram[v];
            const uint32_t rank = lightPaper ? 3 * count / 4 : count / 4;
            uint32_t seen = 0;
            int v = 0;
            while (v < 255 && seen + histogram[v] <= rank) seen += histogram[v++];
            grid.At(i, j) = v;
        }
    }
}

// Cells not marked paper take the mean of their paper neighbours, ring by ring.
void FillIn(Grid& grid, std::vector<uint8_t> paper) {
    const int gw = grid.width, gh = grid.height;
    std::vector<uint8_t> next = paper;
    for (bool missing = true; missing;) {
        missing = false;
        for (int j = 0; j < gh; ++j)
            for (int i = 0; i < gw; ++i) {
                const size_t k = static_cast<size_t>(j) * gw + i;
                if (paper[k]) continue;
                int sum = 0, count = 0;
                auto take = [&](int x, int y) {
                    if (x < 0 || y < 0 || x >= gw || y >= gh || !paper[static_cast<size_t>(y) * gw + x]) return;
                    sum += grid.At(x, y);
                    ++count;
                };
                take(i - 1, j), take(i + 1, j), take(i, j - 1), take(i, j + 1);
                if (count == 0) {
                    missing = true;
                    continue;
                }
                grid.v[k] = (sum + count / 2) / count;
                next[k] = 1;
            }
        paper = next;
    }
}

// Whether a cell's rank could be paper lit as the reference is: on light paper at
// least half of it, on dark paper at most twice it and 32.
bool NearReference(int v, bool lightPaper, int reference) {
    return lightPaper ? 2 * v >= reference : v <= 2 * reference + 32;
}

// Whether a cell's rank could be paper lit as its neighbours' median is: on light
// paper at most an eighth darker, on dark paper at most 16 or an eighth lighter.
bool NearNeighbours(int v, int median, bool lightPaper) {
    return lightPaper ? 8 * v >= 7 * median : v <= median + std::max(16, median / 8);
}

// The median of a cell's 3 x 3 neighbourhood, cut at the grid's edges.
int NeighbourMedian(const Grid& grid, int i, int j) {
    int values[9], n = 0;
    for (int y = std::max(0, j - 1); y <= std::min(grid.height - 1, j + 1); ++y)
        for (int x = std::max(0, i - 1); x <= std::min(grid.width - 1, i + 1); ++x) values[n++] = grid.At(x, y);
    std::nth_element(values, values + n / 2, values + n);
    return values[n / 2];
}

// Where pixel p of an axis falls between cell centres: the lower cell and the weight
// of the upper one in 1/256 (below 0 or above 256 beyond the outermost centres).
struct Between {
    int cell = 0;
    int weight = 0;
};

Between Locate(int p, int cell, int cells) {
    if (cells < 2) return {0, 0};
    // Centre of cell c at (c + 1/2) * cell, the pixel's at p + 1/2; beyond the first
    // and last centres the line through the two nearest goes on.
    const int64_t numerator = int64_t{2 * p + 1 - cell} * 256, denominator = 2 * int64_t{cell};
    const int64_t at = numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
    const int64_t c = std::clamp<int64_t>(at >= 0 ? at / 256 : -((-at + 255) / 256), 0, cells - 2);
    return {static_cast<int>(c), static_cast<int>(at - 256 * c)};
}

}  // namespace

bool EvenPaper(uint8_t* grey, int w, int h, bool lightPaper, int reference) {
    if (w <= 0 || h <= 0) return true;
    // Paper that is mostly exactly the reference grey, as a drawing program saves it,
    // is even already (counted on whole rows, some 256 K pixels of them).
    {
        const int rowStep = std::max(1, static_cast<int>(int64_t{w} * h / (int64_t{1} << 18)));
        int64_t plain = 0, seen = 0;
        for (int y = 0; y < h; y += rowStep) {
            const uint8_t* row = grey + static_cast<size_t>(y) * w;
            for (int x = 0; x < w; ++x) plain += row[x] == reference;
            seen += w;
        }
        if (2 * plain > seen) return true;
    }
    try {
        Grid grid;
        grid.cell = std::max(1, (std::max(w, h) + kCellsAlong - 1) / kCellsAlong);
        grid.width = (w + grid.cell - 1) / grid.cell;
        grid.height = (h + grid.cell - 1) / grid.cell;
        grid.v.assign(static_cast<size_t>(grid.width) * grid.height, 0);
        RankCells(grey, w, h, lightPaper, grid);
        // Ink first by the reference, then by the neighbours of what is left.
        std::vector<uint8_t> paper(grid.v.size());
        bool any = false;
        for (size_t k = 0; k < grid.v.size(); ++k) any |= (paper[k] = NearReference(grid.v[k], lightPaper, reference));
        if (!any) return true;
        const Grid ranks = grid;
        FillIn(grid, paper);
        for (int j = 0; j < grid.height; ++j)
            for (int i = 0; i < grid.width; ++i) {
                const size_t k = static_cast<size_t>(j) * grid.width + i;
                paper[k] = paper[k] && NearNeighbours(ranks.v[k], NeighbourMedian(grid, i, j), lightPaper);
            }
        grid.v = ranks.v;
        FillIn(grid, paper);
        const auto [low, high] = std::minmax_element(grid.v.begin(), grid.v.end());
        if (*high - *low <= kFlatPaper) return true;

        std::vector<Between> columns(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x) columns[x] = Locate(x, grid.cell, grid.width);
        // Each pixel's new grey by its estimate and its grey: light paper pixel x
        // reference / estimate (the quotient as a 12-bit fraction), dark paper pixel -
        // estimate + reference.
        std::vector<uint8_t> evened(256 * 256);
        for (int b = 1; b < 256; ++b) {
            const uint32_t scale = (static_cast<uint32_t>(reference) << 12) / static_cast<uint32_t>(b);
            for (int v = 0; v < 256; ++v)
                evened[static_cast<size_t>(b) * 256 + v] =
                    static_cast<uint8_t>(lightPaper ? std::min<uint32_t>(255, (v * scale + 2048) >> 12)
                                                    : std::clamp(v - b + reference, 0, 255));
        }
        // Along a row, each pixel's estimate in the grid's row above it and below it
        // (x 256), made again when the pair changes; each row then mixes the two.
        std::vector<int> above(static_cast<size_t>(w)), beneath(static_cast<size_t>(w));
        std::vector<uint8_t> estimates(static_cast<size_t>(w));
        int pair = -1;
        for (int y = 0; y < h; ++y) {
            const Between r = Locate(y, grid.cell, grid.height);
            if (r.cell != pair) {
                pair = r.cell;
                const int below = std::min(r.cell + 1, grid.height - 1);  // the same row when the grid has one
                for (int x = 0; x < w; ++x) {
                    const Between c = columns[x];
                    const int next = std::min(c.cell + 1, grid.width - 1);
                    above[x] = grid.At(c.cell, r.cell) * (256 - c.weight) + grid.At(next, r.cell) * c.weight;
                    beneath[x] = grid.At(c.cell, below) * (256 - c.weight) + grid.At(next, below) * c.weight;
                }
            }
            const int upper = r.weight, lower = 256 - r.weight;
            for (int x = 0; x < w; ++x)
                estimates[x] = static_cast<uint8_t>(std::clamp((above[x] * lower + beneath[x] * upper + 32768) >> 16, 1, 255));
            uint8_t* row = grey + static_cast<size_t>(y) * w;
            for (int x = 0; x < w; ++x) row[x] = evened[size_t{estimates[x]} * 256 + row[x]];
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace zintara
