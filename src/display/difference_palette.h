#pragma once

#include "base/bitmap.h"
#include "image/dib_header.h"

namespace zintara {

// The colours the difference view is shown in: blue for less than the class, white
// for equal (127), red for more, in even steps.
Argb DifferenceColour(int index);

// The 8-bit header the difference view is drawn and written with: 128 x 128, that
// palette.
DibHeader DifferenceHeader();

}  // namespace zintara
