#include "recognition/proportions.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/image_size.h"
#include "recognition/half_turn.h"
#include "recognition/ink_profile.h"
#include "recognition/template_set.h"

namespace zintara {

namespace {

// The spectrum rows and columns an analysis fills (32..95); a stretched spectrum is
// made for the rows and columns the polar map reads (64..95, 32..95).
constexpr int kBandFirst = 32, kBandLast = 95, kStretchedFrom = 32;

// The ink's bounding box, or false for a blank drawing.
struct InkBox {
    int left, right, bottom, top;
};
bool FindInkBox(const uint8_t* drawing, InkBox& box) {
    box = {kImageSide, -1, kImageSide, -1};
    for (int y = 0; y < kImageSide; ++y) {
        const uint8_t* row = drawing + y * kImageSide;
#if defined(__SSE2__)
        // Bit x of the row's two halves for each inked pixel x (max(byte, level) is the byte).
        const __m128i level = _mm_set1_epi8(static_cast<char>(kInkLevel));
        uint64_t half[2] = {0, 0};
        for (int k = 0; k < kImageSide / 16; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16 * k));
            const auto bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, level), bytes)));
            half[k / 4] |= static_cast<uint64_t>(bits) << (16 * (k % 4));
        }
        if ((half[0] | half[1]) == 0) continue;
        const int first = half[0] ? __builtin_ctzll(half[0]) : 64 + __builtin_ctzll(half[1]);
        const int last = half[1] ? 127 - __builtin_clzll(half[1]) : 63 - __builtin_clzll(half[0]);
#else
        uint8_t largest = 0;
        for (int x = 0; x < kImageSide; ++x) largest = std::max(largest, row[x]);
        if (largest < kInkLevel) continue;
        int first = 0, last = kImageSide - 1;
        while (row[first] < kInkLevel) ++first;
        while (row[last] < kInkLevel) --last;
#endif
        box.left = std::min(box.left, first), box.right = std::max(box.right, last);
        box.bottom = std::min(box.bottom, y), box.top = y;
    }
    return box.right >= 0;
}

// Whether the box is near enough a square to be taken as it is: its sides within
// 15 % of each other.
bool NearlySquare(const InkBox& box) {
    const int w = box.right - box.left + 1, h = box.top - box.bottom + 1;
    return 20 * std::max(w, h) <= 23 * std::min(w, h);
}

void Stretch(const uint8_t* drawing, const InkBox& box, uint8_t* out) {
    std::memset(out, 0, kImageBytes);
    const int w = box.right - box.left + 1, h = box.top - box.bottom + 1, longer = std::max(w, h);
    const int tw = std::min(longer, 2 * w), th = std::min(longer, 2 * h);
    const int x0 = (kImageSide - tw) / 2, y0 = (kImageSide - th) / 2;
    // The source pixel whose span holds each target pixel's centre.
    uint8_t column[kImageSide];
    for (int tx = 0; tx < tw; ++tx) column[tx] = static_cast<uint8_t>(box.left + (2 * tx + 1) * w / (2 * tw));
    for (int ty = 0; ty < th; ++ty) {
        const uint8_t* from = drawing + (box.bottom + (2 * ty + 1) * h / (2 * th)) * kImageSide;
        uint8_t* to = out + (y0 + ty) * kImageSide + x0;
        for (int tx = 0; tx < tw; ++tx) {
            const uint8_t v = from[column[tx]];
            to[tx] = v >= kInkLevel ? v : 0;
        }
    }
}

}  // namespace

void StretchTowardSquare(const uint8_t* drawing, uint8_t* out) {
    InkBox box;
    if (FindInkBox(drawing, box))
        Stretch(drawing, box, out);
    else
        std::memset(out, 0, kImageBytes);
}

void StretchSpectrum(const uint8_t* spectrum, int w, int h, uint8_t* out) {
    std::memset(out, 0, kImageBytes);
    const int longer = std::max(w, h), tw = std::min(longer, 2 * w), th = std::min(longer, 2 * h);
    // Cell (r, c) reads the spectrum at 64 + (r - 64) th / h, 64 + (c - 64) tw / w: as a
    // whole cell and a remainder in h-ths and w-ths, the two neighbours weighed by it,
    // a neighbour outside the filled rows and columns by 0.
    const auto inBand = [](int i) { return i >= kBandFirst && i <= kBandLast; };
    const auto within = [](int i) { return std::min(std::max(i, kBandFirst), kBandLast); };
    int colAt[kImageSide], colNext[kImageSide];
    int32_t colWeight[kImageSide], colNextWeight[kImageSide];
    for (int c = kStretchedFrom; c < kImageSide; ++c) {
        const int at = kImageSide / 2 * w + (c - kImageSide / 2) * tw, c0 = at / w, part = at % w;
        colAt[c] = within(c0), colNext[c] = within(c0 + 1);
        colWeight[c] = inBand(c0) ? w - part : 0, colNextWeight[c] = inBand(c0 + 1) ? part : 0;
    }
    const int32_t whole = w * h;
    for (int r = kImageSide / 2; r < kImageSide; ++r) {
        const int at = kImageSide / 2 * h + (r - kImageSide / 2) * th, r0 = at / h;
        const int32_t fr = at % h;
        if (!inBand(r0)) continue;  // all 0, as set above
        const uint8_t* row = spectrum + r0 * kImageSide;
        const uint8_t* next = spectrum + within(r0 + 1) * kImageSide;
        const int32_t rowWeight = h - fr, nextWeight = inBand(r0 + 1) ? fr : 0;
        for (int c = kStretchedFrom; c < kImageSide; ++c) {
            const int32_t a = colWeight[c], b = colNextWeight[c];
            const int32_t sum = rowWeight * (a * row[colAt[c]] + b * row[colNext[c]]) +
                                nextWeight * (a * next[colAt[c]] + b * next[colNext[c]]);
            out[r * kImageSide + c] = static_cast<uint8_t>((2 * sum + whole) / (2 * whole));
        }
    }
}

void ExtractProportionedMap(const uint8_t* drawing, const uint8_t* spectrum, PolarMap& map) {
    InkBox box;
    if (!FindInkBox(drawing, box) || NearlySquare(box)) {
        // As it is.
        ExtractPolarMap(spectrum, drawing, map);
        if (box.right < 0)
            ExtractHalfTurn(drawing, map.data() + kPolarMapBytes);
        else
            ExtractHalfTurnWithin(drawing, box.left, box.right, box.bottom, box.top, map.data() + kPolarMapBytes);
        return;
    }
    uint8_t stretched[kImageBytes];
    uint8_t own[kImageBytes];
    Stretch(drawing, box, stretched);
    StretchSpectrum(spectrum, box.right - box.left + 1, box.top - box.bottom + 1, own);
    ExtractPolarMap(own, stretched, map);
    const int w = box.right - box.left + 1, h = box.top - box.bottom + 1, longer = std::max(w, h);
    const int tw = std::min(longer, 2 * w), th = std::min(longer, 2 * h);
    const int x0 = (kImageSide - tw) / 2, y0 = (kImageSide - th) / 2;
    ExtractHalfTurnWithin(stretched, x0, x0 + tw - 1, y0, y0 + th - 1, map.data() + kPolarMapBytes);
}

void ExtractSetMap(const TemplateSet& set, const uint8_t* spectrum, const uint8_t* drawing, PolarMap& map) {
    if (set.proportioned)
        ExtractProportionedMap(drawing, spectrum, map);
    else
        ExtractPolarMap(spectrum, drawing, map);
}

}  // namespace zintara
