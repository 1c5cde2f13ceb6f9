/*
 * Spreads a polar map, or the difference of two, over a whole 128 x 128 view. One template does
 * the placing, and its two callers supply only the byte for a band and angle or for an ink bin. In
 * a map the cells come first, band by band, and the ink bins follow from kPolarCells.
 */
#include "display/polar_view.h"

#include <cstring>

#include "base/image_size.h"
#include "display/views.h"
#include "image/dib_header.h"

namespace zintara {

namespace {

// cell(b, a) for band b and angle a, ink(i) for ink bin i, in their places.
template <class Cell, class Ink>
void FillMapView(uint8_t* view, Cell cell, Ink ink) {
    for (int b = 0; b < kPolarBands; ++b)
        for (int y = kPolarViewRowsPerBand * b; y < kPolarViewRowsPerBand * (b + 1); ++y)
            for (int a = 0; a < kPolarAngles; ++a)
                std::memset(view + PixelOffset(kPolarViewColumnsPerAngle * a, y), cell(b, a),
                            kPolarViewColumnsPerAngle);
    // Six bands of 20 rows end at row 120, so the ink bins fill rows 120 to 127 and no view byte
    // keeps an old value.
    for (int y = kPolarViewInkTop; y < kImageSide; ++y)
        for (int i = 0; i < kInkBins; ++i)
            std::memset(view + PixelOffset(kPolarViewColumnsPerInkBin * i, y), ink(i), kPolarViewColumnsPerInkBin);
}

}  // namespace

void FillViewPolarDifference(const PolarMap& drawing, const PolarMap& classMap, int shift, uint8_t* view) {
    FillMapView(
        view,
        [&](int b, int a) {
            // The remainder of a negative number is negative in C++, hence the second step: a = 1
            // with shift -3 gives -2, then 62.
            const int turned = ((a + shift) % kPolarAngles + kPolarAngles) % kPolarAngles;
            return DifferenceCell(drawing[b * kPolarAngles + turned], classMap[b * kPolarAngles + a]);
        },
        [&](int i) { return DifferenceCell(drawing[kPolarCells + i], classMap[kPolarCells + i]); });
}

void FillViewPolarMap(const PolarMap& map, uint8_t* view) {
    FillMapView(
        view, [&](int b, int a) { return map[b * kPolarAngles + a]; }, [&](int i) { return map[kPolarCells + i]; });
}

}  // namespace zintara
