// Writes the fuzzer's seed corpus: small valid and invalid BMP files.
//   zintara-fuzz-seeds DIR

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bmp_builder.h"

using zintara::testing::BmpLayout;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zintara-fuzz-seeds DIR\n");
        return 2;
    }
    std::vector<std::pair<std::string, BmpLayout>> seeds;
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
    add("top-down", [](BmpLayout& s) { s.height = -128; });
    add("rle8", [](BmpLayout& s) { s.compression = 1; });
    add("cut", [](BmpLayout& s) { s.cutTo = 600; });
    add("offset-past-end", [](BmpLayout& s) { s.pixelOffset = 40000; });
    add("huge", [](BmpLayout& s) { s.width = 0x40000000; });
    for (const auto& [name, layout] : seeds) {
        const std::vector<uint8_t> bytes = zintara::testing::BuildBmp(layout);
        std::ofstream(std::string(argv[1]) + "/" + name + ".bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
