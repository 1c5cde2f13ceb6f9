/*
 * Draws bars, frames and a colour strip, and turns 128 x 128 byte pictures into bitmaps. The
 * legend functions work out places in client coordinates and subtract kLegendOrigin to reach the
 * bitmap's own pixels. DrawScoreBars wipes the bar area before drawing, so MarkSelectedBand has to
 * come after it for its frame to survive where they overlap.
 */
#include "display/paint.h"

#include "display/difference_palette.h"
#include "display/layout.h"
#include "image/blank_image.h"

namespace zintara {

namespace {
constexpr Argb kDimBar = MakeArgb(128, 128, 128);  // an unsure best match
}  // namespace

DibHeader ViewHeader() { return BlankHeader(); }

void DrawScoreBars(Bitmap& legend, const float* score, int classes, const bool* dim) {
    // The legend bitmap's own pixels, for a rectangle of the client area.
    auto fill = [&](const Rect& client, Argb colour) {
        // The right and bottom edges of the bitmap cut off a bar that is too long; left and top
        // must not lie before kLegendOrigin.
        for (int y = client.top - kLegendOrigin.y; y < client.bottom - kLegendOrigin.y && y < legend.height; ++y)
            for (int x = client.left - kLegendOrigin.x; x < client.right - kLegendOrigin.x && x < legend.width; ++x)
                legend.At(x, y) = colour;
    };
    fill(kBarArea, kLightGrey);
    for (int k = 0; k < classes; ++k)  // truncated, then doubled
        fill(BarRect(k, static_cast<int>(score[k]), classes), dim && dim[k] ? kDimBar : kWhite);
}

void MarkSelectedBand(Bitmap& legend, int k, int classes) {
    const Rect band = LegendBand(k, classes);
    // Right and bottom are exclusive, so the last column and row drawn are right - 1 and bottom -
    // 1.
    const Rect frame{kBarLeft - 3 - kLegendOrigin.x, band.top - kLegendOrigin.y,
                     kLegendRect.right - 1 - kLegendOrigin.x, band.bottom - kLegendOrigin.y};
    for (int x = frame.left; x < frame.right; ++x) legend.At(x, frame.top) = legend.At(x, frame.bottom - 1) = kBlack;
    for (int y = frame.top; y < frame.bottom; ++y) legend.At(frame.left, y) = legend.At(frame.right - 1, y) = kBlack;
}

void DrawDifferenceKey(Surface& surface) {
    const Rect strip = kDifferenceKeyStrip;
    for (int x = strip.left; x < strip.right; ++x) {
        // Dividing by the width less one makes the last column reach exactly 255.
        const int index = (x - strip.left) * 255 / (strip.Width() - 1);
        surface.FillRect({x, strip.top, x + 1, strip.bottom}, DifferenceColour(index));
    }
}

Bitmap GreyBitmap(const uint8_t* levels) {
    Bitmap picture(kImageSide, kImageSide, kBlack);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) {
            const uint8_t v = levels[PixelOffset(x, y)];
            picture.At(x, y) = MakeArgb(v, v, v);
        }
    return picture;
}

Bitmap StrokesBitmap(const uint8_t* strokes) {
    Bitmap picture(kImageSide, kImageSide, 0);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            if (strokes[PixelOffset(x, y)] != 0) picture.At(x, y) = kWhite;
    return picture;
}

Point CentredIconPosition(int clientWidth, int clientHeight, int iconWidth, int iconHeight) {
    // The 1 rounds an odd gap up: 37 less 32 gives (5 + 1) / 2 = 3.
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

}  // namespace zintara
