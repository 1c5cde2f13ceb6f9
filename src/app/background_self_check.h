#pragma once

// The leave-one-out check of a polar set on a thread of its own, so that the window
// stays responsive while a large set is worked through: started from the window's
// thread with a copy of the set and the kept class maps, looked at on its timer
// ticks, its result (and the maps, brought up to date) taken there.

#include "app/detached_job.h"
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
    bool Running() const { return job_.Running(); }
    bool Done() const { return job_.Done(); }
    // The result once Done; the check is over.
    Result Take() { return job_.Take(); }

private:
    DetachedJob<Result> job_;
};

}  // namespace zintara
