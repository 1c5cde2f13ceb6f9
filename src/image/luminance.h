#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zintara {

// The grey of a red, green and blue pixel by the BT.601 weights, rounded.
inline uint8_t Luminance(const uint8_t* rgb) {
    return static_cast<uint8_t>((299u * rgb[0] + 587u * rgb[1] + 114u * rgb[2] + 500u) / 1000u);
}

// A row of count red, green and blue pixels to grey, into another buffer. Pixels like
// the one before them (a drawing's plain paper) take its grey again, eight at a time.
inline void RgbRowToGrey(const uint8_t* rgb, size_t count, uint8_t* grey) {
    size_t i = 0;
    while (i < count) {
        const uint8_t level = Luminance(rgb + 3 * i);
        grey[i++] = level;
        // Pixels i - 1 to i + 7 are alike when the bytes match those a pixel later.
        while (i + 8 <= count && std::memcmp(rgb + 3 * (i - 1), rgb + 3 * i, 24) == 0) {
            std::memset(grey + i, level, 8);
            i += 8;
        }
        while (i < count && std::memcmp(rgb + 3 * (i - 1), rgb + 3 * i, 3) == 0) grey[i++] = level;
    }
}

}  // namespace zintara
