#include "recognition/ink_profile.h"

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
    int32_t block[kCellSide * kCellSide] = {};
    for (int y = 0; y < kImageSide; ++y) {
        const uint8_t* row = drawing + y * kImageSide;
        int32_t* cells = block + (y / 2) * kCellSide;
        for (int x = 0; x < kCellSide; ++x)
            cells[x] += (row[2 * x] >= kInkLevel) + (row[2 * x + 1] >= kInkLevel);
    }
    int64_t rowMass[kCellSide], columnMass[kCellSide] = {};
    for (int y = 0; y < kCellSide; ++y) {
        int64_t sum = 0;
        for (int x = 0; x < kCellSide; ++x) sum += block[y * kCellSide + x], columnMass[x] += block[y * kCellSide + x];
        rowMass[y] = sum;
    }
    int64_t mass = 0, sumX = 0, sumY = 0, sumSquares = 0;
    for (int i = 0; i < kCellSide; ++i) {
        mass += rowMass[i], sumY += rowMass[i] * i, sumX += columnMass[i] * i;
        sumSquares += (rowMass[i] + columnMass[i]) * i * i;
    }
    if (mass == 0) return;
    const int64_t spread = mass * sumSquares - sumX * sumX - sumY * sumY;
    if (spread <= 0) return;  // ink in one block alone
    // Bin i starts at the smallest whole X^2 + Y^2 >= ceil(i^2 V / 16).
    uint64_t start[kInkBins];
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
        // Along a row the distance falls and then rises, so the bin moves a step or
        // two at a time; the ink of a run of one bin is summed before it is added.
        int bin = 0;
        int64_t run = 0;
        for (int x = 0; x < kCellSide; ++x) {
            const uint64_t d = across[x] + down[y];
            if (d < start[bin] || (bin + 1 < kInkBins && d >= start[bin + 1])) {
                share[bin] += run, run = 0;
                while (bin + 1 < kInkBins && d >= start[bin + 1]) ++bin;
                while (bin > 0 && d < start[bin]) --bin;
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
