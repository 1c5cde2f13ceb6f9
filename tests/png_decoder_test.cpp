/*
 * Compares DecodePng with libspng's own decoding on small random pictures of many colour types,
 * depths and sizes. RandomPng draws samples, packs them into rows and has libspng encode them;
 * SpngRgba8 decodes the same file to give the expected bytes. The test then decodes each file
 * twice with DecodePng, once plainly and once asking for grey, where the expected bytes are either
 * the same or their luminance. One seeded generator runs through all the cases, so the files
 * depend on the order of the list.
 */
#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "image/luminance.h"
#include "image/png_decoder.h"
#include "picture_builder.h"

namespace zintara {
namespace {

// The colour types are PNG's numbers: 0 grey, 2 colour, 3 palette, 4 grey with alpha, 6 colour
// with alpha. A tRNS chunk is not allowed with 4 and 6, so transparency must stay false for them;
// RandomPng does not check.
struct Kind {
    int colourType;
    int depth;
    bool transparency;  // a tRNS chunk (grey, colour and palette types)
    bool interlaced;
};

// Samples per pixel as stored in the file, so a palette picture has one, its index, and falls to
// the default with plain grey.
int Channels(int colourType) {
    switch (colourType) {
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: return 2;
        case SPNG_COLOR_TYPE_TRUECOLOR: return 3;
        case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: return 4;
        default: return 1;
    }
}

// A small picture of random samples (a few of them repeated, so that a transparent
// colour occurs), written by libspng.
std::vector<uint8_t> RandomPng(const Kind& kind, int width, int height, std::mt19937& random) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = static_cast<uint8_t>(kind.depth);
    ihdr.color_type = static_cast<uint8_t>(kind.colourType);
    ihdr.interlace_method = kind.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
    spng_set_ihdr(ctx, &ihdr);
    // The largest sample, 15 at depth 4. A palette gets top + 1 entries, so every masked sample is
    // a valid index; for other types entries is 0 and doubles as the flag for no palette.
    const uint32_t top = (1u << kind.depth) - 1;
    const int entries = kind.colourType == SPNG_COLOR_TYPE_INDEXED ? static_cast<int>(top) + 1 : 0;
    if (entries) {
        spng_plte plte{};
        plte.n_entries = static_cast<uint32_t>(entries);
        for (int i = 0; i < entries; ++i) {
            plte.entries[i].red = static_cast<uint8_t>(random());
            plte.entries[i].green = static_cast<uint8_t>(random());
            plte.entries[i].blue = static_cast<uint8_t>(random());
        }
        spng_set_plte(ctx, &plte);
    }
    const int channels = Channels(kind.colourType);
    std::vector<uint32_t> samples(static_cast<size_t>(width) * height * channels);
    for (uint32_t& s : samples) s = random() & top;
    // Copies pixel 0 over pixels 1, 8, 15 and so on. A picture of one pixel skips the loop, but
    // pixel 0 still matches the transparent colour taken from it below.
    for (size_t i = channels; i + channels <= samples.size(); i += 7 * channels)  // repeats
        std::memcpy(&samples[i], &samples[0], channels * sizeof(uint32_t));
    if (kind.transparency) {
        spng_trns trns{};
        if (entries) {
            // Larger palettes get an alpha table two entries short, 14 for 16 colours; PNG treats
            // the entries left out as opaque.
            trns.n_type3_entries = static_cast<uint32_t>(entries > 3 ? entries - 2 : entries);
            for (uint32_t i = 0; i < trns.n_type3_entries; ++i) trns.type3_alpha[i] = static_cast<uint8_t>(random());
        } else if (channels == 1) {
            trns.gray = static_cast<uint16_t>(samples[0]);
        } else {
            // Only three-channel pictures may come here, since three samples are read and a
            // smaller picture might not hold them.
            trns.red = static_cast<uint16_t>(samples[0]);
            trns.green = static_cast<uint16_t>(samples[1]);
            trns.blue = static_cast<uint16_t>(samples[2]);
        }
        spng_set_trns(ctx, &trns);
    }
    std::vector<uint8_t> raw;
    const size_t perRow = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y) {
        // Starts afresh for each row, because PNG rows begin on a byte boundary.
        uint32_t bits = 0;
        int held = 0;
        for (size_t i = 0; i < perRow; ++i) {
            const uint32_t s = samples[y * perRow + i];
            if (kind.depth == 16) {
                raw.push_back(static_cast<uint8_t>(s >> 8));
                raw.push_back(static_cast<uint8_t>(s));
                continue;
            }
            // Samples fill a byte from its high bits down. Bits already written stay above the
            // held ones, and the cast to a byte drops them.
            bits = bits << kind.depth | s;
            held += kind.depth;
            while (held >= 8) {
                raw.push_back(static_cast<uint8_t>(bits >> (held - 8)));
                held -= 8;
            }
        }
        // Pads the row's last byte with zeros on the right: 13 samples of depth 1 leave 5 bits,
        // shifted up by 3.
        if (held > 0) raw.push_back(static_cast<uint8_t>(bits << (8 - held)));
    }
    // The raw format takes the samples as packed above, 16-bit ones high byte first. Rows are
    // given in plain order even for an interlaced file, as libspng does the interlacing.
    EXPECT_EQ(spng_encode_image(ctx, raw.data(), raw.size(), SPNG_FMT_RAW, SPNG_ENCODE_FINALIZE), 0);
    return testing::TakePngBuffer(ctx);
}

// What libspng makes of a file as 8-bit red, green, blue and alpha, with its
// transparency chunk and no gamma correction.
std::vector<uint8_t> SpngRgba8(const std::vector<uint8_t>& file) {
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, file.data(), file.size());
    size_t length = 0;
    std::vector<uint8_t> out;
    // A failed or oversized decode returns an empty vector, which the caller's size check turns
    // into a test failure.
    if (spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &length) == 0 && length <= (size_t{64} << 20)) {
        out.resize(length);
        if (spng_decode_image(ctx, out.data(), length, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) out.clear();
    }
    spng_ctx_free(ctx);
    return out;
}

// The decoder gives every colour type, depth and transparency, interlaced or not, as
// libspng's RGBA8 decoding does, byte for byte: samples cut to their high byte, low
// depths and palettes expanded, the transparent colour's alpha 0.
TEST(PngDecoding, EveryKindAsLibspngDecodesIt) {
    const Kind kinds[] = {
        {0, 1, false, false}, {0, 2, true, false},  {0, 4, false, true},  {0, 8, true, false},
        {0, 16, true, true},  {0, 16, false, false}, {2, 8, false, false}, {2, 8, true, true},
        {2, 16, true, false}, {2, 16, false, true},  {3, 1, false, false}, {3, 2, true, true},
        {3, 4, true, false},  {3, 8, false, true},   {3, 8, true, false},  {4, 8, false, false},
        {4, 16, false, true}, {6, 8, false, true},   {6, 16, false, false},
    };
    std::mt19937 random(24);
    for (const Kind& kind : kinds) {
        // One pixel leaves most passes of an interlaced file empty, and a width of 13 ends packed
        // rows inside a byte.
        for (const auto& [width, height] : {std::pair{1, 1}, std::pair{13, 9}, std::pair{40, 3}}) {
            SCOPED_TRACE("type " + std::to_string(kind.colourType) + ", depth " + std::to_string(kind.depth) +
                         (kind.transparency ? ", tRNS" : "") + (kind.interlaced ? ", interlaced" : "") + ", " +
                         std::to_string(width) + " x " + std::to_string(height));
            const std::vector<uint8_t> file = RandomPng(kind, width, height, random);
            const std::vector<uint8_t> expected = SpngRgba8(file);
            // Must hold before the comparisons, which take their length from expected and read
            // that many bytes from the decoder's buffer.
            ASSERT_EQ(expected.size(), static_cast<size_t>(width) * height * 4);
            DecodedPicture picture;
            Refusal failure;
            ASSERT_TRUE(DecodePng(file.data(), file.size(), picture, failure)) << failure.detail;
            EXPECT_EQ(picture.width, width);
            EXPECT_EQ(picture.height, height);
            EXPECT_EQ(picture.channels, 4);
            EXPECT_EQ(std::vector<uint8_t>(picture.bytes.get(), picture.bytes.get() + expected.size()), expected);
            bool clear = false;
            // hasAlpha follows the pixels, not the file's type: a file with an alpha channel whose
            // values are all 255 counts as opaque here.
            for (size_t i = 3; i < expected.size(); i += 4) clear = clear || expected[i] != 255;
            EXPECT_EQ(picture.hasAlpha, clear);

            // Asked for grey, an opaque file (no alpha, no transparency chunk; colour ones
            // not interlaced) gives the luminance of those bytes, any other the same bytes.
            const bool opaque = kind.colourType != SPNG_COLOR_TYPE_GRAYSCALE_ALPHA &&
                                kind.colourType != SPNG_COLOR_TYPE_TRUECOLOR_ALPHA && !kind.transparency &&
                                (kind.colourType == SPNG_COLOR_TYPE_GRAYSCALE || !kind.interlaced);
            DecodedPicture grey;
            ASSERT_TRUE(DecodePng(file.data(), file.size(), grey, failure, true)) << failure.detail;
            EXPECT_EQ(grey.width, width);
            EXPECT_EQ(grey.height, height);
            // An interlaced grey file of depth 4 comes back with one channel, an interlaced colour
            // one of depth 16 with four.
            EXPECT_EQ(grey.channels, opaque ? 1 : 4);
            std::vector<uint8_t> expectedGrey = expected;
            if (opaque) {
                // One byte for each pixel instead of four, so pixel i takes its luminance from the
                // bytes at 4 * i.
                expectedGrey.resize(expected.size() / 4);
                for (size_t i = 0; i < expectedGrey.size(); ++i) expectedGrey[i] = Luminance(&expected[4 * i]);
            }
            EXPECT_EQ(std::vector<uint8_t>(grey.bytes.get(), grey.bytes.get() + expectedGrey.size()), expectedGrey);
            EXPECT_EQ(grey.hasAlpha, !opaque && clear);
        }
    }
}

}  // namespace
}  // namespace zintara
