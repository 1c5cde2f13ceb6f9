/*
 * Paints feature grids and polar maps into the caller's buffer of 128 x 128 bytes. Two templates
 * hold the layouts, one for blocks and one for polar maps, and ask a callback for the level of
 * each cell; the public functions choose the layout and supply the callback, which gives either a
 * stored value or a DifferenceCell. Both layouts cover the whole buffer, so it needs no clearing
 * first.
 */
#include "recognition/class_views.h"

#include <cstring>

#include "base/image_size.h"

namespace zintara {

namespace {

// Each cell's value as an 8 x 8 block, cell (r, c) at storage rows 8r.., columns 8c...
template <class Cell>
void FillCells(uint8_t* view, Cell cell) {
    for (int r = 0; r < kFeatureSide; ++r)
        for (int c = 0; c < kFeatureSide; ++c) {
            // Cell 17 is r = 1, c = 1 and fills storage rows 8 to 15, columns 8 to 15.
            const uint8_t v = cell(kFeatureSide * r + c);
            for (int dy = 0; dy < 8; ++dy) std::memset(view + (8 * r + dy) * kImageSide + 8 * c, v, 8);
        }
}

// cell(b, a) for band b and angle a, ink(i) for ink bin i, in their places.
template <class Cell, class Ink>
void FillMapView(uint8_t* view, Cell cell, Ink ink) {
    for (int b = 0; b < kPolarBands; ++b)
        for (int y = kPolarViewRowsPerBand * b; y < kPolarViewRowsPerBand * (b + 1); ++y)
            for (int a = 0; a < kPolarAngles; ++a)
                std::memset(view + PixelOffset(kPolarViewColumnsPerAngle * a, y), cell(b, a),
                            kPolarViewColumnsPerAngle);
    // The bands end at row 6 * 20 = 120, which leaves rows 120 to 127 for the ink.
    for (int y = kPolarViewInkTop; y < kImageSide; ++y)
        for (int i = 0; i < kInkBins; ++i)
            std::memset(view + PixelOffset(kPolarViewColumnsPerInkBin * i, y), ink(i), kPolarViewColumnsPerInkBin);
}

}  // namespace

void FillViewBlockMeans(const int32_t feature[kFeatureCells], uint8_t* view) {
    FillCells(view, [&](int i) { return static_cast<uint8_t>(feature[i]); });
}

void FillViewDifference(const int32_t feature[kFeatureCells], const int32_t grid[kFeatureCells], uint8_t* view) {
    FillCells(view, [&](int i) { return DifferenceCell(feature[i], grid[i]); });
}

void FillViewGrid(const int32_t grid[kFeatureCells], uint8_t* view) {
    FillCells(view, [&](int i) { return static_cast<uint8_t>(grid[i]); });
}

void FillViewPolarDifference(const PolarMap& drawing, const PolarMap& classMap, int shift, uint8_t* view) {
    FillMapView(
        view,
        [&](int b, int a) {
            // % keeps the sign of a negative sum, hence the second step: a = 0 with shift -3 gives
            // -3, then 61.
            const int turned = ((a + shift) % kPolarAngles + kPolarAngles) % kPolarAngles;
            // The turn applies to the drawing alone, so the picture stays in the class's own
            // angles; the ink bins below have no angle to turn.
            return DifferenceCell(drawing[b * kPolarAngles + turned], classMap[b * kPolarAngles + a]);
        },
        [&](int i) { return DifferenceCell(drawing[kPolarCells + i], classMap[kPolarCells + i]); });
}

void FillViewPolarMap(const PolarMap& map, uint8_t* view) {
    FillMapView(
        view, [&](int b, int a) { return map[b * kPolarAngles + a]; }, [&](int i) { return map[kPolarCells + i]; });
}

}  // namespace zintara
