#include "spectrum/fft.h"

#include <cmath>

namespace zintara {

void Fft(int32_t n, int32_t log2n, double* re, double* im, const double* sinTable,
         const double* cosTable) {
    // Butterflies: the sum stays on top, the twiddled difference goes below.
    for (int32_t s = 1; s <= log2n; ++s) {
        const int32_t half = n >> s;
        const int32_t stride = 1 << (s - 1);
        for (int32_t start = 0; start < n; start += 2 * half) {
            for (int32_t j = 0; j < half; ++j) {
                const int32_t t = start + j;
                const int32_t b = t + half;
                const int32_t k = j * stride;
                const double rt = re[t], it = im[t];
                const double rb = re[b], ib = im[b];
                re[t] = rt + rb;
                im[t] = it + ib;
                const double dr = rt - rb;
                const double di = it - ib;
                re[b] = dr * cosTable[k] - di * sinTable[k];
                im[b] = di * cosTable[k] + dr * sinTable[k];
            }
        }
    }

    // Element i takes frequency rev(i), through scratch so nothing is overwritten early.
    double scratchRe[kMaxFftPoints];
    double scratchIm[kMaxFftPoints];
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t r = ReverseBits(static_cast<uint32_t>(i), log2n);
        scratchRe[i] = re[r];
        scratchIm[i] = im[r];
    }

    // Multiply by the rounded reciprocal of sqrt(n), not divide by sqrt(n).
    const double scale = 1.0 / std::sqrt(static_cast<double>(n));
    for (int32_t i = 0; i < n; ++i) {
        re[i] = scratchRe[i] * scale;
        im[i] = scratchIm[i] * scale;
    }
}

}  // namespace zintara
