#include "spectrum/spectrum.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
// The header is C: its functions return _Bool, which Clang's C++ does not know.
#if defined(__clang__)
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#define ZINTARA_GLIBC_CPU_FEATURES 1
#endif

#include "spectrum/spectrum_kernels.h"
#include "spectrum/spectrum_steps.h"
#include "spectrum/work_area.h"

namespace zintara {

namespace {

bool Always() { return true; }

#if defined(__x86_64__)
#if defined(ZINTARA_GLIBC_CPU_FEATURES)
// Whether the processor has the instructions and the system saves their registers
// (the AVX state, and for AVX-512 also the mask and upper registers' state), read from
// what the C library found when the program started: asking the processor again
// costs a trip to the hypervisor on a virtual machine, on every start.
uint64_t SavedRegisterStates() {
    if (!CPU_FEATURE_PRESENT(OSXSAVE)) return 0;
    uint32_t low, high;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return static_cast<uint64_t>(high) << 32 | low;
}
constexpr uint64_t kAvxStates = 0x6;     // SSE and AVX registers
constexpr uint64_t kAvx512States = 0xe6; // and the mask and upper registers
bool HasAvx2() { return CPU_FEATURE_PRESENT(AVX2) && (SavedRegisterStates() & kAvxStates) == kAvxStates; }
bool HasAvx512() {
    return CPU_FEATURE_PRESENT(AVX512F) && (SavedRegisterStates() & kAvx512States) == kAvx512States;
}

// Whether the best kernel may be this one: what the C library takes the processor to
// have, which GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX512F (or -AVX2) narrows for the
// process's own functions and the choice of kernel alike.
bool ChoosesAvx2() { return CPU_FEATURE_ACTIVE(AVX2); }
bool ChoosesAvx512() { return CPU_FEATURE_ACTIVE(AVX512F); }
#else
bool HasAvx2() { return __builtin_cpu_supports("avx2"); }
bool HasAvx512() { return __builtin_cpu_supports("avx512f"); }
bool ChoosesAvx2() { return HasAvx2(); }
bool ChoosesAvx512() { return HasAvx512(); }
#endif

const SpectrumKernel kKernels[] = {
    {"sse2", Always, Always, &kernel_sse2::kEntry},
    {"avx2", HasAvx2, ChoosesAvx2, &kernel_avx2::kEntry},
    {"avx512", HasAvx512, ChoosesAvx512, &kernel_avx512::kEntry},
};
#elif defined(__wasm__)
// The same two lanes in WebAssembly SIMD (built with -msimd128).
const SpectrumKernel kKernels[] = {
    {"wasm", Always, Always, &kernel_portable::kEntry},
};
#else
const SpectrumKernel kKernels[] = {
    {"portable", Always, Always, &kernel_portable::kEntry},
};
#endif

}  // namespace

const SpectrumKernel* SpectrumKernelsBegin() { return std::begin(kKernels); }
const SpectrumKernel* SpectrumKernelsEnd() { return std::end(kKernels); }

const SpectrumKernel& BestSpectrumKernel() {
    static const SpectrumKernel* const best = [] {
        const SpectrumKernel* chosen = &kKernels[0];
        for (const SpectrumKernel& kernel : kKernels)
            if (kernel.available() && kernel.chosen()) chosen = &kernel;
        return chosen;
    }();
    return *best;
}

namespace {

std::atomic<const SpectrumKernel*> inUse{nullptr};  // null: the best

const SpectrumKernel& KernelInUse() {
    const SpectrumKernel* kernel = inUse.load(std::memory_order_relaxed);
    return kernel ? *kernel : BestSpectrumKernel();
}

}  // namespace

void UseSpectrumKernel(const SpectrumKernel& kernel) { inUse.store(&kernel, std::memory_order_relaxed); }

namespace {

// Every cell outside the central band set to 0.
void ClearOutsideBand(int32_t n, uint8_t* spectrum) {
    const int32_t quarter = n / 4;
    for (int32_t row = 0; row < n; ++row) {
        uint8_t* cells = spectrum + static_cast<size_t>(row) * n;
        if (row < quarter || row >= n - quarter) {
            std::fill(cells, cells + n, 0);
        } else {
            std::fill(cells, cells + quarter, 0);
            std::fill(cells + n - quarter, cells + n, 0);
        }
    }
}

int32_t RunLanes(const KernelEntry& entry, int32_t n, int32_t log2n, const uint8_t* image, uint8_t* spectrum,
                 bool band) {
    // The work area stays with the thread from one call to the next: a fresh block
    // of this size would come from the system on every call, and giving it back
    // stalls every other thread of the process.
    thread_local SpectrumWorkArea work;
    if (!work.Prepare(n, log2n)) return kSpectrumOutOfMemory;

    const LaneKernelInput input{n,      log2n,           1.0 / std::sqrt(static_cast<double>(n)),
                                image,  spectrum,        work.Trans(),
                                work.SinTable(), work.CosTable(), work.Reversed(),
                                work.Strip(),    band};
    entry.run(input);
    return kSpectrumOk;
}

int32_t RunKernel(const SpectrumKernel& kernel, int32_t n, const uint8_t* image, uint8_t* spectrum, bool band) {
    const int32_t log2n = spectrum_steps::SizeExponent(n);
    if (log2n < 0) return log2n;
    const KernelEntry& entry = *kernel.entry;
    const bool lanes = n >= kKernelSmallestSide && n >= 2 * entry.lanes;
    if (lanes && (!band || n >= kBandSmallestSide)) return RunLanes(entry, n, log2n, image, spectrum, band);
    // Too small for the lanes, or for the band on its own: everything, then the band.
    const int32_t result =
        lanes ? RunLanes(entry, n, log2n, image, spectrum, false) : ComputeSpectrumPlain(n, image, spectrum);
    if (band && result == kSpectrumOk) ClearOutsideBand(n, spectrum);
    return result;
}

}  // namespace

int32_t ComputeSpectrumWith(const SpectrumKernel& kernel, int32_t n, const uint8_t* image, uint8_t* spectrum) {
    return RunKernel(kernel, n, image, spectrum, false);
}

int32_t ComputeSpectrumBandWith(const SpectrumKernel& kernel, int32_t n, const uint8_t* image, uint8_t* spectrum) {
    return RunKernel(kernel, n, image, spectrum, true);
}

int32_t TransformPlane(int32_t n, double* re, double* im) {
    const int32_t log2n = spectrum_steps::SizeExponent(n);
    if (log2n < 0) return log2n;
    const KernelEntry& entry = *KernelInUse().entry;
    if (n < kKernelSmallestSide || n < 2 * entry.lanes) return kSpectrumTooLarge;
    thread_local SpectrumWorkArea work;
    if (!work.Prepare(n, log2n)) return kSpectrumOutOfMemory;
    entry.plane({n, log2n, 1.0 / std::sqrt(static_cast<double>(n)), re, im, work.SinTable(), work.CosTable(),
                 work.Reversed(), work.Strip(), work.Trans()});
    return kSpectrumOk;
}

int32_t ComputeSpectrum(int32_t n, const uint8_t* image, uint8_t* spectrum) {
    return ComputeSpectrumWith(KernelInUse(), n, image, spectrum);
}

int32_t ComputeSpectrumBand(int32_t n, const uint8_t* image, uint8_t* spectrum) {
    return ComputeSpectrumBandWith(KernelInUse(), n, image, spectrum);
}

}  // namespace zintara
