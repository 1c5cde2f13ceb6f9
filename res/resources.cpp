/*
 * Holds the dialog templates as constant tables and draws the legend, icons and pencil cursor in
 * code, so no picture file is read. The Make functions return a newly drawn picture on each call.
 * MakeSetLegendBitmap copies the built-in shapes out of MakeLegendBitmap's result, and
 * ProgramIconPicture picks or scales one from MakeProgramIcon, so a change to either source shows
 * in both places. PlotLine drops points outside the bitmap, while PlotGlyph does no such check and
 * relies on its callers to place glyphs inside.
 */
#include "res/resources.h"

#include <cmath>
#include <cstdlib>

#include "base/area_scale.h"
#include "display/layout.h"
#include "platform/messages.h"

namespace zintara {

namespace {

constexpr uint32_t kButton = kWsChild | kWsVisible | kWsTabStop | kBsPushButton;
// kButton without kWsVisible: the Copy and 画像保存 buttons are in the template but start out hidden.
constexpr uint32_t kHiddenButton = kWsChild | kWsTabStop | kBsPushButton;
constexpr uint32_t kRadio = kWsChild | kWsVisible | kBsAutoRadioButton;

// The four radio buttons stay next to each other with kWsGroup on the first alone: the flag starts
// a group, and auto radio buttons switch each other off within their group.
const ControlTemplate kMainControls[] = {
    {kIdOk, ControlKind::kPushButton, "終了", 202, 209, 44, 16, kButton},
    {kIdAnalyze, ControlKind::kPushButton, "FFT", 127, 210, 44, 16, kButton},
    {kIdOpen, ControlKind::kPushButton, "Open", 15, 210, 44, 16, kButton},
    {kIdClear, ControlKind::kPushButton, "Clear", 71, 210, 44, 16, kButton},
    {kIdCopy, ControlKind::kPushButton, "Copy", 203, 183, 44, 16, kHiddenButton},
    {kIdViewWhole, ControlKind::kRadioButton, "全体表示", 195, 15, 48, 8, kRadio | kWsGroup},
    {kIdViewZoom2, ControlKind::kRadioButton, "中心部拡大 x2", 195, 31, 56, 8, kRadio},
    {kIdViewZoom4, ControlKind::kRadioButton, "中心部拡大 x4", 195, 47, 56, 8, kRadio},
    {kIdViewBlockMeans, ControlKind::kRadioButton, "中心部平均値", 195, 63, 56, 8, kRadio},
    {kIdSaveImage, ControlKind::kPushButton, "画像保存", 203, 159, 44, 16, kHiddenButton},
};

// The icon and the two texts share the id -1, so they cannot be told apart by id.
const ControlTemplate kAboutControls[] = {
    {-1, ControlKind::kStaticIcon, "", 11, 17, 20, 20, kWsChild | kWsVisible | kSsIcon},
    {-1, ControlKind::kStaticText, "Zintara Version 1.0", 40, 10, 119, 8,
     kWsChild | kWsVisible | kSsLeft | kSsNoPrefix | kWsGroup},
    {-1, ControlKind::kStaticText, "Copyright (C) 2026 the Zintara developers", 40, 25, 119, 8,
     kWsChild | kWsVisible | kSsLeft | kWsGroup},
    {kIdOk, ControlKind::kPushButton, "OK", 178, 7, 50, 14,
     kWsChild | kWsVisible | kBsDefPushButton | kWsGroup | kWsTabStop},
};

// The count comes from the array itself, so a control added to the table needs no change here.
const DialogTemplate kMainTemplate = {
    kMainDialogId, "Zintara", "ＭＳ Ｐゴシック", 9, 0, 0, kMainDialogWidthUnits, kMainDialogHeightUnits,
    0x90C800C0, kWsExAppWindow, kMainControls, sizeof kMainControls / sizeof kMainControls[0]};

const DialogTemplate kAboutTemplate = {
    kAboutDialogId, "Zintaraのﾊﾞｰｼﾞｮﾝ情報", "ＭＳ Ｐゴシック", 9, 0, 0, 235, 55,
    0x80C800C0, 0, kAboutControls, sizeof kAboutControls / sizeof kAboutControls[0]};

// Lines of single pixels, end points included.
void PlotLine(Bitmap& b, int x0, int y0, int x1, int y1, Argb colour) {
    // The longer axis sets the number of steps, so neither coordinate moves more than one pixel at
    // a time and the line has no gaps. Equal end points give 0 steps and one pixel; the tests on
    // steps below avoid dividing by it.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        // From (16, 39) to (5, 53) there are 14 steps; step 1 gives x = 16 + round(-11 / 14) = 15
        // and y = 40.
        const int x = x0 + static_cast<int>(std::lround(steps ? double(x1 - x0) * i / steps : 0));
        const int y = y0 + static_cast<int>(std::lround(steps ? double(y1 - y0) * i / steps : 0));
        if (x >= 0 && x < b.width && y >= 0 && y < b.height) b.At(x, y) = colour;
    }
}

// 5 x 7 glyphs, drawn `scale` times larger.
void PlotGlyph(Bitmap& b, const char* const rows[7], int left, int top, int scale, Argb colour) {
    // Covers 5 x 7 cells of scale x scale pixels, 10 x 14 at scale 2, all of which must lie inside
    // the bitmap. Cells other than '#' leave the background alone.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            if (rows[r][c] == '#')
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) b.At(left + c * scale + dx, top + r * scale + dy) = colour;
}

const char* const kGlyphF[7] = {"#####", "#....", "#....", "####.", "#....", "#....", "#...."};
const char* const kGlyphT[7] = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
const char* const kGlyph2[7] = {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"};

}  // namespace

// The order matters: MakeProgramIcon takes blue, yellow and cyan by their places 4, 11 and 14.
const Argb kSixteenColours[16] = {
    MakeArgb(0, 0, 0),       MakeArgb(128, 0, 0),   MakeArgb(0, 128, 0),   MakeArgb(128, 128, 0),
    MakeArgb(0, 0, 128),     MakeArgb(128, 0, 128), MakeArgb(0, 128, 128), MakeArgb(192, 192, 192),
    MakeArgb(128, 128, 128), MakeArgb(255, 0, 0),   MakeArgb(0, 255, 0),   MakeArgb(255, 255, 0),
    MakeArgb(0, 0, 255),     MakeArgb(255, 0, 255), MakeArgb(0, 255, 255), MakeArgb(255, 255, 255),
};

const DialogTemplate& AboutDialogTemplate() { return kAboutTemplate; }
const DialogTemplate& MainDialogTemplate() { return kMainTemplate; }

const char* LoadResourceString(int id) {
    return id == kAboutMenuStringId ? "Zintara のﾊﾞｰｼﾞｮﾝ情報(&A)..." : "";
}

Bitmap MakeLegendBitmap() {
    Bitmap b(kLegendWidth, kLegendHeight, kLightGrey);
    for (int y = 0; y < kLegendHeight; ++y)
        for (int x = 0; x < kLegendIconWidth; ++x) b.At(x, y) = kBlack;
    // Circle, rows 4 to 27: a ring around (15.5, 15.5).
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // 15.5 is the middle of columns 0 to 31, which makes the ring symmetric. Pixel (15, 4)
            // lies about 11.51 away and is drawn; (15, 3), about 12.51 away, is not.
            const double d = std::hypot(x - 15.5, y - 15.5);
            if (d >= 10.5 && d <= 11.6) b.At(x, y) = kWhite;
        }
    // Upright triangle, rows 39 to 53.
    PlotLine(b, 16, 39, 5, 53, kWhite);
    PlotLine(b, 16, 39, 26, 53, kWhite);
    PlotLine(b, 5, 53, 26, 53, kWhite);
    // Diagonal cross, rows 69 to 89.
    PlotLine(b, 6, 69, 26, 89, kWhite);
    PlotLine(b, 26, 69, 6, 89, kWhite);
    // Square, rows 101 to 121.
    PlotLine(b, 6, 101, 26, 101, kWhite);
    PlotLine(b, 26, 101, 26, 121, kWhite);
    PlotLine(b, 26, 121, 6, 121, kWhite);
    PlotLine(b, 6, 121, 6, 101, kWhite);
    return b;
}

Bitmap MakeSetLegendBitmap(const TemplateSet& set) {
    // Serves both as the answer for the built-in set and as the source of the built-in shapes in a
    // mixed set.
    const Bitmap builtIn = MakeLegendBitmap();
    if (set.IsBuiltIn()) return builtIn;
    Bitmap b(kLegendWidth, kLegendHeight, kLightGrey);
    for (int y = 0; y < kLegendHeight; ++y)
        for (int x = 0; x < kLegendIconWidth; ++x) b.At(x, y) = kBlack;
    const int classes = static_cast<int>(set.classes.size());
    // How many icon pixels share one legend pixel along each side: 1 while a band has its full
    // height, 2 when bands are half as high.
    const int scale = kLegendBandHeight / BandHeight(classes);
    for (int k = 0; k < classes && k < kMaxClasses; ++k) {
        const TemplateClass& c = set.classes[k];
        // LegendBand counts rows in the window; taking off the legend's origin gives rows of this
        // bitmap.
        const int top = LegendBand(k, classes).top - kLegendOrigin.y;
        // A taught class's drawing in yellow in a yellow frame, so that it never
        // passes for a built-in shape, which are white.
        const bool taught = c.builtIn < 0;
        const Argb ink = taught ? kTaughtIconInk : kWhite;
        for (int y = 0; y < kIconSide; ++y)
            for (int x = 0; x < kIconSide; ++x) {
                const bool edge = x == 0 || y == 0 || x == kIconSide - 1 || y == kIconSide - 1;
                // From here to the end of the loop body `set` is this pixel's state and hides the
                // parameter. An icon row is one 32-bit word with column 0 in the top bit. A
                // built-in shape is read from its own band of the built-in legend, so its place in
                // the class list does not matter.
                const bool set = taught ? edge || (c.icon[y] & (0x80000000u >> x)) != 0
                                        : builtIn.At(x, kLegendBandHeight * c.builtIn + y) == kWhite;
                // Pixels that are not set write nothing, so at scale 2 a legend pixel is inked if
                // any of its four icon pixels is, and thin lines survive. Icon pixels (6, 6) to
                // (7, 7) all land on (3, 3).
                if (set) b.At(x / scale, top + y / scale) = ink;
            }
    }
    return b;
}

// At scale 2 the letters fill columns 0-9, 11-20 and 21-30 in rows 2-15, and the "2" rows 17-30,
// all within 32 x 32. The small picture has room for "F" and "T" alone, inside its one-pixel
// frame.
Icon MakeProgramIcon() {
    const Argb blue = kSixteenColours[4], cyan = kSixteenColours[14], yellow = kSixteenColours[11];
    Icon icon;
    icon.large = Bitmap(32, 32, blue);
    PlotGlyph(icon.large, kGlyphF, 0, 2, 2, cyan);
    PlotGlyph(icon.large, kGlyphF, 11, 2, 2, cyan);
    PlotGlyph(icon.large, kGlyphT, 21, 2, 2, cyan);
    PlotGlyph(icon.large, kGlyph2, 2, 17, 2, yellow);

    icon.small = Bitmap(16, 16, blue);
    for (int i = 0; i < 16; ++i) {
        icon.small.At(i, 0) = icon.small.At(i, 15) = cyan;
        icon.small.At(0, i) = icon.small.At(15, i) = cyan;
    }
    PlotGlyph(icon.small, kGlyphF, 2, 4, 1, kWhite);
    PlotGlyph(icon.small, kGlyphT, 9, 4, 1, kWhite);
    return icon;
}

Bitmap ProgramIconPicture(int side) {
    const Icon icon = MakeProgramIcon();
    if (side == icon.small.width) return icon.small;
    if (side == icon.large.width) return icon.large;
    // Both smaller and larger sizes start from the 32 x 32 picture, as it holds the most detail.
    return ScaleByArea(icon.large, side, side);
}

Cursor MakePencilCursor() {
    Cursor cursor{Bitmap(32, 32, kTransparent), 1, 30};
    // Along the pencil from its tip (1, 30) towards the upper right.
    const double ux = std::sqrt(0.5), uy = -std::sqrt(0.5);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Measured between pixel centres, so the tip pixel (1, 30) gives (0, 0).
            const double px = x + 0.5 - 1.5, py = y + 0.5 - 30.5;
            // The offset is split into distance along the pencil's axis and distance from it. Rows
            // grow downwards, hence the negative uy. Pixel (11, 20) is offset by (10, -10): about
            // 14.14 along and 0 across.
            const double along = px * ux + py * uy;
            const double across = std::fabs(px * -uy + py * ux);
            if (along < -0.8 || along > 39.0) continue;
            // The point widens from 0.6 at the tip to 0.6 + 7 x 0.45 = 3.75, which is the shaft's
            // half width, so the two meet without a step.
            const double halfWidth = along < 7.0 ? 0.6 + along * 0.45 : 3.75;
            if (across > halfWidth) continue;
            // Black covers the outer 1.1 pixels of each side and both ends; the rest is white
            // apart from the dots on the shaft.
            const bool outline = across > halfWidth - 1.1 || along > 37.5 || along < 1.0;
            const bool dot = along > 8.0 && (x + y) % 3 == 0 && x % 2 == 0;
            cursor.image.At(x, y) = outline || dot ? kBlack : kWhite;
        }
    cursor.image.At(1, 30) = kBlack;
    return cursor;
}

}  // namespace zintara
