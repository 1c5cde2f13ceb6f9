#pragma once

#include <cstddef>
#include <cstdint>

#include "image/decoded_picture.h"

namespace zintara {

// Any BMP file to red, green, blue and alpha: the OS/2 and Windows headers (12 to 124
// bytes), 1, 2, 4, 8, 16, 24 and 32 bits, uncompressed, RLE8 and RLE4, bit fields
// (with alpha from the headers that have an alpha mask), rows either way up, and the
// embedded JPEG and PNG of the printer formats. Pixels that run-length data skips take
// the first palette colour; palette indices past the palette are black. The size is
// vetted from the header before anything is decoded.
bool DecodeBmp(const uint8_t* data, size_t size, DecodedPicture& out, Refusal& failure);

}  // namespace zintara
