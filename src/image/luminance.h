#pragma once

#include <cstddef>
#include <cstdint>

namespace zintara {

// The grey of a red, green and blue pixel by the BT.601 weights, rounded.
inline uint8_t Luminance(const uint8_t* rgb) {
    return static_cast<uint8_t>((299u * rgb[0] + 587u * rgb[1] + 114u * rgb[2] + 500u) / 1000u);
}

// count pixels of step bytes each (red, green and blue first) to grey bytes.
inline void RowToGrey(const uint8_t* from, size_t step, size_t count, uint8_t* to) {
    for (size_t i = 0; i < count; ++i, from += step) to[i] = Luminance(from);
}

}  // namespace zintara
