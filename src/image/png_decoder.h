#pragma once

#include <cstddef>
#include <cstdint>

#include "image/decoded_picture.h"

namespace zintara {

// A PNG file (any colour type and depth, interlaced or not) to red, green, blue and
// alpha, its transparency chunk applied and no gamma correction. The size is vetted
// from the header before anything is decoded.
bool DecodePng(const uint8_t* data, size_t size, DecodedPicture& out, DecodeFailure& failure);

}  // namespace zintara
