#pragma once

#include <cstddef>
#include <cstdint>

#include "image/decoded_picture.h"

namespace zintara {

// The common PNG read faster than libpng reads it: 8-bit grey, grey and alpha, RGB,
// RGBA or palette, not interlaced, without a transparency chunk. The chunks are
// walked as libpng walks them (the signature, IHDR first, chunk lengths and names, the
// checksums of the critical chunks, PLTE before the image data and once, the image
// data in consecutive chunks, no unknown critical chunk), the whole image data is
// inflated at once by libdeflate (its Adler-32 checked, exactly the rows' bytes, no
// more), and the row filters undone here. Anything else, and anything that fails
// here, is left to libpng (kLibpng), which then gives the verdict and its words; the
// size is vetted as libpng's path vets it. Rows as DecodePng gives them.
enum class WholeIdat { kDecoded, kRefused, kLibpng };
WholeIdat DecodePngWholeIdat(const uint8_t* data, size_t size, DecodedPicture& out, Refusal& failure,
                             bool greyWhenOpaque);

}  // namespace zintara
