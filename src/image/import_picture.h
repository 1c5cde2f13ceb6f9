#pragma once

// The import step: a PNG, JPEG or BMP file of any size turned into the 128 x 128
// grey image that drawing on the canvas would give. The window and the analyzer both
// use it, so the same file gives the same image.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "image/decoded_picture.h"
#include "image/dib_header.h"
#include "image/fit_picture.h"
#include "image/picture_format.h"

namespace zintara {

// Files longer than this are refused as too large before they are read.
inline constexpr uint64_t kMaxPictureFileBytes = uint64_t{256} << 20;

// What an imported picture was.
struct ImportedFrom {
    PictureFormat format = PictureFormat::kUnknown;
    int width = 0;
    int height = 0;
    bool inverted = false;
};

// The fitted image into pixels (kImageBytes, bottom row first, under the grey ramp).
// A BMP that already is the canvas's kind (128 x 128, 8 bits, the grey ramp, light
// strokes on black unless kKeep; never with kInvert) is taken as it is, as "Open"
// takes it: neither fitted nor refused for want of a drawing.
// On a refusal pixels are untouched, the failure says why and `from` holds only the
// format the file's first bytes name (kUnknown when it was not read).
Refusal ImportPictureMemory(const uint8_t* data, size_t size, const ImportSettings& settings,
                                  uint8_t* pixels, ImportedFrom& from);
Refusal ImportPictureFile(const char* path, const ImportSettings& settings, uint8_t* pixels,
                                ImportedFrom& from);

// The same into an image's slots: the blank image's header and the fitted pixels.
// Only an imported picture replaces them; a refusal leaves them as they were.
Refusal ImportImageFile(const char* path, const ImportSettings& settings, std::unique_ptr<DibHeader>& header,
                              std::unique_ptr<uint8_t[]>& pixels, ImportedFrom& from);
Refusal ImportImageMemory(const uint8_t* data, size_t size, const ImportSettings& settings,
                                std::unique_ptr<DibHeader>& header, std::unique_ptr<uint8_t[]>& pixels,
                                ImportedFrom& from);

}  // namespace zintara
