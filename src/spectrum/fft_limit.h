#pragma once

namespace zintara {

// The largest transform: the fixed scratch space of the transform and the kernels'
// twiddle arrays hold this many points.
inline constexpr int kMaxFftPoints = 256;

}  // namespace zintara
