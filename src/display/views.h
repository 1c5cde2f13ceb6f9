#pragma once

#include <cstdint>

#include "recognition/class_views.h"
#include "recognition/shape_templates.h"

namespace zintara {

// The four pictures the view can show, in radio order.
enum class ViewMode { kWhole = 0, kZoom2 = 1, kZoom4 = 2, kBlockMeans = 3 };

// The spectrum as it is.
void FillViewWhole(const uint8_t* spectrum, uint8_t* view);
// Spectrum rows and columns 32..95, each byte as a 2 x 2 block.
void FillViewZoom2(const uint8_t* spectrum, uint8_t* view);
// Spectrum rows and columns 48..79, each byte as a 4 x 4 block.
void FillViewZoom4(const uint8_t* spectrum, uint8_t* view);
// The block means: FillViewBlockMeans (recognition/class_views.h), as the classes' own
// pictures.

void FillView(ViewMode mode, const uint8_t* spectrum, const int32_t feature[kFeatureCells],
              uint8_t* view);

// Beyond the four, a class's picture and the difference view against it:
// recognition/class_views.h, the set's matcher (recognition/matcher.h) choosing.

}  // namespace zintara
