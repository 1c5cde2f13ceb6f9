/*
 * Converts the header's palette entries to the surface's colours and passes the bits on by
 * pointer, so the buffer must hold every pixel the header's size promises.
 */
#include "display/draw_dib.h"

namespace zintara {

void DrawDib(Surface& surface, int x, int y, const uint8_t* bits, const DibHeader& header) {
    // A negative height, which marks a top-down DIB, is refused as well.
    if (header.biWidth <= 0 || header.biHeight <= 0 || header.biBitCount != 8) return;
    PalettePicture picture;
    picture.width = header.biWidth;
    picture.height = header.biHeight;
    picture.bits = bits;
    for (int i = 0; i < kPaletteEntries; ++i) {
        const RgbQuad& q = header.palette[i];
        picture.palette[i] = MakeArgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    surface.DrawPalettePicture(x, y, picture);
}

}  // namespace zintara
