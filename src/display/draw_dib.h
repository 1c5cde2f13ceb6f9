#pragma once

#include <cstdint>

#include "image/dib_header.h"
#include "platform/surface.h"

namespace zintara {

// Draws an 8-bit buffer one to one through its header, top-left corner at (x, y).
// Nothing is drawn unless the header describes an 8-bit picture of positive size.
void DrawDib(Surface& surface, int x, int y, const uint8_t* bits, const DibHeader& header);

}  // namespace zintara
