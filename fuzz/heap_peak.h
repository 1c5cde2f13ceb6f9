#pragma once

// The heap's growth at its peak while a piece of code runs, counted by the
// sanitizer's allocation hooks: what reading an input costs, apart from what the
// fuzzer itself holds (its corpus counts against -rss_limit_mb, not against this).

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace zintara::fuzz {

class HeapPeak {
public:
    // The peak growth in bytes while `run` ran.
    template <class Run>
    static int64_t Of(Run&& run) {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
        (void)installed;
        now_ = peak_ = 0;
        counting_ = true;
        run();
        counting_ = false;
        return peak_;
    }

private:
    static void OnMalloc(const volatile void*, size_t size) {
        if (!counting_) return;
        now_ += static_cast<int64_t>(size);
        peak_ = std::max(peak_, now_);
    }
    static void OnFree(const volatile void* pointer) {
        if (counting_) now_ -= static_cast<int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
    }

    static inline bool counting_ = false;
    static inline int64_t now_ = 0;
    static inline int64_t peak_ = 0;
};

// What reading a set of `bytes` may cost at most: its text twice (the text and a copy)
// and the document of the largest set. Texts that would build far larger documents
// are refused before any is built.
inline int64_t SetReadingBudget(size_t bytes) { return 2 * static_cast<int64_t>(bytes) + (24 << 20); }

}  // namespace zintara::fuzz
