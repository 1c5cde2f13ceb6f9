#pragma once

namespace zintara {

// Every picture the program analyses and shows: 128 x 128 one-byte pixels.
inline constexpr int kImageSide = 128;
inline constexpr int kImageBytes = kImageSide * kImageSide;

// Byte offset of the pixel in column x of row y counted from the top: rows are stored
// bottom row first.
inline constexpr int PixelOffset(int x, int yFromTop) {
    return (kImageSide - 1 - yFromTop) * kImageSide + x;
}

}  // namespace zintara
