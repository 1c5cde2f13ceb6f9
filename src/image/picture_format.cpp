/*
 * Tells picture kinds apart by their leading bytes alone; the path variant reads a file's start
 * and puts it through the same test as bytes in memory.
 */
#include "image/picture_format.h"

#include <cstring>

#include "base/file_read.h"

namespace zintara {

PictureFormat DetectPictureFormat(const uint8_t* data, size_t size) {
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Each size test comes before its bytes are touched, so a short or empty buffer falls through
    // to kUnknown without being read past its end.
    if (size >= sizeof kPng && std::memcmp(data, kPng, sizeof kPng) == 0) return PictureFormat::kPng;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return PictureFormat::kJpeg;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return PictureFormat::kBmp;
    return PictureFormat::kUnknown;
}

PictureFormat PictureFormatOfFile(const char* path) {
    ReadableFile file;
    if (OpenRegularFile(path, file) != Reason::kNone) return PictureFormat::kUnknown;
    // Eight bytes hold the longest signature, PNG's; a shorter file only lowers held.
    uint8_t first[8];
    const size_t held = ReadFully(file.Descriptor(), first, sizeof first, 0);
    return DetectPictureFormat(first, held);
}

const char* PictureFormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::kBmp: return "bmp";
        case PictureFormat::kPng: return "png";
        case PictureFormat::kJpeg: return "jpeg";
        case PictureFormat::kUnknown: break;
    }
    return "unknown";
}

}  // namespace zintara
