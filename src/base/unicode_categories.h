#pragma once

#include <cstdint>

namespace zintara {

// Whether a code point is a separator, control or format character (Unicode general
// categories Zs, Zl, Zp, Cc and Cf, as of Unicode 14): the characters that show as
// space, as nothing, or reorder the text around them.
inline bool IsSeparatorControlOrFormat(uint32_t code) {
    static constexpr struct {
        uint32_t first, last;
    } kRanges[] = {
    {0x0000, 0x0020},
    {0x007F, 0x00A0},
    {0x00AD, 0x00AD},
    {0x0600, 0x0605},
    {0x061C, 0x061C},
    {0x06DD, 0x06DD},
    {0x070F, 0x070F},
    {0x0890, 0x0891},
    {0x08E2, 0x08E2},
    {0x1680, 0x1680},
    {0x180E, 0x180E},
    {0x2000, 0x200F},
    {0x2028, 0x202F},
    {0x205F, 0x2064},
    {0x2066, 0x206F},
    {0x3000, 0x3000},
    {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD},
    {0x110CD, 0x110CD},
    {0x13430, 0x13438},
    {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
    };
    for (const auto& range : kRanges) {
        if (code < range.first) return false;
        if (code <= range.last) return true;
    }
    return false;
}

}  // namespace zintara
