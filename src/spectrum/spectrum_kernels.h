#pragma once

// The lane kernel of the spectrum, built for SSE2 and for AVX2; the instruction set is
// chosen when the program runs. Both give the same bytes.

#include <cstddef>
#include <cstdint>

namespace zintara {

inline constexpr int kMaxLanes = 4;
// The kernels take the first two stages and the last one apart from the rest, and
// store whole vectors from the middle of a row, so they need three stages and half
// a side of whole vectors.
inline constexpr int32_t kKernelSmallestSide = 8;
inline constexpr size_t kWorkAlignment = 64;

struct LaneKernelInput {
    int32_t n;
    int32_t log2n;
    double scale;               // 1 / sqrt(n)
    const uint8_t* image;
    uint8_t* spectrum;
    void* trans;                // 2 * n * n doubles, kWorkAlignment aligned
    const double* sinTable;     // n entries each
    const double* cosTable;
    const uint16_t* reversed;   // rev(i) for i below n
    void* strip;                // (2 * n + 3) * kMaxLanes doubles, kWorkAlignment aligned
};

namespace kernel_sse2 {
int LaneCount();
void RunLaneKernel(const LaneKernelInput& input);  // n at least kKernelSmallestSide and 2 * LaneCount()
void LaneLogArray(const double* x, double* y, size_t count);
}  // namespace kernel_sse2

namespace kernel_avx2 {
int LaneCount();
void RunLaneKernel(const LaneKernelInput& input);  // n at least kKernelSmallestSide and 2 * LaneCount()
void LaneLogArray(const double* x, double* y, size_t count);
}  // namespace kernel_avx2

enum class SpectrumKernel { kBest, kSse2, kAvx2 };

// Whether this processor runs the kernel.
bool KernelAvailable(SpectrumKernel kernel);

// ComputeSpectrum with a chosen kernel, which must be available.
int32_t ComputeSpectrumWith(SpectrumKernel kernel, int32_t n, const uint8_t* image,
                            uint8_t* spectrum);

}  // namespace zintara
