#pragma once

// What decoding a JPEG's scans costs, told from its markers alone: a progressive
// file may hold hundreds of near-empty scans, and the decoder goes over every block
// of the picture in each of them.

#include <cstddef>
#include <cstdint>

namespace zintara {

// Blocks decoded in all (each scan's blocks summed) beyond which a JPEG is refused as
// too large before it is decoded: room for a 12-megapixel colour picture without
// subsampling in 20 scans of all its colours (11.4 million), while a baseline picture
// at the pixel limit needs 2.3 million.
inline constexpr int64_t kMaxJpegScanBlocks = 16'000'000;

// The 8 x 8 blocks of the frame's components that the scans cover, summed over every
// scan up to the end of the picture (or of the file); 0 when the markers do not say
// (no frame, or a scan before it), which leaves the file to the decoder.
int64_t JpegScanBlocks(const uint8_t* data, size_t size);

}  // namespace zintara
