#include "image/png_decoder.h"

#include <spng.h>

namespace zintara {

namespace {

// Ancillary chunks are few and small in a drawing; these bound what a file can make
// the decoder hold (one chunk, and all kept chunks together).
constexpr size_t kChunkLimit = size_t{16} << 20;
constexpr size_t kChunkCacheLimit = size_t{64} << 20;

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

bool Damaged(DecodeFailure& failure, int error) {
    failure.refusal = error == SPNG_EMEM ? ImageRefusal::kOutOfMemory : ImageRefusal::kUndecodable;
    failure.detail = std::string("damaged PNG: ") + spng_strerror(error);
    return false;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, DecodedPicture& out, DecodeFailure& failure) {
    std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(0));
    if (!context) {
        failure.refusal = ImageRefusal::kOutOfMemory;
        return false;
    }
    spng_set_chunk_limits(context.get(), kChunkLimit, kChunkCacheLimit);
    if (const int error = spng_set_png_buffer(context.get(), data, size)) return Damaged(failure, error);
    spng_ihdr header;
    if (const int error = spng_get_ihdr(context.get(), &header)) return Damaged(failure, error);
    failure.refusal = PictureSizeRefusal(header.width, header.height, 4);
    if (failure.refusal != ImageRefusal::kNone) return false;

    size_t length = 0;
    if (const int error = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &length))
        return Damaged(failure, error);
    const int width = static_cast<int>(header.width), height = static_cast<int>(header.height);
    if (length != static_cast<size_t>(width) * height * 4) return Damaged(failure, SPNG_EINTERNAL);
    if (!AllocatePicture(out, width, height, 4)) {
        failure.refusal = ImageRefusal::kOutOfMemory;
        return false;
    }
    if (const int error = spng_decode_image(context.get(), out.bytes.get(), length, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        out = DecodedPicture();
        return Damaged(failure, error);
    }
    const uint8_t* p = out.bytes.get();
    for (size_t i = 3; i < length; i += 4)
        if (p[i] != 255) {
            out.hasAlpha = true;
            break;
        }
    return true;
}

}  // namespace zintara
