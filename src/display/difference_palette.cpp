/*
 * Makes a 256-colour scale that runs from blue through white to red, and a blank image header
 * carrying it as its palette.
 */
#include "display/difference_palette.h"

#include "image/blank_image.h"

namespace zintara {

Argb DifferenceColour(int index) {
    if (index <= 127) {  // from blue (0) to white (127)
        // Adding 63, half of 127, rounds to nearest: index 64 gives 16383 / 127 = 129.
        const int v = (255 * index + 63) / 127;
        return MakeArgb(static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255);
    }
    const int v = (255 * (255 - index) + 64) / 128;  // from white (127) to red (255)
    return MakeArgb(255, static_cast<uint8_t>(v), static_cast<uint8_t>(v));
}

DibHeader DifferenceHeader() {
    DibHeader header = BlankHeader();
    for (int i = 0; i < kPaletteEntries; ++i) {
        const Argb c = DifferenceColour(i);
        header.palette[i] = RgbQuad{static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16), 0};
    }
    return header;
}

}  // namespace zintara
