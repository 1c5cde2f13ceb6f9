/*
 * Imports a picture from a file or from memory as canvas pixels. The file's bytes are read whole
 * and then take the same path as a memory block: a BMP that already suits the canvas is copied
 * unchanged, and anything else is decoded and fitted. The image variants wrap this to produce a
 * new header and pixel buffer, which replace the caller's only on success.
 */
#include "image/import_picture.h"

#include <cstring>

#include "base/allocation.h"
#include "image/blank_image.h"
#include "image/bmp_decoder.h"
#include "image/open_image.h"
#include "image/picture_decoding.h"

namespace zintara {

namespace {

// Runs the import into fresh buffers and moves them into the caller's slots last, so a refusal or
// a failed allocation leaves the current image in place. The header is always the blank one, since
// imported pixels are plain grey levels.
template <class Import>
Refusal IntoSlots(std::unique_ptr<DibHeader>& header, std::unique_ptr<uint8_t[]>& pixels, Import import) {
    std::unique_ptr<DibHeader> newHeader(AllocateNoThrow<DibHeader>());
    std::unique_ptr<uint8_t[]> newPixels(AllocateBytes(kImageBytes));
    if (!newHeader || !newPixels) return Refusal{Reason::kOutOfMemory, {}};
    Refusal failure = import(newPixels.get());
    if (failure.reason != Reason::kNone) return failure;
    WriteBlankHeader(*newHeader);
    header = std::move(newHeader);
    pixels = std::move(newPixels);
    return failure;
}

// A BMP that already is what the canvas holds (128 x 128, 8 bits, the grey ramp, and
// unless kKeep light strokes on black: its outermost rows and columns mostly dark),
// into pixels as "Open" reads it. kInvert always fits.
bool TakenAsItIs(const uint8_t* data, size_t size, const ImportSettings& settings, uint8_t* pixels) {
    if (settings.polarity == ImportPolarity::kInvert) return false;
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> image;
    if (LoadBmpMemory(data, size, header, image) != Reason::kNone) return false;
    // Any entry off the ramp sends the file through decoding, where indices become the colours
    // they stand for. rgbReserved is not compared.
    for (int i = 0; i < kPaletteEntries; ++i) {
        const RgbQuad& q = header->palette[i];
        if (q.rgbRed != i || q.rgbGreen != i || q.rgbBlue != i) return false;
    }
    if (settings.polarity == ImportPolarity::kAuto) {
        int light = 0;
        // Top and bottom rows are counted in full and the side columns without their corners: 4 *
        // 128 - 4 = 508 pixels.
        for (int k = 0; k < kImageSide; ++k)
            light += (image[PixelOffset(k, 0)] >= 128) + (image[PixelOffset(k, kImageSide - 1)] >= 128) +
                     (k > 0 && k < kImageSide - 1 ? (image[PixelOffset(0, k)] >= 128) + (image[PixelOffset(kImageSide - 1, k)] >= 128) : 0);
        // 255 or more light pixels out of 508 mean light paper, which kAuto has to invert; an even
        // split passes as dark.
        if (2 * light > 4 * kImageSide - 4) return false;
    }
    std::memcpy(pixels, image.get(), kImageBytes);
    return true;
}

}  // namespace

Refusal ImportPictureMemory(const uint8_t* data, size_t size, const ImportSettings& settings,
                                  uint8_t* pixels, ImportedFrom& from) {
    const PictureFormat format = DetectPictureFormat(data, size);
    // Cleared first, so after a refusal from here on it tells the format and nothing else.
    from = ImportedFrom{};
    from.format = format;
    if (format == PictureFormat::kBmp && TakenAsItIs(data, size, settings, pixels)) {
        from = ImportedFrom{format, kImageSide, kImageSide, false};
        return Refusal{};
    }
    DecodedPicture picture;
    if (Refusal failure = DecodeAnyPicture(data, size, format, picture); failure.reason != Reason::kNone)
        return failure;
    ImportedFrom result{format, picture.fullWidth, picture.fullHeight, false};
    // FitPicture may leave its output unspecified when it refuses, so it works on a local buffer
    // and the caller's pixels change only on success.
    uint8_t fitted[kImageBytes];
    if (const Reason refusal = FitPicture(picture, settings, fitted, result.inverted);
        refusal != Reason::kNone)
        return Refusal{refusal, {}};
    std::memcpy(pixels, fitted, kImageBytes);
    from = result;
    return Refusal{};
}

Refusal ImportPictureFile(const char* path, const ImportSettings& settings, uint8_t* pixels,
                                ImportedFrom& from) {
    std::unique_ptr<uint8_t[]> data;
    size_t held = 0;
    // A failure here returns before from is touched.
    if (Refusal failure = ReadPictureBytes(path, kMaxPictureFileBytes, data, held); failure.reason != Reason::kNone)
        return failure;
    return ImportPictureMemory(data.get(), held, settings, pixels, from);
}

Refusal ImportImageFile(const char* path, const ImportSettings& settings, std::unique_ptr<DibHeader>& header,
                              std::unique_ptr<uint8_t[]>& pixels, ImportedFrom& from) {
    return IntoSlots(header, pixels,
                     [&](uint8_t* into) { return ImportPictureFile(path, settings, into, from); });
}

Refusal ImportImageMemory(const uint8_t* data, size_t size, const ImportSettings& settings,
                                std::unique_ptr<DibHeader>& header, std::unique_ptr<uint8_t[]>& pixels,
                                ImportedFrom& from) {
    return IntoSlots(header, pixels,
                     [&](uint8_t* into) { return ImportPictureMemory(data, size, settings, into, from); });
}

}  // namespace zintara
