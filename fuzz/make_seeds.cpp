// Writes the fuzzer's seed corpus: small valid and invalid BMP files.
//   zintara-fuzz-seeds DIR

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bmp_builder.h"

using zintara::testing::BmpSpec;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zintara-fuzz-seeds DIR\n");
        return 2;
    }
    std::vector<std::pair<std::string, BmpSpec>> seeds;
    auto add = [&](const std::string& name, auto change) {
        BmpSpec spec;
        change(spec);
        seeds.emplace_back(name, spec);
    };
    add("valid", [](BmpSpec&) {});
    add("long-header", [](BmpSpec& s) { s.infoSize = 124; });
    add("short-palette", [](BmpSpec& s) { s.clrUsed = 2, s.paletteEntries = 2; });
    add("1-bit", [](BmpSpec& s) { s.bitCount = 1, s.paletteEntries = 2; });
    add("4-bit", [](BmpSpec& s) { s.bitCount = 4, s.paletteEntries = 16; });
    add("24-bit", [](BmpSpec& s) { s.bitCount = 24, s.paletteEntries = 0; });
    add("small", [](BmpSpec& s) { s.width = s.height = 8; });
    add("top-down", [](BmpSpec& s) { s.height = -128; });
    add("rle8", [](BmpSpec& s) { s.compression = 1; });
    add("cut", [](BmpSpec& s) { s.cutTo = 600; });
    add("offset-past-end", [](BmpSpec& s) { s.pixelOffset = 40000; });
    add("huge", [](BmpSpec& s) { s.width = 0x40000000; });
    for (const auto& [name, spec] : seeds) {
        const std::vector<uint8_t> bytes = zintara::testing::BuildBmp(spec);
        std::ofstream(std::string(argv[1]) + "/" + name + ".bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
