#pragma once

// A picture as a decoder gives it, before it is fitted to the canvas.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "image/image_refusal.h"

namespace zintara {

// The largest picture taken: either side, the pixel count, and the memory its
// decoding may use. Larger pictures are refused from their header, before decoding.
inline constexpr int64_t kMaxPictureSide = 10000;
inline constexpr int64_t kMaxPicturePixels = 50'000'000;
inline constexpr int64_t kDecodeMemoryBudget = int64_t{256} << 20;

// Rows top first, without padding: one grey byte per pixel (channels 1) or red,
// green, blue and alpha (channels 4).
struct DecodedPicture {
    int width = 0;
    int height = 0;
    int fullWidth = 0;   // the picture's own size: width x height unless decoded scaled
    int fullHeight = 0;
    int channels = 0;
    bool hasAlpha = false;  // channels 4 and some pixel not opaque
    std::unique_ptr<uint8_t[]> bytes;
};


// kTooLarge when a width x height picture is over the limits or its decoding would
// need more than the budget (bytesPerPixel: what the decoding holds per pixel);
// kHeaderNotUnderstood for an empty one; kNone otherwise.
Reason PictureSizeRefusal(int64_t width, int64_t height, int64_t bytesPerPixel);

// Allocates the picture's bytes (nothrow); false when memory is short.
bool AllocatePicture(DecodedPicture& picture, int width, int height, int channels);

}  // namespace zintara
