/*
 * Transforms the image in two passes of scalar Fft calls, first along its columns and then along
 * its rows, centres the result, takes log levels and scales them to bytes. Matrix pairs A and B
 * take turns as source and target, and the real half of A ends up holding the levels. All storage
 * is obtained before anything is written to the output, so a failed allocation leaves that buffer
 * untouched.
 */
#include <cstring>
#include <memory>
#include <new>

#include "spectrum/fft.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_steps.h"

namespace zintara {

namespace {

using Row = std::unique_ptr<double[]>;

struct Matrix {
    Row rows[kMaxFftPoints];
    bool Allocate(int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            rows[i].reset(new (std::nothrow) double[static_cast<size_t>(n)]);
            if (!rows[i]) return false;
        }
        return true;
    }
};

}  // namespace

int32_t ComputeSpectrumPlain(int32_t n, const uint8_t* image, uint8_t* spectrum) {
    using namespace spectrum_steps;
    // Zero and negative sides are refused here too, so below this n is 2 to 256 and fits
    // Matrix::rows.
    const int32_t log2n = SizeExponent(n);
    if (log2n < 0) return log2n;

    Matrix aRe, aIm, bRe, bIm;
    Row sinTable(new (std::nothrow) double[static_cast<size_t>(n)]);
    Row cosTable(new (std::nothrow) double[static_cast<size_t>(n)]);
    if (!sinTable || !cosTable) return kSpectrumOutOfMemory;
    if (!aRe.Allocate(n) || !aIm.Allocate(n) || !bRe.Allocate(n) || !bIm.Allocate(n))
        return kSpectrumOutOfMemory;

    FillTwiddles(n, sinTable.get(), cosTable.get());

    // Load transposed: row k of pair A is image column k.
    for (int32_t j = 0; j < n; ++j) {
        for (int32_t k = 0; k < n; ++k) {
            aRe.rows[k][j] = image[j * n + k] * kByteScale;
            aIm.rows[k][j] = 0.0;
        }
    }
    for (int32_t k = 0; k < n; ++k)
        Fft(n, log2n, aRe.rows[k].get(), aIm.rows[k].get(), sinTable.get(), cosTable.get());

    // Row k of A now holds the frequencies of image column k; row l of B gathers frequency l from
    // every column.
    for (int32_t k = 0; k < n; ++k) {
        for (int32_t l = 0; l < n; ++l) {
            bRe.rows[l][k] = aRe.rows[k][l];
            bIm.rows[l][k] = aIm.rows[k][l];
        }
    }
    for (int32_t l = 0; l < n; ++l)
        Fft(n, log2n, bRe.rows[l].get(), bIm.rows[l].get(), sinTable.get(), cosTable.get());

    // Centre: swap the quadrants diagonally back into pair A.
    const int32_t h = n / 2;
    for (int32_t a = 0; a < n; ++a) {
        for (int32_t b = 0; b < n; ++b) {
            // With n = 8, cell (4, 4) takes frequency (0, 0).
            aRe.rows[a][b] = bRe.rows[(a + h) % n][(b + h) % n];
            aIm.rows[a][b] = bIm.rows[(a + h) % n][(b + h) % n];
        }
    }

    double maximum = 0.0;
    for (int32_t a = 0; a < n; ++a) {
        for (int32_t b = 0; b < n; ++b) {
            const double re = aRe.rows[a][b];
            const double im = aIm.rows[a][b];
            const double level = LogPowerLevel(im * im + re * re);
            aRe.rows[a][b] = level;
            if (level >= 0.0 && level > maximum) maximum = level;
        }
    }

    // A black image leaves maximum at 0: the reciprocal is infinite, its product with level 0 is
    // NaN, and ScaledByte turns that into 0.
    const double reciprocal = 1.0 / maximum;
    for (int32_t a = 0; a < n; ++a)
        for (int32_t b = 0; b < n; ++b)
            spectrum[a * n + b] = QuantiseLevel(reciprocal, aRe.rows[a][b]);
    return kSpectrumOk;
}

}  // namespace zintara
