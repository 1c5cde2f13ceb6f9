#pragma once

#include <cstddef>
#include <cstdint>

#include "base/atomic_write.h"
#include "image/dib_header.h"

namespace zintara {

// The complete file: 14-byte file header, 40-byte information header, 256-entry
// palette, then the 128 rows bottom first.
inline constexpr size_t kBmpFileBytes = 14 + kDibHeaderBytes + kImageBytes;
void EncodeBmp(const DibHeader& header, const uint8_t* pixels, uint8_t out[kBmpFileBytes]);

// Writes a 128 x 128 8-bit image with the header's fields and palette, atomically: a
// failed or interrupted write leaves any existing file as it was.
Reason WriteBmp(const char* path, const DibHeader& header, const uint8_t* pixels);

// The grey ramp header of the blank image, for writing plain grey pictures.
Reason WriteGreyBmp(const char* path, const uint8_t* pixels);

}  // namespace zintara
