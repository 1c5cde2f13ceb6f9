/*
 * Counts the processors in the calling thread's affinity mask, falling back on the machine's
 * count, and gives 1 where neither yields a number.
 */
#include "base/processors.h"

#include <sched.h>

#include <thread>

namespace zintara {

unsigned UsableProcessors() {
#if defined(__linux__)
    // A mask as large as the kernel's: grown until sched_getaffinity takes it.
    for (int possible = 1024; possible <= (1 << 16); possible *= 2) {
        cpu_set_t* set = CPU_ALLOC(possible);
        if (!set) break;
        const size_t bytes = CPU_ALLOC_SIZE(possible);
        CPU_ZERO_S(bytes, set);
        // Fails while the set is smaller than the kernel's mask; the next round doubles it, 1024
        // bits to 2048 and so on.
        const int read = sched_getaffinity(0, bytes, set);
        const int count = read == 0 ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (read == 0) return count > 0 ? static_cast<unsigned>(count) : 1u;
    }
#endif
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1u;
}

}  // namespace zintara
