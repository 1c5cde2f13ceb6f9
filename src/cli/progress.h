#pragma once

#include <chrono>
#include <cstddef>

namespace zintara::cli {

// When a progress count is drawn again: the first time, then at most every 100 ms,
// and always for the last item, so a fast run costs a few redraws, not one a file.
class ProgressPace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kInterval = std::chrono::milliseconds(100);

    explicit ProgressPace(size_t total) : total_(total) {}

    // Whether the count `done` is to be drawn at `now`.
    bool Due(size_t done, Clock::time_point now) {
        if (done < total_ && drawnOnce_ && now - last_ < kInterval) return false;
        drawnOnce_ = true;
        last_ = now;
        return true;
    }

private:
    size_t total_;
    bool drawnOnce_ = false;
    Clock::time_point last_{};
};

}  // namespace zintara::cli
