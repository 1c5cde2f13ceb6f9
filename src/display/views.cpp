/*
 * Fills a 128 x 128 byte view with the whole spectrum, an enlarged middle part of it, or the block
 * means. FillView picks the filler by mode, and both zooms share Enlarge. Their origins keep
 * spectrum cell 64 at view position 64.
 */
#include "display/views.h"

#include <cstring>

#include "base/image_size.h"

namespace zintara {

namespace {

// Writes each source byte of the square window starting at (origin, origin) as a
// scale x scale block of the view.
void Enlarge(const uint8_t* spectrum, int origin, int scale, uint8_t* view) {
    // The scale must divide 128, or the view is not filled. With origin 48 and scale 4, i = 1 and
    // j = 2 copy spectrum cell (49, 50) to view rows 4..7, columns 8..11.
    const int side = kImageSide / scale;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const uint8_t v = spectrum[(origin + i) * kImageSide + origin + j];
            for (int dy = 0; dy < scale; ++dy)
                std::memset(view + (scale * i + dy) * kImageSide + scale * j, v, scale);
        }
}

}  // namespace

void FillViewWhole(const uint8_t* spectrum, uint8_t* view) {
    std::memcpy(view, spectrum, kImageBytes);
}

void FillViewZoom2(const uint8_t* spectrum, uint8_t* view) { Enlarge(spectrum, 32, 2, view); }

void FillViewZoom4(const uint8_t* spectrum, uint8_t* view) { Enlarge(spectrum, 48, 4, view); }

void FillView(ViewMode mode, const uint8_t* spectrum, const int32_t feature[kFeatureCells],
              uint8_t* view) {
    switch (mode) {
        case ViewMode::kWhole: FillViewWhole(spectrum, view); break;
        case ViewMode::kZoom2: FillViewZoom2(spectrum, view); break;
        case ViewMode::kZoom4: FillViewZoom4(spectrum, view); break;
        case ViewMode::kBlockMeans: FillViewBlockMeans(feature, view); break;
    }
}

}  // namespace zintara
