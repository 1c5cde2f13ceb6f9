#pragma once

#include <cstdint>
#include <functional>

#include <vector>

#include "base/bitmap.h"
#include "base/geometry.h"

namespace zintara {

// What reading a pixel outside the surface gives.
inline constexpr uint32_t kInvalidColour = 0xFFFFFFFF;

// The dialog's client area as 32-bit pixels (0x00RRGGBB), with the few drawing
// operations the dialog's painting uses. What is shown here is painted from the
// dialog's state; nothing reads it back to learn what the drawing is.
class Surface {
public:
    Surface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const uint32_t* Pixels() const { return pixels_.data(); }

    void FillRect(const Rect& rect, Argb colour);
    // An 8-bit palette picture drawn one to one, top-left corner at (x, y).
    void DrawPalettePicture(int x, int y, const PalettePicture& picture);
    // A bitmap copied as it is (alpha ignored).
    void CopyBitmap(int x, int y, const Bitmap& bitmap);
    // A bitmap drawn over what is there, its transparent pixels left out.
    void DrawTransparent(int x, int y, const Bitmap& bitmap);
    // A solid line with round ends, only its part inside `clip`.
    void DrawWideLine(Point from, Point to, int width, Argb colour, const Rect& clip);
    // The colour at (x, y) as 0x00RRGGBB, or kInvalidColour outside.
    uint32_t GetPixel(int x, int y) const;
    // The pixels of `rect`, which lies inside the surface, as an opaque bitmap. Throws
    // std::bad_alloc when memory runs short.
    Bitmap Copy(const Rect& rect) const;

    // Called with the rectangle of every change, so a window can show it.
    std::function<void(const Rect&)> onChanged;

private:
    void Changed(const Rect& rect);
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

}  // namespace zintara
