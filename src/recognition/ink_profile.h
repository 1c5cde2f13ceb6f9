#pragma once

// How a drawing's ink lies about its own centre: the share of the inked pixels (those
// of at least kInkLevel, each alike however dark, so that a pen's pressure and a soft
// rim weigh nothing) at each distance from their centroid, in bins of a quarter of the
// ink's root-mean-square distance from it (the last bin takes everything farther).
// An outline puts its ink near one distance, a plus or a cross spreads it from the
// centre outwards, whatever the size, place and tilt; the spectrum alone hardly tells
// a plus from a square. Each bin holds round(512 * share), at most 255. A blank
// drawing is all 0.
//
// The ink is read in blocks of 2 x 2 pixels, each at its block's place. Every step is
// exact integer arithmetic (a distance meets a bin's edge by their squares), so the
// bins are the same on every processor.

#include <cstdint>

namespace zintara {

inline constexpr int kInkBins = 16;
inline constexpr int kInkLevel = 24;

void ExtractInkProfile(const uint8_t* drawing, uint8_t bins[kInkBins]);

}  // namespace zintara
