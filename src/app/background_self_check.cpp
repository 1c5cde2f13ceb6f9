/*
 * Moves the class maps into a detached job that has its own copy of the set, and back out if no
 * thread starts.
 */
#include "app/background_self_check.h"

#include <new>
#include <utility>

#include "base/processors.h"

namespace zintara {

bool BackgroundSelfCheck::Start(const TemplateSet& set, LeaveOneOutCache& maps) {
    Result initial;
    initial.maps = std::move(maps);
    const bool started = job_.Start(initial, [set](Result& r) {
        int skipped = 0;
        // A std::bad_alloc leaving a thread's function would end the program, so it becomes a
        // result.
        try {
            r.confusion = LeaveOneOut(set, skipped, r.maps, UsableProcessors());
        } catch (const std::bad_alloc&) {
            r.maps = {};  // worked out afresh next time
            r.confusion = NewConfusion(set);
        }
    });
    if (!started) maps = std::move(initial.maps);
    return started;
}

}  // namespace zintara
