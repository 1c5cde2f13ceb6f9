#pragma once

#include <cstdint>

namespace zintara {

// The paper's own light taken out of a grey picture (rows top first, in place), so
// that gradients, vignetting and soft shadows become plain paper at `reference`:
// - a coarse grid of cells (32 along the longer side), each valued by a rank of its
//   pixels on the paper's side (the upper quarter on light paper, the lower on dark),
//   so that strokes thinner than half a cell leave it alone;
// - cells unlike paper are ink: under half the reference on light paper (over twice
//   it and 32 on dark), then those an eighth darker than the median of their 3 x 3
//   neighbours (16 or an eighth lighter on dark paper); each takes the mean of its
//   paper neighbours, ring by ring;
// - the grid, interpolated bilinearly between cell centres to every pixel (and
//   carried on in a line beyond the outermost centres), divides light paper (pixel
//   x reference / estimate) and is subtracted from dark paper (pixel - estimate +
//   reference).
// Integer arithmetic throughout, so every machine gives the same bytes. A picture
// more than half of whose pixels are exactly the reference (paper a drawing program
// saved), a grid that is flat within kFlatPaper levels, or one without paper, is left
// as it was.
// False when memory runs short.
inline constexpr int kFlatPaper = 3;
bool EvenPaper(uint8_t* grey, int width, int height, bool lightPaper, int reference);

}  // namespace zintara
