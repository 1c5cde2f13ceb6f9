#include "app/background_self_check.h"

#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "base/processors.h"

namespace zintara {

bool BackgroundSelfCheck::Start(const TemplateSet& set, LeaveOneOutCache& maps) {
    auto job = std::make_shared<Job>();
    job->set = set;
    job->result.maps = std::move(maps);
    try {
        std::thread([job] {
            int skipped = 0;
            try {
                job->result.confusion = LeaveOneOut(job->set, skipped, job->result.maps, UsableProcessors());
            } catch (const std::bad_alloc&) {
                job->result.maps = {};  // worked out afresh next time
                job->result.confusion = NewConfusion(job->set);
            }
            job->done.store(true, std::memory_order_release);
        }).detach();
    } catch (const std::system_error&) {
        maps = std::move(job->result.maps);
        return false;
    }
    job_ = std::move(job);
    return true;
}

BackgroundSelfCheck::Result BackgroundSelfCheck::Take() {
    Result result = std::move(job_->result);
    job_.reset();
    return result;
}

}  // namespace zintara
