#pragma once

// A 128 x 128 8-bit picture written as the file's name asks: a PNG (indexed, the
// header's palette, top row first) for a name ending in ".png", else the BMP that
// WriteBmp writes. Both atomically: a failed write leaves an existing file as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "base/atomic_write.h"
#include "image/dib_header.h"

namespace zintara {

// The PNG file's bytes; empty when the encoder fails (out of memory).
std::vector<uint8_t> EncodePng(const DibHeader& header, const uint8_t* pixels);

// Whether the name ends in ".png", in any case.
bool NamesPng(const std::string& path);

Reason WritePictureFile(const std::string& path, const DibHeader& header, const uint8_t* pixels);

}  // namespace zintara
