#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "image/dib_header.h"

namespace zintara {

// Reads a BMP file: its information header (and, at 8 to 15 bits, a 256-entry
// palette) into a header block and its pixel rows into a new pixel buffer sized from
// the header. Returns 1 when the file was read through, 0 otherwise. The slots are
// replaced only on success, so a failed read leaves both exactly as they were; the
// new header starts as a copy of the old one, so the palette survives other depths.
//
// Refused: files that cannot be opened, depths below 8 bits, compressed pixel data,
// top-down rows (a negative byte count), a byte count beyond 32 bits, and files
// that end before the end of the information header or of the pixel data.
int LoadBmp(const char* path, std::unique_ptr<DibHeader>& header,
            std::unique_ptr<uint8_t[]>& pixels);

// The same from an open, seekable stream (left open) or a block of memory.
int LoadBmpStream(std::FILE* file, std::unique_ptr<DibHeader>& header,
                  std::unique_ptr<uint8_t[]>& pixels);
int LoadBmpMemory(const uint8_t* data, size_t size, std::unique_ptr<DibHeader>& header,
                  std::unique_ptr<uint8_t[]>& pixels);

}  // namespace zintara
