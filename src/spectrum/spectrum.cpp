#include "spectrum/spectrum.h"

#include <cmath>

#include "spectrum/spectrum_kernels.h"
#include "spectrum/spectrum_steps.h"
#include "spectrum/work_area.h"

namespace zintara {

namespace {

bool Always() { return true; }

#if defined(__x86_64__)
bool HasAvx2() { return __builtin_cpu_supports("avx2"); }

const SpectrumKernel kKernels[] = {
    {"sse2", Always, &kernel_sse2::kEntry},
    {"avx2", HasAvx2, &kernel_avx2::kEntry},
};
#else
const SpectrumKernel kKernels[] = {
    {"portable", Always, &kernel_portable::kEntry},
};
#endif

}  // namespace

const SpectrumKernel* SpectrumKernelsBegin() { return std::begin(kKernels); }
const SpectrumKernel* SpectrumKernelsEnd() { return std::end(kKernels); }

const SpectrumKernel& BestSpectrumKernel() {
    static const SpectrumKernel* const best = [] {
        const SpectrumKernel* chosen = &kKernels[0];
        for (const SpectrumKernel& kernel : kKernels)
            if (kernel.available()) chosen = &kernel;
        return chosen;
    }();
    return *best;
}

int32_t ComputeSpectrumWith(const SpectrumKernel& kernel, int32_t n, const uint8_t* image, uint8_t* spectrum) {
    const int32_t log2n = spectrum_steps::SizeExponent(n);
    if (log2n < 0) return log2n;
    const KernelEntry& entry = *kernel.entry;
    if (n < kKernelSmallestSide || n < 2 * entry.lanes) return ComputeSpectrumPlain(n, image, spectrum);

    // The work area stays with the thread from one call to the next: a fresh block
    // of this size would come from the system on every call, and giving it back
    // stalls every other thread of the process.
    thread_local SpectrumWorkArea work;
    if (!work.Prepare(n, log2n)) return kSpectrumOutOfMemory;

    const LaneKernelInput input{n,      log2n,           1.0 / std::sqrt(static_cast<double>(n)),
                                image,  spectrum,        work.Trans(),
                                work.SinTable(), work.CosTable(), work.Reversed(),
                                work.Strip()};
    entry.run(input);
    return kSpectrumOk;
}

int32_t ComputeSpectrum(int32_t n, const uint8_t* image, uint8_t* spectrum) {
    return ComputeSpectrumWith(BestSpectrumKernel(), n, image, spectrum);
}

}  // namespace zintara
