/*
 * Keeps a row-by-row pixel buffer and changes it through a few drawing operations, each of which
 * stores colours without their alpha byte and then reports a rectangle through Changed to the
 * onChanged callback. Pictures and bitmaps may hang over the edges, where their pixels are skipped
 * one by one.
 */
#include "platform/surface.h"

#include <algorithm>

#include "base/wide_line.h"

namespace zintara {

namespace {
uint32_t Rgb(Argb colour) { return colour & 0x00FFFFFF; }
}  // namespace

Surface::Surface(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

void Surface::Changed(const Rect& rect) {
    // Empty rectangles are dropped, so a fill or line clipped away to nothing makes no call.
    if (onChanged && rect.right > rect.left && rect.bottom > rect.top) onChanged(rect);
}

void Surface::FillRect(const Rect& rect, Argb colour) {
    const Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width_),
                 std::min(rect.bottom, height_)};
    for (int y = r.top; y < r.bottom; ++y)
        std::fill_n(&pixels_[static_cast<size_t>(y) * width_ + r.left], std::max(r.Width(), 0), Rgb(colour));
    Changed(r);
}

void Surface::DrawPalettePicture(int x, int y, const PalettePicture& picture) {
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || !picture.bits) return;
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        // The picture's rows are stored bottom up: with h = 3, row 0 on the surface comes from
        // stored row 2.
        const uint8_t* source = picture.bits + static_cast<size_t>(h - 1 - row) * picture.Stride();
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            pixels_[static_cast<size_t>(ty) * width_ + tx] = Rgb(picture.palette[source[col]]);
        }
    }
    // Unlike in FillRect, the rectangle goes out unclipped, so onChanged may be given parts beyond
    // the surface.
    Changed({x, y, x + w, y + h});
}

void Surface::CopyBitmap(int x, int y, const Bitmap& bitmap) {
    for (int row = 0; row < bitmap.height; ++row)
        for (int col = 0; col < bitmap.width; ++col) {
            const int tx = x + col, ty = y + row;
            if (tx >= 0 && tx < width_ && ty >= 0 && ty < height_)
                pixels_[static_cast<size_t>(ty) * width_ + tx] = Rgb(bitmap.At(col, row));
        }
    Changed({x, y, x + bitmap.width, y + bitmap.height});
}

void Surface::DrawTransparent(int x, int y, const Bitmap& bitmap) {
    for (int row = 0; row < bitmap.height; ++row)
        for (int col = 0; col < bitmap.width; ++col) {
            const int tx = x + col, ty = y + row;
            const Argb c = bitmap.At(col, row);
            // Alpha is only a switch here: any value but 0 replaces the pixel whole, without
            // blending.
            if ((c >> 24) != 0 && tx >= 0 && tx < width_ && ty >= 0 && ty < height_)
                pixels_[static_cast<size_t>(ty) * width_ + tx] = Rgb(c);
        }
    Changed({x, y, x + bitmap.width, y + bitmap.height});
}

void Surface::DrawWideLine(Point from, Point to, int width, Argb colour, const Rect& clip) {
    RasterWideLine(from, to, width, width_, height_, [&](int x, int y) {
        // Only the clip is tested, so the index depends on RasterWideLine keeping to the width_
        // and height_ it is given.
        if (clip.Contains({x, y})) pixels_[static_cast<size_t>(y) * width_ + x] = Rgb(colour);
    });
    // The right and bottom edges are exclusive and get one pixel more: width 5 gives a reach of 3,
    // so a line from x = 10 to 20 reports 7 to 24 before clipping.
    const int reach = width / 2 + 1;
    Changed({std::max(std::min(from.x, to.x) - reach, clip.left), std::max(std::min(from.y, to.y) - reach, clip.top),
             std::min(std::max(from.x, to.x) + reach + 1, clip.right),
             std::min(std::max(from.y, to.y) + reach + 1, clip.bottom)});
}

uint32_t Surface::GetPixel(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return kInvalidColour;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

Bitmap Surface::Copy(const Rect& rect) const {
    Bitmap copy(rect.Width(), rect.Height(), kBlack);
    for (int y = 0; y < copy.height; ++y)
        for (int x = 0; x < copy.width; ++x) copy.At(x, y) = GetPixel(rect.left + x, rect.top + y) | 0xFF000000u;
    return copy;
}

}  // namespace zintara
