#include "image/open_image.h"

#include <cstring>

#include "image/bmp_reader.h"
#include "platform/allocation.h"

namespace zintara {

namespace {

// Loads into blocks of its own and takes them over only when the file is accepted.
template <class Load>
OpenResult LoadAndVet(Load load, std::unique_ptr<DibHeader>& header,
                      std::unique_ptr<uint8_t[]>& pixels) {
    std::unique_ptr<DibHeader> newHeader;
    if (header) {
        newHeader.reset(AllocateNoThrow<DibHeader>());
        if (!newHeader) return OpenResult::kLoadFailed;
        std::memcpy(newHeader.get(), header.get(), sizeof(DibHeader));
    }
    std::unique_ptr<uint8_t[]> newPixels;
    if (!load(newHeader, newPixels)) return OpenResult::kLoadFailed;
    const OpenResult result = VetImageHeader(*newHeader);
    if (result == OpenResult::kAccepted) {
        header = std::move(newHeader);
        pixels = std::move(newPixels);
    }
    return result;
}

}  // namespace

const char* OpenResultMessage(OpenResult result) {
    switch (result) {
        case OpenResult::kAccepted: return nullptr;
        case OpenResult::kLoadFailed: return kLoadFailedMessage;
        case OpenResult::kWrongSize: return kWrongSizeMessage;
        case OpenResult::kWrongDepth: return kWrongDepthMessage;
    }
    return kLoadFailedMessage;
}

OpenResult VetImageHeader(const DibHeader& header) {
    if (header.biWidth != kImageSide || header.biHeight != kImageSide)
        return OpenResult::kWrongSize;
    if (header.biBitCount != 8) return OpenResult::kWrongDepth;
    return OpenResult::kAccepted;
}

OpenResult OpenImageFile(const char* path, std::unique_ptr<DibHeader>& header,
                         std::unique_ptr<uint8_t[]>& pixels) {
    return LoadAndVet(
        [path](auto& h, auto& p) { return LoadBmp(path, h, p) == 1; }, header, pixels);
}

OpenResult OpenImageMemory(const uint8_t* data, size_t size, std::unique_ptr<DibHeader>& header,
                           std::unique_ptr<uint8_t[]>& pixels) {
    return LoadAndVet(
        [data, size](auto& h, auto& p) { return LoadBmpMemory(data, size, h, p) == 1; }, header,
        pixels);
}

}  // namespace zintara
