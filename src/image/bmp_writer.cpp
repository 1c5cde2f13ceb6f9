/*
 * Builds a whole 128 x 128 8-bit BMP in a stack buffer, then hands it to the atomic writer in one
 * call. EncodeBmp does the layout, and both file writers go through it.
 */
#include "image/bmp_writer.h"

#include <cstring>

#include "image/blank_image.h"
#include "image/little_endian.h"

namespace zintara {

namespace {

// 14 + 1,064 = 1,078, the offset of the first pixel row.
constexpr uint32_t kPixelOffset = 14 + kDibHeaderBytes;

}  // namespace

void EncodeBmp(const DibHeader& header, const uint8_t* pixels, uint8_t out[kBmpFileBytes]) {
    uint8_t* p = out;
    p[0] = 'B';
    p[1] = 'M';
    WriteU32(p + 2, static_cast<uint32_t>(kBmpFileBytes));
    WriteU32(p + 6, 0);
    WriteU32(p + 10, kPixelOffset);
    p += 14;
    // Size, depth and compression come from constants, not from the header argument, so they agree
    // with the fixed number of pixel bytes copied below.
    WriteU32(p + 0, kInfoHeaderBytes);
    WriteU32(p + 4, static_cast<uint32_t>(kImageSide));
    WriteU32(p + 8, static_cast<uint32_t>(kImageSide));
    WriteU16(p + 12, 1);
    WriteU16(p + 14, 8);
    WriteU32(p + 16, 0);
    WriteU32(p + 20, header.biSizeImage);
    WriteU32(p + 24, static_cast<uint32_t>(header.biXPelsPerMeter));
    WriteU32(p + 28, static_cast<uint32_t>(header.biYPelsPerMeter));
    WriteU32(p + 32, header.biClrUsed);
    WriteU32(p + 36, header.biClrImportant);
    p += kInfoHeaderBytes;
    std::memcpy(p, header.palette, kPaletteBytes);
    // Rows are copied in the order given, bottom first; 128 is a multiple of 4, so they need no
    // padding.
    std::memcpy(p + kPaletteBytes, pixels, kImageBytes);
}

Reason WriteBmp(const char* path, const DibHeader& header, const uint8_t* pixels) {
    uint8_t file[kBmpFileBytes];
    EncodeBmp(header, pixels, file);
    return WriteFileAtomically(path, file, sizeof file);
}

Reason WriteGreyBmp(const char* path, const uint8_t* pixels) {
    return WriteBmp(path, BlankHeader(), pixels);
}

}  // namespace zintara
