#pragma once

#include <cstddef>
#include <cstdint>

#include "image/decoded_picture.h"

namespace zintara {

// A JPEG whose longer side is at least this many times kShrunkLongSide is decoded
// scaled in the DCT by the largest of 1/8, 1/4 and 1/2 that keeps the longer side at
// kShrunkLongSide or more (six canvas sides: the fit still averages several pixels
// into each canvas pixel). ShrinkDenominator gives 8, 4, 2 or 1.
inline constexpr int kShrunkLongSide = 768;
int ShrinkDenominator(int width, int height);

// A JPEG file to grey: its luminance, as the decoder gives it for grey output, scaled
// by ShrinkDenominator (fullWidth and fullHeight keep its own size), turned upright as
// its Exif orientation says (width and height then as shown). Any warning of the
// decoder (a file that ends early, corrupt data) refuses the file; the size is vetted
// from the header before anything is decoded.
bool DecodeJpeg(const uint8_t* data, size_t size, DecodedPicture& out, Refusal& failure);

}  // namespace zintara
