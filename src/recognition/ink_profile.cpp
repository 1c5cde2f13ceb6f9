#include "recognition/ink_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/image_size.h"

namespace zintara {

namespace {

constexpr int kCellSide = kImageSide / 2;  // the profile reads 2 x 2 pixel blocks
constexpr int kManyBlocks = 32;            // inked blocks of a row from which it is binned by where the bins start

// One row of blocks from its two rows of pixels: each block's inked pixels into
// cells (left alone when the row has no ink), added to columnSum, and their total
// into rowMass. Returns the row's inked blocks, bit x for block x.
uint64_t CountBlockRow(const uint8_t* top, uint8_t* cells, uint16_t* columnSum, int64_t& rowMass) {
    const uint8_t* bottom = top + kImageSide;
#if defined(__SSE2__)
    // A row has ink when its largest byte reaches the level.
    __m128i largest = _mm_setzero_si128();
    for (int k = 0; k < 8; ++k)
        largest = _mm_max_epu8(largest, _mm_max_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 16 * k)),
                                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 16 * k))));
    const __m128i level = _mm_set1_epi8(static_cast<char>(kInkLevel));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(largest, level), largest)) == 0) {
        rowMass = 0;
        return 0;
    }
    // A byte is ink when max(byte, level) is the byte: 0xff then, 0 otherwise.
    const auto ink = [&](const uint8_t* at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_cmpeq_epi8(_mm_max_epu8(bytes, level), bytes);
    };
    const __m128i low = _mm_set1_epi16(0xff);
    const __m128i zero = _mm_setzero_si128();
    uint64_t inked = 0;
    __m128i total = zero;
    for (int k = 0; k < 4; ++k) {
        __m128i w[2];
        for (int h = 0; h < 2; ++h) {
            // Per byte the 0..2 inked pixels of one column, then per 16-bit lane the
            // block's 0..4.
            const int at = 16 * (2 * k + h);
            const __m128i column = _mm_sub_epi8(_mm_sub_epi8(zero, ink(top + at)), ink(bottom + at));
            w[h] = _mm_add_epi16(_mm_and_si128(column, low), _mm_srli_epi16(column, 8));
            __m128i* sum = reinterpret_cast<__m128i*>(columnSum + 8 * (2 * k + h));
            _mm_storeu_si128(sum, _mm_add_epi16(_mm_loadu_si128(sum), w[h]));
        }
        const __m128i packed = _mm_packus_epi16(w[0], w[1]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + 16 * k), packed);
        total = _mm_add_epi64(total, _mm_sad_epu8(packed, zero));
        const auto blank = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(packed, zero)));
        inked |= static_cast<uint64_t>(~blank & 0xffffu) << (16 * k);
    }
    rowMass = _mm_cvtsi128_si32(total) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(total, total));
    return inked;
#else
    uint64_t inked = 0;
    int64_t sum = 0;
    for (int x = 0; x < kCellSide; ++x) {
        const int w = (top[2 * x] >= kInkLevel) + (top[2 * x + 1] >= kInkLevel) +
                      (bottom[2 * x] >= kInkLevel) + (bottom[2 * x + 1] >= kInkLevel);
        cells[x] = static_cast<uint8_t>(w);
        columnSum[x] = static_cast<uint16_t>(columnSum[x] + w);
        sum += w;
        if (w) inked |= uint64_t{1} << x;
    }
    rowMass = sum;
    return inked;
#endif
}

// The bits set, by sums of neighbouring fields (x86-64 has no population count of its own).
int SetBits(uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

// Adds a row of blocks to the bins' shares by the ink within each bin's start: with
// t = start - Y^2 > 0, a block lies within when X^2 <= t - 1, that is |X| <= q = the
// whole square root of t - 1, so the row's blocks from ceil((sum x - q) / m) to
// floor((sum x + q) / m).
void BinRow(const uint8_t* cells, int64_t mass, int64_t sumX, const uint64_t start[kInkBins + 1], uint64_t down,
            int64_t share[kInkBins]) {
    int32_t ink[kCellSide + 1];  // ink[x]: of the row's first x blocks
    ink[0] = 0;
    for (int x = 0; x < kCellSide; ++x) ink[x + 1] = ink[x] + cells[x];
    int32_t before = 0;  // the ink within the last bin's start
    int i = 1;
    while (i < kInkBins && start[i] <= down) ++i;  // starts no block of the row is within
    for (; i < kInkBins; ++i) {
        const auto t = static_cast<int64_t>(start[i] - down) - 1;
        auto q = static_cast<int64_t>(std::sqrt(static_cast<double>(t)));
        while (q * q > t) --q;
        while ((q + 1) * (q + 1) <= t) ++q;
        // Quotients of whole numbers below 2^26, whose floors a double gives exactly.
        const double m = static_cast<double>(mass);
        const int64_t first = sumX - q <= 0 ? 0 : static_cast<int64_t>(std::ceil(static_cast<double>(sumX - q) / m));
        const int64_t last = std::min<int64_t>(static_cast<int64_t>(static_cast<double>(sumX + q) / m), kCellSide - 1);
        const int32_t within = first <= last ? ink[last + 1] - ink[first] : 0;
        share[i - 1] += within - before;
        before = within;
        if (first == 0 && last == kCellSide - 1) break;  // the whole row
    }
    share[i < kInkBins ? i : kInkBins - 1] += ink[kCellSide] - before;
}

}  // namespace

// On the 64 x 64 blocks, with w a block's inked pixels, m the mass and (X, Y) = (m x - sum x,
// m y - sum y) a block's offset from the centroid times m: a block lies in bin i or
// beyond when its distance is at least i / 4 of the spread, 16 (X^2 + Y^2) >= i^2 V,
// V = m^2 times the mean squared distance = m * sum of w (x^2 + y^2) - (sum x)^2 -
// (sum y)^2. All exact integers.
void ExtractInkProfile(const uint8_t* drawing, uint8_t bins[kInkBins]) {
    for (int i = 0; i < kInkBins; ++i) bins[i] = 0;
    // Each row of blocks, with the masses of the rows and columns of blocks on the way;
    // a column's at most 64 * 4.
    uint8_t block[kCellSide * kCellSide];
    uint64_t inked[kCellSide];
    uint16_t columnSum[kCellSide] = {};
    int64_t rowMass[kCellSide];
    for (int y = 0; y < kCellSide; ++y)
        inked[y] = CountBlockRow(drawing + 2 * y * kImageSide, block + y * kCellSide, columnSum, rowMass[y]);
    int64_t mass = 0, sumX = 0, sumY = 0, sumSquares = 0;
    for (int i = 0; i < kCellSide; ++i) {
        const int64_t columnMass = columnSum[i];
        mass += rowMass[i], sumY += rowMass[i] * i, sumX += columnMass * i;
        sumSquares += (rowMass[i] + columnMass) * i * i;
    }
    if (mass == 0) return;
    const int64_t spread = mass * sumSquares - sumX * sumX - sumY * sumY;
    if (spread <= 0) return;  // ink in one block alone
    // Bin i starts at the smallest whole X^2 + Y^2 >= ceil(i^2 V / 16); with start[0]
    // = 0 and an end no distance reaches, a bin's steps need no other limits.
    uint64_t start[kInkBins + 1];
    start[kInkBins] = UINT64_MAX;
    for (int i = 0; i < kInkBins; ++i)
        start[i] = static_cast<uint64_t>((static_cast<unsigned __int128>(i * i) * static_cast<uint64_t>(spread) + 15) / 16);
    uint64_t across[kCellSide], down[kCellSide];
    for (int i = 0; i < kCellSide; ++i) {
        const int64_t dx = i * mass - sumX, dy = i * mass - sumY;
        across[i] = static_cast<uint64_t>(dx * dx), down[i] = static_cast<uint64_t>(dy * dy);
    }
    int64_t share[kInkBins] = {};
    for (int y = 0; y < kCellSide; ++y) {
        if (inked[y] == 0) continue;
        const uint8_t* cells = block + y * kCellSide;
        if (SetBits(inked[y]) >= kManyBlocks) {
            BinRow(cells, mass, sumX, start, down[y], share);
            continue;
        }
        // The row's inked blocks from left to right. A block's bin is the last whose start
        // its distance reaches, whichever bin the steps come from; along a row the
        // distance falls and then rises, so the bin moves a step or two at a time, and
        // the ink of a run of one bin is summed before it is added.
        int bin = 0;
        int64_t run = 0;
        for (uint64_t left = inked[y]; left; left &= left - 1) {
            const int x = __builtin_ctzll(left);
            const uint64_t d = across[x] + down[y];
            if (d < start[bin] || d >= start[bin + 1]) {
                share[bin] += run, run = 0;
                while (d >= start[bin + 1]) ++bin;
                while (d < start[bin]) --bin;
            }
            run += cells[x];
        }
        share[bin] += run;
    }
    for (int i = 0; i < kInkBins; ++i) {
        const int64_t level = (share[i] * 512 + mass / 2) / mass;
        bins[i] = static_cast<uint8_t>(level > 255 ? 255 : level);
    }
}

}  // namespace zintara
