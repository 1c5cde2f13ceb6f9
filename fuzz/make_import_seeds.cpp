// Writes the import fuzzers' seeds: small valid PNG, JPEG and BMP files of each kind.
//   zintara-fuzz-import-seeds DIR      (writes DIR/png, DIR/jpeg and DIR/bmp)

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "picture_builder.h"

using namespace zintara::testing;

namespace {

// The stream is a temporary, so it is flushed and closed by the end of the statement. A file
// already at that path is replaced.
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zintara-fuzz-import-seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    ::mkdir(dir.c_str(), 0755);
    // mkdir makes one level at a time, so DIR has to come before its three subdirectories. A
    // directory that exists already just fails here, which lets the program run again over the
    // same DIR.
    for (const char* kind : {"/png", "/jpeg", "/bmp"}) ::mkdir((dir + kind).c_str(), 0755);
    Rgba p(24, 16, kOpaqueWhite);
    p.Fill(4, 3, 18, 5, kOpaqueBlack);
    p.Fill(4, 3, 6, 13, 0x2040C0FF);
    p.Fill(10, 8, 14, 12, 0x80808040);

    Write(dir + "/png/grey.png", EncodePng(p, SPNG_COLOR_TYPE_GRAYSCALE));
    Write(dir + "/png/grey-1bit.png", EncodePng(p, SPNG_COLOR_TYPE_GRAYSCALE, 1));
    // Four bits index up to 16 palette entries, enough for the background and the three fills.
    Write(dir + "/png/palette.png", EncodePng(p, SPNG_COLOR_TYPE_INDEXED, 4));
    Write(dir + "/png/rgb.png", EncodePng(p, SPNG_COLOR_TYPE_TRUECOLOR));
    Write(dir + "/png/rgb-interlaced.png", EncodePng(p, SPNG_COLOR_TYPE_TRUECOLOR, 8, true));
    Write(dir + "/png/rgba16.png", EncodePng(p, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16));
    // The 8-bit kinds the image data is inflated for whole, with the row filters of our own.
    Write(dir + "/png/palette-8bit.png", EncodePng(p, SPNG_COLOR_TYPE_INDEXED, 8));
    Write(dir + "/png/grey-alpha.png", EncodePng(p, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA));
    Write(dir + "/png/rgba.png", EncodePng(p, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA));
    Write(dir + "/jpeg/grey.jpg", EncodeJpeg(p, TJSAMP_GRAY));
    // 4:2:0 codes blocks of 16 x 16 pixels, so the 24 columns end halfway through the second block
    // and the encoder has to pad it.
    Write(dir + "/jpeg/420.jpg", EncodeJpeg(p, TJSAMP_420, 80));
    Write(dir + "/jpeg/444-progressive.jpg", EncodeJpeg(p, TJSAMP_444, 90, true));
    // Stored sideways, its Exif block saying to turn it a quarter clockwise.
    std::vector<uint8_t> turned = EncodeJpeg(p, TJSAMP_420, 80);
    // An APP1 segment of 36 bytes. Its length field says 34, as it counts itself but not the two
    // marker bytes. The little-endian TIFF part holds one entry: tag 0x0112 (orientation), type 3
    // (short), count 1, value 6.
    const std::vector<uint8_t> exif = {0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
                                       1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
    // The segment goes right after the two-byte start-of-image marker, which must stay first in a
    // JPEG.
    turned.insert(turned.begin() + 2, exif.begin(), exif.end());
    Write(dir + "/jpeg/exif-turned.jpg", turned);
    // The numbers are bits per pixel, compression (1 RLE8, 2 RLE4, 3 bit fields) and header size
    // (12 for OS/2, 40, 124 for V5), then whether the top row is stored first. Those left out take
    // the defaults of BmpEncoding.
    const struct {
        const char* name;
        BmpEncoding encoding;
    } bmps[] = {
        {"1bit", {1}},          {"4bit", {4}},          {"8bit", {8}},           {"rle8", {8, 1}},
        {"rle4", {4, 2}},       {"16bit", {16}},        {"565", {16, 3}},        {"24bit-top-down", {24, 0, 40, true}},
        {"32bit", {32}},        {"v5-alpha", {32, 3, 124}}, {"os2", {8, 0, 12}},
    };
    for (const auto& b : bmps) Write(dir + "/bmp/" + b.name + ".bmp", EncodeBmp(p, b.encoding));
    return 0;
}
