#pragma once

namespace zintara {

// The processors this process may run on (its affinity mask, as `taskset` and cgroup
// cpusets set it), at least 1; the machine's count where the mask cannot be read.
unsigned UsableProcessors();

}  // namespace zintara
