#pragma once

// The program's resources, built into it: the two dialog templates, the window-menu
// string, the legend bitmap, the icon and the pencil cursor.

#include <cstdint>

#include "base/bitmap.h"
#include "platform/dialog_template.h"
#include "recognition/template_set.h"

namespace zintara {

// Control ids of the main dialog, beside kIdOk ("終了", which ends the dialog as OK does).
enum ControlId : int {
    kIdAnalyze = 1000,
    kIdOpen = 1001,
    kIdClear = 1002,
    kIdCopy = 1003,
    kIdViewWhole = 1004,
    kIdViewZoom2 = 1005,
    kIdViewZoom4 = 1006,
    kIdViewBlockMeans = 1007,
    kIdSaveImage = 1008,
};

inline constexpr int kAboutDialogId = 100;
inline constexpr int kMainDialogId = 131;
inline constexpr int kAboutMenuStringId = 101;

const DialogTemplate& AboutDialogTemplate();  // 100
const DialogTemplate& MainDialogTemplate();   // 131

// String resource 101 (the window-menu entry of the about box); empty for others.
const char* LoadResourceString(int id);

// Bitmap 132: the legend's size, the four shapes in white on black in its first 32
// columns, one per 32-row band (circle, triangle, cross, square), light grey beside.
Bitmap MakeLegendBitmap();

// The legend of a template set: each class's picture (the built-in one, or its icon)
// in its band, at half size when there are more than four classes. The built-in set
// gives bitmap 132 itself. A taught class's icon is drawn framed, in this colour.
Bitmap MakeSetLegendBitmap(const TemplateSet& set);
inline constexpr Argb kTaughtIconInk = MakeArgb(255, 255, 0);

// Icon 128: "FFT" in cyan on blue with a yellow "2", and a 16 x 16 picture.
Icon MakeProgramIcon();

// The icon for the desktop at `side` pixels: the 16 x 16 picture at 16, the 32 x 32
// one at 32, that one scaled by area at any other size.
Bitmap ProgramIconPicture(int side);

// The sizes the desktop icon is installed at.
inline constexpr int kDesktopIconSides[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Cursor 130: a pencil pointing to the lower left, its tip at (1, 30).
Cursor MakePencilCursor();

// The 16 colours the pictures are drawn from.
extern const Argb kSixteenColours[16];

}  // namespace zintara
