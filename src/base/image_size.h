#pragma once

namespace zintara {

// Every picture the program analyses and shows: 128 x 128 one-byte pixels.
inline constexpr int kImageSide = 128;
inline constexpr int kImageBytes = kImageSide * kImageSide;

}  // namespace zintara
