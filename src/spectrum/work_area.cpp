/*
 * Readies the block and tables for a side, keeping the tables while the side is unchanged and the
 * block while it is large enough.
 */
#include "spectrum/work_area.h"

#include "spectrum/fft.h"
#include "spectrum/spectrum_steps.h"

namespace zintara {

bool SpectrumWorkArea::Prepare(int32_t n, int32_t log2n) {
    if (n == n_) return true;
    const size_t bytes = BlockBytes(n);
    if (capacity_ < bytes) {
        // Cleared first, so that after a failed allocation the next call tries again.
        n_ = 0;
        capacity_ = 0;
        block_.reset(static_cast<uint8_t*>(::operator new[](bytes, std::align_val_t{kWorkAlignment}, std::nothrow)));
        if (!block_) return false;
        capacity_ = bytes;
    }
    // Set before the accessors run, since their offsets depend on n_.
    n_ = n;
    spectrum_steps::FillTwiddles(n, SinTable(), CosTable());
    uint16_t* reversed = Reversed();
    for (int32_t i = 0; i < n; ++i) reversed[i] = static_cast<uint16_t>(ReverseBits(static_cast<uint32_t>(i), log2n));
    return true;
}

}  // namespace zintara
