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
constexpr int kWindow = 8;       // bytes read at once

struct TapTable {
    std::vector<PolarTap> taps;
    int start[kPolarCells + 1];
    // The same taps as runs of kWindow neighbouring bytes, which the sums read: run w
    // from offsets[w], its bytes' weights from weights[kWindow * w] (0 for a byte that
    // is no tap); a cell's runs from window[cell] on. A cell whose taps lie more down
    // the columns than along the rows reads them, with fewer runs, from the transposed
    // rows 64..95 (Transposed below), offsets counted there.
    std::vector<uint16_t> offsets;
    std::vector<int16_t> weights;
    int window[kPolarCells + 1];
    bool down[kPolarCells];
};

// Rows 64..95 and columns 32..95 of the spectrum, transposed: row r of column c at
// kTransposedRows * (c - 32) + r - 64.
constexpr int kTransposedRows = 32;
constexpr int kTransposedFrom = kCentre - kTransposedRows;  // the first column
constexpr int kTransposedBytes = kTransposedRows * 2 * kTransposedRows;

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
        // The cell's taps by their place along the rows and down the columns.
        std::vector<PolarTap> along(table.taps.begin() + table.start[cell], table.taps.begin() + table.start[cell + 1]);
        std::vector<PolarTap> across = along;
        for (PolarTap& tap : across)
            tap.offset = static_cast<uint16_t>(kTransposedRows * (tap.offset % kImageSide - kTransposedFrom) +
                                               tap.offset / kImageSide - kCentre);
        const auto runs = [](std::vector<PolarTap>& taps, int last, std::vector<uint16_t>& offsets,
                             std::vector<int16_t>& weights) {
            std::sort(taps.begin(), taps.end(), [](PolarTap x, PolarTap y) { return x.offset < y.offset; });
            // Each run starts at the first tap the runs before it leave out, or early
            // enough to end by `last`, the last byte there is.
            const size_t first = offsets.size();
            for (const PolarTap& tap : taps) {
                if (offsets.size() == first || tap.offset >= offsets.back() + kWindow) {
                    offsets.push_back(static_cast<uint16_t>(std::min<int>(tap.offset, last - (kWindow - 1))));
                    weights.resize(weights.size() + kWindow, 0);
                }
                weights[weights.size() - kWindow + (tap.offset - offsets.back())] = static_cast<int16_t>(tap.weight);
            }
        };
        std::vector<uint16_t> alongOffsets, acrossOffsets;
        std::vector<int16_t> alongWeights, acrossWeights;
        runs(along, kImageBytes - 1, alongOffsets, alongWeights);
        runs(across, kTransposedBytes - 1, acrossOffsets, acrossWeights);
        table.window[cell] = static_cast<int>(table.offsets.size());
        table.down[cell] = acrossOffsets.size() < alongOffsets.size();
        const auto& offsets = table.down[cell] ? acrossOffsets : alongOffsets;
        const auto& weights = table.down[cell] ? acrossWeights : alongWeights;
        table.offsets.insert(table.offsets.end(), offsets.begin(), offsets.end());
        table.weights.insert(table.weights.end(), weights.begin(), weights.end());
    }
    table.window[kPolarCells] = static_cast<int>(table.offsets.size());
    return table;
}

#if defined(__SSE2__)
// The transposed rows, 16 x 16 bytes at a time: interleaving rows i and i + 8 four times
// over turns each byte's row and column bits a quarter of the way round, a transpose.
void Transpose(const uint8_t* spectrum, uint8_t* out) {
    for (int row = 0; row < kTransposedRows; row += 16)
        for (int column = 0; column < 2 * kTransposedRows; column += 16) {
            __m128i x[16], y[16];
            for (int i = 0; i < 16; ++i)
                x[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                    spectrum + (kCentre + row + i) * kImageSide + kTransposedFrom + column));
            for (int round = 0; round < 4; ++round) {
                for (int i = 0; i < 8; ++i) {
                    y[2 * i] = _mm_unpacklo_epi8(x[i], x[i + 8]);
                    y[2 * i + 1] = _mm_unpackhi_epi8(x[i], x[i + 8]);
                }
                for (int i = 0; i < 16; ++i) x[i] = y[i];
            }
            for (int i = 0; i < 16; ++i)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kTransposedRows * (column + i) + row), x[i]);
        }
}
#endif

// Each cell's weighted sum of its taps, at most 6 * 256 * 255: 32 bits hold it, and
// each product and pair sum of the 16-bit multiply-add.
void CellSums(const uint8_t* spectrum, const TapTable& table, int32_t value[kPolarCells]) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    alignas(16) uint8_t transposed[kTransposedBytes];
    Transpose(spectrum, transposed);
    for (int first = 0; first < kPolarCells; first += 4) {
        // Four cells at once, their four lanes each added up together at the end.
        __m128i sum[4];
        for (int c = 0; c < 4; ++c) {
            sum[c] = zero;
            const uint8_t* bytesFrom = table.down[first + c] ? transposed : spectrum;
            for (int w = table.window[first + c]; w < table.window[first + c + 1]; ++w) {
                const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytesFrom + table.offsets[w]));
                const __m128i weights =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.weights.data() + kWindow * w));
                sum[c] = _mm_add_epi32(sum[c], _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weights));
            }
        }
        const __m128i low = _mm_add_epi32(_mm_unpacklo_epi32(sum[0], sum[1]), _mm_unpackhi_epi32(sum[0], sum[1]));
        const __m128i high = _mm_add_epi32(_mm_unpacklo_epi32(sum[2], sum[3]), _mm_unpackhi_epi32(sum[2], sum[3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(value + first),
                         _mm_add_epi32(_mm_unpacklo_epi64(low, high), _mm_unpackhi_epi64(low, high)));
    }
#else
    for (int cell = 0; cell < kPolarCells; ++cell) {
        int32_t sum = 0;
        for (int t = table.start[cell]; t < table.start[cell + 1]; ++t)
            sum += table.taps[t].weight * spectrum[table.taps[t].offset];
        value[cell] = sum;
    }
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
    std::fill(map.begin() + kPolarMapBytes, map.end(), 0);
    const TapTable& table = Table();
    int32_t value[kPolarCells];
    CellSums(spectrum, table, value);
    int64_t sum = 0, squares = 0;
    for (int cell = 0; cell < kPolarCells; ++cell) {
        sum += value[cell];
        squares += static_cast<int64_t>(value[cell]) * value[cell];
    }
    // N * sum of (v - mean)^2 = N * squares - sum^2, and z = (N v - sum) / sqrt of it.
    const int64_t n = kPolarCells;
    const int64_t spread = n * squares - sum * sum;
    if (spread <= 0) {
        std::fill(map.begin(), map.begin() + kPolarCells, 128);
        return;
    }
    const double factor = kScale / std::sqrt(static_cast<double>(spread));
    // Each level's floor held to 0..255; from 0 up the floor is the truncation. N v - sum
    // lies within 384 times the largest sum, which 32 bits hold.
#if defined(__SSE2__)
    const __m128d scale = _mm_set1_pd(factor), middle = _mm_set1_pd(128.0), half = _mm_set1_pd(0.5);
    const __m128d lowest = _mm_setzero_pd(), highest = _mm_set1_pd(255.0);
    const __m128i total = _mm_set1_epi32(static_cast<int32_t>(sum));
    for (int cell = 0; cell < kPolarCells; cell += 8) {
        __m128i levels[4];
        for (int q = 0; q < 4; ++q) {
            // N v = 256 v + 128 v.
            const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(value + cell + 2 * q));
            const __m128i offset = _mm_sub_epi32(_mm_add_epi32(_mm_slli_epi32(v, 8), _mm_slli_epi32(v, 7)), total);
            __m128d level = _mm_add_pd(_mm_add_pd(middle, _mm_mul_pd(_mm_cvtepi32_pd(offset), scale)), half);
            level = _mm_min_pd(_mm_max_pd(level, lowest), highest);
            levels[q] = _mm_cvttpd_epi32(level);
        }
        const __m128i words = _mm_packs_epi32(_mm_unpacklo_epi64(levels[0], levels[1]),
                                              _mm_unpacklo_epi64(levels[2], levels[3]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(map.data() + cell), _mm_packus_epi16(words, words));
    }
#else
    for (int cell = 0; cell < kPolarCells; ++cell) {
        const double level = 128.0 + static_cast<double>(n * value[cell] - sum) * factor + 0.5;
        map[cell] = level < 0.0 ? 0 : level >= 255.0 ? 255 : static_cast<uint8_t>(static_cast<int32_t>(level));
    }
#endif
}

}  // namespace zintara
