#include "cli/batch.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <exception>
#include <thread>
#include <vector>

namespace zintara::cli {

namespace {

// Results waiting to be emitted, at most `window` of them: item i goes to slot
// i % window once every item before i - window has been emitted.
class OrderedResults {
public:
    OrderedResults(size_t count, size_t window) : count_(count), slots_(window) {}

    // The next item to work on, waiting while the window is full; false when none is left.
    bool Claim(size_t& item) {
        std::unique_lock lock(mutex_);
        ++waitingForSpace_;
        space_.wait(lock, [&] { return next_ >= count_ || next_ < emitted_ + slots_.size(); });
        --waitingForSpace_;
        if (next_ >= count_) return false;
        item = next_++;
        return true;
    }

    void Complete(size_t item, ItemOutput&& result) {
        std::lock_guard lock(mutex_);
        slots_[item % slots_.size()] = std::move(result);
        if (item == emitted_) ready_.notify_one();  // only the item the emitter waits for
    }

    ItemOutput TakeNext() {
        std::unique_lock lock(mutex_);
        auto& slot = slots_[emitted_ % slots_.size()];
        ready_.wait(lock, [&] { return slot.has_value(); });
        ItemOutput result = std::move(*slot);
        slot.reset();
        ++emitted_;
        if (waitingForSpace_ > 0) space_.notify_one();
        return result;
    }

private:
    const size_t count_;
    std::vector<std::optional<ItemOutput>> slots_;
    std::mutex mutex_;
    std::condition_variable space_, ready_;
    size_t next_ = 0, emitted_ = 0, waitingForSpace_ = 0;
};

}  // namespace

// The workers need little stack (their largest frames hold a few 16 KiB pictures), and
// under an address-space limit (ulimit -v) every reservation counts: 8 MiB stacks and
// a 64 MiB malloc arena per thread would leave room for only a few threads.
void KeepThreadsSmall() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        pthread_attr_setstacksize(&attributes, 2u << 20);
        pthread_setattr_default_np(&attributes);
        pthread_attr_destroy(&attributes);
    }
    struct rlimit limit;
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) mallopt(M_ARENA_MAX, 2);
}

void RunInOrder(size_t count, unsigned jobs, const std::function<ItemOutput(size_t)>& work,
                const std::function<void(size_t, ItemOutput&)>& emit,
                const std::function<void(unsigned started)>& onFewerThreads) {
    if (jobs > count) jobs = static_cast<unsigned>(count);
    if (jobs <= 1) {
        for (size_t i = 0; i < count; ++i) {
            ItemOutput result = work(i);
            emit(i, result);
        }
        return;
    }

    // Enough slack that one slow item does not stall the other threads for long.
    OrderedResults results(count, 32 * static_cast<size_t>(jobs));
    std::vector<std::thread> threads;
    threads.reserve(jobs);
    try {
        for (unsigned t = 0; t < jobs; ++t)
            threads.emplace_back([&] {
                size_t item;
                while (results.Claim(item)) results.Complete(item, work(item));
            });
    } catch (const std::exception&) {
        // Out of threads, or of memory for their stacks or state (std::system_error,
        // std::bad_alloc): go on with those that started.
        if (onFewerThreads) onFewerThreads(static_cast<unsigned>(threads.size()));
    }
    if (threads.empty()) {
        for (size_t i = 0; i < count; ++i) {
            ItemOutput result = work(i);
            emit(i, result);
        }
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        ItemOutput result = results.TakeNext();
        emit(i, result);
    }
    for (auto& thread : threads) thread.join();
}

}  // namespace zintara::cli
