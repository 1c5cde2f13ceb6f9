#pragma once

// Work on a thread of its own that the window's thread starts, looks at on its timer
// ticks and takes the result of, or gives up: a given-up job's thread finishes on its
// own and its result is dropped.

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace zintara {

template <class Result>
class DetachedJob {
public:
    DetachedJob() = default;
    DetachedJob(const DetachedJob&) = delete;
    DetachedJob& operator=(const DetachedJob&) = delete;

    // Runs work(result) on a new thread, the result starting as `initial` (which it
    // takes); false when no thread could be started, and `initial` is given back.
    template <class Work>
    bool Start(Result& initial, Work work) {
        auto job = std::make_shared<Job>();
        job->result = std::move(initial);
        try {
            std::thread([job, work = std::move(work)]() mutable {
                work(job->result);
                job->done.store(true, std::memory_order_release);
            }).detach();
        } catch (const std::system_error&) {
            initial = std::move(job->result);
            return false;
        }
        job_ = std::move(job);
        return true;
    }
    // Started and neither taken nor given up.
    bool Running() const { return job_ != nullptr; }
    // Running, and the result is there to take.
    bool Done() const { return job_ && job_->done.load(std::memory_order_acquire); }
    // The result once Done; the job is over.
    Result Take() {
        Result result = std::move(job_->result);
        job_.reset();
        return result;
    }
    void Cancel() { job_.reset(); }

private:
    struct Job {
        Result result;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<Job> job_;  // the thread holds it too, until it ends
};

}  // namespace zintara
