#pragma once

#include <cstddef>
#include <cstdint>

namespace zintara {

// Reads count bytes at offset, going on after interruptions and short reads; gives
// how many it got, fewer only where the file ends or a read fails.
size_t ReadFully(int fd, void* out, size_t count, uint64_t offset);

}  // namespace zintara
