/*
 * Imports a picture in a detached job, which leaves the fitted pixels or a refusal in its Result.
 */
#include "app/background_import.h"

#include <new>

namespace zintara {

bool BackgroundImport::Start(const std::string& path, const ImportSettings& settings, Reason openRefusal) {
    Cancel();
    Result initial;
    initial.path = path;
    initial.openRefusal = openRefusal;
    // The settings are captured by copy, as the caller's may be gone before the thread ends.
    return job_.Start(initial, [settings](Result& r) {
        try {
            r.pixels.assign(kImageBytes, 0);
            r.failure = ImportPictureFile(r.path.c_str(), settings, r.pixels.data(), r.from);
        } catch (const std::bad_alloc&) {
            r.failure = Refusal{Reason::kOutOfMemory, {}};
        }
    });
}

}  // namespace zintara
