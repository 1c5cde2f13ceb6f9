#include "image/import_picture.h"

#include <cstring>

#include "base/allocation.h"
#include "base/file_read.h"
#include "image/blank_image.h"
#include "image/bmp_decoder.h"
#include "image/jpeg_decoder.h"
#include "image/open_image.h"
#include "image/png_decoder.h"

namespace zintara {

namespace {

DecodeFailure Refusal(ImageRefusal refusal) {
    DecodeFailure failure;
    failure.refusal = refusal;
    return failure;
}

template <class Import>
DecodeFailure IntoSlots(std::unique_ptr<DibHeader>& header, std::unique_ptr<uint8_t[]>& pixels, Import import) {
    std::unique_ptr<DibHeader> newHeader(AllocateNoThrow<DibHeader>());
    std::unique_ptr<uint8_t[]> newPixels(AllocateBytes(kImageBytes));
    if (!newHeader || !newPixels) return Refusal(ImageRefusal::kOutOfMemory);
    DecodeFailure failure = import(newPixels.get());
    if (failure.refusal != ImageRefusal::kNone) return failure;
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
    if (OpenImageMemory(data, size, header, image) != ImageRefusal::kNone) return false;
    for (int i = 0; i < kPaletteEntries; ++i) {
        const RgbQuad& q = header->palette[i];
        if (q.rgbRed != i || q.rgbGreen != i || q.rgbBlue != i) return false;
    }
    if (settings.polarity == ImportPolarity::kAuto) {
        int light = 0;
        for (int k = 0; k < kImageSide; ++k)
            light += (image[PixelOffset(k, 0)] >= 128) + (image[PixelOffset(k, kImageSide - 1)] >= 128) +
                     (k > 0 && k < kImageSide - 1 ? (image[PixelOffset(0, k)] >= 128) + (image[PixelOffset(kImageSide - 1, k)] >= 128) : 0);
        if (2 * light > 4 * kImageSide - 4) return false;
    }
    std::memcpy(pixels, image.get(), kImageBytes);
    return true;
}

}  // namespace

DecodeFailure ImportPictureMemory(const uint8_t* data, size_t size, const ImportSettings& settings,
                                  uint8_t* pixels, ImportedFrom& from) {
    const PictureFormat format = DetectPictureFormat(data, size);
    from = ImportedFrom{};
    from.format = format;
    if (format == PictureFormat::kBmp && TakenAsItIs(data, size, settings, pixels)) {
        from = ImportedFrom{format, kImageSide, kImageSide, false};
        return DecodeFailure{};
    }
    DecodedPicture picture;
    DecodeFailure failure;
    bool decoded = false;
    switch (format) {
        case PictureFormat::kPng: decoded = DecodePng(data, size, picture, failure, true); break;
        case PictureFormat::kJpeg: decoded = DecodeJpeg(data, size, picture, failure); break;
        case PictureFormat::kBmp: decoded = DecodeBmp(data, size, picture, failure); break;
        case PictureFormat::kUnknown: return Refusal(ImageRefusal::kNotAPicture);
    }
    if (!decoded) {
        if (failure.refusal == ImageRefusal::kNone) failure.refusal = ImageRefusal::kUndecodable;
        return failure;
    }
    ImportedFrom result{format, picture.fullWidth, picture.fullHeight, false};
    uint8_t fitted[kImageBytes];
    if (const ImageRefusal refusal = FitPicture(picture, settings, fitted, result.inverted);
        refusal != ImageRefusal::kNone)
        return Refusal(refusal);
    std::memcpy(pixels, fitted, kImageBytes);
    from = result;
    return DecodeFailure{};
}

DecodeFailure ImportPictureFile(const char* path, const ImportSettings& settings, uint8_t* pixels,
                                ImportedFrom& from) {
    ReadableFile file;
    if (const OpenFailure failure = OpenRegularFile(path, file); failure != OpenFailure::kNone)
        return Refusal(RefusalFromOpen(failure));
    const uint64_t size = file.Size();
    if (size > kMaxPictureFileBytes) return Refusal(ImageRefusal::kTooLarge);
    std::unique_ptr<uint8_t[]> data(AllocateBytes(size ? static_cast<size_t>(size) : 1));
    if (!data) return Refusal(ImageRefusal::kOutOfMemory);
    // A file that shrank under us reads as what it holds now.
    const size_t held = ReadFully(file.Descriptor(), data.get(), static_cast<size_t>(size), 0);
    return ImportPictureMemory(data.get(), held, settings, pixels, from);
}

DecodeFailure ImportImageFile(const char* path, const ImportSettings& settings, std::unique_ptr<DibHeader>& header,
                              std::unique_ptr<uint8_t[]>& pixels, ImportedFrom& from) {
    return IntoSlots(header, pixels,
                     [&](uint8_t* into) { return ImportPictureFile(path, settings, into, from); });
}

DecodeFailure ImportImageMemory(const uint8_t* data, size_t size, const ImportSettings& settings,
                                std::unique_ptr<DibHeader>& header, std::unique_ptr<uint8_t[]>& pixels,
                                ImportedFrom& from) {
    return IntoSlots(header, pixels,
                     [&](uint8_t* into) { return ImportPictureMemory(data, size, settings, into, from); });
}

std::string ImportFailureText(const DecodeFailure& failure) {
    return failure.detail.empty() ? RefusalReasonText(failure.refusal) : failure.detail;
}

}  // namespace zintara
