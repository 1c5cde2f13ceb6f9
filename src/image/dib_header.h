#pragma once

#include <cstddef>
#include <cstdint>

#include "base/image_size.h"

namespace zintara {

inline constexpr int kPaletteEntries = 256;

struct RgbQuad {
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};

// The 40-byte information header followed by a 256-entry palette: the in-memory
// description of an 8-bit image. Laid out without gaps, 1,064 bytes.
struct DibHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;  // positive: bottom row first
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
    RgbQuad palette[kPaletteEntries];
};

inline constexpr size_t kInfoHeaderBytes = 40;
inline constexpr size_t kPaletteBytes = kPaletteEntries * sizeof(RgbQuad);
inline constexpr size_t kDibHeaderBytes = kInfoHeaderBytes + kPaletteBytes;
static_assert(sizeof(DibHeader) == kDibHeaderBytes, "DibHeader must be 1,064 bytes");
static_assert(offsetof(DibHeader, palette) == kInfoHeaderBytes);

}  // namespace zintara
