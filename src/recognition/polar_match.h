#pragma once

// Polar maps compared under a small turn: the distance of a drawing's map to a
// class's map is the smallest sum of squared differences of the spectral cells over
// angular shifts within a window, plus kInkWeight times the sum of squared
// differences of the ink profiles; a class's map is the rounded mean of its examples'
// maps, each example first turned to where it best meets the others.

#include <cstdint>
#include <vector>

#include "recognition/polar_map.h"

namespace zintara {

inline constexpr int kDefaultPolarWindow = 4;  // bins of 180 / 64 degrees, about 11 degrees
inline constexpr int kMaxPolarWindow = 9;
inline constexpr int kInkWeight = 2;
inline constexpr int kHalfTurnWeight = 32;

// A drawing's map with each band continued by kMaxPolarWindow angles either way
// (angles wrap around the half turn), so that every shift reads one straight run.
struct PaddedPolarMap {
    static constexpr int kRow = kPolarAngles + 2 * kMaxPolarWindow;
    uint8_t band[kPolarBands][kRow];
    uint8_t ink[kInkBins];
    uint8_t halfTurn[kHalfTurnBytes];
};
void PadPolarMap(const PolarMap& map, PaddedPolarMap& padded);

// Sum over the cells of (drawing at angle a + shift - class at angle a)^2, for
// |shift| at most kMaxPolarWindow. At most 384 * 255^2: an exact integer.
int32_t ShiftedPolarDistance(const PaddedPolarMap& drawing, const PolarMap& classMap, int shift);

// Those sums for every shift within the window, turned[kMaxPolarWindow + shift].
void PolarTurnedDistances(const PaddedPolarMap& drawing, const PolarMap& classMap, int window, int32_t* turned);

// The smallest of those over shifts 0, -1, 1, -2, 2, ... to +-window (the first of
// equal ones), and that shift when asked, plus the ink profiles' term and
// kHalfTurnWeight times the half-turn bytes' (0 between maps of older sets). At most
// (384 + 2 * 16 + 8 * 4) * 255^2.
int32_t PolarDistance(const PaddedPolarMap& drawing, const PolarMap& classMap, int window, int* shift = nullptr);

// The terms of that distance that no turn changes (ink profile and half-turn bytes):
// never more than the distance.
int32_t PolarUnturnedDistance(const PaddedPolarMap& drawing, const PolarMap& classMap);

// Each band's sum over its angles and the length of its deviations from their mean
// times sqrt(kPolarAngles), which no turn changes.
struct PolarBandSums {
    int32_t sum[kPolarBands];
    double spread[kPolarBands];
};
void SumPolarBands(const uint8_t* cells, PolarBandSums& sums);

// A lower bound of PolarDistance(drawing, classMap, w) for every window w, from the
// band sums and the unturned terms: per band, with n angles, the squared difference
// of the means times n plus the squared difference of the deviations' lengths.
int32_t PolarDistanceBound(const PolarBandSums& drawing, const PolarBandSums& classMap, int32_t unturned);

// A class's map from its examples (at least one): their mean, each turned to meet the
// others, then (unless `acrossBands` is false, as for sets whose maps have no ink
// profile) smoothed across the bands, so that a drawing a little larger or smaller
// than the examples still meets it. `widestTurn`, when asked, is the largest shift by
// which an example meets the mean.
PolarMap PolarClassMap(const std::vector<PolarMap>& examples, int* widestTurn = nullptr, bool acrossBands = true);

// Each spectral cell made round((5 c + 2 (the cell of the band above) + 2 (that of the
// band below)) / 9), a missing band taken as the cell's own; the ink profile as it is.
PolarMap SmoothAcrossBands(const PolarMap& map);

// The window a set needs: the default, or wide enough for the widest turn of its
// classes' examples plus 2 bins, at most kMaxPolarWindow.
int PolarWindowFor(int widestTurn);

// Mean distance of the examples to the class map within the window; 0 below 3
// examples.
double PolarSpread(const std::vector<PolarMap>& examples, const PolarMap& classMap, int window);

}  // namespace zintara
