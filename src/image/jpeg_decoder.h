#pragma once

#include <cstddef>
#include <cstdint>

#include "image/decoded_picture.h"

namespace zintara {

// A JPEG file to grey: its luminance, as the decoder gives it for grey output, turned
// upright as its Exif orientation says (width and height then as shown). Any warning
// of the decoder (a file that ends early, corrupt data) refuses the file; the size is
// vetted from the header before anything is decoded.
bool DecodeJpeg(const uint8_t* data, size_t size, DecodedPicture& out, Refusal& failure);

}  // namespace zintara
