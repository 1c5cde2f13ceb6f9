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

// The polar map of the drawing so stretched (from the stretched drawing's own spectrum),
// with its half-turn bytes; a drawing whose ink's box is within 15 % of a square, as
// it is, from its spectrum (given: rows and columns 32..95 at least). False when the
// spectrum's work storage could not be obtained.
bool ExtractProportionedMap(const uint8_t* drawing, const uint8_t* spectrum, PolarMap& map);

// The drawing's map as the set keeps its maps: the proportioned one for a version 3
// set (the plain one should its spectrum fail), else from the drawing's spectrum.
void ExtractSetMap(const TemplateSet& set, const uint8_t* spectrum, const uint8_t* drawing, PolarMap& map);

}  // namespace zintara
