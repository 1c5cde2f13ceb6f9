#pragma once

#include <cstdint>

namespace zintara {

// The level at or above which half of the counted values lie; 0 when none are.
inline int HistogramMedian(const uint64_t (&histogram)[256]) {
    uint64_t total = 0;
    for (uint64_t n : histogram) total += n;
    uint64_t seen = 0;
    for (int v = 0; v < 256; ++v) {
        seen += histogram[v];
        if (2 * seen >= total && total > 0) return v;
    }
    return 0;
}

}  // namespace zintara
