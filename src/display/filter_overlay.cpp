/*
 * Maps view pixels to spectrum cells and uses that mapping to lay the filter mask or the radius
 * rings over the view. Both drawing functions compose a whole bitmap and copy it to the surface in
 * one go. The mask version paints the view itself, while the rings are drawn over what the surface
 * already shows.
 */
#include "display/filter_overlay.h"

#include <cmath>

#include "base/image_size.h"

namespace zintara {

namespace {
constexpr Argb kStopTint = MakeArgb(30, 40, 150);
constexpr int kShownOfStopped = 64;  // of 256: a stopped cell keeps a quarter of its light
}  // namespace

// The zoomed views show the middle of the spectrum: 128 / 4 = 32 cells from 48 to 79, or 128 / 2 =
// 64 cells from 32 to 95.
ViewCells CellsShownBy(ViewMode mode) {
    switch (mode) {
    case ViewMode::kWhole: return {0, 1};
    case ViewMode::kZoom4: return {48, 4};
    case ViewMode::kZoom2:
    case ViewMode::kBlockMeans: return {32, 2};
    }
    return {0, 1};
}

// The view is drawn bottom row first, as the spectrum buffer is stored.
int SpectrumCellAt(ViewCells cells, int x, int y) {
    // With origin 48 and scale 4, the top line y = 0 gives 48 + 127 / 4 = 79 and the bottom line y
    // = 127 gives 48.
    const int row = cells.origin + (kImageSide - 1 - y) / cells.scale;
    const int column = cells.origin + x / cells.scale;
    return row * kImageSide + column;
}

Argb DimmedByMask(Argb shown, uint8_t weight) {
    // stop = 256 - keep, from 0 (weight 255) to 192 (weight 0).
    const int stop = (255 - weight) * (256 - kShownOfStopped) / 255;
    auto mix = [&](int shift) {
        const int own = (shown >> shift) & 0xFF, tint = (kStopTint >> shift) & 0xFF;
        // The two shares add up to 256, so the shift brings the sum back into 0..255. White at
        // weight 0 has red (255 * 64 + 30 * 192) >> 8 = 86.
        return static_cast<uint8_t>((own * (256 - stop) + tint * stop) >> 8);
    };
    return MakeArgb(mix(16), mix(8), mix(0));
}

void DrawViewWithMask(Surface& surface, Point viewOrigin, const uint8_t* view, const DibHeader& header,
                      ViewCells cells, const FilterMask& mask) {
    Bitmap shown(kImageSide, kImageSide, kBlack);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) {
            const RgbQuad& q = header.palette[view[PixelOffset(x, y)]];
            const Argb pixel = MakeArgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            const uint8_t weight = mask.weights[SpectrumCellAt(cells, x, y)];
            shown.At(x, y) = weight == kPassWeight ? pixel : DimmedByMask(pixel, weight);
        }
    surface.CopyBitmap(viewOrigin.x, viewOrigin.y, shown);
}

// The view must be on the surface before this is called, as the pixels off the rings are read back
// from it.
void DrawRadiusRings(Surface& surface, Point viewOrigin, ViewCells cells, const double* radii, int count, Argb colour) {
    constexpr int kCentre = kImageSide / 2;
    Bitmap shown(kImageSide, kImageSide, kBlack);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) {
            const int cell = SpectrumCellAt(cells, x, y);
            const int u = cell % kImageSide - kCentre, v = cell / kImageSide - kCentre;
            const double d = std::sqrt(static_cast<double>(u * u + v * v));
            bool onRing = false;
            // For a radius of 10, the cell at (7, 7) is 9.90 away and is coloured, while (7, 8) at
            // 10.63 is not.
            for (int i = 0; i < count; ++i) onRing = onRing || std::fabs(d - radii[i]) < 0.5;
            shown.At(x, y) = onRing ? colour : (surface.GetPixel(viewOrigin.x + x, viewOrigin.y + y) | 0xFF000000u);
        }
    surface.CopyBitmap(viewOrigin.x, viewOrigin.y, shown);
}

}  // namespace zintara
