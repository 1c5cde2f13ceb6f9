#pragma once

// The spectrum resampled onto log radius x angle, for matching that tolerates a tilt
// and another size or pen.
//
// Radii: 36, from 1.2 to 31 spectrum cells, each the one before times
// 1.097357188131809; six neighbouring radii are averaged into one band, so the map
// has 6 bands. Angles: 64 over half a turn, a * pi / 64 for a = 0..63, counted from
// the column axis (frequencies along the storage columns) towards increasing storage
// rows; the other half turn repeats the first, the spectrum of a real image being
// point-symmetric. Each sample is the bilinear interpolation of the four spectrum
// bytes around row 64 + r sin(angle), column 64 + r cos(angle), with weights in
// sixteenths. The zero frequency (row 64, column 64) is never read: it measures the
// ink, not the shape, and its weight in the innermost samples goes half to row 65,
// column 64 and half to row 64, column 65. Only bytes of rows 64..95 and columns
// 33..95 are read. A cell's value is the weighted sum of its band's 6 samples, an
// exact integer.
//
// Normalisation: the 384 cell sums become z-scores over the map (mean 0, standard
// deviation 1, from exact integer sums), each stored as 128 + 24 z rounded and held to
// 0..255; a map of equal cells is all 128. Every step is integer arithmetic or one
// correctly rounded IEEE operation per cell, so the map is the same on every
// processor.

#include <array>
#include <cstdint>

#include "recognition/ink_profile.h"

namespace zintara {

inline constexpr int kPolarBands = 6;
inline constexpr int kPolarAngles = 64;
inline constexpr int kPolarCells = kPolarBands * kPolarAngles;
inline constexpr int kPolarRadiiPerBand = 6;
inline constexpr int kPolarMapBytes = kPolarCells + kInkBins;
// Which way the ink lies about its centre (half_turn.h), in maps of version 3 sets.
inline constexpr int kHalfTurnBytes = 4;
inline constexpr int kPolarFeatureBytes = kPolarMapBytes + kHalfTurnBytes;

// Cell (band b, angle a) at index b * kPolarAngles + a; then, from kPolarCells on,
// the drawing's ink profile (ink_profile.h), which no turn moves; then, from
// kPolarMapBytes on, its half-turn bytes (0 in maps of older sets).
using PolarMap = std::array<uint8_t, kPolarFeatureBytes>;

// The map of a drawing from its 128 x 128 spectrum (zero frequency at row 64, column
// 64) and its pixels.
void ExtractPolarMap(const uint8_t* spectrum, const uint8_t* drawing, PolarMap& map);

// The ink profile cleared to 0, as in the maps of sets written before maps had one
// (their 384 cells alone): between such maps it adds nothing to a distance.
void DropInkProfile(PolarMap& map);

// One spectrum byte's weight in a cell's sum, for tests and tools.
struct PolarTap {
    uint16_t offset;  // row * 128 + column
    uint16_t weight;
};
// The taps of cell index `cell`, at most 6 * 4.
const PolarTap* PolarTapsBegin(int cell);
const PolarTap* PolarTapsEnd(int cell);

}  // namespace zintara
