#pragma once

#include <cstdint>

namespace zintara {

inline constexpr int32_t kSpectrumOk = 0;
inline constexpr int32_t kSpectrumTooLarge = -1;        // n > 256
inline constexpr int32_t kSpectrumNotPowerOfTwo = -2;   // n not one of 2, 4, ..., 256
inline constexpr int32_t kSpectrumOutOfMemory = -3;     // work storage not available

// Centred log-power spectrum of an n x n byte image, quantised to bytes so that the
// greatest level becomes 255. Zero frequency lands at row n/2, column n/2. On a
// negative result the spectrum buffer is left untouched.
int32_t ComputeSpectrum(int32_t n, const uint8_t* image, uint8_t* spectrum);

// The bytes ComputeSpectrum gives in the central band, rows and columns n/4 .. 3n/4 - 1
// (32 .. 95 of the images' 128), and 0 in every other cell: for uses that read nothing
// else, at a good part of the cost. The band's bytes are ComputeSpectrum's, since the
// greatest level is found exactly; frequencies outside it are transformed only where a
// bound cannot rule out that they hold it.
int32_t ComputeSpectrumBand(int32_t n, const uint8_t* image, uint8_t* spectrum);

// The complex transform of an n x n plane in place (row by row; n a power of two from
// 8 to 256): each column, then each row, through Fft (spectrum/fft.h) with the
// spectrum's twiddles and 1 / sqrt(n), on the kernel ComputeSpectrum uses; the same
// values as those calls, a zero's sign aside. kSpectrumOk or a negative result code.
int32_t TransformPlane(int32_t n, double* re, double* im);

// The same result computed the straightforward way, one transform call per matrix
// row and a heap block per row. Kept as the reference the fast version must match.
int32_t ComputeSpectrumPlain(int32_t n, const uint8_t* image, uint8_t* spectrum);

}  // namespace zintara
