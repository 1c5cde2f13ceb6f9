// ComputeSpectrum organised for the machine. Every value goes through exactly the
// operations of the plain version, in the same order, but
//  - eight columns (then eight rows) are transformed at once, one per SIMD lane, in a
//    strip small enough to stay in the first-level cache;
//  - the first pass loads the image straight into the strip, so its transpose is the
//    strip itself, and its first stage uses that the input is real;
//  - the reordering and scaling of each transform are folded into the store;
//  - the centring is folded into where each power is stored;
//  - logarithms are taken eight at a time by a fast routine, and a cell whose scaled
//    level lies close enough to a byte boundary that the routine's error could matter
//    is done again with std::log.
// Sizes below eight points use the plain version.

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "spectrum/fast_log.h"
#include "spectrum/fft.h"
#include "spectrum/lane_fft.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_steps.h"

namespace zintara {

namespace {

using lanes::kLanes;
using lanes::Lanes;

// One allocation holds everything a call needs.
struct WorkArea {
    static size_t Bytes(int32_t n) {
        const size_t cells = static_cast<size_t>(n) * n;
        return sizeof(double) * (3 * cells + 2 * n) + sizeof(Lanes) * 2 * n + sizeof(uint16_t) * n +
               alignof(Lanes);
    }
    double* transRe;   // first-pass result, transposed: row k holds column k's transform
    double* transIm;
    double* power;     // centred power of every cell, in output order
    double* sinTable;
    double* cosTable;
    Lanes* stripRe;    // n points of eight signals
    Lanes* stripIm;
    uint16_t* reversed;

    explicit WorkArea(int32_t n, uint8_t* block) {
        const size_t cells = static_cast<size_t>(n) * n;
        auto* aligned = reinterpret_cast<uint8_t*>(
            (reinterpret_cast<uintptr_t>(block) + alignof(Lanes) - 1) & ~(alignof(Lanes) - 1));
        stripRe = reinterpret_cast<Lanes*>(aligned);
        stripIm = stripRe + n;
        transRe = reinterpret_cast<double*>(stripIm + n);
        transIm = transRe + cells;
        power = transIm + cells;
        sinTable = power + cells;
        cosTable = sinTable + n;
        reversed = reinterpret_cast<uint16_t*>(cosTable + n);
    }
};

struct ByteScaleTable {
    double value[256];
    ByteScaleTable() {
        for (int b = 0; b < 256; ++b) value[b] = b * spectrum_steps::kByteScale;
    }
};

// Transforms image columns c0 .. c0+7 along the rows and stores them, reordered and
// scaled, as rows c0 .. c0+7 of the transposed matrices.
void FirstPassStrip(int32_t n, int32_t log2n, const uint8_t* image, int32_t c0, WorkArea& w,
                    double scale) {
    static const ByteScaleTable bytes;
    for (int32_t j = 0; j < n; ++j) {
        const uint8_t* row = image + static_cast<size_t>(j) * n + c0;
        for (int l = 0; l < kLanes; ++l) w.stripRe[j][l] = bytes.value[row[l]];
    }
    lanes::LaneButterflies(n, log2n, w.stripRe, w.stripIm, w.sinTable, w.cosTable, true);
    for (int32_t u = 0; u < n; ++u) {
        const Lanes re = w.stripRe[w.reversed[u]] * scale;
        const Lanes im = w.stripIm[w.reversed[u]] * scale;
        for (int l = 0; l < kLanes; ++l) {
            w.transRe[static_cast<size_t>(c0 + l) * n + u] = re[l];
            w.transIm[static_cast<size_t>(c0 + l) * n + u] = im[l];
        }
    }
}

// Transforms first-pass rows u0 .. u0+7 along the columns and stores the power of
// each frequency at its centred place.
void SecondPassStrip(int32_t n, int32_t log2n, int32_t u0, WorkArea& w, double scale) {
    for (int32_t k = 0; k < n; ++k) {
        std::memcpy(&w.stripRe[k], w.transRe + static_cast<size_t>(k) * n + u0, sizeof(Lanes));
        std::memcpy(&w.stripIm[k], w.transIm + static_cast<size_t>(k) * n + u0, sizeof(Lanes));
    }
    lanes::LaneButterflies(n, log2n, w.stripRe, w.stripIm, w.sinTable, w.cosTable, false);
    const int32_t h = n / 2;
    for (int32_t v = 0; v < n; ++v) {
        const Lanes re = w.stripRe[w.reversed[v]] * scale;
        const Lanes im = w.stripIm[w.reversed[v]] * scale;
        const Lanes power = im * im + re * re;
        const int32_t b = (v + h) % n;
        for (int l = 0; l < kLanes; ++l) {
            const int32_t a = (u0 + l + h) % n;
            w.power[static_cast<size_t>(a) * n + b] = power[l];
        }
    }
}

// The greatest level, from the cells whose power is within a hair of the greatest
// power: only those can hold it, whatever the rounding of the logarithm.
double MaximumLevel(const double* power, size_t cells) {
    double largest = 0.0;
    for (size_t i = 0; i < cells; ++i) largest = power[i] > largest ? power[i] : largest;
    double maximum = 0.0;
    const double floor = largest * (1.0 - 1e-9);
    for (size_t i = 0; i < cells; ++i) {
        if (power[i] < floor || power[i] == 0.0) continue;
        const double level = spectrum_steps::LogPowerLevel(power[i]);
        if (level >= 0.0 && level > maximum) maximum = level;
    }
    return maximum;
}

// Bytes for eight cells; a lane whose result the fast logarithm cannot vouch for is
// done again the plain way.
void QuantiseLanes(const double* power, double reciprocal, uint8_t* out) {
    constexpr double kSmallestFastPower = 0x1p-1000;
    constexpr double kLargestFastMagnitude = 0x1p62;
    Lanes p;
    std::memcpy(&p, power, sizeof p);
    const Lanes safe = p >= kSmallestFastPower ? p : 1.0;
    const Lanes level = 10.0 * lanes::LaneLog(safe) + 80.0;
    const Lanes y = (reciprocal * level) * 255.0;
    // Error of y from the fast logarithm: 10 * 1e-12 * (|ln p| + 1) scaled like y,
    // plus a fixed allowance far above the rounding of the products.
    const Lanes lnMagnitude = (level - 80.0) * 0.1;
    const Lanes absLn = lnMagnitude < 0 ? -lnMagnitude : lnMagnitude;
    const Lanes margin = (reciprocal * 255.0) * (1e-11 * (absLn + 1.0)) + 1e-6;
    for (int l = 0; l < kLanes; ++l) {
        if (p[l] == 0.0) {
            out[l] = 0;  // level 0
            continue;
        }
        const double yl = y[l];
        const double nearest = std::nearbyint(yl);
        const double distance = yl > nearest ? yl - nearest : nearest - yl;
        const bool vouched = p[l] >= kSmallestFastPower && distance > margin[l] &&
                             yl < kLargestFastMagnitude && yl > -kLargestFastMagnitude;
        out[l] = vouched ? static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(yl)))
                         : spectrum_steps::QuantiseLevel(reciprocal,
                                                         spectrum_steps::LogPowerLevel(p[l]));
    }
}

}  // namespace

int32_t ComputeSpectrum(int32_t n, const uint8_t* image, uint8_t* spectrum) {
    using namespace spectrum_steps;
    const int32_t log2n = SizeExponent(n);
    if (log2n < 0) return log2n;
    if (n < kLanes) return ComputeSpectrumPlain(n, image, spectrum);

    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[WorkArea::Bytes(n)]);
    if (!block) return kSpectrumOutOfMemory;
    WorkArea w(n, block.get());
    FillTwiddles(n, w.sinTable, w.cosTable);
    for (int32_t i = 0; i < n; ++i) w.reversed[i] = static_cast<uint16_t>(ReverseBits(i, log2n));
    const double scale = 1.0 / std::sqrt(static_cast<double>(n));

    for (int32_t c0 = 0; c0 < n; c0 += kLanes) FirstPassStrip(n, log2n, image, c0, w, scale);
    for (int32_t u0 = 0; u0 < n; u0 += kLanes) SecondPassStrip(n, log2n, u0, w, scale);

    const size_t cells = static_cast<size_t>(n) * n;
    const double maximum = MaximumLevel(w.power, cells);
    if (maximum == 0.0) {
        // r is infinite: every product is not a number or -infinity, every byte 0.
        std::memset(spectrum, 0, cells);
        return kSpectrumOk;
    }
    const double reciprocal = 1.0 / maximum;
    for (size_t i = 0; i < cells; i += kLanes) QuantiseLanes(w.power + i, reciprocal, spectrum + i);
    return kSpectrumOk;
}

}  // namespace zintara
