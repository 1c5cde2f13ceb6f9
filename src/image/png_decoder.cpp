#include "image/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/allocation.h"
#include "image/luminance.h"
#include "image/png_whole_idat.h"

namespace zintara {

namespace {

// One chunk's data is bounded; the ancillary chunks, which nothing here reads, are
// skipped (their checksums still checked), so a file cannot make the decoder keep them.
constexpr png_alloc_size_t kChunkLimit = png_alloc_size_t{16} << 20;

// What the callbacks share: the bytes read, the first error's words, and whether an
// allocation failed. Plain data, since libpng leaves its errors by longjmp.
struct Reading {
    const uint8_t* data;
    size_t size;
    size_t at;
    bool outOfMemory;
    char message[160];
};

void ReadBytes(png_structp png, png_bytep out, size_t length) {
    Reading& reading = *static_cast<Reading*>(png_get_io_ptr(png));
    if (length > reading.size - reading.at) png_error(png, "file ends early");
    std::memcpy(out, reading.data + reading.at, length);
    reading.at += length;
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    Reading& reading = *static_cast<Reading*>(png_get_error_ptr(png));
    std::snprintf(reading.message, sizeof reading.message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

png_voidp Allocate(png_structp png, png_alloc_size_t size) {
    void* p = AllocationAllowed() ? std::malloc(size) : nullptr;
    if (!p) static_cast<Reading*>(png_get_mem_ptr(png))->outOfMemory = true;
    return p;
}

void Release(png_structp, png_voidp p) { std::free(p); }

// Every colour type and depth to 8-bit red, green, blue and alpha: palettes and low
// depths expanded, the transparency chunk as alpha, 16-bit samples cut to their high
// byte, grey copied to all three, opaque alpha added; no gamma correction.
void AskForRgba8(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
}

// How the rows come from libpng: as red, green, blue and alpha; as grey (grey files
// without transparency); or as red, green and blue turned to grey a row at a time
// (opaque colour files, not interlaced: each row is read once).
enum class Rows { kRgba, kGrey, kRgbToGrey };

Rows ChooseRows(png_structp png, png_infop info, bool greyWhenOpaque) {
    const int colourType = png_get_color_type(png, info);
    if (!greyWhenOpaque || (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS))
        return Rows::kRgba;
    if (!(colourType & PNG_COLOR_MASK_COLOR)) return Rows::kGrey;
    return png_get_interlace_type(png, info) == PNG_INTERLACE_NONE ? Rows::kRgbToGrey : Rows::kRgba;
}

// Opaque grey to 8-bit grey, opaque colour to 8-bit red, green and blue: palettes and
// low depths expanded, 16-bit samples cut to their high byte.
void AskForOpaque8(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
}

// The decoding itself, between libpng's error jumps: no object here has a destructor
// (the caller frees the row buffer). False with failure set (the picture left empty)
// when the file is refused.
bool Decode(png_structp png, png_infop info, Reading& reading, bool greyWhenOpaque, uint8_t*& rowBuffer,
            DecodedPicture& out, Refusal& failure) {
    if (setjmp(png_jmpbuf(png))) {
        out = DecodedPicture();
        failure.reason = reading.outOfMemory ? Reason::kOutOfMemory : Reason::kUndecodable;
        failure.detail = reading.outOfMemory ? std::string() : std::string("damaged PNG: ") + reading.message;
        return false;
    }
    png_set_read_fn(png, &reading, ReadBytes);
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
    // Mutated chunks are read despite their checksums, so that they reach the decoder.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#if defined(PNG_IGNORE_ADLER32)
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);  // the size is vetted below
    png_set_chunk_malloc_max(png, kChunkLimit);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);  // all but PLTE and tRNS
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    failure.reason = PictureSizeRefusal(width, height, 4);
    if (failure.reason != Reason::kNone) return false;

    const Rows rows = ChooseRows(png, info, greyWhenOpaque);
    if (rows == Rows::kRgba)
        AskForRgba8(png, info);
    else
        AskForOpaque8(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int readChannels = rows == Rows::kRgba ? 4 : rows == Rows::kGrey ? 1 : 3;
    if (png_get_rowbytes(png, info) != size_t{width} * readChannels) png_error(png, "unexpected row size");
    const int channels = rows == Rows::kRgba ? 4 : 1;
    if (!AllocatePicture(out, static_cast<int>(width), static_cast<int>(height), channels)) {
        failure.reason = Reason::kOutOfMemory;
        return false;
    }
    uint8_t* const bytes = out.bytes.get();
    if (rows == Rows::kRgbToGrey) {
        rowBuffer = new (std::nothrow) uint8_t[size_t{width} * 3];
        if (!rowBuffer) {
            out = DecodedPicture();
            failure.reason = Reason::kOutOfMemory;
            return false;
        }
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, rowBuffer, nullptr);
            RgbRowToGrey(rowBuffer, width, bytes + size_t{y} * width);
        }
        return true;
    }
    // Each pass of an interlaced file adds its pixels to the same rows.
    const size_t stride = size_t{width} * channels;
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, bytes + y * stride, nullptr);
    return true;
}

}  // namespace

// Whether any alpha of an RGBA picture is below 255.
bool AnyTransparent(const DecodedPicture& picture) {
    const size_t length = static_cast<size_t>(picture.width) * picture.height * 4;
    const uint8_t* p = picture.bytes.get();
    for (size_t i = 3; i < length; i += 4)
        if (p[i] != 255) return true;
    return false;
}

bool DecodePng(const uint8_t* data, size_t size, DecodedPicture& out, Refusal& failure, bool greyWhenOpaque) {
    switch (DecodePngWholeIdat(data, size, out, failure, greyWhenOpaque)) {
        case WholeIdat::kDecoded:
            out.hasAlpha = out.channels == 4 && AnyTransparent(out);
            return true;
        case WholeIdat::kRefused: return false;
        case WholeIdat::kLibpng: failure = Refusal{}; break;
    }
    Reading reading{data, size, 0, false, {}};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &reading, OnError, OnWarning, &reading,
                                               Allocate, Release);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        failure.reason = Reason::kOutOfMemory;
        return false;
    }
    uint8_t* rowBuffer = nullptr;
    const bool decoded = Decode(png, info, reading, greyWhenOpaque, rowBuffer, out, failure);
    delete[] rowBuffer;
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded || out.channels != 4) return decoded;
    out.hasAlpha = AnyTransparent(out);
    return true;
}

}  // namespace zintara
