#pragma once

// A picture imported on a thread of its own, so that the window stays responsive while
// a large one is decoded: started from the window's thread, looked at on its timer
// ticks, its result taken there, or given up (cancelled) at any time.

#include <string>
#include <vector>

#include "app/detached_job.h"
#include "image/decoded_picture.h"
#include "image/fit_picture.h"
#include "image/import_picture.h"
#include "image/open_image.h"

namespace zintara {

class BackgroundImport {
public:
    // What the import found: the fitted pixels (kImageBytes) or why it refused the file.
    struct Result {
        std::string path;
        Reason openRefusal = Reason::kNone;  // Open's, when it refused the file first
        Refusal failure;
        ImportedFrom from;
        std::vector<uint8_t> pixels;
    };

    BackgroundImport() = default;
    BackgroundImport(const BackgroundImport&) = delete;
    BackgroundImport& operator=(const BackgroundImport&) = delete;
    ~BackgroundImport() { Cancel(); }

    // Starts importing (an import under way is given up); false when no thread could
    // be started, and the caller imports on its own thread.
    bool Start(const std::string& path, const ImportSettings& settings, Reason openRefusal);
    // Started and neither taken nor cancelled.
    bool Running() const { return job_.Running(); }
    // Running, and the result is there to take.
    bool Done() const { return job_.Done(); }
    // The result once Done; the import is over.
    Result Take() { return job_.Take(); }
    // The import is given up: its thread finishes on its own and its result is dropped.
    void Cancel() { job_.Cancel(); }

private:
    DetachedJob<Result> job_;
};

}  // namespace zintara
