#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "base/processors.h"

namespace zintara {
namespace {

// The processors counted are those the affinity mask allows, as under `taskset -c 0`.
TEST(Processors, TheAffinityMaskIsCounted) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(UsableProcessors(), static_cast<unsigned>(CPU_COUNT(&allowed)));
    int first = 0;
    while (!CPU_ISSET(first, &allowed)) ++first;
    unsigned pinned = 0;
    std::thread([&] {  // the mask is a thread's own: this one alone is pinned
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0) pinned = UsableProcessors();
    }).join();
    EXPECT_EQ(pinned, 1u);
}

}  // namespace
}  // namespace zintara
