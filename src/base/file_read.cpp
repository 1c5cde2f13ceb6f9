#include "base/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zintara {

namespace {

// The descriptors ReadableFile holds at this moment, and a signal when one is closed.
std::mutex openMutex;
std::condition_variable descriptorClosed;
int descriptorsHeld = 0;

Reason FailureFromErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return Reason::kNoSuchFile;
        case EACCES:
        case EPERM: return Reason::kPermissionDenied;
        case EISDIR: return Reason::kIsDirectory;
        case ENXIO: return Reason::kNotRegularFile;  // a socket
        case ENAMETOOLONG: return Reason::kNameTooLong;
        case EMFILE:
        case ENFILE: return Reason::kTooManyOpenFiles;
        default: return Reason::kCannotOpen;
    }
}

// open(2), waiting while the process is out of descriptors and ours can come back.
// An open in progress counts as held, so a file being opened on another thread is
// waited for too.
int OpenWaitingForDescriptors(const char* path) {
    std::unique_lock lock(openMutex);
    for (;;) {
        ++descriptorsHeld;
        lock.unlock();
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        const int error = errno;
        lock.lock();
        if (fd >= 0) return fd;
        --descriptorsHeld;
        if ((error != EMFILE && error != ENFILE) || descriptorsHeld == 0) {
            errno = error;
            return -1;
        }
        // Another thread's file is about to be closed; the time limit covers a
        // descriptor that something else gave back.
        descriptorClosed.wait_for(lock, std::chrono::milliseconds(20));
    }
}

// Gives back a descriptor that OpenWaitingForDescriptors counted.
void CloseCounted(int fd) {
    ::close(fd);
    {
        std::lock_guard lock(openMutex);
        --descriptorsHeld;
    }
    descriptorClosed.notify_all();
}

}  // namespace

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

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) CloseCounted(fd_);
}

Reason OpenRegularFile(const char* path, ReadableFile& file) {
    struct stat st;
    if (::stat(path, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return Reason::kNotRegularFile;
    const int fd = OpenWaitingForDescriptors(path);
    if (fd < 0) return FailureFromErrno(errno);
    Reason result = Reason::kNone;
    if (::fstat(fd, &st) != 0)
        result = Reason::kCannotOpen;
    else if (S_ISDIR(st.st_mode))
        result = Reason::kIsDirectory;
    else if (!S_ISREG(st.st_mode))
        result = Reason::kNotRegularFile;
    if (result != Reason::kNone) {
        CloseCounted(fd);
        return result;
    }
    file.fd_ = fd;
    file.size_ = static_cast<uint64_t>(st.st_size);
    return Reason::kNone;
}

}  // namespace zintara
