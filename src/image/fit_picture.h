#pragma once

#include <cstdint>

#include "base/image_size.h"
#include "image/decoded_picture.h"
#include "image/image_refusal.h"

namespace zintara {

// Whether dark-on-light pictures are turned into the canvas's light strokes on black.
enum class ImportPolarity { kAuto, kKeep, kInvert };
// What is fitted to the canvas: the drawing's bounding box, or the whole picture.
enum class ImportFit { kContent, kWhole };

// Whether the fitted strokes are made solid, as the canvas draws them, or keep the
// grey levels of the averaging.
enum class ImportStrokes { kSolid, kGrey };

struct ImportSettings {
    ImportPolarity polarity = ImportPolarity::kAuto;
    ImportFit fit = ImportFit::kContent;
    int fillPercent = 80;  // share of the canvas side the content's longer side fills
    ImportStrokes strokes = ImportStrokes::kSolid;
    bool evenPaper = true;  // the paper's light made even before the ink is found
};
inline constexpr int kMinFillPercent = 10;
inline constexpr int kMaxFillPercent = 100;

// The picture (turned to grey in place, its paper evened and cleaned) fitted to the
// 128 x 128 canvas, bottom row first:
// - grey by the BT.601 weights 0.299 red, 0.587 green, 0.114 blue; transparent
//   pixels over the picture's background: when a third of it or more is visible,
//   the median grey of its visible pixels (the paper), else white under dark strokes
//   and black under light ones;
// - the paper is light when more than half of the outermost rows and columns are
//   light (128 and over); kAuto then inverts the picture;
// - unless evenPaper is false, the paper's own light is taken out (EvenPaper, the
//   paper made the median grey of the border); the drawing is found (FindInk): its strokes kept, all else plain
//   paper;
// - kContent scales the box of the strokes' strong ink so that its longer side fills
//   fillPercent of the canvas, kWhole the whole picture to the full canvas; aspect
//   kept, centred, the rest paper. Shrinking averages the covered area, growing
//   interpolates bilinearly between pixel centres;
// - a dark background becomes 0 and the brightest pixel 255, as on the canvas; with
//   kSolid (the default) a pixel then at least half-way up (128 and over) becomes a
//   full stroke, 255, and the rest 0, as the canvas's strokes are: a faint
//   anti-aliased line shrunk to a pixel's width counts as the pen's line would. A
//   light background (kept by kKeep) keeps its grey levels.
// kNoDrawing when no stroke is found, kMostlyInk when the ink (pixels at least
// half-way from the paper to the strongest) would cover more than half of the
// canvas, kOutOfMemory when memory runs short; out is then unspecified.
Reason FitPicture(DecodedPicture& picture, const ImportSettings& settings, uint8_t out[kImageBytes],
                        bool& inverted);

}  // namespace zintara
