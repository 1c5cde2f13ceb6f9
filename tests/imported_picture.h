#pragma once

// A picture file's bytes through the import, as the import tests look at them.

#include <cstdint>
#include <vector>

#include "image/import_picture.h"

namespace zintara::testing {

struct Imported {
    Refusal failure;
    ImportedFrom from;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kImageBytes, 77);  // 77 where untouched
    // How many canvas pixels are full white.
    int Lit() const {
        int n = 0;
        for (uint8_t p : pixels) n += p == 255;
        return n;
    }
};

inline Imported Import(const std::vector<uint8_t>& file, const ImportSettings& settings = {}) {
    Imported result;
    result.failure = ImportPictureMemory(file.data(), file.size(), settings, result.pixels.data(), result.from);
    return result;
}

}  // namespace zintara::testing
