#pragma once

#include <string>

#include "cli/options.h"
#include "filter/filter_mask.h"

namespace zintara::cli {

// --filter lowpass:R | highpass:R | band:R1:R2 | mask:FILE. Radii are numbers of
// frequency cells, 0 or more, and a band's R1 below its R2. False: not one of these.
bool ParseFilterOption(const std::string& text, FilterOptions& filter);

// The mask --filter names, made symmetric; or why the mask file is refused.
Refusal MakeFilterMask(const FilterOptions& filter, FilterMask& mask);

}  // namespace zintara::cli
