#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "spectrum/spectrum_kernels.h"

namespace zintara {

// The memory one kernel call works in, for one side n: the transposed matrix, the
// strip, the sine and cosine tables and the bit-reversal table, carved from one
// block aligned to kWorkAlignment. The tables depend on n alone, so they are made
// again only when n changes.
class SpectrumWorkArea {
public:
    // Ready for side n (a power of two with exponent log2n); false when the block
    // could not be had.
    bool Prepare(int32_t n, int32_t log2n);

    void* Trans() const { return block_.get(); }
    void* Strip() const { return block_.get() + TransBytes(n_); }
    double* SinTable() const { return reinterpret_cast<double*>(block_.get() + TablesOffset(n_)); }
    double* CosTable() const { return SinTable() + n_; }
    uint16_t* Reversed() const { return reinterpret_cast<uint16_t*>(CosTable() + n_); }

private:
    // Whole multiples of the alignment, so each part starts aligned.
    static size_t TransBytes(int32_t n) {
        return 2 * static_cast<size_t>(n) * (n + kGroupPaddingRows) * sizeof(double);
    }
    static size_t StripBytes(int32_t n) {
        return (2 * static_cast<size_t>(n) + kStripGap) * kMaxLanes * sizeof(double);
    }
    static size_t TablesOffset(int32_t n) { return TransBytes(n) + StripBytes(n); }
    static size_t BlockBytes(int32_t n) {
        return TablesOffset(n) + 2 * static_cast<size_t>(n) * sizeof(double) + n * sizeof(uint16_t);
    }

    struct AlignedDelete {
        void operator()(uint8_t* p) const { ::operator delete[](p, std::align_val_t{kWorkAlignment}); }
    };
    std::unique_ptr<uint8_t[], AlignedDelete> block_;
    size_t capacity_ = 0;
    int32_t n_ = 0;  // the side the tables are made for; 0: none
};

}  // namespace zintara
