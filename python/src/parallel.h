#pragma once

#include <cstddef>
#include <functional>

namespace zintara::binding {

// work(i) for every i below count on up to `threads` threads of our own (the calling
// one among them), each taking the next index; as many as can be started. work must
// not throw. Call it with the GIL released.
void RunParallel(size_t count, unsigned threads, const std::function<void(size_t)>& work);

// The threads a batch uses when the caller names none: the processors this process may run on.
unsigned UsableProcessors();

}  // namespace zintara::binding
