/*
 * Decodes 8-bit, non-interlaced PNGs by inflating all the image data in one call. The chunks are
 * walked and checked, the data joined if split, inflated, then unfiltered in place and converted
 * row by row. Whatever falls outside this path returns kLibpng, which tells the caller to start
 * again with libpng, so out must hold no half-made picture by then. kRefused is final: the size
 * was refused or the picture could not be allocated.
 */
#include "image/png_whole_idat.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "base/allocation.h"
#include "image/luminance.h"

namespace zintara {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kLargestLength = 0x7FFFFFFFu;  // PNG_UINT_31_MAX

uint32_t Be32(const uint8_t* p) {
    // Widened to unsigned first: as an int, a top byte of 0x80 or more would be shifted into the
    // sign bit.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

bool Named(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// The case bit tested in the chunk walk has a meaning only for letters.
bool LettersOnly(const uint8_t* type) {
    for (int i = 0; i < 4; ++i)
        if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) return false;
    return true;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
};

// A chunk's checksum over its type and data, as stored after them.
bool ChecksumHolds(const uint8_t* chunk, uint32_t length) {
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
    (void)chunk, (void)length;
    return true;  // as libpng is told for the fuzzer: mutations reach the decoder
#else
    // Reads up to chunk + 12 + length, so the caller must have checked that this much is there.
    return libdeflate_crc32(0, chunk + 4, size_t{length} + 4) == Be32(chunk + 8 + length);
#endif
}

// The Paeth predictor of filter type 4: the neighbour nearest a + b - c.
inline int Paeth(int a, int b, int c) {
    // With p = a + b - c, these are the distances from p to a, b and c; ties go to a, then b. For
    // a = 10, b = 20, c = 15 they are 5, 5 and 0, so c is taken.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return pa <= pb && pa <= pc ? a : bc;
}

// One row's filter undone in place against the row above (zeros for the first),
// bpp bytes a pixel; false for an unknown filter type.
template <int bpp>
bool UnfilterRow(int type, uint8_t* row, const uint8_t* above, size_t bytes) {
    switch (type) {
        case 0: return true;
        case 1:
            // Runs left to right because each byte needs its left neighbour already restored; the
            // first pixel has none and stays. Sums wrap at 256: 200 + 100 gives 44.
            for (size_t i = bpp; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bpp; ++i) row[i] = static_cast<uint8_t>(row[i] + (above[i] >> 1));
            // The sum is an int and keeps its ninth bit before halving: 255 and 255 average to
            // 255.
            for (size_t i = bpp; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + above[i]) >> 1));
            return true;
        case 4:
            for (size_t i = 0; i < bpp; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);  // Paeth(0, b, 0) = b
            for (size_t i = bpp; i < bytes; ++i)
                row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - bpp], above[i], above[i - bpp]));
            return true;
        default: return false;
    }
}

bool Unfilter(int type, uint8_t* row, const uint8_t* above, size_t bytes, int bpp) {
    switch (bpp) {
        case 1: return UnfilterRow<1>(type, row, above, bytes);
        case 2: return UnfilterRow<2>(type, row, above, bytes);
        case 3: return UnfilterRow<3>(type, row, above, bytes);
        default: return UnfilterRow<4>(type, row, above, bytes);
    }
}

}  // namespace

WholeIdat DecodePngWholeIdat(const uint8_t* data, size_t size, DecodedPicture& out, Refusal& failure,
                             bool greyWhenOpaque) {
    // The signature's 8 bytes and the header chunk's 25 (length, type, 13 of data, checksum) make
    // the fixed offsets below readable.
    if (size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0) return WholeIdat::kLibpng;
    const uint8_t* ihdr = data + 8;
    if (Be32(ihdr) != 13 || !Named(ihdr + 4, "IHDR") || !ChecksumHolds(ihdr, 13)) return WholeIdat::kLibpng;
    const uint32_t width = Be32(ihdr + 8), height = Be32(ihdr + 12);
    const int depth = ihdr[16], colourType = ihdr[17];
    if (width == 0 || height == 0 || width > kLargestLength || height > kLargestLength) return WholeIdat::kLibpng;
    if (depth != 8 || ihdr[18] != 0 || ihdr[19] != 0 || ihdr[20] != 0) return WholeIdat::kLibpng;
    // A palette image stores one index byte a pixel, hence 1; 0 marks an unknown colour type.
    const int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 3 ? 1 : colourType == 4 ? 2
                                                                 : colourType == 6 ? 4 : 0;
    if (channels == 0) return WholeIdat::kLibpng;
    // Vetted as four channels even when grey will come out, as on the libpng path, so both refuse
    // the same sizes.
    failure.reason = PictureSizeRefusal(width, height, 4);
    if (failure.reason != Reason::kNone) return WholeIdat::kRefused;

    // The chunks up to the end of the image data.
    uint8_t palette[256][3] = {};
    int paletteEntries = 0;
    const uint8_t* idat = nullptr;  // the first image data chunk's data
    size_t idatBytes = 0;
    int idatChunks = 0;
    size_t at = 8 + 25;
    for (bool dataEnded = false; !dataEnded;) {
        // at never passes size, so the subtraction cannot wrap; 12 is a chunk's length, type and
        // checksum without data.
        if (size - at < 12) return WholeIdat::kLibpng;
        const uint8_t* chunk = data + at;
        const uint32_t length = Be32(chunk);
        if (length > kLargestLength || length > size - at - 12 || !LettersOnly(chunk + 4)) return WholeIdat::kLibpng;
        const uint8_t* type = chunk + 4;
        // An upper-case first letter marks a critical chunk: 'I' (0x49) has the bit clear, 't'
        // (0x74) has it set.
        const bool critical = (type[0] & 0x20) == 0;
        if (critical && !ChecksumHolds(chunk, length)) return WholeIdat::kLibpng;
        if (Named(type, "IDAT")) {
            if (idatChunks == 0) idat = chunk + 8;
            idatBytes += length;
            ++idatChunks;
        } else if (idatChunks > 0) {
            // Stopping at the first other chunk means the counted IDATs lie side by side, which
            // the joining below relies on.
            dataEnded = true;  // libpng reads no further
            break;
        } else if (Named(type, "PLTE")) {
            // The length bound also keeps the copy within the 256 entries.
            if (paletteEntries > 0 || colourType == 0 || colourType == 4 || length % 3 != 0 || length == 0 ||
                length > 3 * 256)
                return WholeIdat::kLibpng;
            paletteEntries = static_cast<int>(length / 3);
            std::memcpy(palette, chunk + 8, length);
        } else if (Named(type, "tRNS") || critical) {
            return WholeIdat::kLibpng;  // transparency, or a critical chunk libpng judges
        }
        at += size_t{length} + 12;
    }
    if (colourType == 3 && paletteEntries == 0) return WholeIdat::kLibpng;

    // The filtered rows, each a filter byte and the row; with the grey or RGBA output
    // within what the decoding may hold.
    const size_t rowBytes = size_t{width} * channels, rawBytes = (rowBytes + 1) * height;
    const bool opaque = colourType != 4 && colourType != 6;
    const int outChannels = greyWhenOpaque && opaque ? 1 : 4;
    // The raw rows and the picture are held together: 100 x 100 opaque colour to RGBA takes 301 *
    // 100 + 40000 = 70100 bytes.
    if (rawBytes + size_t{width} * height * outChannels > static_cast<size_t>(kDecodeMemoryBudget))
        return WholeIdat::kLibpng;
    std::unique_ptr<uint8_t, Free> joined;
    if (idatChunks > 1) {
        joined.reset(static_cast<uint8_t*>(AllocationAllowed() ? std::malloc(idatBytes) : nullptr));
        if (!joined) return WholeIdat::kLibpng;
        uint8_t* to = joined.get();
        // idat points 8 bytes into its chunk, so p starts at that chunk's length field. The
        // lengths were checked in the walk and add up to idatBytes.
        for (size_t p = idat - 8 - data; to < joined.get() + idatBytes;) {
            const uint32_t length = Be32(data + p);
            std::memcpy(to, data + p + 8, length);
            to += length;
            p += size_t{length} + 12;
        }
        idat = joined.get();
    }
    std::unique_ptr<uint8_t, Free> raw(static_cast<uint8_t*>(AllocationAllowed() ? std::malloc(rawBytes) : nullptr));
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
    if (!raw || !inflater) return WholeIdat::kLibpng;
    size_t read = 0, written = 0;
    // Both counts must match exactly: leftover input or missing rows go to libpng, and the row
    // loop can count on a full raw buffer.
    if (libdeflate_zlib_decompress_ex(inflater.get(), idat, idatBytes, raw.get(), rawBytes, &read, &written) !=
            LIBDEFLATE_SUCCESS ||
        read != idatBytes || written != rawBytes)
        return WholeIdat::kLibpng;
    // Frees the compressed copy before the picture is allocated; idat may point into it and must
    // not be used from here on.
    joined.reset();

    std::unique_ptr<uint8_t[]> rgb;
    if (outChannels == 1 && (channels != 1 || colourType == 3)) {
        rgb.reset(new (std::nothrow) uint8_t[size_t{width} * 3]);
        if (!rgb) return WholeIdat::kLibpng;
    }
    if (!AllocatePicture(out, static_cast<int>(width), static_cast<int>(height), outChannels)) {
        failure.reason = Reason::kOutOfMemory;
        return WholeIdat::kRefused;
    }
    const int bpp = channels;
    // Stands in for the row above the first, so the filters need no special case there.
    std::unique_ptr<uint8_t[]> zeros(new (std::nothrow) uint8_t[rowBytes]());
    if (!zeros) {
        out = DecodedPicture();
        return WholeIdat::kLibpng;
    }
    const uint8_t* above = zeros.get();
    for (uint32_t y = 0; y < height; ++y) {
        // Rows lie rowBytes + 1 apart: at 100 pixels of 3 bytes, row 2 has its filter byte at 602
        // and its pixels from 603.
        uint8_t* filtered = raw.get() + size_t{y} * (rowBytes + 1);
        uint8_t* row = filtered + 1;
        if (!Unfilter(filtered[0], row, above, rowBytes, bpp)) {
            out = DecodedPicture();
            return WholeIdat::kLibpng;
        }
        // The next row is predicted from these restored bytes, so the conversions below must write
        // only to out or the scratch row.
        above = row;
        uint8_t* to = out.bytes.get() + size_t{y} * width * outChannels;
        if (colourType == 3) {
            uint8_t* colours = outChannels == 1 ? rgb.get() : nullptr;
            for (uint32_t x = 0; x < width; ++x) {
                const int index = row[x];
                // The palette is zero-filled past its entries, so a stray index would otherwise
                // turn silently black.
                if (index >= paletteEntries) {  // libpng's words for it
                    out = DecodedPicture();
                    return WholeIdat::kLibpng;
                }
                uint8_t* p = colours ? colours + 3 * x : to + 4 * x;
                p[0] = palette[index][0], p[1] = palette[index][1], p[2] = palette[index][2];
                if (!colours) p[3] = 255;
            }
            if (colours) RgbRowToGrey(colours, width, to);
            continue;
        }
        if (outChannels == 1) {
            // Grey samples are already the output and are copied without weighting.
            if (channels == 1)
                std::memcpy(to, row, width);
            else
                RgbRowToGrey(row, width, to);
            continue;
        }
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* s = row + size_t{x} * channels;
            uint8_t* p = to + 4 * size_t{x};
            switch (colourType) {
                case 0: p[0] = p[1] = p[2] = s[0], p[3] = 255; break;
                case 2: p[0] = s[0], p[1] = s[1], p[2] = s[2], p[3] = 255; break;
                case 4: p[0] = p[1] = p[2] = s[0], p[3] = s[1]; break;
                default: std::memcpy(p, s, 4); break;
            }
        }
    }
    // hasAlpha is left to DecodePng, which scans the finished picture.
    return WholeIdat::kDecoded;
}

}  // namespace zintara
