#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "image/dib_header.h"
#include "image/image_refusal.h"
#include "image/picture_format.h"

namespace zintara {

// A header block and pixel buffer read from a file, not yet anyone's image, and what
// the file's first bytes say it is (set whether or not it was read through).
struct LoadedImage {
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    PictureFormat format = PictureFormat::kUnknown;
    bool signed_ = false;  // the file holds the two bytes of a signature
};

// Reads a BMP file: its information header (and, at 8 to 15 bits, a 256-entry
// palette) into a new header block and its pixel rows into a new buffer sized from
// the header. The new header starts as a copy of `previous` (when there is one), so
// the palette survives other depths. Gives the reason when the file is refused:
// it cannot be opened or is not a regular file, its depth is below 8 bits, its pixel
// data is compressed, its rows are stored top-down (a negative byte count), a byte
// count goes beyond 32 bits, or it ends before the end of the information header or
// of the pixel data. Any signature is taken, the pixels come from the offset the file
// gives, and bytes of the palette that the file does not hold read as 0.
Reason ReadBmpFile(const char* path, const DibHeader* previous, LoadedImage& out);
Reason ReadBmpMemory(const uint8_t* data, size_t size, const DibHeader* previous, LoadedImage& out);
// Nothing is vetted here: the window's Open and the analyzer read with LoadBmp
// (open_image.h), which also vets the header and says why a file is refused.

}  // namespace zintara
