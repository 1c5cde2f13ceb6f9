#include "image/open_image.h"

#include "image/bmp_reader.h"

namespace zintara {

namespace {

// A refusal for what the file holds, rather than for reaching it or for memory.
bool RefusedForContent(Reason reason) {
    switch (reason) {
        case Reason::kTruncated:
        case Reason::kCompressed:
        case Reason::kHeaderNotUnderstood:
        case Reason::kFewerThan8Bits:
        case Reason::kTopDown:
        case Reason::kTooLarge:
        case Reason::kWrongSize:
        case Reason::kWrongDepth: return true;
        default: return false;
    }
}

// The reader takes a file without the signature, as files in the wild need. Refused,
// a PNG or a JPEG is said to be one, and a file the reader could not make out (not
// one it read through and found of another size or depth) to be no BMP.
Reason Named(Reason reason, bool readThrough, const LoadedImage& loaded) {
    if (!RefusedForContent(reason) || !loaded.signed_) return reason;
    switch (loaded.format) {
        case PictureFormat::kBmp: return reason;
        case PictureFormat::kPng: return Reason::kPngPicture;
        case PictureFormat::kJpeg: return Reason::kJpegPicture;
        case PictureFormat::kUnknown: break;
    }
    return readThrough ? reason : Reason::kNotBmp;
}

Reason Accept(Reason read, LoadedImage& loaded, std::unique_ptr<DibHeader>& header,
              std::unique_ptr<uint8_t[]>& pixels) {
    const bool readThrough = read == Reason::kNone;
    const Reason result = Named(readThrough ? VetImageHeader(*loaded.header) : read, readThrough, loaded);
    if (result == Reason::kNone) {
        header = std::move(loaded.header);
        pixels = std::move(loaded.pixels);
    }
    return result;
}

}  // namespace

Reason VetImageHeader(const DibHeader& header) {
    if (header.biWidth != kImageSide || header.biHeight != kImageSide) return Reason::kWrongSize;
    if (header.biBitCount != 8) return Reason::kWrongDepth;
    if (header.biCompression != 0) return Reason::kCompressed;
    return Reason::kNone;
}

Reason LoadBmp(const char* path, std::unique_ptr<DibHeader>& header, std::unique_ptr<uint8_t[]>& pixels) {
    LoadedImage loaded;
    return Accept(ReadBmpFile(path, header.get(), loaded), loaded, header, pixels);
}

Reason LoadBmpMemory(const uint8_t* data, size_t size, std::unique_ptr<DibHeader>& header,
                     std::unique_ptr<uint8_t[]>& pixels) {
    LoadedImage loaded;
    return Accept(ReadBmpMemory(data, size, header.get(), loaded), loaded, header, pixels);
}

}  // namespace zintara
