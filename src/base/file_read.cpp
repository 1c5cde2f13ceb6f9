#include "base/file_read.h"

#include <unistd.h>

#include <cerrno>

namespace zintara {

size_t ReadFully(int fd, void* out, size_t count, uint64_t offset) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pread(fd, static_cast<uint8_t*>(out) + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace zintara
