#pragma once

// A feature grid with every cell the same, for tests of teaching and matching.

#include <cstdint>

#include "recognition/template_set.h"

namespace zintara::testing {

inline FeatureGrid UniformGrid(int32_t value) {
    FeatureGrid grid;
    grid.fill(value);
    return grid;
}

}  // namespace zintara::testing
