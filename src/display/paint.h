#pragma once

#include <cstdint>

#include "base/bitmap.h"
#include "base/geometry.h"
#include "image/dib_header.h"
#include "platform/surface.h"

namespace zintara {

// The header the view is drawn with: 128 x 128 x 8, so the view buffer can never be
// read past its end, and the grey ramp, since the views show levels, not the
// colours of the image's palette.
DibHeader ViewHeader();

// Wipes the bars of the legend bitmap and draws one white bar per class in its band,
// 2 * trunc(score) pixels long (layout.h has the places), for up to sixteen classes; a
// bar whose `dim` is set (when there is `dim`) is grey.
void DrawScoreBars(Bitmap& legend, const float* score, int classes, const bool* dim = nullptr);

// A black frame around the bar area of class k's band: the class the difference
// view compares with.
void MarkSelectedBand(Bitmap& legend, int k, int classes);

// The strip of the difference view's colours, blue to white to red.
void DrawDifferenceKey(Surface& surface);

// A picture of grey levels in the image's layout (128 x 128, bottom row first) as an
// opaque bitmap, top row first.
Bitmap GreyBitmap(const uint8_t* levels);

// Strokes in the image's layout (nonzero where one covers) as white on a transparent
// bitmap, top row first, to draw over the image.
Bitmap StrokesBitmap(const uint8_t* strokes);

// Where an icon goes to sit centred in the client area of a minimised window.
Point CentredIconPosition(int clientWidth, int clientHeight, int iconWidth, int iconHeight);

}  // namespace zintara
