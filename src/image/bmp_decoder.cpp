/*
 * Decodes a BMP file held in memory into four bytes a pixel, red, green, blue, alpha, top row
 * first. DecodeBmp reads the header into a BmpHeader, hands an embedded JPEG or PNG to its own
 * decoder, and otherwise checks depth and size before it allocates the picture. DecodeRows or
 * DecodeRunLengths then fills it, looking indices up in the Palette or scaling bit fields through
 * the Channels. A step that fails writes its reason into the Refusal and returns false.
 */
#include "image/bmp_decoder.h"

#include <cstring>

#include "image/jpeg_decoder.h"
#include "image/little_endian.h"
#include "image/png_decoder.h"

namespace zintara {

namespace {

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5, kAlphaBitFields = 6 };

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;

bool Refuse(Refusal& failure, Reason refusal, const char* detail = "") {
    failure.reason = refusal;
    failure.detail = detail;
    return false;
}

bool Damaged(Refusal& failure, const char* what) {
    return Refuse(failure, Reason::kUndecodable, (std::string("damaged BMP: ") + what).c_str());
}

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t top = 0;  // the mask's largest value once shifted down

    // An empty mask returns early, as the search for its lowest set bit would not end. Mask 0x07E0
    // gives shift 5 and top 63.
    explicit Channel(uint32_t m = 0) : mask(m) {
        if (!mask) return;
        while (!((mask >> shift) & 1u)) ++shift;
        top = mask >> shift;
    }
    uint8_t Of(uint32_t pixel, uint8_t absent) const {
        if (!mask) return absent;
        // 64 bits, because a wide mask's value times 255 overflows 32. Adding half of top rounds
        // to nearest: 32 of 63 gives (8160 + 31) / 63 = 130.
        const uint64_t v = (pixel & mask) >> shift;
        return static_cast<uint8_t>((v * 255 + top / 2) / top);
    }
};

struct BmpHeader {
    int64_t width = 0;
    int64_t height = 0;  // negative: top row first
    uint32_t bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t colours = 0;  // palette entries the file names (0: all its depth has)
    uint32_t headerBytes = 0;
    bool core = false;     // the 12-byte header: 16-bit sizes, 3-byte palette entries
    bool os2 = false;      // an OS/2 2.x header, whose compression codes 3 and 4 differ
    Channel red, green, blue, alpha;
};

bool ReadHeader(const uint8_t* data, size_t size, BmpHeader& h, Refusal& failure) {
    // Four bytes past the file header hold the info header's own size, which has to be read before
    // the rest can be checked.
    if (size < kFileHeaderBytes + 4) return Refuse(failure, Reason::kTruncated);
    h.headerBytes = ReadU32(data + 14);
    // Sizes 13 to 15 are refused too: outside the 12-byte layout, the bit count ends at byte 16.
    if (h.headerBytes < kCoreHeaderBytes || (h.headerBytes > kCoreHeaderBytes && h.headerBytes < 16))
        return Refuse(failure, Reason::kHeaderNotUnderstood);
    if (kFileHeaderBytes + uint64_t{h.headerBytes} > size) return Refuse(failure, Reason::kTruncated);
    const uint8_t* p = data + kFileHeaderBytes;
    if (h.headerBytes == kCoreHeaderBytes) {
        h.core = h.os2 = true;
        h.width = ReadU16(p + 4);
        h.height = ReadU16(p + 6);
        h.bitCount = ReadU16(p + 10);
    } else {
        // Sizes 16 to 39 and 41 to 107 count as OS/2, apart from 52 and 56; a 64-byte header does,
        // a 40-byte one does not.
        h.os2 = h.headerBytes < 40 || (h.headerBytes > 40 && h.headerBytes < 108 && h.headerBytes != 52 &&
                                       h.headerBytes != 56);
        h.width = ReadI32(p + 4);
        h.height = ReadI32(p + 8);
        h.bitCount = ReadU16(p + 14);
        // A short header may end before these fields, which then keep their defaults:
        // uncompressed, and a full palette.
        if (h.headerBytes >= 20) h.compression = ReadU32(p + 16);
        if (h.headerBytes >= 36) h.colours = ReadU32(p + 32);
    }
    if (h.os2 && h.compression > kRle4) return Damaged(failure, "OS/2 Huffman or RLE24 compression, not supported");
    if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
        // After a 40-byte header the masks follow it; longer headers hold them at the
        // same place.
        const bool withAlpha = h.compression == kAlphaBitFields || h.headerBytes >= 56;
        // After a 40-byte header the masks lie outside the range checked above, so their end, byte
        // 66 or 70, needs its own check.
        if (kFileHeaderBytes + 40 + (withAlpha ? 16 : 12) > size) return Refuse(failure, Reason::kTruncated);
        h.red = Channel(ReadU32(data + 54));
        h.green = Channel(ReadU32(data + 58));
        h.blue = Channel(ReadU32(data + 62));
        if (withAlpha) h.alpha = Channel(ReadU32(data + 66));
    } else if (h.bitCount == 16) {
        // Without masks, 16-bit pixels are five bits a channel with the top bit unused.
        h.red = Channel(0x7C00), h.green = Channel(0x03E0), h.blue = Channel(0x001F);
    } else if (h.bitCount == 32) {
        // The alpha mask stays 0, so the fourth byte is ignored and the pixels come out opaque.
        h.red = Channel(0x00FF0000), h.green = Channel(0x0000FF00), h.blue = Channel(0x000000FF);
    }
    return true;
}

// Whether depth and compression go together.
bool DepthFits(const BmpHeader& h) {
    switch (h.compression) {
        case kRgb: return h.bitCount == 1 || h.bitCount == 2 || h.bitCount == 4 || h.bitCount == 8 ||
                          h.bitCount == 16 || h.bitCount == 24 || h.bitCount == 32;
        case kRle8: return h.bitCount == 8;
        case kRle4: return h.bitCount == 4;
        case kBitFields:
        case kAlphaBitFields: return h.bitCount == 16 || h.bitCount == 32;
        // JPEG and PNG do not get this far: DecodeBmp has handed them on before it asks.
        default: return false;
    }
}

struct Palette {
    uint8_t rgba[256][4] = {};
    uint32_t count = 0;

    // An index past the entries read gives opaque black, so a short palette does not make the
    // picture fail.
    const uint8_t* Colour(uint32_t index) const {
        static const uint8_t kBlack[4] = {0, 0, 0, 255};
        return index < count ? rgba[index] : kBlack;
    }
};

void ReadPalette(const uint8_t* data, size_t size, const BmpHeader& h, uint64_t at, Palette& palette) {
    const uint32_t most = h.bitCount <= 8 ? 1u << h.bitCount : 0;
    // A count of 0 or one too large for the depth means the full palette: at 4 bits, 0 and 300
    // both give 16, while 10 gives 10. This also keeps the index inside rgba.
    const uint32_t wanted = h.colours && h.colours < most ? h.colours : most;
    const uint32_t entryBytes = h.core ? 3 : 4;
    // A file that ends within the palette just ends the loop; count then holds the entries really
    // read.
    for (uint32_t i = 0; i < wanted && at + entryBytes <= size; ++i, at += entryBytes) {
        // The file stores blue, green, red; a fourth byte, if there is one, is skipped and not
        // taken as alpha.
        palette.rgba[i][0] = data[at + 2];
        palette.rgba[i][1] = data[at + 1];
        palette.rgba[i][2] = data[at];
        palette.rgba[i][3] = 255;
        palette.count = i + 1;
    }
}

void Put(uint8_t* pixel, const uint8_t* colour) { std::memcpy(pixel, colour, 4); }

// Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which take 16 bytes instead of
// 15.
uint64_t Stride(int64_t width, uint32_t bitCount) { return (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4; }

// Whether the file holds every row (the last one may go without its padding).
bool RowsFit(size_t size, uint64_t offset, int64_t width, int64_t rows, uint32_t bitCount) {
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * bitCount + 7) / 8;
    // The offset is compared first so that size - offset cannot wrap. Three rows of 5 pixels at 24
    // bits need 2 * 16 + 15 = 47 bytes. Rows must be at least 1, since the product is unsigned.
    return offset <= size && Stride(width, bitCount) * (rows - 1) + rowBytes <= size - offset;
}

// Uncompressed rows, any depth, once RowsFit.
bool DecodeRows(const uint8_t* data, uint64_t offset, const BmpHeader& h, const Palette& palette,
                DecodedPicture& out) {
    const int width = out.width, rows = out.height;
    const uint64_t stride = Stride(width, h.bitCount);
    const bool alphaUsed = h.alpha.mask != 0;
    bool anyAlpha = false;
    for (int r = 0; r < rows; ++r) {
        const uint8_t* src = data + offset + stride * r;
        const int y = h.height > 0 ? rows - 1 - r : r;
        uint8_t* dst = out.bytes.get() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, dst += 4) {
            switch (h.bitCount) {
                case 1:
                case 2:
                case 4:
                case 8: {
                    const uint64_t bit = static_cast<uint64_t>(x) * h.bitCount;
                    // The leftmost pixel sits in the highest bits. At 2 bits, x = 5 starts at bit
                    // 10, so it is in byte 1 with shift 8 - 2 - 2 = 4.
                    const int shift = 8 - h.bitCount - static_cast<int>(bit % 8);
                    Put(dst, palette.Colour((src[bit / 8] >> shift) & ((1u << h.bitCount) - 1)));
                    break;
                }
                case 24:
                    dst[0] = src[3 * x + 2], dst[1] = src[3 * x + 1], dst[2] = src[3 * x], dst[3] = 255;
                    break;
                default: {
                    const uint32_t v = h.bitCount == 16 ? ReadU16(src + 2 * x) : ReadU32(src + 4 * x);
                    dst[0] = h.red.Of(v, 0), dst[1] = h.green.Of(v, 0), dst[2] = h.blue.Of(v, 0);
                    // Without an alpha mask this gives 255.
                    dst[3] = h.alpha.Of(v, 255);
                    anyAlpha = anyAlpha || (alphaUsed && dst[3] != 0);
                }
            }
        }
    }
    // This waits until all rows are decoded, since one pixel with nonzero alpha means the channel
    // is real and its zeros stay transparent. hasAlpha is set only if some pixel is still not
    // opaque afterwards.
    if (alphaUsed) {
        // Writers that fill the alpha channel with zeros mean an opaque picture.
        uint8_t* p = out.bytes.get();
        const size_t count = static_cast<size_t>(width) * rows;
        for (size_t i = 0; i < count; ++i) {
            if (!anyAlpha) p[4 * i + 3] = 255;
            out.hasAlpha = out.hasAlpha || p[4 * i + 3] != 255;
        }
    }
    return true;
}

// RLE8 and RLE4: runs and literal stretches of palette indices, with escapes for the
// end of a row, the end of the picture and a jump ahead.
bool DecodeRunLengths(const uint8_t* data, size_t size, uint64_t offset, const BmpHeader& h, const Palette& palette,
                      DecodedPicture& out, Refusal& failure) {
    const int width = out.width, rows = out.height;
    uint8_t* pixels = out.bytes.get();
    // Jumps and early ends leave pixels unwritten, so they all start as colour 0.
    for (size_t i = 0; i < static_cast<size_t>(width) * rows; ++i) Put(pixels + 4 * i, palette.Colour(0));
    const bool four = h.compression == kRle4;
    int64_t x = 0, r = 0;  // r counts rows in file order
    // Pixels beyond the row or the picture are dropped while x still advances; a run that is too
    // long does not wrap into the next row.
    auto put = [&](uint32_t index) {
        if (x < width && r < rows) {
            const int64_t y = h.height > 0 ? rows - 1 - r : r;
            Put(pixels + (static_cast<size_t>(y) * width + x) * 4, palette.Colour(index));
        }
        ++x;
    };
    uint64_t p = offset;
    // Each pass uses at least two bytes, so the loop ends at the last row, at the end escape or
    // with a truncation refusal.
    while (r < rows) {
        if (p + 2 > size) return Refuse(failure, Reason::kTruncated);
        const uint32_t count = data[p], value = data[p + 1];
        p += 2;
        if (count > 0) {
            // In RLE4 the two halves of the byte alternate, high half first: count 5 with 0x12
            // gives 1, 2, 1, 2, 1.
            for (uint32_t i = 0; i < count; ++i) put(four ? (i % 2 ? value & 15 : value >> 4) : value);
        } else if (value == 0) {
            x = 0, ++r;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (p + 2 > size) return Refuse(failure, Reason::kTruncated);
            // Both steps are unsigned, so a jump goes only right and onwards in file order; x is
            // kept, not reset.
            x += data[p], r += data[p + 1];
            p += 2;
        } else {
            // Values from 3 up are literal indices, padded to an even number of bytes: 5 indices
            // in RLE4 take 3 bytes, and p moves on by 4.
            const uint64_t bytes = four ? (value + 1) / 2 : value;
            if (p + bytes > size) return Refuse(failure, Reason::kTruncated);
            for (uint32_t i = 0; i < value; ++i)
                put(four ? (i % 2 ? data[p + i / 2] & 15 : data[p + i / 2] >> 4) : data[p + i]);
            p += (bytes + 1) & ~uint64_t{1};
        }
    }
    return true;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, DecodedPicture& out, Refusal& failure) {
    BmpHeader h;
    if (!ReadHeader(data, size, h, failure)) return false;
    // ReadHeader has made sure of at least 18 bytes, so this read stays inside the data.
    const uint32_t pixelOffset = ReadU32(data + 10);
    if (h.compression == kJpeg || h.compression == kPng) {
        // The embedded file needs at least one byte, and this keeps size - pixelOffset from
        // wrapping.
        if (pixelOffset >= size) return Refuse(failure, Reason::kTruncated);
        return h.compression == kJpeg ? DecodeJpeg(data + pixelOffset, size - pixelOffset, out, failure)
                                      : DecodePng(data + pixelOffset, size - pixelOffset, out, failure);
    }
    if (h.compression > kAlphaBitFields) return Damaged(failure, "compression not supported");
    if (!DepthFits(h)) return Damaged(failure, "bit depth not supported");
    // Its magnitude, 2^31, does not fit the int that the row count is cast to below.
    if (h.height == INT32_MIN) return Refuse(failure, Reason::kTooLarge);
    const int64_t rows = h.height < 0 ? -h.height : h.height;
    failure.reason = PictureSizeRefusal(h.width, rows, 4);
    if (failure.reason != Reason::kNone) return false;

    Palette palette;
    if (h.bitCount <= 8) {
        uint64_t at = kFileHeaderBytes + uint64_t{h.headerBytes};
        if (h.headerBytes == 40 && h.compression == kBitFields) at += 12;
        if (h.headerBytes == 40 && h.compression == kAlphaBitFields) at += 16;
        ReadPalette(data, size, h, at, palette);
    }
    const bool runLengths = h.compression == kRle8 || h.compression == kRle4;
    // Run lengths have no size known in advance, so DecodeRunLengths checks the end of the data as
    // it reads.
    if (!runLengths && !RowsFit(size, pixelOffset, h.width, rows, h.bitCount))
        return Refuse(failure, Reason::kTruncated);  // known before anything is allocated
    if (!AllocatePicture(out, static_cast<int>(h.width), static_cast<int>(rows), 4))
        return Refuse(failure, Reason::kOutOfMemory);
    const bool decoded = runLengths ? DecodeRunLengths(data, size, pixelOffset, h, palette, out, failure)
                                    : DecodeRows(data, pixelOffset, h, palette, out);
    // A picture filled only in part is dropped, so the caller gets an empty one on failure.
    if (!decoded) out = DecodedPicture();
    return decoded;
}

}  // namespace zintara
