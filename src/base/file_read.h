#pragma once

#include <cstddef>
#include <cstdint>

#include "base/refusal.h"

namespace zintara {

// Reads count bytes at offset, going on after interruptions and short reads; gives
// how many it got, fewer only where the file ends or a read fails.
size_t ReadFully(int fd, void* out, size_t count, uint64_t offset);


// A regular file open for reading; closed when this goes.
class ReadableFile {
public:
    ReadableFile() = default;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    int Descriptor() const { return fd_; }
    uint64_t Size() const { return size_; }

private:
    friend Reason OpenRegularFile(const char* path, ReadableFile& file);
    int fd_ = -1;
    uint64_t size_ = 0;
};

// Opens a regular file (or a link to one) for reading. A socket, device or FIFO is
// refused before it is opened: opening some devices does something, a socket cannot
// be opened at all, and a FIFO would wait for a writer (O_NONBLOCK also guards
// against one that appears in between). When the process is out of descriptors, it
// waits for one of the files this opens on other threads to be closed and tries
// again, so a batch under a tight limit reads every file; with none of them open
// there is nothing to wait for, and it says so.
Reason OpenRegularFile(const char* path, ReadableFile& file);

}  // namespace zintara
