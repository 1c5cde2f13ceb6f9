#include "recognition/ink_profile.h"

#include <cstdint>

#include "base/image_size.h"

namespace zintara {

namespace {
constexpr int kCellSide = kImageSide / 2;  // the profile reads 2 x 2 pixel blocks
}

// On the 64 x 64 blocks, with w a block's inked pixels, m the mass and (X, Y) = (m x - sum x,
// m y - sum y) a block's offset from the centroid times m: a block lies in bin i or
// beyond when its distance is at least i / 4 of the spread, 16 (X^2 + Y^2) >= i^2 V,
// V = m^2 times the mean squared distance = m * sum of w (x^2 + y^2) - (sum x)^2 -
// (sum y)^2. All exact integers.
void ExtractInkProfile(const uint8_t* drawing, uint8_t bins[kInkBins]) {
    for (int i = 0; i < kInkBins; ++i) bins[i] = 0;
    // Each row of blocks from its two rows of pixels, with the masses of the rows and
    // columns of blocks on the way.
    int32_t block[kCellSide * kCellSide];
    int32_t columnSum[kCellSide] = {};
    int64_t rowMass[kCellSide], columnMass[kCellSide];
    for (int y = 0; y < kCellSide; ++y) {
        const uint8_t* top = drawing + 2 * y * kImageSide;
        const uint8_t* bottom = top + kImageSide;
        int32_t* cells = block + y * kCellSide;
        int32_t sum = 0;
        for (int x = 0; x < kCellSide; ++x) {
            const int32_t w = (top[2 * x] >= kInkLevel) + (top[2 * x + 1] >= kInkLevel) +
                              (bottom[2 * x] >= kInkLevel) + (bottom[2 * x + 1] >= kInkLevel);
            cells[x] = w;
            sum += w;
            columnSum[x] += w;
        }
        rowMass[y] = sum;
    }
    for (int x = 0; x < kCellSide; ++x) columnMass[x] = columnSum[x];
    int64_t mass = 0, sumX = 0, sumY = 0, sumSquares = 0;
    for (int i = 0; i < kCellSide; ++i) {
        mass += rowMass[i], sumY += rowMass[i] * i, sumX += columnMass[i] * i;
        sumSquares += (rowMass[i] + columnMass[i]) * i * i;
    }
    if (mass == 0) return;
    const int64_t spread = mass * sumSquares - sumX * sumX - sumY * sumY;
    if (spread <= 0) return;  // ink in one block alone
    // Bin i starts at the smallest whole X^2 + Y^2 >= ceil(i^2 V / 16); with start[0]
    // = 0 and an end no distance reaches, a bin's steps need no other limits.
    uint64_t start[kInkBins + 1];
    start[kInkBins] = UINT64_MAX;
    for (int i = 0; i < kInkBins; ++i)
        start[i] = static_cast<uint64_t>((static_cast<unsigned __int128>(i * i) * static_cast<uint64_t>(spread) + 15) / 16);
    uint64_t across[kCellSide], down[kCellSide];
    for (int i = 0; i < kCellSide; ++i) {
        const int64_t dx = i * mass - sumX, dy = i * mass - sumY;
        across[i] = static_cast<uint64_t>(dx * dx), down[i] = static_cast<uint64_t>(dy * dy);
    }
    int64_t share[kInkBins] = {};
    for (int y = 0; y < kCellSide; ++y) {
        if (rowMass[y] == 0) continue;
        const int32_t* cells = block + y * kCellSide;
        // From the row's first inked block to its last. Along a row the distance falls
        // and then rises, so the bin moves a step or two at a time; the ink of a run of
        // one bin is summed before it is added.
        int first = 0, last = kCellSide - 1;
        while (cells[first] == 0) ++first;
        while (cells[last] == 0) --last;
        int bin = 0;
        int64_t run = 0;
        for (int x = first; x <= last; ++x) {
            const uint64_t d = across[x] + down[y];
            if (d < start[bin] || d >= start[bin + 1]) {
                share[bin] += run, run = 0;
                while (d >= start[bin + 1]) ++bin;
                while (d < start[bin]) --bin;
            }
            run += cells[x];
        }
        share[bin] += run;
    }
    for (int i = 0; i < kInkBins; ++i) {
        const int64_t level = (share[i] * 512 + mass / 2) / mass;
        bins[i] = static_cast<uint8_t>(level > 255 ? 255 : level);
    }
}

}  // namespace zintara
