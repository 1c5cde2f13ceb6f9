#pragma once

// The filter mask over the spectrum view: which spectrum cell each view pixel shows,
// and the mask drawn there as dimmed cells.

#include "base/geometry.h"
#include "display/views.h"
#include "filter/filter_mask.h"
#include "image/dib_header.h"
#include "platform/surface.h"

namespace zintara {

// How a view shows spectrum cells: the first row and column shown, and the view
// pixels a cell takes on each side. The block means and the difference view cover
// the cells of the centre x2 view.
struct ViewCells {
    int origin = 0;
    int scale = 1;
};
ViewCells CellsShownBy(ViewMode mode);

// The spectrum cell (its offset in the spectrum buffer) under the view pixel (x, y),
// counted right and down from the view's top left, 0..127 each.
int SpectrumCellAt(ViewCells cells, int x, int y);

// Each view pixel whose cell does not pass everything, dimmed and tinted blue by how
// much it stops: a stopped cell shows a quarter of its brightness over dark blue.
Argb DimmedByMask(Argb shown, uint8_t weight);
// The view (128 x 128 bytes, bottom row first) drawn through the header's palette with
// the mask over it, top-left corner at viewOrigin.
void DrawViewWithMask(Surface& surface, Point viewOrigin, const uint8_t* view, const DibHeader& header,
                      ViewCells cells, const FilterMask& mask);

// Circles of the given radii (in cells from the zero frequency) over the view: each
// view pixel whose cell lies within half a cell of a radius takes the colour.
void DrawRadiusRings(Surface& surface, Point viewOrigin, ViewCells cells, const double* radii, int count, Argb colour);

}  // namespace zintara
