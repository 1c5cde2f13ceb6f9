/*
 * Finds the Exif orientation by walking the JPEG's segments up to the first scan, and turns a
 * decoded grey picture to match it. JpegOrientation hands the first Exif segment to
 * TiffOrientation, which reads the tag from the first directory; whatever does not parse counts as
 * 1, upright. OrientUpright then builds a second picture pixel by pixel and moves it over the
 * first once it is complete.
 */
#include "image/jpeg_orientation.h"

#include <utility>

namespace zintara {

namespace {

// The orientation in a TIFF block (an Exif segment's data after "Exif\0\0"): the
// first directory's entry 0x0112, a short.
int TiffOrientation(const uint8_t* tiff, size_t size) {
    if (size < 8) return 1;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    // Neither reader checks bounds, so each call needs its bytes proved present beforehand. The
    // bytes 01 12 read as 0x0112 in big-endian order and 0x1201 in little-endian.
    auto u16 = [&](size_t at) {
        return little ? static_cast<unsigned>(tiff[at] | tiff[at + 1] << 8)
                      : static_cast<unsigned>(tiff[at] << 8 | tiff[at + 1]);
    };
    auto u32 = [&](size_t at) {
        return little ? uint32_t{u16(at)} | uint32_t{u16(at + 2)} << 16 : uint32_t{u16(at)} << 16 | u16(at + 2);
    };
    if (u16(2) != 42) return 1;
    const uint32_t directory = u32(4);
    // The comparison comes before the subtraction, which would otherwise wrap for an offset past
    // the end.
    if (directory > size || size - directory < 2) return 1;
    const unsigned entries = u16(directory);
    for (unsigned i = 0; i < entries; ++i) {
        // A directory is a two-byte count followed by 12-byte entries: tag at 0, type at 2, count
        // at 4, value at 8.
        const size_t at = directory + 2 + size_t{12} * i;
        if (at > size || size - at < 12) return 1;
        if (u16(at) != 0x0112) continue;
        if (u16(at + 2) != 3 || u32(at + 4) != 1) return 1;  // one short
        // A short sits in the first two bytes of the four-byte value field in either byte order,
        // so u16 serves both.
        const unsigned value = u16(at + 8);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

}  // namespace

int JpegOrientation(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return 1;
    size_t at = 2;
    // The segments before the first scan; the Exif block is an APP1 among them.
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return 1;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return 1;  // start of scan, end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        const size_t length = size_t{data[at + 2]} << 8 | data[at + 3];
        // The length counts its own two bytes but not the marker's. The loop condition keeps size
        // - at - 2 from wrapping.
        if (length < 2 || length > size - at - 2) return 1;
        const uint8_t* segment = data + at + 4;
        const size_t bytes = length - 2;
        static constexpr uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
        // APP1 also carries other data, such as XMP, so a segment without the Exif signature is
        // passed over and the walk goes on.
        if (marker == 0xE1 && bytes >= sizeof kExif) {
            bool exif = true;
            for (size_t k = 0; k < sizeof kExif; ++k) exif = exif && segment[k] == kExif[k];
            if (exif) return TiffOrientation(segment + sizeof kExif, bytes - sizeof kExif);
        }
        at += 2 + length;
    }
    return 1;
}

bool OrientUpright(DecodedPicture& picture, int orientation) {
    // A picture with other than one channel is also left as it is, and still reported as success.
    if (orientation < 2 || orientation > 8 || picture.channels != 1) return true;
    const int w = picture.width, h = picture.height;
    const bool swapped = orientation >= 5;
    const int ow = swapped ? h : w, oh = swapped ? w : h;
    DecodedPicture upright;
    if (!AllocatePicture(upright, ow, oh, 1)) return false;
    const uint8_t* in = picture.bytes.get();
    uint8_t* out = upright.bytes.get();
    // Walks the upright picture and looks up each pixel's source, so every output pixel is written
    // exactly once. With orientation 6 and a stored picture 3 wide and 2 high, the output is 2 by
    // 3: its (0, 0) comes from stored (0, 1), the bottom left, and its (1, 0) from stored (0, 0).
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x, sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y, sy = x; break;
                case 6: sx = y, sy = h - 1 - x; break;
                case 7: sx = w - 1 - y, sy = h - 1 - x; break;
                case 8: sx = w - 1 - y, sy = x; break;
            }
            out[static_cast<size_t>(y) * ow + x] = in[static_cast<size_t>(sy) * w + sx];
        }
    upright.hasAlpha = picture.hasAlpha;
    upright.fullWidth = swapped ? picture.fullHeight : picture.fullWidth;
    upright.fullHeight = swapped ? picture.fullWidth : picture.fullHeight;
    picture = std::move(upright);
    return true;
}

}  // namespace zintara
