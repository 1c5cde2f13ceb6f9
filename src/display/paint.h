#pragma once

#include "image/dib_header.h"
#include "platform/bitmap.h"
#include "platform/surface.h"
#include "recognition/shape_templates.h"

namespace zintara {

// Draws an 8-bit buffer one to one through its header, top-left corner at (x, y).
void DrawDib(Surface& surface, int x, int y, const uint8_t* bits, const DibHeader& header);

// The header the view is drawn with: the image's palette, but always 128 x 128 x 8,
// so the view buffer can never be read past its end.
DibHeader ViewHeader(const DibHeader& imageHeader);

// Wipes the bars of the legend (columns 40 on) and draws one white bar per score in
// its band: rows 8 + 32k to 23 + 32k, columns 40 to 40 + 2 * trunc(score), exclusive.
void DrawScoreBars(Bitmap& legend, const float score[kShapeCount]);

// Where an icon goes to sit centred in the client area of a minimised window.
Point CentredIconPosition(int clientWidth, int clientHeight, int iconWidth, int iconHeight);

}  // namespace zintara
