#pragma once

#include <cstdint>

#include "base/image_size.h"
#include "image/decoded_picture.h"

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
};
inline constexpr int kMinFillPercent = 10;
inline constexpr int kMaxFillPercent = 100;

// A grey level counts as drawing when it is this far from the background.
inline constexpr int kContentThreshold = 48;

// The picture (turned to grey in place) fitted to the 128 x 128 canvas, bottom row
// first:
// - grey by the BT.601 weights 0.299 red, 0.587 green, 0.114 blue; transparent
//   pixels over the picture's background: when a third of it or more is visible,
//   the median grey of its visible pixels (the paper), else white under dark strokes
//   and black under light ones;
// - the background is the median grey of the outermost rows and columns; kAuto
//   inverts the picture when more than half of them are light (128 and over);
// - kContent scales the bounding box of the pixels more than kContentThreshold away
//   from the background so that its longer side fills fillPercent of the canvas,
//   kWhole the whole picture to the full canvas; aspect kept, centred, the rest
//   background. Shrinking averages the covered area, growing interpolates
//   bilinearly between pixel centres;
// - a dark background becomes 0 and the brightest pixel 255, as on the canvas; with
//   kSolid (the default) a pixel then at least half-way up (128 and over) becomes a
//   full stroke, 255, and the rest 0, as the canvas's strokes are: a faint
//   anti-aliased line shrunk to a pixel's width counts as the pen's line would. A
//   light background (kept by kKeep) keeps its grey levels.
// False when memory runs short.
bool FitPicture(DecodedPicture& picture, const ImportSettings& settings, uint8_t out[kImageBytes], bool& inverted);

}  // namespace zintara
