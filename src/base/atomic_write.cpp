#include "base/atomic_write.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>

namespace zintara {

namespace {

Reason FailureFromErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return Reason::kNoSuchDirectory;
        case EACCES:
        case EPERM:
        case EROFS: return Reason::kPermissionDenied;
        case ENOSPC:
        case EDQUOT: return Reason::kDiskFull;
        case EFBIG: return Reason::kFileTooLarge;
        case EISDIR: return Reason::kIsDirectory;
        case ENAMETOOLONG: return Reason::kNameTooLong;
        default: return Reason::kNotWritten;
    }
}

// 0 when every byte was written, else the errno.
int WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// The file a path names once its links are followed, with its directory and name.
struct Target {
    std::string path, directory, name;
    bool exists = false;
    struct stat st {};
};

Reason Resolve(const char* path, Target& target) {
    struct stat st;
    target.path = path;
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        if (::stat(path, &st) != 0) return errno == ENOENT ? Reason::kDanglingLink : FailureFromErrno(errno);
        char* resolved = ::realpath(path, nullptr);
        if (!resolved) return FailureFromErrno(errno);
        target.path = resolved;
        std::free(resolved);
    }
    if (target.path.empty() || target.path.back() == '/') return Reason::kIsDirectory;
    if (::stat(target.path.c_str(), &target.st) == 0) {
        target.exists = true;
        if (S_ISDIR(target.st.st_mode)) return Reason::kIsDirectory;
        if (!S_ISREG(target.st.st_mode)) return Reason::kNotRegularFile;
    } else if (errno != ENOENT) {
        return FailureFromErrno(errno);
    }
    const size_t slash = target.path.find_last_of('/');
    target.directory = slash == std::string::npos ? "." : slash == 0 ? "/" : target.path.substr(0, slash);
    target.name = slash == std::string::npos ? target.path : target.path.substr(slash + 1);
    return Reason::kNone;
}

// Mode, owner and group for the new file: those of the file it replaces, else the
// usual default.
void TakeOver(int fd, const Target& target) {
    if (!target.exists) return;
    (void)::fchmod(fd, target.st.st_mode & 07777);
    if (::fchown(fd, target.st.st_uid, target.st.st_gid) != 0) {
        (void)::fchown(fd, static_cast<uid_t>(-1), target.st.st_gid);  // the group alone, where allowed
        (void)::fchmod(fd, target.st.st_mode & 0777);  // no set-id bits for another owner
    }
}

// A short name beside the target that nothing else uses: the target's own name may
// already be as long as a name can be.
std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 rng(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    char name[32];
    std::snprintf(name, sizeof name, ".zintara-%08x%02x", static_cast<unsigned>(rng()), counter++ & 0xFF);
    return name;
}

// SIGINT, SIGTERM and SIGHUP wait while a temporary file has a name.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, sig);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

// While a temporary file has a name beside the target: removes it again if SIGINT,
// SIGTERM or SIGHUP ends the process, on whichever thread the signal lands. Its life is
// that name's: made, it takes the lock (one such name at a time) and puts its handler
// in place; gone, it puts the previous handlers back. The handler reaches only the
// static state below, which this class alone touches.
class RemovalOnSignal {
public:
    RemovalOnSignal() : lock_(mutex_) {
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kSignals; ++i) ::sigaction(kSignal[i], &action, &previous_[i]);
    }
    ~RemovalOnSignal() {
        pending_ = 0;
        for (int i = 0; i < kSignals; ++i) ::sigaction(kSignal[i], &previous_[i], nullptr);
    }
    RemovalOnSignal(const RemovalOnSignal&) = delete;
    RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

    // The name beside the target that a signal removes; false if it is too long.
    bool Mark(const Target& target, const std::string& name) {
        const std::string full = target.directory + "/" + name;
        if (full.size() >= sizeof path_) return false;
        pending_ = 0;
        std::memcpy(path_, full.c_str(), full.size() + 1);
        pending_ = 1;
        return true;
    }
    // The name is gone, or the target's now.
    void Clear() { pending_ = 0; }

private:
    static constexpr int kSignals = 3;
    static constexpr int kSignal[kSignals] = {SIGINT, SIGTERM, SIGHUP};

    // The name removed, then the signal handed to the handling there was before.
    static void OnSignal(int sig) {
        if (pending_) ::unlink(path_);
        for (int i = 0; i < kSignals; ++i)
            if (kSignal[i] == sig) ::sigaction(sig, &previous_[i], nullptr);
        ::raise(sig);
    }

    static inline std::mutex mutex_;
    static inline char path_[PATH_MAX + 64];
    static inline volatile sig_atomic_t pending_ = 0;
    static inline struct sigaction previous_[kSignals];
    std::lock_guard<std::mutex> lock_;
};

// The bytes written, the replaced file's mode, owner and group taken over, and synced:
// 0, or the errno of what failed.
int WriteAndSync(int fd, const Target& target, const uint8_t* data, size_t size) {
    if (const int error = WriteAll(fd, data, size)) return error;
    TakeOver(fd, target);
    return ::fsync(fd) == 0 ? 0 : errno;
}

// An unnamed file, complete and synced, given the target's name. Linked straight from
// the descriptor where the process may (that needs the right to read any file), else
// through its /proc entry. A new file is simply given its name. Replacing a file, the
// new one has a name of its own only between the link and the rename, which is kept
// as short as can be: the file being replaced stays open meanwhile, so the rename does
// not wait for its blocks to be freed.
int NameUnnamedFile(int fd, int directory, const Target& target) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    auto link = [&](const char* as) {
        return ::linkat(fd, "", directory, as, AT_EMPTY_PATH) == 0 ||
               ((errno == EPERM || errno == ENOENT) &&
                ::linkat(AT_FDCWD, self.c_str(), directory, as, AT_SYMLINK_FOLLOW) == 0);
    };
    if (!target.exists && link(target.name.c_str())) return 0;
    const int replaced = target.exists ? ::openat(directory, target.name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    RemovalOnSignal removal;
    SignalsHeld held;
    int error = 0;
    std::string name;
    for (int attempt = 0;; ++attempt) {
        name = TemporaryName();
        if (!removal.Mark(target, name)) {
            error = ENAMETOOLONG;
            break;
        }
        if (link(name.c_str())) break;
        if (errno != EEXIST || attempt == 8) {
            error = errno;
            break;
        }
    }
    if (!error && ::renameat(directory, name.c_str(), directory, target.name.c_str()) != 0) {
        error = errno;
        ::unlinkat(directory, name.c_str(), 0);
    }
    removal.Clear();
    if (replaced >= 0) ::close(replaced);
    return error;
}

// Where the file system has no unnamed files: a named temporary file, removed again if
// a signal ends the process while it exists.
Reason WriteThroughNamedTemporary(int directory, const Target& target, const uint8_t* data, size_t size) {
    RemovalOnSignal removal;
    for (int attempt = 0;; ++attempt) {
        const std::string name = TemporaryName();
        if (!removal.Mark(target, name)) return Reason::kNameTooLong;
        int fd;
        {
            SignalsHeld held;
            fd = ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) removal.Clear();
        }
        if (fd < 0) {
            if (errno == EEXIST && attempt < 8) continue;
            return FailureFromErrno(errno);
        }
        int error = WriteAndSync(fd, target, data, size);
        if (!error && ::renameat(directory, name.c_str(), directory, target.name.c_str()) != 0) error = errno;
        if (error) ::unlinkat(directory, name.c_str(), 0);
        ::close(fd);
        removal.Clear();
        return error ? FailureFromErrno(error) : Reason::kNone;
    }
}

std::atomic<bool> namedTemporariesOnly{false};

}  // namespace

void KeepFileSizeLimitFromEndingProcess() { ::signal(SIGXFSZ, SIG_IGN); }

void UseNamedTemporaryFiles(bool named) { namedTemporariesOnly = named; }

Reason WriteFileAtomically(const char* path, const void* data, size_t size) {
    Target target;
    if (const Reason failure = Resolve(path, target); failure != Reason::kNone) return failure;
    const auto* bytes = static_cast<const uint8_t*>(data);

    const int directory = ::open(target.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return FailureFromErrno(errno);
    Reason result;
    const int fd = namedTemporariesOnly ? (errno = EOPNOTSUPP, -1)
                                        : ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        int error = WriteAndSync(fd, target, bytes, size);
        if (!error) error = NameUnnamedFile(fd, directory, target);
        ::close(fd);
        result = error ? FailureFromErrno(error) : Reason::kNone;
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        result = WriteThroughNamedTemporary(directory, target, bytes, size);
    } else {
        result = FailureFromErrno(errno);
    }
    ::close(directory);
    return result;
}

}  // namespace zintara
