#pragma once

namespace zintara {

// Dialog units to client pixels: 7/4 of a unit across and 14/8 down, the base
// units of a 9-point Gothic font.
inline constexpr int DialogUnitsToPixelsX(int units) { return (units * 7 + 2) / 4; }
inline constexpr int DialogUnitsToPixelsY(int units) { return (units * 14 + 4) / 8; }

}  // namespace zintara
