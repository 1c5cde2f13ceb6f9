#include "spectrum/lane_fft.h"

namespace zintara::lanes {

namespace {

// With twiddle 1 + 0i the products change no value but the sign of a zero, which
// never reaches a power, so the butterfly reduces to a sum and a difference.
inline void PlainButterfly(Lanes* re, Lanes* im, int32_t t, int32_t b) {
    const Lanes rt = re[t], it = im[t], rb = re[b], ib = im[b];
    re[t] = rt + rb;
    im[t] = it + ib;
    re[b] = rt - rb;
    im[b] = it - ib;
}

inline void TwiddledButterfly(Lanes* re, Lanes* im, int32_t t, int32_t b, double c, double s) {
    const Lanes rt = re[t], it = im[t], rb = re[b], ib = im[b];
    re[t] = rt + rb;
    im[t] = it + ib;
    const Lanes dr = rt - rb;
    const Lanes di = it - ib;
    re[b] = dr * c - di * s;
    im[b] = di * c + dr * s;
}

// First stage of a real signal: every imaginary part is zero, so is every di.
void RealFirstStage(int32_t n, Lanes* re, Lanes* im, const double* sinTable,
                    const double* cosTable) {
    const int32_t half = n / 2;
    for (int32_t j = 0; j < half; ++j) {
        const int32_t b = j + half;
        const Lanes rt = re[j], rb = re[b];
        re[j] = rt + rb;
        im[j] = Lanes{};
        const Lanes dr = rt - rb;
        re[b] = dr * cosTable[j];
        im[b] = dr * sinTable[j];
    }
}

}  // namespace

void LaneButterflies(int32_t n, int32_t log2n, Lanes* re, Lanes* im, const double* sinTable,
                     const double* cosTable, bool realInput) {
    int32_t s = 1;
    if (realInput && log2n >= 1) {
        RealFirstStage(n, re, im, sinTable, cosTable);
        s = 2;
    }
    for (; s <= log2n; ++s) {
        const int32_t half = n >> s;
        const int32_t stride = 1 << (s - 1);
        for (int32_t start = 0; start < n; start += 2 * half) {
            PlainButterfly(re, im, start, start + half);  // j = 0: twiddle index 0
            for (int32_t j = 1; j < half; ++j) {
                const int32_t k = j * stride;
                TwiddledButterfly(re, im, start + j, start + j + half, cosTable[k], sinTable[k]);
            }
        }
    }
}

}  // namespace zintara::lanes
