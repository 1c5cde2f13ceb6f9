/*
 * Writes a picture in the format its path asks for. A PNG is encoded whole in memory first, so a
 * failing encoder stops the write before the file is touched.
 */
#include "image/picture_writer.h"

#include <spng.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "image/bmp_writer.h"

namespace zintara {

std::vector<uint8_t> EncodePng(const DibHeader& header, const uint8_t* pixels) {
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), &spng_ctx_free);
    if (!ctx || spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1) != 0) return {};
    spng_ihdr ihdr{};
    ihdr.width = ihdr.height = kImageSide;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_INDEXED;
    spng_plte plte{};
    plte.n_entries = kPaletteEntries;
    for (int i = 0; i < kPaletteEntries; ++i)
        plte.entries[i] = {header.palette[i].rgbRed, header.palette[i].rgbGreen, header.palette[i].rgbBlue, 0};
    // PNG rows go top first; the image's bottom first.
    std::vector<uint8_t> rows(kImageBytes);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) rows[static_cast<size_t>(y) * kImageSide + x] = pixels[PixelOffset(x, y)];
    // SPNG_FMT_PNG takes the rows in the layout the header declares, here one palette index a
    // byte; finalizing adds the end chunk, so the buffer is a complete file.
    if (spng_set_ihdr(ctx.get(), &ihdr) != 0 || spng_set_plte(ctx.get(), &plte) != 0 ||
        spng_encode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
        return {};
    size_t size = 0;
    int error = 0;
    // The buffer passes to the caller and outlives the context's own clean-up, hence its separate
    // std::free.
    const std::unique_ptr<void, decltype(&std::free)> png(spng_get_png_buffer(ctx.get(), &size, &error), &std::free);
    if (!png || error != 0) return {};
    const auto* bytes = static_cast<const uint8_t*>(png.get());
    return {bytes, bytes + size};
}

bool NamesPng(const std::string& path) {
    // With three characters, size() - 4 would wrap round and substr would throw.
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    // A negative char is outside what tolower accepts, so each goes through unsigned char.
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png";
}

Reason WritePictureFile(const std::string& path, const DibHeader& header, const uint8_t* pixels) {
    if (!NamesPng(path)) return WriteBmp(path.c_str(), header, pixels);
    const std::vector<uint8_t> png = EncodePng(header, pixels);
    // Emptiness is the one sign of failure EncodePng gives.
    if (png.empty()) return Reason::kNotWritten;
    return WriteFileAtomically(path.c_str(), png.data(), png.size());
}

}  // namespace zintara
