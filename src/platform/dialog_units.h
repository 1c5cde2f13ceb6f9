#pragma once

namespace zintara {

// Dialog units to client pixels: 7/4 of a unit across and 14/8 down, the base
// units of a 9-point Gothic font. At this scale the controls clear the three painted
// regions (the view ends at x 296, the legend at y 288) and the client area holds them.
inline constexpr int DialogUnitsToPixelsX(int units) { return (units * 7 + 2) / 4; }
inline constexpr int DialogUnitsToPixelsY(int units) { return (units * 14 + 4) / 8; }

// The main dialog's client area.
inline constexpr int kClientWidth = DialogUnitsToPixelsX(263);
inline constexpr int kClientHeight = DialogUnitsToPixelsY(235);

}  // namespace zintara
