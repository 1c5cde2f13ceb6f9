#pragma once

#include <cstddef>
#include <cstdint>

namespace zintara {

// Length of the valid UTF-8 sequence at p (at most `left` bytes there), or 0 when
// the bytes are not one; the code point it encodes goes to *code.
inline size_t Utf8SequenceLength(const unsigned char* p, size_t left, uint32_t* codePoint = nullptr) {
    const unsigned char c = p[0];
    size_t length;
    uint32_t code;
    if (c < 0x80) {
        length = 1, code = c;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, code = c & 0x07;
    } else {
        return 0;
    }
    if (length > left) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = code << 6 | (p[i] & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    if (codePoint) *codePoint = code;
    return length;
}

}  // namespace zintara
