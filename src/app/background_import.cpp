#include "app/background_import.h"

#include <system_error>
#include <thread>

namespace zintara {

bool BackgroundImport::Start(const std::string& path, const ImportSettings& settings, Reason openRefusal) {
    Cancel();
    auto job = std::make_shared<Job>();
    job->result.path = path;
    job->result.openRefusal = openRefusal;
    job->settings = settings;
    try {
        std::thread([job] {
            Result& r = job->result;
            try {
                r.pixels.assign(kImageBytes, 0);
                r.failure = ImportPictureFile(r.path.c_str(), job->settings, r.pixels.data(), r.from);
            } catch (const std::bad_alloc&) {
                r.failure = Refusal{Reason::kOutOfMemory, {}};
            }
            job->done.store(true, std::memory_order_release);
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    job_ = std::move(job);
    return true;
}

BackgroundImport::Result BackgroundImport::Take() {
    Result result = std::move(job_->result);
    job_.reset();
    return result;
}

}  // namespace zintara
