#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace zintara::cli {

// What one file contributes to the output.
struct ItemOutput {
    std::string out;   // for standard output
    std::string err;   // for standard error
    bool refused = false;
};

// Sets the threads started from now on to small stacks and, under an address-space
// limit, malloc to few arenas. Called once, before any thread is started.
void KeepThreadsSmall();

// Runs work(i) for every i below count on `jobs` threads and hands the results to
// emit on the calling thread in index order. A bounded number of results (32 per
// thread) wait to be emitted at any time, so memory does not grow with count. When
// not every thread can be started, onFewerThreads hears how many did and the work
// goes on with those, or on the calling thread alone if none did. work must not throw.
void RunInOrder(size_t count, unsigned jobs, const std::function<ItemOutput(size_t)>& work,
                const std::function<void(size_t, ItemOutput&)>& emit,
                const std::function<void(unsigned started)>& onFewerThreads = {});

}  // namespace zintara::cli
