/*
 * Builds test pictures in memory: drawing goes into an Rgba, and an encoder turns it into the
 * bytes of a complete PNG, JPEG or BMP file. The PNG path packs samples into rows itself and
 * leaves compression and chunks to libspng, the JPEG path hands the pixels straight to TurboJPEG,
 * and the BMP path lays out headers, palette and rows by hand. Palette kinds number the colours as
 * they first appear and expect the drawing to have no more than the depth can index. The functions
 * keep no state between calls.
 */
#pragma once

// Small pictures in every file kind the import step reads, written through libspng
// and TurboJPEG or, for BMP, byte by byte.

#include <spng.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace zintara::testing {

// Red, green, blue, alpha; rows top first.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> px;

    // The sides are set before the body runs, which matters because Set finds its pixel through
    // the width.
    Rgba(int w, int h, uint32_t rgba) : width(w), height(h), px(static_cast<size_t>(w) * h * 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(x, y, rgba);
    }
    // Four bytes a pixel with no padding between rows: in a picture 90 wide, (2, 1) starts at (90
    // + 2) x 4 = 368. Coordinates are not checked, so they must lie inside the picture, for Set
    // and Fill as well.
    uint8_t* At(int x, int y) { return &px[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(y) * width + x) * 4]; }
    // The colour is written as it reads, red in the top byte and alpha in the lowest: 0x12345600
    // is red 0x12, green 0x34, blue 0x56, fully transparent.
    void Set(int x, int y, uint32_t rgba) {
        for (int c = 0; c < 4; ++c) At(x, y)[c] = static_cast<uint8_t>(rgba >> (24 - 8 * c));
    }
    void Fill(int x0, int y0, int x1, int y1, uint32_t rgba) {  // x1, y1 excluded
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, rgba);
    }
};

inline constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF, kOpaqueBlack = 0x000000FF;

// The PNG an encoding context has made, the context freed.
inline std::vector<uint8_t> TakePngBuffer(spng_ctx* ctx) {
    size_t length = 0;
    int error = 0;
    // libspng passes ownership of the buffer to the caller, so it is copied and then freed with
    // free, apart from the context.
    void* buffer = spng_get_png_buffer(ctx, &length, &error);
    std::vector<uint8_t> out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + length);
    std::free(buffer);
    spng_ctx_free(ctx);
    return out;
}

// PNG of a colour type (SPNG_COLOR_TYPE_*) and depth; grey types take the red channel.
inline std::vector<uint8_t> EncodePng(const Rgba& p, int colourType, int depth = 8, bool interlaced = false) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // Must be set before encoding: it makes the context collect the file in memory, where
    // TakePngBuffer fetches it.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(p.width);
    ihdr.height = static_cast<uint32_t>(p.height);
    ihdr.bit_depth = static_cast<uint8_t>(depth);
    ihdr.color_type = static_cast<uint8_t>(colourType);
    ihdr.interlace_method = interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
    spng_set_ihdr(ctx, &ihdr);
    const int channels = colourType == SPNG_COLOR_TYPE_GRAYSCALE || colourType == SPNG_COLOR_TYPE_INDEXED ? 1
                         : colourType == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA                                  ? 2
                         : colourType == SPNG_COLOR_TYPE_TRUECOLOR                                        ? 3
                                                                                                          : 4;
    std::map<uint32_t, int> palette;
    std::vector<uint8_t> raw;
    for (int y = 0; y < p.height; ++y) {
        std::vector<int> samples;
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* c = p.At(x, y);
            if (colourType == SPNG_COLOR_TYPE_INDEXED) {
                const uint32_t key = uint32_t{c[0]} << 16 | c[1] << 8 | c[2];
                // A colour already present keeps its number, and a new one gets the count so far.
                // In a scan that starts on paper, white is 0 and black 1. Alpha is not part of the
                // key.
                const auto it = palette.emplace(key, static_cast<int>(palette.size())).first;
                samples.push_back(it->second);
                continue;
            }
            if (channels == 1 || channels == 2) samples.push_back(c[0]);
            if (channels >= 3) samples.insert(samples.end(), {c[0], c[1], c[2]});
            if (channels == 2 || channels == 4) samples.push_back(c[3]);
        }
        // Samples packed at the depth, big-endian.
        uint32_t bits = 0;
        // Starts at zero for each row, as PNG rows begin on a byte boundary. At most 7 bits wait
        // when a sample of up to 16 is added, so 32 bits are enough.
        int held = 0;
        for (int s : samples) {
            // Multiplying by 257 repeats the byte, so 255 becomes 65,535, full scale at 16 bits.
            // Below 8 bits the top bits are kept: 0x60 at two bits is 1.
            const uint32_t v = depth == 16 ? s * 257u : depth < 8 ? static_cast<uint32_t>(s) >> (8 - depth) : s;
            // Palette numbers are stored as they are. Shifting them down like brightness values
            // would turn the small numbers into 0.
            if (colourType == SPNG_COLOR_TYPE_INDEXED && depth < 8) bits = bits << depth | s;
            else bits = bits << depth | v;
            held += depth;
            // Takes the oldest eight bits first, so a 16-bit sample leaves as high byte, then low
            // byte, the order PNG wants.
            while (held >= 8) {
                raw.push_back(static_cast<uint8_t>(bits >> (held - 8)));
                held -= 8;
            }
        }
        // Fills the last byte of a row with zeros on the right: 90 one-bit samples give 11 full
        // bytes and 2 bits, moved up by 6.
        if (held > 0) raw.push_back(static_cast<uint8_t>(bits << (8 - held)));
    }
    if (colourType == SPNG_COLOR_TYPE_INDEXED) {
        spng_plte plte{};
        plte.n_entries = static_cast<uint32_t>(palette.size());
        // The map runs in colour order, not in order of appearance, so each entry is placed by its
        // number.
        for (const auto& [key, i] : palette) {
            plte.entries[i].red = static_cast<uint8_t>(key >> 16);
            plte.entries[i].green = static_cast<uint8_t>(key >> 8);
            plte.entries[i].blue = static_cast<uint8_t>(key);
        }
        spng_set_plte(ctx, &plte);
    }
    // Raw format means the samples are already as the file stores them, which the packing above
    // has seen to. Interlaced or not, the rows are given top to bottom.
    spng_encode_image(ctx, raw.data(), raw.size(), SPNG_FMT_RAW, SPNG_ENCODE_FINALIZE);
    return TakePngBuffer(ctx);
}

// JPEG at a quality and chroma subsampling (TJSAMP_*), baseline or progressive.
inline std::vector<uint8_t> EncodeJpeg(const Rgba& p, int subsampling = TJSAMP_420, int quality = 95,
                                       bool progressive = false) {
    tjhandle handle = tjInitCompress();
    // A null buffer lets TurboJPEG allocate one of the right size, which must go back through
    // tjFree.
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // The 0 after the width is the pitch and means rows without padding, as Rgba holds them. The
    // alpha byte is skipped, so transparent pixels come out in their stored colour.
    tjCompress2(handle, p.px.data(), p.width, 0, p.height, TJPF_RGBA, &buffer, &length, subsampling, quality,
                TJFLAG_ACCURATEDCT | (progressive ? TJFLAG_PROGRESSIVE : 0));
    std::vector<uint8_t> out(buffer, buffer + length);
    tjFree(buffer);
    tjDestroy(handle);
    return out;
}

struct BmpEncoding {
    int bits = 24;
    uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
    uint32_t headerBytes = 40; // 12 (OS/2), 40, 108, 124
    bool topDown = false;
};

// Overwrites bytes in place and never grows the vector, which must already reach at + bytes. An
// offset of 1,078 is written as 36 04 00 00.
inline void PutLe(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// BMP of any depth, header and compression the format defines.
inline std::vector<uint8_t> EncodeBmp(const Rgba& p, const BmpEncoding& e) {
    std::map<uint32_t, int> palette;
    auto index = [&](int x, int y) {
        const uint8_t* c = p.At(x, y);
        const uint32_t key = uint32_t{c[0]} << 16 | c[1] << 8 | c[2];
        return palette.emplace(key, static_cast<int>(palette.size())).first->second;
    };
    // Indices are assigned from the top row down before any row is written, so the palette is the
    // same whether rows are stored bottom-up or top-down.
    std::vector<std::vector<int>> indices(p.height, std::vector<int>(p.width));
    if (e.bits <= 8)
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) indices[y][x] = index(x, y);
    const bool alpha = e.bits == 32 && e.compression == 3;
    std::vector<uint8_t> pixels;
    // Rows are padded to a multiple of four bytes: 90 pixels take 12 bytes at 1 bit and 272 at 24
    // bits.
    const size_t stride = (static_cast<size_t>(p.width) * e.bits + 31) / 32 * 4;
    for (int r = 0; r < p.height; ++r) {
        const int y = e.topDown ? r : p.height - 1 - r;
        if (e.compression == 1 || e.compression == 2) {
            const std::vector<int>& row = indices[y];
            const bool four = e.compression == 2;
            // Odd rows are written literally and even ones as runs, so that a decoder meets both
            // forms. A literal count has to be 3 to 255, because 0, 1 and 2 after a zero byte are
            // the codes for end of line, end of bitmap and a jump.
            if (r % 2 == 1 && p.width >= 3 && p.width <= 255) {
                // A literal stretch of the whole row.
                pixels.insert(pixels.end(), {0, static_cast<uint8_t>(p.width)});
                const size_t start = pixels.size();
                for (int x = 0; x < p.width; x += four ? 2 : 1)
                    pixels.push_back(four ? static_cast<uint8_t>(row[x] << 4 | (x + 1 < p.width ? row[x + 1] : 0))
                                          : static_cast<uint8_t>(row[x]));
                // Literal stretches end on an even byte count: 90 pixels of RLE4 take 45 bytes and
                // need one more, while in RLE8 they take 90 and need none.
                if ((pixels.size() - start) % 2) pixels.push_back(0);
            } else {
                for (int x = 0; x < p.width;) {
                    int n = 1;
                    while (x + n < p.width && n < 255 && row[x + n] == row[x]) ++n;
                    // An RLE4 run names two alternating colours, one in each half of the byte.
                    // Times 17 puts the same index in both, 5 becoming 0x55.
                    pixels.insert(pixels.end(), {static_cast<uint8_t>(n), static_cast<uint8_t>(four ? row[x] * 17 : row[x])});
                    x += n;
                }
            }
            pixels.insert(pixels.end(), {0, 0});
            continue;
        }
        std::vector<uint8_t> line(stride, 0);
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* c = p.At(x, y);
            if (e.bits <= 8) {
                const size_t bit = static_cast<size_t>(x) * e.bits;
                // The leftmost pixel takes the highest bits: at 2 bits, pixel 1 is shifted up by 8
                // - 2 - 2 = 4. The depths used divide 8, so no pixel straddles two bytes.
                line[bit / 8] |= static_cast<uint8_t>(indices[y][x] << (8 - e.bits - bit % 8));
            } else if (e.bits == 16) {
                // With bit fields green gets 6 bits, matching the masks written below; plain
                // 16-bit is 5-5-5 with the top bit unused. White is 0xFFFF in the first and 0x7FFF
                // in the second.
                const uint32_t v = e.compression == 3 ? (c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3
                                                      : (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3;
                PutLe(line, 2 * x, v, 2);
            } else if (e.bits == 24) {
                line[3 * x] = c[2], line[3 * x + 1] = c[1], line[3 * x + 2] = c[0];
            } else {
                line[4 * x] = c[2], line[4 * x + 1] = c[1], line[4 * x + 2] = c[0], line[4 * x + 3] = alpha ? c[3] : 0;
            }
        }
        pixels.insert(pixels.end(), line.begin(), line.end());
    }
    if (e.compression == 1 || e.compression == 2) pixels.insert(pixels.end(), {0, 1});

    const bool core = e.headerBytes == 12;
    // A 40-byte header has the three masks appended after it, whereas the longer ones contain
    // them. Both put them at byte 54, so one set of writes below serves either.
    const size_t masks = e.compression == 3 && e.headerBytes == 40 ? 12 : 0;
    const size_t entries = e.bits <= 8 ? (size_t{1} << e.bits) : 0;
    // For 8 bits this is 14 + 40 + 256 x 4 = 1,078, or 14 + 12 + 256 x 3 = 794 with the OS/2
    // header, whose entries have no fourth byte. The table has its full size even if few colours
    // are used.
    const size_t offset = 14 + e.headerBytes + masks + entries * (core ? 3 : 4);
    std::vector<uint8_t> b(offset + pixels.size(), 0);
    b[0] = 'B', b[1] = 'M';
    PutLe(b, 2, static_cast<uint32_t>(b.size()));
    PutLe(b, 10, static_cast<uint32_t>(offset));
    PutLe(b, 14, e.headerBytes);
    const int32_t height = e.topDown ? -p.height : p.height;
    if (core) {
        PutLe(b, 18, static_cast<uint32_t>(p.width), 2);
        PutLe(b, 20, static_cast<uint32_t>(p.height), 2);
        PutLe(b, 22, 1, 2);
        PutLe(b, 24, static_cast<uint32_t>(e.bits), 2);
    } else {
        PutLe(b, 18, static_cast<uint32_t>(p.width));
        PutLe(b, 22, static_cast<uint32_t>(height));
        PutLe(b, 26, 1, 2);
        PutLe(b, 28, static_cast<uint32_t>(e.bits), 2);
        PutLe(b, 30, e.compression);
        // The colour count at byte 46 stays 0, which stands for a full table of 2^bits entries.
        PutLe(b, 34, static_cast<uint32_t>(pixels.size()));
        if (e.compression == 3) {
            const bool sixteen = e.bits == 16;
            PutLe(b, 54, sixteen ? 0xF800 : 0x00FF0000);
            PutLe(b, 58, sixteen ? 0x07E0 : 0x0000FF00);
            PutLe(b, 62, sixteen ? 0x001F : 0x000000FF);
            // In a 40-byte header the pixels already begin at byte 66, so there is no place for an
            // alpha mask.
            if (e.headerBytes >= 56) PutLe(b, 66, alpha ? 0xFF000000 : 0);
        }
    }
    size_t at = 14 + e.headerBytes + masks;
    std::vector<uint32_t> colours(palette.size());
    // Turns the map around, from colour to number into number to colour, so that entries are
    // written in index order.
    for (const auto& [key, i] : palette) colours[i] = key;
    for (size_t i = 0; i < colours.size() && i < entries; ++i, at += core ? 3 : 4) {
        // The key holds red in its highest byte, so its low byte comes first to give the blue,
        // green, red order of BMP. A fourth byte, where there is one, stays 0.
        b[at] = static_cast<uint8_t>(colours[i]);
        b[at + 1] = static_cast<uint8_t>(colours[i] >> 8);
        b[at + 2] = static_cast<uint8_t>(colours[i] >> 16);
    }
    std::memcpy(b.data() + offset, pixels.data(), pixels.size());
    return b;
}

}  // namespace zintara::testing
