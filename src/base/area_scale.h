#pragma once

#include "base/bitmap.h"

namespace zintara {

// The picture at another size, each new pixel the mean of the old ones it covers,
// weighted by the area covered (colours weighted by their alpha). At a whole multiple
// of the size every old pixel becomes a block of its own colour.
Bitmap ScaleByArea(const Bitmap& source, int width, int height);

}  // namespace zintara
