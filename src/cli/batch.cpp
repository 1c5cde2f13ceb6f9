#include "cli/batch.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zintara::cli {

void RunInOrder(size_t count, unsigned jobs, const std::function<ItemOutput(size_t)>& work,
                const std::function<void(size_t, ItemOutput&)>& emit) {
    if (jobs > count) jobs = static_cast<unsigned>(count);
    if (jobs <= 1) {
        for (size_t i = 0; i < count; ++i) {
            ItemOutput result = work(i);
            emit(i, result);
        }
        return;
    }

    const size_t window = 4 * static_cast<size_t>(jobs);
    std::vector<std::optional<ItemOutput>> ready(window);
    std::mutex mutex;
    std::condition_variable changed;
    size_t nextToClaim = 0;
    size_t nextToEmit = 0;

    auto worker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return nextToClaim >= count || nextToClaim < nextToEmit + window; });
            if (nextToClaim >= count) return;
            const size_t i = nextToClaim++;
            lock.unlock();
            ItemOutput result = work(i);
            lock.lock();
            ready[i % window] = std::move(result);
            changed.notify_all();
        }
    };

    std::vector<std::thread> threads;
    threads.reserve(jobs);
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);

    for (size_t i = 0; i < count; ++i) {
        ItemOutput result;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return ready[i % window].has_value(); });
            result = std::move(*ready[i % window]);
            ready[i % window].reset();
            nextToEmit = i + 1;
        }
        changed.notify_all();
        emit(i, result);
    }
    for (auto& thread : threads) thread.join();
}

}  // namespace zintara::cli
