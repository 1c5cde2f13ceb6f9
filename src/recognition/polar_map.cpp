#include "recognition/polar_map.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/image_size.h"

namespace zintara {

namespace {

constexpr double kInnerRadius = 1.2;
constexpr double kRadiusStep = 1.097357188131809;  // (31 / 1.2)^(1/35)
constexpr double kAngleCos = 0.9987954562051724;   // cos(pi / 64)
constexpr double kAngleSin = 0.049067674327418015; // sin(pi / 64)
constexpr int kCentre = kImageSide / 2;
constexpr int kLastRead = kCentre + 31;
constexpr int kWeightSteps = 16;
constexpr double kScale = 24.0;  // levels per standard deviation
constexpr int kTapBlock = 8;     // taps summed at once

struct TapTable {
    std::vector<PolarTap> taps;
    int start[kPolarCells + 1];
    // The same taps as two arrays, which the sums read: each cell's padded to a whole
    // number of kTapBlock with taps of weight 0, from padded[cell] on.
    std::vector<uint16_t> offsets;
    std::vector<int16_t> weights;
    int padded[kPolarCells + 1];
};

// One coordinate of a sample point as a whole cell and a fraction in sixteenths.
void Split(double at, int& whole, int& sixteenths) {
    whole = static_cast<int>(std::floor(at));
    sixteenths = static_cast<int>(std::floor((at - whole) * kWeightSteps + 0.5));
    if (sixteenths == kWeightSteps) ++whole, sixteenths = 0;
    if (whole >= kLastRead) whole = kLastRead, sixteenths = 0;
}

void AddTap(std::vector<PolarTap>& taps, size_t cellStart, int row, int column, int weight) {
    if (weight == 0) return;
    if (row == kCentre && column == kCentre) {
        // The zero frequency says how much ink there is, not what shape: its share goes
        // to its neighbours on the two axes, which by the spectrum's point symmetry
        // stand for all four around it.
        AddTap(taps, cellStart, kCentre + 1, kCentre, weight - weight / 2);
        AddTap(taps, cellStart, kCentre, kCentre + 1, weight / 2);
        return;
    }
    const auto offset = static_cast<uint16_t>(row * kImageSide + column);
    for (size_t i = cellStart; i < taps.size(); ++i)
        if (taps[i].offset == offset) {
            taps[i].weight = static_cast<uint16_t>(taps[i].weight + weight);
            return;
        }
    taps.push_back({offset, static_cast<uint16_t>(weight)});
}

// Built with products and sums alone (the angles by turning a unit vector step by
// step), so the table is the same whatever the C library's sine and cosine give.
TapTable BuildTable() {
    TapTable table;
    double radius[kPolarBands * kPolarRadiiPerBand];
    radius[0] = kInnerRadius;
    for (int j = 1; j < kPolarBands * kPolarRadiiPerBand; ++j) radius[j] = radius[j - 1] * kRadiusStep;
    double cosine[kPolarAngles], sine[kPolarAngles];
    cosine[0] = 1.0, sine[0] = 0.0;
    for (int a = 1; a < kPolarAngles; ++a) {
        cosine[a] = cosine[a - 1] * kAngleCos - sine[a - 1] * kAngleSin;
        sine[a] = sine[a - 1] * kAngleCos + cosine[a - 1] * kAngleSin;
    }
    for (int b = 0; b < kPolarBands; ++b)
        for (int a = 0; a < kPolarAngles; ++a) {
            const int cell = b * kPolarAngles + a;
            table.start[cell] = static_cast<int>(table.taps.size());
            for (int j = b * kPolarRadiiPerBand; j < (b + 1) * kPolarRadiiPerBand; ++j) {
                int row, fr, column, fc;
                Split(kCentre + radius[j] * sine[a], row, fr);
                Split(kCentre + radius[j] * cosine[a], column, fc);
                const size_t cellStart = static_cast<size_t>(table.start[cell]);
                AddTap(table.taps, cellStart, row, column, (kWeightSteps - fr) * (kWeightSteps - fc));
                AddTap(table.taps, cellStart, row, column + 1, (kWeightSteps - fr) * fc);
                AddTap(table.taps, cellStart, row + 1, column, fr * (kWeightSteps - fc));
                AddTap(table.taps, cellStart, row + 1, column + 1, fr * fc);
            }
        }
    table.start[kPolarCells] = static_cast<int>(table.taps.size());
    for (int cell = 0; cell < kPolarCells; ++cell) {
        table.padded[cell] = static_cast<int>(table.offsets.size());
        for (int t = table.start[cell]; t < table.start[cell + 1]; ++t) {
            table.offsets.push_back(table.taps[t].offset);
            table.weights.push_back(static_cast<int16_t>(table.taps[t].weight));
        }
        while ((table.offsets.size() - table.padded[cell]) % kTapBlock) {
            table.offsets.push_back(table.taps[table.start[cell]].offset);
            table.weights.push_back(0);
        }
    }
    table.padded[kPolarCells] = static_cast<int>(table.offsets.size());
    return table;
}

// The weighted sum of taps from .. to (whole blocks), at most 6 * 256 * 255: 32 bits
// hold it, and each product and pair sum of the 16-bit multiply-add.
int32_t CellSum(const uint8_t* spectrum, const uint16_t* offsets, const int16_t* weights, int from, int to) {
#if defined(__SSE2__)
    __m128i sum = _mm_setzero_si128();
    for (int t = from; t < to; t += kTapBlock) {
        __m128i bytes = _mm_cvtsi32_si128(spectrum[offsets[t]]);
        bytes = _mm_insert_epi16(bytes, spectrum[offsets[t + 1]], 1);
        bytes = _mm_insert_epi16(bytes, spectrum[offsets[t + 2]], 2);
        bytes = _mm_insert_epi16(bytes, spectrum[offsets[t + 3]], 3);
        bytes = _mm_insert_epi16(bytes, spectrum[offsets[t + 4]], 4);
        bytes = _mm_insert_epi16(bytes, spectrum[offsets[t + 5]], 5);
        bytes = _mm_insert_epi16(bytes, spectrum[offsets[t + 6]], 6);
        bytes = _mm_insert_epi16(bytes, spectrum[offsets[t + 7]], 7);
        sum = _mm_add_epi32(sum, _mm_madd_epi16(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + t))));
    }
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4e));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xb1));
    return _mm_cvtsi128_si32(sum);
#else
    int32_t sum = 0;
    for (int t = from; t < to; ++t) sum += weights[t] * spectrum[offsets[t]];
    return sum;
#endif
}

const TapTable& Table() {
    static const TapTable table = BuildTable();
    return table;
}

}  // namespace

const PolarTap* PolarTapsBegin(int cell) { return Table().taps.data() + Table().start[cell]; }
const PolarTap* PolarTapsEnd(int cell) { return Table().taps.data() + Table().start[cell + 1]; }

void DropInkProfile(PolarMap& map) { std::fill(map.begin() + kPolarCells, map.end(), 0); }

void ExtractPolarMap(const uint8_t* spectrum, const uint8_t* drawing, PolarMap& map) {
    ExtractInkProfile(drawing, map.data() + kPolarCells);
    const TapTable& table = Table();
    int64_t value[kPolarCells];
    int64_t sum = 0, squares = 0;
    for (int cell = 0; cell < kPolarCells; ++cell) {
        const int32_t v = CellSum(spectrum, table.offsets.data(), table.weights.data(), table.padded[cell],
                                  table.padded[cell + 1]);
        value[cell] = v;
        sum += v;
        squares += static_cast<int64_t>(v) * v;
    }
    // N * sum of (v - mean)^2 = N * squares - sum^2, and z = (N v - sum) / sqrt of it.
    const int64_t n = kPolarCells;
    const int64_t spread = n * squares - sum * sum;
    if (spread <= 0) {
        std::fill(map.begin(), map.begin() + kPolarCells, 128);
        return;
    }
    const double factor = kScale / std::sqrt(static_cast<double>(spread));
    for (int cell = 0; cell < kPolarCells; ++cell) {
        // Its floor held to 0..255; from 0 up the floor is the truncation.
        const double level = 128.0 + static_cast<double>(n * value[cell] - sum) * factor + 0.5;
        map[cell] = level < 0.0 ? 0 : level >= 255.0 ? 255 : static_cast<uint8_t>(static_cast<int32_t>(level));
    }
}

}  // namespace zintara
