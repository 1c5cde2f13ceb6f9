#pragma once

namespace zintara {

// ln x, rounded alike on every processor and C library (the levels of the spectrum
// must not depend on either).
double LevelLog(double x);

}  // namespace zintara
