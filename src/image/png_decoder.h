#pragma once

#include <cstddef>
#include <cstdint>

#include "image/decoded_picture.h"

namespace zintara {

// A PNG file (any colour type and depth, interlaced or not) to red, green, blue and
// alpha, its transparency chunk applied and no gamma correction: the common kinds
// through DecodePngWholeIdat (png_whole_idat.h), every other by libpng. The size is vetted
// from the header before anything is decoded. With greyWhenOpaque, a file without an
// alpha channel or transparency chunk comes out as grey instead (channels 1, by
// image/luminance.h): the grey the fitting would make of its colours, sooner.
bool DecodePng(const uint8_t* data, size_t size, DecodedPicture& out, Refusal& failure,
               bool greyWhenOpaque = false);

}  // namespace zintara
