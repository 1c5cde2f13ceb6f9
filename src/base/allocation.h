#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace zintara {

// Heap blocks whose failure shows as a null pointer. Every allocation of the image
// and dialog buffers goes through here, so a test can make a chosen one fail.
bool AllocationAllowed();

inline uint8_t* AllocateBytes(size_t count) {
    if (!AllocationAllowed()) return nullptr;
    return new (std::nothrow) uint8_t[count];
}

template <class T>
T* AllocateNoThrow() {
    if (!AllocationAllowed()) return nullptr;
    return new (std::nothrow) T();
}

// Test seam: the n-th allocation from now on (1 = the next one) fails; 0 disarms.
void FailNthAllocation(long n);

}  // namespace zintara
