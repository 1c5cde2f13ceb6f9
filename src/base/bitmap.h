#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zintara {

// 0xAARRGGBB; an alpha of 0 is transparent (icons and cursors), 0xFF opaque.
using Argb = uint32_t;

inline constexpr Argb MakeArgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 0xFF) {
    return static_cast<Argb>(a) << 24 | static_cast<Argb>(r) << 16 | static_cast<Argb>(g) << 8 | b;
}

inline constexpr Argb kBlack = MakeArgb(0, 0, 0);
inline constexpr Argb kWhite = MakeArgb(255, 255, 255);
inline constexpr Argb kLightGrey = MakeArgb(192, 192, 192);
inline constexpr Argb kTransparent = 0;
inline constexpr Argb kDialogFace = MakeArgb(240, 240, 240);  // the dialog's background

// A picture of its own: rows top first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Argb> pixels;

    Bitmap() = default;
    Bitmap(int w, int h, Argb fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    bool Empty() const { return pixels.empty(); }
    Argb& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    Argb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// An 8-bit picture shown through a palette of 256 colours, its rows stored bottom
// first, each padded to a multiple of 4 bytes.
struct PalettePicture {
    int width = 0;
    int height = 0;
    const uint8_t* bits = nullptr;
    Argb palette[256] = {};
    int Stride() const { return (width + 3) & ~3; }
};

// A cursor: its picture and the pixel that points.
struct Cursor {
    Bitmap image;
    int hotX = 0;
    int hotY = 0;
};

// The program icon in its two sizes.
struct Icon {
    Bitmap large;  // 32 x 32
    Bitmap small;  // 16 x 16
};

}  // namespace zintara
