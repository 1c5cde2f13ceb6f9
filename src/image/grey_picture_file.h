#pragma once

// A 128 x 128 picture of any kind the import step reads, taken as the grey levels it
// shows, pixel for pixel: a filter's mask, whatever palette or colours its file has.

#include <cstdint>

#include "base/image_size.h"
#include "image/decoded_picture.h"

namespace zintara {

// Mask files are small: larger ones are refused as too large before they are read.
inline constexpr uint64_t kMaxGreyPictureFileBytes = uint64_t{16} << 20;

// The grey each pixel shows into out (kImageBytes, bottom row first, as a BMP stores
// them): a palette's colour, or red, green and blue by their luminance; alpha is
// ignored. A picture of another size is refused as kWrongSize; out is written only
// when the file is taken.
Refusal ReadGreyPictureFile(const char* path, uint8_t* out);

}  // namespace zintara
