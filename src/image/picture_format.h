#pragma once

#include <cstddef>
#include <cstdint>

namespace zintara {

// The kinds of picture the import step reads, told apart by their first bytes.
enum class PictureFormat { kUnknown, kBmp, kPng, kJpeg };

PictureFormat DetectPictureFormat(const uint8_t* data, size_t size);

// "bmp", "png", "jpeg" (and "unknown").
const char* PictureFormatName(PictureFormat format);

}  // namespace zintara
