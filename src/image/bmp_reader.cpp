#include "image/bmp_reader.h"

#include <cstring>

#include "image/little_endian.h"
#include "platform/allocation.h"

namespace zintara {

namespace {

constexpr size_t kFileHeaderBytes = 14;

// Reads count bytes at offset; false if the stream ends first.
bool ReadAt(std::FILE* file, uint64_t offset, void* out, size_t count) {
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, count, file) == count;
}

uint64_t StreamSize(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) return 0;
    const off_t end = ftello(file);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

void ParseInfoHeader(const uint8_t* p, DibHeader& h) {
    h.biSize = ReadU32(p + 0);
    h.biWidth = ReadI32(p + 4);
    h.biHeight = ReadI32(p + 8);
    h.biPlanes = ReadU16(p + 12);
    h.biBitCount = ReadU16(p + 14);
    h.biCompression = ReadU32(p + 16);
    h.biSizeImage = ReadU32(p + 20);
    h.biXPelsPerMeter = ReadI32(p + 24);
    h.biYPelsPerMeter = ReadI32(p + 28);
    h.biClrUsed = ReadU32(p + 32);
    h.biClrImportant = ReadU32(p + 36);
}

}  // namespace

int LoadBmpStream(std::FILE* file, std::unique_ptr<DibHeader>& header,
                  std::unique_ptr<uint8_t[]>& pixels) {
    const uint64_t fileSize = StreamSize(file);

    std::unique_ptr<DibHeader> newHeader(AllocateNoThrow<DibHeader>());
    if (!newHeader) return 0;
    if (header) std::memcpy(newHeader.get(), header.get(), sizeof(DibHeader));

    uint8_t headers[kFileHeaderBytes + kInfoHeaderBytes];
    if (!ReadAt(file, 0, headers, sizeof headers)) return 0;
    const uint32_t pixelOffset = ReadU32(headers + 10);
    ParseInfoHeader(headers + kFileHeaderBytes, *newHeader);
    const DibHeader& h = *newHeader;

    const int bytesPerPixel = h.biBitCount / 8;
    if (bytesPerPixel == 0) return 0;
    if (h.biCompression != 0) return 0;

    if (bytesPerPixel == 1) {
        // The palette follows the information header, however long that is; bytes
        // the file does not hold read as 0.
        const uint64_t paletteOffset =
            kFileHeaderBytes + (h.biSize > kInfoHeaderBytes ? h.biSize : kInfoHeaderBytes);
        uint8_t palette[kPaletteBytes] = {};
        if (paletteOffset < fileSize) {
            const uint64_t available = fileSize - paletteOffset;
            ReadAt(file, paletteOffset, palette,
                   available < kPaletteBytes ? static_cast<size_t>(available) : kPaletteBytes);
        }
        std::memcpy(newHeader->palette, palette, kPaletteBytes);
    }

    // Stride and byte count as the 32-bit arithmetic of the format would have them;
    // any value beyond 32 bits is refused before it is multiplied further.
    const int64_t stride = (static_cast<int64_t>(h.biWidth) * bytesPerPixel + 3) & ~int64_t{3};
    if (stride > INT32_MAX || stride < INT32_MIN) return 0;
    const int64_t byteCount = stride * h.biHeight;
    if (byteCount < 0 || byteCount > INT32_MAX) return 0;
    if (pixelOffset + static_cast<uint64_t>(byteCount) > fileSize) return 0;

    std::unique_ptr<uint8_t[]> newPixels(AllocateBytes(static_cast<size_t>(byteCount)));
    if (!newPixels) return 0;
    if (byteCount > 0 && !ReadAt(file, pixelOffset, newPixels.get(), static_cast<size_t>(byteCount)))
        return 0;

    header = std::move(newHeader);
    pixels = std::move(newPixels);
    return 1;
}

int LoadBmp(const char* path, std::unique_ptr<DibHeader>& header,
            std::unique_ptr<uint8_t[]>& pixels) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    const int result = LoadBmpStream(file, header, pixels);
    std::fclose(file);
    return result;
}

int LoadBmpMemory(const uint8_t* data, size_t size, std::unique_ptr<DibHeader>& header,
                  std::unique_ptr<uint8_t[]>& pixels) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) return 0;
    const int result = LoadBmpStream(file, header, pixels);
    std::fclose(file);
    return result;
}

}  // namespace zintara
