#pragma once

// Which way a drawing's ink lies about its centroid, which its power spectrum cannot
// say (a drawing and its half-turn have the same one) and its ink profile does not:
// the four third central moments of the inked pixels (those of at least kInkLevel,
// each alike), m30, m21, m12 and m03, each over (m20 + m02)^1.5 so that no size
// changes them, stored as 128 + 128 x that, rounded and held to 0..255. A half-turn
// takes each to 256 minus itself; a ^ and a v, a [ and a ], differ in them. Sums of
// integers are exact; the rest is IEEE operations in a fixed order (the square root
// the only function), so the bytes are the same on every processor. A blank drawing
// is all 128.

#include <cstdint>

#include "recognition/polar_map.h"

namespace zintara {

void ExtractHalfTurn(const uint8_t* drawing, uint8_t bytes[kHalfTurnBytes]);

// The same from the pixels of columns left..right and rows bottom..top, which must
// hold all of the drawing's ink.
void ExtractHalfTurnWithin(const uint8_t* drawing, int left, int right, int bottom, int top,
                           uint8_t bytes[kHalfTurnBytes]);

}  // namespace zintara
