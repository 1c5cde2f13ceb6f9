#include "image/open_image.h"

#include "image/bmp_reader.h"

namespace zintara {

namespace {

Reason Accept(Reason read, LoadedImage& loaded, std::unique_ptr<DibHeader>& header,
                    std::unique_ptr<uint8_t[]>& pixels) {
    const Reason result = read == Reason::kNone ? VetImageHeader(*loaded.header) : read;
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

Reason OpenImageFile(const char* path, std::unique_ptr<DibHeader>& header,
                           std::unique_ptr<uint8_t[]>& pixels) {
    LoadedImage loaded;
    return Accept(ReadBmpFile(path, header.get(), loaded), loaded, header, pixels);
}

Reason OpenImageMemory(const uint8_t* data, size_t size, std::unique_ptr<DibHeader>& header,
                             std::unique_ptr<uint8_t[]>& pixels) {
    LoadedImage loaded;
    return Accept(ReadBmpMemory(data, size, header.get(), loaded), loaded, header, pixels);
}

}  // namespace zintara
