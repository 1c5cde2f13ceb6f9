/*
 * Finds the spectrum cell under a view pixel and expresses it relative to the centre of the
 * buffer.
 */
#include "display/cell_readout.h"

#include <cmath>
#include <numbers>

#include "base/image_size.h"

namespace zintara {

CellReadout ReadCell(ViewCells cells, int x, int y, const uint8_t* spectrum) {
    const int cell = SpectrumCellAt(cells, x, y);
    constexpr int kCentre = kImageSide / 2;
    CellReadout out;
    out.u = cell % kImageSide - kCentre;
    out.v = cell / kImageSide - kCentre;
    out.radius = std::sqrt(static_cast<double>(out.u * out.u + out.v * out.v));
    // The zero frequency has no direction and keeps angle 0.
    if (out.u != 0 || out.v != 0) {
        out.angleDegrees = std::atan2(static_cast<double>(out.v), static_cast<double>(out.u)) * (180.0 / std::numbers::pi);
        // atan2 gives negative angles below the u axis: u = 0, v = -1 turns from -90 into 270.
        if (out.angleDegrees < 0.0) out.angleDegrees += 360.0;
    }
    out.level = spectrum[cell];
    return out;
}

}  // namespace zintara
