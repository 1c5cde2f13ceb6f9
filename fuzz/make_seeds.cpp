// Writes the fuzzer's seed corpus: small valid and invalid BMP files, and a 128 x 128
// drawing in every header kind (core, OS/2 2.x, 40 bytes, V2 to V5) at every depth
// and compression the format has.
//   zintara-fuzz-seeds DIR

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "picture_builder.h"

using zintara::testing::BmpLayout;

// Writes two groups: 12 layouts that change a field or two of a default BmpLayout, then one
// drawing through EncodeBmp in 92 encodings. DIR must exist already, as opening a file does not
// create its directory.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zintara-fuzz-seeds DIR\n");
        return 2;
    }
    std::vector<std::pair<std::string, BmpLayout>> seeds;
    // Starts from a fresh default layout for each seed, so a change made for one does not carry
    // over to the next. Names become file names and must differ, or the later seed overwrites the
    // earlier.
    auto add = [&](const std::string& name, auto change) {
        BmpLayout layout;
        change(layout);
        seeds.emplace_back(name, layout);
    };
    add("valid", [](BmpLayout&) {});
    add("long-header", [](BmpLayout& s) { s.infoSize = 124; });
    add("short-palette", [](BmpLayout& s) { s.clrUsed = 2, s.paletteEntries = 2; });
    add("1-bit", [](BmpLayout& s) { s.bitCount = 1, s.paletteEntries = 2; });
    add("4-bit", [](BmpLayout& s) { s.bitCount = 4, s.paletteEntries = 16; });
    add("24-bit", [](BmpLayout& s) { s.bitCount = 24, s.paletteEntries = 0; });
    add("small", [](BmpLayout& s) { s.width = s.height = 8; });
    // A negative height is how a BMP says that its rows are stored from the top down.
    add("top-down", [](BmpLayout& s) { s.height = -128; });
    add("rle8", [](BmpLayout& s) { s.compression = 1; });
    add("cut", [](BmpLayout& s) { s.cutTo = 600; });
    add("offset-past-end", [](BmpLayout& s) { s.pixelOffset = 40000; });
    // 2^30 still fits a signed 32-bit width, but four times it is 2^32, which wraps to 0 in 32
    // bits.
    add("huge", [](BmpLayout& s) { s.width = 0x40000000; });
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(std::string(argv[1]) + "/" + name + ".bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    for (const auto& [name, layout] : seeds) write(name, zintara::testing::BuildBmp(layout));

    using zintara::testing::BmpEncoding;
    zintara::testing::Rgba drawing(128, 128, zintara::testing::kOpaqueBlack);
    drawing.Fill(30, 30, 98, 40, zintara::testing::kOpaqueWhite);
    drawing.Fill(30, 40, 40, 98, 0xC0C0C0FF);
    drawing.Fill(60, 60, 90, 90, 0x4080F0FF);
    for (const uint32_t header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        for (const int bits : {1, 2, 4, 8, 16, 24, 32}) {
            // Header and depth make the name, as in h40-8bit; the 8-bit depth also gets
            // h40-8bit-top-down.
            const std::string name = "h" + std::to_string(header) + "-" + std::to_string(bits) + "bit";
            write(name, zintara::testing::EncodeBmp(drawing, BmpEncoding{bits, 0, header}));
            if (bits == 8) write(name + "-top-down", zintara::testing::EncodeBmp(drawing, BmpEncoding{bits, 0, header, true}));
        }
        // RLE8 goes with 8-bit pixels and RLE4 with 4-bit ones, so these two stand outside the
        // depth loop with their depth fixed.
        write("h" + std::to_string(header) + "-rle8", zintara::testing::EncodeBmp(drawing, BmpEncoding{8, 1, header}));
        write("h" + std::to_string(header) + "-rle4", zintara::testing::EncodeBmp(drawing, BmpEncoding{4, 2, header}));
        // Leaves out the 12 and 16 byte headers; the other six sizes, 64 among them, get both
        // files.
        if (header >= 40) {
            write("h" + std::to_string(header) + "-565", zintara::testing::EncodeBmp(drawing, BmpEncoding{16, 3, header}));
            write("h" + std::to_string(header) + "-32bit-fields",
                  zintara::testing::EncodeBmp(drawing, BmpEncoding{32, 3, header}));
        }
    }
    return 0;
}
