#pragma once

// The program's resources, built into it: the two dialog templates, the window-menu
// string, the legend bitmap, the icon and the pencil cursor.

#include <cstddef>
#include <cstdint>

#include "platform/bitmap.h"

namespace zintara {

// Window and control styles as the templates give them.
inline constexpr uint32_t kWsPopup = 0x80000000, kWsChild = 0x40000000, kWsVisible = 0x10000000;
inline constexpr uint32_t kWsCaption = 0x00C00000, kWsSysMenu = 0x00080000;
inline constexpr uint32_t kWsGroup = 0x00020000, kWsTabStop = 0x00010000;
inline constexpr uint32_t kDsModalFrame = 0x80, kDsSetFont = 0x40;
inline constexpr uint32_t kWsExAppWindow = 0x00040000;
inline constexpr uint32_t kBsPushButton = 0x0, kBsDefPushButton = 0x1, kBsAutoRadioButton = 0x9;
inline constexpr uint32_t kSsLeft = 0x0, kSsIcon = 0x3, kSsNoPrefix = 0x80;

enum class ControlKind { kPushButton, kRadioButton, kStaticText, kStaticIcon };

struct ControlTemplate {
    int id;  // -1: none
    ControlKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
    uint32_t style;
    bool Visible() const { return (style & kWsVisible) != 0; }
};

struct DialogTemplate {
    int id;
    const char* caption;
    const char* fontName;
    int pointSize;
    int x, y, width, height;  // dialog units
    uint32_t style;
    uint32_t exStyle;
    const ControlTemplate* controls;
    size_t controlCount;
};

// Control ids of the main dialog.
enum ControlId : int {
    kIdExit = 1,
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

// Bitmap 132: 276 x 128, the four shapes in white on black in columns 0..31, one per
// 32-row band (circle, triangle, cross, square), light grey from column 32 on.
Bitmap MakeLegendBitmap();
inline constexpr int kLegendWidth = 276, kLegendHeight = 128;

// Icon 128: "FFT" in cyan on blue with a yellow "2", and a 16 x 16 picture.
Icon MakeProgramIcon();

// Cursor 130: a pencil pointing to the lower left, its tip at (1, 30).
Cursor MakePencilCursor();

// The 16 colours the pictures are drawn from.
extern const Argb kSixteenColours[16];

}  // namespace zintara
