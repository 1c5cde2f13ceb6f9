/*
 * Writes the header of an uncompressed 8-bit grey picture and pairs it with a zeroed pixel buffer.
 */
#include "image/blank_image.h"

#include <cstring>
#include <new>

#include "base/allocation.h"

namespace zintara {

void WriteBlankHeader(DibHeader& header) {
    header.biSize = kInfoHeaderBytes;
    header.biWidth = kImageSide;
    // A positive height means the rows are stored bottom first.
    header.biHeight = kImageSide;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = 0;
    header.biSizeImage = 0;
    header.biXPelsPerMeter = 0;
    header.biYPelsPerMeter = 0;
    // Zero stands for the full 256 colours at 8 bits.
    header.biClrUsed = 0;
    header.biClrImportant = 0;
    for (int i = 0; i < kPaletteEntries; ++i) {
        const auto v = static_cast<uint8_t>(i);
        header.palette[i] = RgbQuad{v, v, v, 0};
    }
}

DibHeader BlankHeader() {
    DibHeader header;
    WriteBlankHeader(header);
    return header;
}

bool MakeBlankImage(std::unique_ptr<DibHeader>& header, std::unique_ptr<uint8_t[]>& pixels) {
    // An existing header is reused, so pointers to it stay valid.
    if (!header) {
        header.reset(AllocateNoThrow<DibHeader>());
        if (!header) return false;
    }
    WriteBlankHeader(*header);
    // The old pixels are freed before the new ones are requested, so both never take memory
    // together.
    pixels.reset();
    pixels.reset(AllocateBytes(kImageBytes));
    if (!pixels) return false;
    std::memset(pixels.get(), 0, kImageBytes);
    return true;
}

}  // namespace zintara
