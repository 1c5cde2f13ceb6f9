#pragma once

// The lane kernels of the spectrum: kernel_per_isa.inc built once for each instruction
// set, each exporting one entry of the kernel table; the best one this processor runs
// is chosen when the program runs. All give the same bytes. On x86-64 the table holds
// the SSE2, AVX2 and AVX-512F builds; elsewhere one build in the compiler's vector types.

#include <cstddef>
#include <cstdint>

namespace zintara {

inline constexpr int kMaxLanes = 8;
// The kernels take the first two stages and the last one apart from the rest, and
// store whole vectors from the middle of a row, so they need three stages and half
// a side of whole vectors.
inline constexpr int32_t kKernelSmallestSide = 8;
inline constexpr size_t kWorkAlignment = 64;
// Rows left unused after each group of the transposed matrix: groups a power of two
// apart would otherwise fall on the same cache sets, and the first pass writes to
// all of them at once.
inline constexpr int32_t kGroupPaddingRows = 2;
// Points between a strip's real parts and its imaginary ones, which keeps the two
// off the same cache sets.
inline constexpr int32_t kStripGap = 3;
// The least side the kernels compute the central band of on its own (its edges fall on
// whole blocks of eight rows); smaller ones compute everything.
inline constexpr int32_t kBandSmallestSide = 32;
// The side whose transform is also compiled with it as a constant: 128, the images'.
inline constexpr int32_t kCompiledSideExponent = 7;

struct LaneKernelInput {
    int32_t n;
    int32_t log2n;
    double scale;               // 1 / sqrt(n)
    const uint8_t* image;
    uint8_t* spectrum;
    void* trans;                // 2 * n * (n + kGroupPaddingRows) doubles, kWorkAlignment aligned
    const double* sinTable;     // n entries each
    const double* cosTable;
    const uint16_t* reversed;   // rev(i) for i below n
    void* strip;                // (2 * n + kStripGap) * kMaxLanes doubles, kWorkAlignment aligned
    bool band;                  // only the central band's bytes, n at least kBandSmallestSide
};

// A complex n x n plane, row by row, transformed in place: its columns, then its rows,
// each scaled by `scale`, as the plain Fft transforms each.
struct PlaneKernelInput {
    int32_t n;
    int32_t log2n;
    double scale;             // 1 / sqrt(n)
    double* re;
    double* im;
    const double* sinTable;   // n entries each
    const double* cosTable;
    const uint16_t* reversed; // rev(i) for i below n
    void* strip;              // (2 * n + kStripGap) * kMaxLanes doubles, kWorkAlignment aligned
    void* trans;              // 2 * n * n doubles, kWorkAlignment aligned
};

// What one build of the kernel file exports.
struct KernelEntry {
    int lanes;
    // n at least kKernelSmallestSide and 2 * lanes.
    void (*run)(const LaneKernelInput& input);
    // The kernel's own logarithm over whole groups of lanes, for testing its bound.
    void (*log)(const double* x, double* y, size_t count);
    // The bytes its quantisation gives powers for a reciprocal of the greatest level,
    // cells it cannot vouch for done the plain way, for testing its margins.
    void (*quantise)(const double* power, size_t count, double reciprocal, uint8_t* out);
    // n at least kKernelSmallestSide and 2 * lanes.
    void (*plane)(const PlaneKernelInput& input);
};

#if defined(__x86_64__)
namespace kernel_sse2 { extern const KernelEntry kEntry; }
namespace kernel_avx2 { extern const KernelEntry kEntry; }
namespace kernel_avx512 { extern const KernelEntry kEntry; }
#else
namespace kernel_portable { extern const KernelEntry kEntry; }
#endif

// A kernel of the table: its name, whether this processor runs it, and whether it may
// be the one chosen.
struct SpectrumKernel {
    const char* name;
    bool (*available)();
    bool (*chosen)();
    const KernelEntry* entry;
};

// Every kernel built, the plainest first; the last available one is the best.
const SpectrumKernel* SpectrumKernelsBegin();
const SpectrumKernel* SpectrumKernelsEnd();
struct SpectrumKernelTable {
    const SpectrumKernel* begin() const { return SpectrumKernelsBegin(); }
    const SpectrumKernel* end() const { return SpectrumKernelsEnd(); }
};
inline SpectrumKernelTable SpectrumKernels() { return {}; }

// The last available kernel of the table that may be chosen: the one ComputeSpectrum
// uses unless told otherwise. On x86-64 with the GNU C library,
// GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX512F (or -AVX2) takes those kernels out of the
// choice; the tests still run every available one.
const SpectrumKernel& BestSpectrumKernel();

// ComputeSpectrum and ComputeSpectrumBand use `kernel`, which must be available, from
// now on in every thread: for measuring one kernel against another.
void UseSpectrumKernel(const SpectrumKernel& kernel);

// ComputeSpectrum and ComputeSpectrumBand with a chosen kernel, which must be available.
int32_t ComputeSpectrumWith(const SpectrumKernel& kernel, int32_t n, const uint8_t* image, uint8_t* spectrum);
int32_t ComputeSpectrumBandWith(const SpectrumKernel& kernel, int32_t n, const uint8_t* image, uint8_t* spectrum);

}  // namespace zintara
