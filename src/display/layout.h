#pragma once

// Where everything of the main dialog's picture sits, in client pixels (x right,
// y down): the canvas, the view, the legend and its score bars. Painting, strokes
// and the capture all read their positions from here.

#include "base/bitmap.h"
#include "base/geometry.h"
#include "base/image_size.h"
#include "platform/dialog_units.h"

namespace zintara {

// The main dialog's size in dialog units, and the client area it makes.
inline constexpr int kMainDialogWidthUnits = 263;
inline constexpr int kMainDialogHeightUnits = 235;
inline constexpr int kClientWidth = DialogUnitsToPixelsX(kMainDialogWidthUnits);
inline constexpr int kClientHeight = DialogUnitsToPixelsY(kMainDialogHeightUnits);

inline constexpr int kPictureSide = kImageSide;  // the image and the view, one pixel a byte

// The image, which is also the drawing canvas.
inline constexpr Point kImageOrigin{20, 20};
inline constexpr Rect kCanvasRect{kImageOrigin.x, kImageOrigin.y, kImageOrigin.x + kPictureSide,
                                  kImageOrigin.y + kPictureSide};
// The spectrum view.
inline constexpr Point kViewOrigin{168, 20};
inline constexpr Rect kViewRect{kViewOrigin.x, kViewOrigin.y, kViewOrigin.x + kPictureSide,
                                kViewOrigin.y + kPictureSide};

// The legend with the score bars: one band of 32 rows per shape, its picture in the
// band's first 32 columns, its bar from column 40.
inline constexpr Point kLegendOrigin{20, 160};
inline constexpr int kLegendWidth = 276;
inline constexpr int kLegendHeight = 128;
inline constexpr Rect kLegendRect{kLegendOrigin.x, kLegendOrigin.y, kLegendOrigin.x + kLegendWidth,
                                  kLegendOrigin.y + kLegendHeight};
inline constexpr int kLegendBandHeight = 32;
inline constexpr int kLegendIconWidth = 32;
inline constexpr int kBarLeft = kLegendOrigin.x + 40;  // where every bar starts
inline constexpr int kBarTopInBand = 8;
inline constexpr int kBarHeight = 16;
inline constexpr int kBarPixelsPerPoint = 2;  // a score of 100 is 200 pixels long

// With more than four classes (a taught template set, up to sixteen) the bands, icons
// and bars are half as high, with more than eight a quarter.
inline constexpr int kLegendFullBands = 4;
inline constexpr int BandHeight(int classes) {
    return classes <= kLegendFullBands ? kLegendBandHeight
           : classes <= 2 * kLegendFullBands ? kLegendBandHeight / 2
                                            : kLegendBandHeight / 4;
}

// The band of class k of `classes`, across the whole legend.
inline constexpr Rect LegendBand(int k, int classes = kLegendFullBands) {
    const int height = BandHeight(classes);
    return {kLegendRect.left, kLegendRect.top + height * k, kLegendRect.right, kLegendRect.top + height * (k + 1)};
}
// The area the bars are drawn in: from the bars' start to the legend's right edge.
inline constexpr Rect kBarArea{kBarLeft, kLegendRect.top, kLegendRect.right, kLegendRect.bottom};
// The bar of class k for a score truncated to `points`.
inline constexpr Rect BarRect(int k, int points, int classes = kLegendFullBands) {
    const int scale = kLegendBandHeight / BandHeight(classes);
    const int top = LegendBand(k, classes).top + kBarTopInBand / scale;
    return {kBarLeft, top, kBarLeft + kBarPixelsPerPoint * points, top + kBarHeight / scale};
}

// The key of the difference view, right of the view below the radio buttons: a strip
// of its colours and a line of text that says what they mean.
inline constexpr Rect kDifferenceKeyStrip{310, 134, 450, 144};
inline constexpr Rect kDifferenceKeyText{310, 148, 456, 196};

// Below the legend, for a set matched by polar maps: a line naming its matcher, and
// one that says how well it knows its own examples.
inline constexpr Rect kMatchingLine{kLegendRect.left, 292, kLegendRect.right, 310};
inline constexpr Rect kSelfCheckLine{kLegendRect.left, 312, kLegendRect.right, 348};

// Below the canvas and the view: the import under way.
inline constexpr Rect kImportLine{kImageOrigin.x, kCanvasRect.bottom, kViewRect.right, kLegendOrigin.y};
// Right of the legend, below the difference view's key: what an analysis against a
// set other than the built-in one found, a line per class.
inline constexpr Rect kResultBlock{310, 200, 456, 364};

// The filter's radii as the view shows them while they are chosen.
inline constexpr Argb kRadiusRingColour = MakeArgb(255, 255, 0);
inline constexpr Argb kBandRingColour = MakeArgb(0, 224, 0);

// Strokes are drawn for points with 22 <= x, y < 146.
inline constexpr Rect kPencilArea{22, 22, 146, 146};
inline bool InPencilArea(Point p) { return kPencilArea.Contains(p); }

inline constexpr int kStrokeWidth = 4;
// The pen widths the window menu offers.
inline constexpr int kPenWidths[] = {1, 2, 4, 8};

// The class whose band of the legend holds p, or -1.
inline int LegendClassAt(Point p, int classes) {
    if (!kLegendRect.Contains(p)) return -1;
    const int k = (p.y - kLegendRect.top) / BandHeight(classes);
    return k < classes ? k : -1;
}

}  // namespace zintara
