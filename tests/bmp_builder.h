/*
 * Turns a BmpLayout into the bytes of a BMP file: file header, information header, palette and
 * pixels, with numbers stored low byte first. Header fields are written as given even where they
 * contradict the data, so changing a single field is enough to get a malformed file. The defaults
 * give 1078 bytes of headers and palette, then 16384 of pixels.
 */
#pragma once

// Small BMP files built byte by byte, valid and invalid.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace zintara::testing {

struct BmpLayout {
    int32_t width = 128;
    int32_t height = 128;
    uint16_t bitCount = 8;
    uint32_t compression = 0;
    uint32_t infoSize = 40;
    uint32_t clrUsed = 0;
    uint32_t paletteEntries = 256;  // written after the information header
    char signature[2] = {'B', 'M'};
    int64_t pixelOffset = -1;       // -1: right after the palette
    size_t cutTo = SIZE_MAX;        // truncate the file to this many bytes
    uint8_t pixelSeed = 0;          // pixel i is (i * 7 + seed) & 255
    uint8_t paletteSeed = 0;        // entry i is (i + seed, i, 255 - i, 0)
};

inline void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline std::vector<uint8_t> BuildBmp(const BmpLayout& s) {
    // Widened before negating, because the least 32-bit value has no positive counterpart in 32
    // bits.
    const int64_t width = s.width < 0 ? -int64_t{s.width} : s.width;
    // Rows are padded to whole groups of four bytes: width 5 at 8 bits gives (40 + 31) / 32 = 2
    // groups, so 8 bytes.
    const int64_t stride = ((width * s.bitCount + 31) / 32) * 4;
    const int64_t rows = s.height < 0 ? -int64_t{s.height} : s.height;
    // Absurd headers get no pixel data.
    const int64_t pixelBytes = (stride > (1 << 20) || rows > (1 << 20) || stride * rows > (1 << 20)) ? 0 : stride * rows;
    const size_t paletteAt = 14 + s.infoSize;
    const size_t offset = s.pixelOffset >= 0 ? static_cast<size_t>(s.pixelOffset)
                                              : paletteAt + 4 * s.paletteEntries;
    // The larger of the two ends leaves room for the palette even when pixelOffset points inside
    // it; the pixels, written last, then overwrite part of it.
    std::vector<uint8_t> b(std::max(offset, paletteAt + 4 * s.paletteEntries) + pixelBytes, 0);
    b[0] = static_cast<uint8_t>(s.signature[0]);
    b[1] = static_cast<uint8_t>(s.signature[1]);
    PutU32(b, 2, static_cast<uint32_t>(b.size()));
    PutU32(b, 10, static_cast<uint32_t>(offset));
    PutU32(b, 14, s.infoSize);
    PutU32(b, 18, static_cast<uint32_t>(s.width));
    PutU32(b, 22, static_cast<uint32_t>(s.height));
    b[26] = 1;
    b[28] = static_cast<uint8_t>(s.bitCount);
    b[29] = static_cast<uint8_t>(s.bitCount >> 8);
    PutU32(b, 30, s.compression);
    PutU32(b, 46, s.clrUsed);
    // The fourth byte of each entry keeps the 0 the vector was filled with.
    for (uint32_t i = 0; i < s.paletteEntries; ++i) {
        b[paletteAt + 4 * i + 0] = static_cast<uint8_t>(i + s.paletteSeed);
        b[paletteAt + 4 * i + 1] = static_cast<uint8_t>(i);
        b[paletteAt + 4 * i + 2] = static_cast<uint8_t>(255 - i);
    }
    for (int64_t i = 0; i < pixelBytes; ++i)
        b[offset + i] = static_cast<uint8_t>(i * 7 + s.pixelSeed);
    // The size field was written before the cut, so a truncated file still states its full length.
    if (s.cutTo < b.size()) b.resize(s.cutTo);
    return b;
}

}  // namespace zintara::testing
