/*
 * A process-wide countdown decides which single allocation is refused.
 */
#include "base/allocation.h"

#include <atomic>

namespace zintara {

namespace {
std::atomic<long> allocationsUntilFailure{0};
}  // namespace

bool AllocationAllowed() {
    long left = allocationsUntilFailure.load(std::memory_order_relaxed);
    if (left <= 0) return true;
    allocationsUntilFailure.store(left - 1, std::memory_order_relaxed);
    // Armed with 2, the first call stores 1 and passes, the second stores 0 and fails.
    return left != 1;
}

void FailNthAllocation(long n) { allocationsUntilFailure.store(n, std::memory_order_relaxed); }

}  // namespace zintara
