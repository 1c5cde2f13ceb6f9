#include "spectrum/spectrum.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "spectrum/fft.h"
#include "spectrum/spectrum_kernels.h"
#include "spectrum/spectrum_steps.h"

namespace zintara {

bool KernelAvailable(SpectrumKernel kernel) {
    switch (kernel) {
        case SpectrumKernel::kBest:
        case SpectrumKernel::kSse2: return true;
        case SpectrumKernel::kAvx2: return __builtin_cpu_supports("avx2");
    }
    return false;
}

namespace {

struct Kernel {
    int (*laneCount)();
    void (*run)(const LaneKernelInput&);
};

Kernel KernelFor(SpectrumKernel choice) {
    if (choice == SpectrumKernel::kBest) {
        static const SpectrumKernel best =
            KernelAvailable(SpectrumKernel::kAvx2) ? SpectrumKernel::kAvx2 : SpectrumKernel::kSse2;
        choice = best;
    }
    switch (choice) {
        case SpectrumKernel::kAvx2: return {kernel_avx2::LaneCount, kernel_avx2::RunLaneKernel};
        default: return {kernel_sse2::LaneCount, kernel_sse2::RunLaneKernel};
    }
}

}  // namespace

int32_t ComputeSpectrumWith(SpectrumKernel kernel, int32_t n, const uint8_t* image,
                            uint8_t* spectrum) {
    using namespace spectrum_steps;
    const int32_t log2n = SizeExponent(n);
    if (log2n < 0) return log2n;
    const Kernel chosen = KernelFor(kernel);
    if (n < kKernelSmallestSide || n < 2 * chosen.laneCount()) return ComputeSpectrumPlain(n, image, spectrum);

    // One block: the work matrix, the strip, the tables and the index table.
    const size_t transBytes = 2 * static_cast<size_t>(n) * n * sizeof(double);
    const size_t stripBytes = (2 * static_cast<size_t>(n) + 3) * kMaxLanes * sizeof(double);
    const size_t tableBytes = 2 * static_cast<size_t>(n) * sizeof(double);
    const size_t bytes = kWorkAlignment + transBytes + stripBytes + tableBytes + n * sizeof(uint16_t);
    // The work area stays with the thread from one call to the next: a fresh block
    // of this size would come from the system on every call, and giving it back
    // stalls every other thread of the process.
    // The tables in it depend on n alone, so they are made again only when n changes.
    thread_local std::unique_ptr<uint8_t[]> block;
    thread_local size_t blockBytes = 0;
    thread_local int32_t tablesFor = 0;
    if (blockBytes < bytes) {
        block.reset(new (std::nothrow) uint8_t[bytes]);
        blockBytes = block ? bytes : 0;
        tablesFor = 0;
        if (!block) return kSpectrumOutOfMemory;
    }
    const uintptr_t start = reinterpret_cast<uintptr_t>(block.get());
    auto* trans = reinterpret_cast<uint8_t*>((start + kWorkAlignment - 1) & ~(kWorkAlignment - 1));
    uint8_t* strip = trans + transBytes;  // the matrix fills whole multiples of the alignment
    auto* sinTable = reinterpret_cast<double*>(strip + stripBytes);
    double* cosTable = sinTable + n;
    auto* reversed = reinterpret_cast<uint16_t*>(cosTable + n);

    if (tablesFor != n) {
        FillTwiddles(n, sinTable, cosTable);
        for (int32_t i = 0; i < n; ++i)
            reversed[i] = static_cast<uint16_t>(ReverseBits(static_cast<uint32_t>(i), log2n));
        tablesFor = n;
    }

    const LaneKernelInput input{n,        log2n,    1.0 / std::sqrt(static_cast<double>(n)),
                                image,    spectrum, trans,
                                sinTable, cosTable, reversed,
                                strip};
    chosen.run(input);
    return kSpectrumOk;
}

int32_t ComputeSpectrum(int32_t n, const uint8_t* image, uint8_t* spectrum) {
    return ComputeSpectrumWith(SpectrumKernel::kBest, n, image, spectrum);
}

}  // namespace zintara
