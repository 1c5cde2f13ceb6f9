#pragma once

#include <cstddef>
#include <cstdint>

namespace zintara {

// The kinds of picture the import step reads, told apart by their first bytes.
enum class PictureFormat { kUnknown, kBmp, kPng, kJpeg };

PictureFormat DetectPictureFormat(const uint8_t* data, size_t size);

// The kind a file's first bytes name; kUnknown when it cannot be read (a FIFO or
// device is not waited on).
PictureFormat PictureFormatOfFile(const char* path);

// "bmp", "png", "jpeg" (and "unknown").
const char* PictureFormatName(PictureFormat format);

}  // namespace zintara
