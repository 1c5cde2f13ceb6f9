/*
 * Opens a BMP from a file or from memory as the current image: the reader fills a temporary
 * LoadedImage, VetImageHeader checks its header, and only then are header and pixels moved into
 * the caller's slots.
 */
#include "image/open_image.h"

#include "image/bmp_reader.h"

namespace zintara {

namespace {

ImageRefusal Accept(ImageRefusal read, LoadedImage& loaded, std::unique_ptr<DibHeader>& header,
                    std::unique_ptr<uint8_t[]>& pixels) {
    // The header is dereferenced only after a successful read; a refused read passes its own
    // reason through.
    const ImageRefusal result = read == ImageRefusal::kNone ? VetImageHeader(*loaded.header) : read;
    if (result == ImageRefusal::kNone) {
        header = std::move(loaded.header);
        pixels = std::move(loaded.pixels);
    }
    return result;
}

}  // namespace

ImageRefusal VetImageHeader(const DibHeader& header) {
    if (header.biWidth != kImageSide || header.biHeight != kImageSide) return ImageRefusal::kWrongSize;
    if (header.biBitCount != 8) return ImageRefusal::kWrongDepth;
    if (header.biCompression != 0) return ImageRefusal::kCompressed;
    return ImageRefusal::kNone;
}

ImageRefusal OpenImageFile(const char* path, std::unique_ptr<DibHeader>& header,
                           std::unique_ptr<uint8_t[]>& pixels) {
    LoadedImage loaded;
    // The read is an argument, so it has finished with the old header before Accept can replace
    // it.
    return Accept(ReadBmpFile(path, header.get(), loaded), loaded, header, pixels);
}

ImageRefusal OpenImageMemory(const uint8_t* data, size_t size, std::unique_ptr<DibHeader>& header,
                             std::unique_ptr<uint8_t[]>& pixels) {
    LoadedImage loaded;
    return Accept(ReadBmpMemory(data, size, header.get(), loaded), loaded, header, pixels);
}

}  // namespace zintara
