#pragma once

#include <cstdint>

namespace zintara {

// A region of a picture, in pixels.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// What FindInk found.
struct InkFound {
    bool found = false;  // some drawing: a stroke with strong ink
    PixelBox box;        // the strong ink of the strokes kept
};

// Finds the drawing in a grey picture whose paper is even (rows top first) and makes
// everything else plain paper, in place:
// - the paper's grey is given, its noise the median distance from it (MAD) of the
//   pixels within 64 levels of it; a
//   pixel's ink is how far it lies from the paper on the ink's side (darker on light
//   paper, lighter on dark);
// - strokes are the 8-connected pixels of faint ink (at least 8 levels and 6 MAD,
//   about 4 noise deviations) that hold strong ink: more than the largest of 24,
//   11 MAD (about 7 deviations) and the lesser of 48 and half the strongest ink;
//   strokes whose strong ink spans less than 1/64 of the picture's longer side (2
//   pixels at least) are flecks, not drawing;
// - the box bounds the strokes' strong ink; the pixels within 2 of a stroke keep
//   their grey, every other pixel becomes the paper (unless the MAD is 0: most of the
//   paper exactly its grey, as a drawing program saves it, where every grey stays).
// False when memory runs short.
bool FindInk(uint8_t* grey, int width, int height, bool lightPaper, int paper, InkFound& found);

}  // namespace zintara
