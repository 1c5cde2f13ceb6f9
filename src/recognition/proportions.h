#pragma once

// Drawings brought toward one proportion before their polar map is taken, for sets of
// version 3: people draw a class wider or taller by up to some twofold, which turns
// its long strokes by more than the matcher's window.

#include <cstdint>

#include "recognition/polar_map.h"

namespace zintara {

struct TemplateSet;

// The drawing's ink (pixels of at least kInkLevel, at their own levels) stretched
// along the shorter side of its bounding box toward the longer one, at most twice,
// and centred on the canvas; each pixel of the result the one it comes from (nearest,
// in exact integers). A blank drawing stays blank.
void StretchTowardSquare(const uint8_t* drawing, uint8_t* out);

// The drawing's spectrum (rows and columns 32..95 at least) as that of the drawing so
// stretched would be: a stretch of the picture by s along one axis narrows its
// spectrum by s along that axis, so each cell of rows 64..95, columns 32..95 (what a
// polar map reads) is the bilinear interpolation of the spectrum at the point it
// comes from (its weights in exact integers, rounded half up; points beyond the filled
// band read 0), the other cells 0. `w` and `h` are the sides of the ink's box.
void StretchSpectrum(const uint8_t* spectrum, int w, int h, uint8_t* out);

// The polar map of the drawing so stretched, from its stretched spectrum and pixels,
// with its half-turn bytes; a drawing whose ink's box is within 15 % of a square as it
// is.
void ExtractProportionedMap(const uint8_t* drawing, const uint8_t* spectrum, PolarMap& map);

// The drawing's map as the set keeps its maps: the proportioned one for a version 3
// set, else the plain one.
void ExtractSetMap(const TemplateSet& set, const uint8_t* spectrum, const uint8_t* drawing, PolarMap& map);

}  // namespace zintara
