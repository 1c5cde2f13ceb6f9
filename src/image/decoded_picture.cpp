/*
 * Checks a picture's size against the decoding limits and allocates its pixel buffer.
 */
#include "image/decoded_picture.h"

#include "base/allocation.h"

namespace zintara {

Reason PictureSizeRefusal(int64_t width, int64_t height, int64_t bytesPerPixel) {
    if (width <= 0 || height <= 0) return Reason::kHeaderNotUnderstood;
    if (width > kMaxPictureSide || height > kMaxPictureSide) return Reason::kTooLarge;
    // Both sides are at most 10,000 here, so neither this product nor its check can overflow.
    const int64_t pixels = width * height;
    if (pixels > kMaxPicturePixels) return Reason::kTooLarge;
    if (pixels * bytesPerPixel > kDecodeMemoryBudget) return Reason::kTooLarge;
    return Reason::kNone;
}

bool AllocatePicture(DecodedPicture& picture, int width, int height, int channels) {
    // The old buffer is released even when the allocation fails, while the size fields then keep
    // their former values.
    picture.bytes.reset(AllocateBytes(static_cast<size_t>(width) * static_cast<size_t>(height) * channels));
    if (!picture.bytes) return false;
    picture.width = picture.fullWidth = width;
    picture.height = picture.fullHeight = height;
    picture.channels = channels;
    picture.hasAlpha = false;
    return true;
}

}  // namespace zintara
