#include "image/bmp_reader.h"

#include <cstring>

#include "base/allocation.h"
#include "base/file_read.h"
#include "image/little_endian.h"

namespace zintara {

namespace {

constexpr size_t kFileHeaderBytes = 14;
// A 128 x 128 8-bit file is 17,462 bytes: files up to this size are read at once.
constexpr size_t kPrefetchBytes = 20 * 1024;

// The bytes of a file or of a block of memory, read at any offset.
class ByteSource {
public:
    ByteSource(const uint8_t* data, uint64_t size) : data_(data), size_(size), held_(size) {}
    ByteSource(int fd, uint64_t size, const uint8_t* prefix, uint64_t prefixSize)
        : fd_(fd), data_(prefix), size_(size), held_(prefixSize) {}

    uint64_t Size() const { return size_; }

    // Exactly count bytes at offset; false if the source ends first.
    bool ReadAt(uint64_t offset, void* out, size_t count) const {
        if (offset > size_ || count > size_ - offset) return false;
        if (offset + count <= held_) {
            std::memcpy(out, data_ + offset, count);
            return true;
        }
        return fd_ >= 0 && ReadFully(fd_, out, count, offset) == count;
    }

private:
    int fd_ = -1;
    const uint8_t* data_;
    uint64_t size_;
    uint64_t held_;  // bytes at data_, from offset 0
};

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

Reason ReadBmp(const ByteSource& source, const DibHeader* previous, LoadedImage& out) {
    uint8_t first[8] = {};
    const size_t told = source.Size() < sizeof first ? static_cast<size_t>(source.Size()) : sizeof first;
    if (told > 0 && source.ReadAt(0, first, told)) {
        out.format = DetectPictureFormat(first, told);
        out.signed_ = told >= 2;
    }
    std::unique_ptr<DibHeader> header(AllocateNoThrow<DibHeader>());
    if (!header) return Reason::kOutOfMemory;
    if (previous) std::memcpy(header.get(), previous, sizeof(DibHeader));

    uint8_t headers[kFileHeaderBytes + kInfoHeaderBytes];
    if (!source.ReadAt(0, headers, sizeof headers)) return Reason::kTruncated;
    const uint32_t pixelOffset = ReadU32(headers + 10);
    ParseInfoHeader(headers + kFileHeaderBytes, *header);
    const DibHeader& h = *header;

    const int bytesPerPixel = h.biBitCount / 8;
    if (h.biBitCount == 0) return Reason::kHeaderNotUnderstood;
    if (bytesPerPixel == 0) return Reason::kFewerThan8Bits;
    if (h.biCompression != 0) return Reason::kCompressed;

    if (bytesPerPixel == 1) {
        // The palette follows the information header, however long that is.
        const uint64_t paletteOffset =
            kFileHeaderBytes + (h.biSize > kInfoHeaderBytes ? h.biSize : kInfoHeaderBytes);
        uint8_t palette[kPaletteBytes] = {};
        if (paletteOffset < source.Size()) {
            const uint64_t available = source.Size() - paletteOffset;
            source.ReadAt(paletteOffset, palette,
                          available < kPaletteBytes ? static_cast<size_t>(available) : kPaletteBytes);
        }
        std::memcpy(header->palette, palette, kPaletteBytes);
    }

    // Stride and byte count as the 32-bit arithmetic of the format would have them;
    // any value beyond 32 bits is refused before it is multiplied further.
    const int64_t stride = (static_cast<int64_t>(h.biWidth) * bytesPerPixel + 3) & ~int64_t{3};
    if (stride > INT32_MAX || stride < INT32_MIN) return Reason::kTooLarge;
    const int64_t byteCount = stride * h.biHeight;
    if (byteCount > INT32_MAX || byteCount < INT32_MIN) return Reason::kTooLarge;
    if (byteCount < 0) return Reason::kTopDown;
    if (pixelOffset + static_cast<uint64_t>(byteCount) > source.Size()) return Reason::kTruncated;

    std::unique_ptr<uint8_t[]> pixels(AllocateBytes(static_cast<size_t>(byteCount)));
    if (!pixels) return Reason::kOutOfMemory;
    if (byteCount > 0 && !source.ReadAt(pixelOffset, pixels.get(), static_cast<size_t>(byteCount)))
        return Reason::kTruncated;

    out.header = std::move(header);
    out.pixels = std::move(pixels);
    return Reason::kNone;
}

}  // namespace

Reason ReadBmpFile(const char* path, const DibHeader* previous, LoadedImage& out) {
    ReadableFile file;
    if (const Reason failure = OpenRegularFile(path, file); failure != Reason::kNone)
        return failure;
    const uint64_t size = file.Size();
    uint8_t prefix[kPrefetchBytes];
    const size_t wanted = size < kPrefetchBytes ? static_cast<size_t>(size) : kPrefetchBytes;
    const size_t held = ReadFully(file.Descriptor(), prefix, wanted, 0);
    // A file that shrank under us reads as what it holds now.
    const uint64_t seen = held < wanted ? held : size;
    return ReadBmp(ByteSource(file.Descriptor(), seen, prefix, held), previous, out);
}

Reason ReadBmpMemory(const uint8_t* data, size_t size, const DibHeader* previous, LoadedImage& out) {
    return ReadBmp(ByteSource(data, size), previous, out);
}

}  // namespace zintara
