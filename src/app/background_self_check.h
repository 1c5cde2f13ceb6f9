#pragma once

// The leave-one-out check of a polar set on a thread of its own, so that the window
// stays responsive while a large set is worked through: started from the window's
// thread with a copy of the set and the kept class maps, looked at on its timer
// ticks, its result (and the maps, brought up to date) taken there.

#include <atomic>
#include <memory>

#include "recognition/evaluation.h"
#include "recognition/template_set.h"

namespace zintara {

class BackgroundSelfCheck {
public:
    struct Result {
        Confusion confusion;
        LeaveOneOutCache maps;
    };

    BackgroundSelfCheck() = default;
    BackgroundSelfCheck(const BackgroundSelfCheck&) = delete;
    BackgroundSelfCheck& operator=(const BackgroundSelfCheck&) = delete;

    // Starts checking the set from the maps (which it takes); false when no thread
    // could be started, and the maps are given back untouched.
    bool Start(const TemplateSet& set, LeaveOneOutCache& maps);
    bool Running() const { return job_ != nullptr; }
    bool Done() const { return job_ && job_->done.load(std::memory_order_acquire); }
    // The result once Done; the check is over.
    Result Take();

private:
    struct Job {
        TemplateSet set;
        Result result;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<Job> job_;  // the thread holds it too, until it ends
};

}  // namespace zintara
