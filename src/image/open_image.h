#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "image/dib_header.h"
#include "image/image_refusal.h"
#include "image/messages.h"

namespace zintara {

// Whether a header that was read through describes what analysis and painting
// expect: 128 x 128 (checked first), 8 bits, uncompressed.
Reason VetImageHeader(const DibHeader& header);

// Reads and vets a 128 x 128 8-bit BMP, the one reader of "Open" and the analyzer.
// Only an accepted file replaces the slots; any refusal leaves header, palette and
// pixels exactly as they were. A file refused for what it holds that is no BMP at all
// (no "BM" signature) is kNotBmp, or kPngPicture or kJpegPicture when its first bytes
// say so: the import step takes those.
Reason LoadBmp(const char* path, std::unique_ptr<DibHeader>& header, std::unique_ptr<uint8_t[]>& pixels);
Reason LoadBmpMemory(const uint8_t* data, size_t size, std::unique_ptr<DibHeader>& header,
                     std::unique_ptr<uint8_t[]>& pixels);

}  // namespace zintara
