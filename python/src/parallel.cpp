/*
 * Hands out indices from one shared atomic counter, so that quick threads take more of them, with
 * the caller working beside its helpers and joining them before it returns.
 */
#include "parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace zintara::binding {

void RunParallel(size_t count, unsigned threads, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    // The caller is one of the threads: 8 threads for 3 items start 2 helpers, and 0 or 1 items
    // start none.
    const size_t helpers = std::min<size_t>(threads, count) > 1 ? std::min<size_t>(threads, count) - 1 : 0;
    std::vector<std::thread> started;
    started.reserve(helpers);
    try {
        for (size_t t = 0; t < helpers; ++t) started.emplace_back(run);
    } catch (const std::exception&) {
        // Out of threads: those that started, and this one, do the rest.
    }
    run();
    for (auto& thread : started) thread.join();
}

unsigned UsableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace zintara::binding
