/*
 * Reads and decodes a picture file, checks that it is exactly canvas-sized, and stores its grey
 * levels without any fitting, inversion or stretching.
 */
#include "image/grey_picture_file.h"

#include <cstring>

#include "image/luminance.h"
#include "image/picture_decoding.h"

namespace zintara {

Refusal ReadGreyPictureFile(const char* path, uint8_t* out) {
    std::unique_ptr<uint8_t[]> data;
    size_t held = 0;
    if (Refusal failure = ReadPictureBytes(path, kMaxGreyPictureFileBytes, data, held); failure.reason != Reason::kNone)
        return failure;
    DecodedPicture picture;
    if (Refusal failure = DecodeAnyPicture(data.get(), held, DetectPictureFormat(data.get(), held), picture);
        failure.reason != Reason::kNone)
        return failure;
    // Checked before the loop, which relies on both sides being 128.
    if (picture.width != kImageSide || picture.height != kImageSide) return Refusal{Reason::kWrongSize, {}};
    const uint8_t* p = picture.bytes.get();
    for (int y = 0; y < kImageSide; ++y) {
        // Decoded rows come top first, so row 0 goes to row 127 of out, at offset 16,256.
        uint8_t* row = out + static_cast<size_t>(kImageSide - 1 - y) * kImageSide;
        for (int x = 0; x < kImageSide; ++x, p += picture.channels)
            row[x] = picture.channels == 1 ? *p : Luminance(p);
    }
    return Refusal{};
}

}  // namespace zintara
