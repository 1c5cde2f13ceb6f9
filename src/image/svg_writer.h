#pragma once

#include <string>

#include "base/bitmap.h"

namespace zintara {

// The picture as a scalable SVG image: a square of one unit per pixel, runs of equal
// colour in a row as one rectangle, transparent pixels left out.
std::string BitmapSvg(const Bitmap& picture);

}  // namespace zintara
