// The workbench without any window: strokes drawn into the drawing, the capture, the
// one analysis, the views and undo.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/workbench.h"
#include "display/layout.h"
#include "display/views.h"
#include "image/blank_image.h"
#include "platform/surface.h"

namespace zintara {
namespace {

std::vector<uint8_t> Bytes(const uint8_t* p) { return {p, p + kImageBytes}; }

// The drawing takes exactly the pixels the window's round pen paints on the canvas,
// for segments inside it, running off it and begun outside it, at every pen width.
TEST(Workbench, AStrokeCoversWhatThePenPaintsOnTheCanvas) {
    struct Case {
        Point from, to;
        int width;
    };
    const Case cases[] = {{{10, 10}, {100, 10}, 4}, {{30, 100}, {31, 20}, 1}, {{-10, -10}, {60, 60}, 4},
                          {{120, 5}, {140, 60}, 6}, {{64, 64}, {64, 64}, 3}, {{0, 127}, {127, 0}, 8}};
    for (const Case& c : cases) {
        Workbench bench;
        ASSERT_TRUE(bench.MakeBlankImage());
        bench.DrawSegment(c.from, c.to, c.width);
        EXPECT_TRUE(bench.Dirty());
        Surface screen(kCanvasRect.right + 20, kCanvasRect.bottom + 20);
        const Point o = kImageOrigin;
        screen.DrawWideLine({c.from.x + o.x, c.from.y + o.y}, {c.to.x + o.x, c.to.y + o.y}, c.width, kWhite, kCanvasRect);
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x)
                ASSERT_EQ(bench.Strokes()[PixelOffset(x, y)] != 0, screen.GetPixel(o.x + x, o.y + y) != 0)
                    << c.width << " at " << x << "," << y;
        EXPECT_EQ(Bytes(bench.Image()), std::vector<uint8_t>(kImageBytes, 0));  // not taken in yet
    }
}

// What the canvas shows not black becomes 255: the strokes, and every pixel whose
// palette colour is not black, whatever its byte.
TEST(Workbench, TheCaptureTakesTheDrawingAsTheCanvasShowsIt) {
    Workbench bench;
    ASSERT_TRUE(bench.MakeBlankImage());
    DibHeader& header = *bench.HeaderSlot();
    header.palette[0] = {0, 0, 9, 0};     // byte 0 shows dark red
    header.palette[200] = {0, 0, 0, 0};   // byte 200 shows black
    header.palette[201] = {0, 0, 0, 77};  // black too: the fourth byte is no colour
    uint8_t* image = bench.ImageSlot().get();
    for (int i = 0; i < kImageBytes; ++i) image[i] = static_cast<uint8_t>(i % 4 == 0 ? 0 : 199 + i % 4);
    const std::vector<uint8_t> before = Bytes(image);
    bench.DrawSegment({20, 40}, {100, 40}, 4);

    std::vector<uint8_t> expected(kImageBytes);
    for (int i = 0; i < kImageBytes; ++i)
        expected[i] = bench.Strokes()[i] != 0 || before[i] == 0 || before[i] == 202 ? 255 : 0;
    std::vector<uint8_t> pixels(kImageBytes);
    bench.DrawingPixels(pixels.data());
    EXPECT_EQ(pixels, expected);
    EXPECT_EQ(Bytes(bench.Image()), before);  // only looked at

    bench.TakeInDrawing();
    EXPECT_EQ(Bytes(bench.Image()), expected);
    EXPECT_FALSE(bench.Dirty());
    EXPECT_FALSE(bench.HasStrokes());
    bench.TakeInDrawing();  // nothing drawn since: the image stays
    EXPECT_EQ(Bytes(bench.Image()), expected);

    // Clear's blank image takes the strokes with it; the flag stays for FFT to see.
    bench.DrawSegment({20, 40}, {100, 40}, 4);
    ASSERT_TRUE(bench.MakeBlankImage());
    EXPECT_TRUE(bench.Dirty());
    bench.TakeInDrawing();
    EXPECT_EQ(Bytes(bench.Image()), std::vector<uint8_t>(kImageBytes, 0));
}

// FFT's, live analysis's and the views' one analysis is the analyzer's AnalyzeImage.
TEST(Workbench, TheAnalysisIsTheAnalyzersAndTheViewsShowIt) {
    Workbench bench;
    ASSERT_TRUE(bench.MakeBlankImage() && bench.MakeView());
    EXPECT_EQ(bench.Spectrum(), nullptr);
    EXPECT_FALSE(bench.ChooseView(ViewMode::kZoom2));  // no spectrum yet
    EXPECT_FALSE(bench.SelectClass(0));
    for (int i = 0; i < kFeatureCells; ++i) ASSERT_EQ(bench.Feature()[i], 0);
    EXPECT_EQ(bench.Match().count, 0);

    bench.DrawSegment({30, 30}, {100, 30}, 4);
    bench.DrawSegment({100, 30}, {64, 100}, 4);
    bench.DrawSegment({64, 100}, {30, 30}, 4);
    bench.TakeInDrawing();
    ASSERT_TRUE(bench.MakeAnalysisStore() && bench.Analyze());
    Analysis expected;
    ASSERT_TRUE(AnalyzeImage(bench.Image(), bench.Session().Set(), expected));
    EXPECT_EQ(Bytes(bench.Spectrum()), Bytes(expected.spectrum));
    EXPECT_EQ(std::memcmp(bench.Feature(), expected.feature, sizeof expected.feature), 0);
    for (int k = 0; k < kShapeCount; ++k) EXPECT_EQ(bench.Match().score[k], expected.match.score[k]) << k;
    EXPECT_EQ(Bytes(bench.View()), Bytes(expected.spectrum));

    uint8_t view[kImageBytes];
    ASSERT_TRUE(bench.ChooseView(ViewMode::kZoom4));
    FillViewZoom4(expected.spectrum, view);
    EXPECT_EQ(Bytes(bench.View()), Bytes(view));
    ASSERT_TRUE(bench.SelectClass(kCross));
    EXPECT_EQ(bench.SelectedClass(), kCross);
    FillViewDifference(expected.feature, bench.Session().Set().classes[kCross].grid.data(), view);
    EXPECT_EQ(Bytes(bench.View()), Bytes(view));
    ASSERT_TRUE(bench.SelectClass(kCross));  // again: back to the radio's picture
    FillViewZoom4(expected.spectrum, view);
    EXPECT_EQ(Bytes(bench.View()), Bytes(view));

    // Clear's forgetting keeps the spectrum, so the spectrum views still show it.
    bench.ForgetFeatures();
    bench.ForgetScores();
    EXPECT_FALSE(bench.SelectClass(0));
    ASSERT_TRUE(bench.ChooseView(ViewMode::kWhole));
    EXPECT_EQ(Bytes(bench.View()), Bytes(expected.spectrum));
}

// Undo takes a stroke back and redo brings it back, still to be taken in.
TEST(Workbench, UndoTakesBackAStrokeAndRedoBringsItBack) {
    Workbench bench;
    ASSERT_TRUE(bench.MakeBlankImage());
    EXPECT_FALSE(bench.Undo());  // nothing to step back to
    bench.RecordChange();
    bench.DrawSegment({10, 60}, {110, 60}, 4);
    const std::vector<uint8_t> strokes = Bytes(bench.Strokes());
    ASSERT_TRUE(bench.Undo());
    EXPECT_FALSE(bench.Dirty());
    EXPECT_FALSE(bench.HasStrokes());
    EXPECT_EQ(Bytes(bench.Strokes()), std::vector<uint8_t>(kImageBytes, 0));
    ASSERT_TRUE(bench.Redo());
    EXPECT_TRUE(bench.Dirty());
    EXPECT_EQ(Bytes(bench.Strokes()), strokes);
    EXPECT_FALSE(bench.Redo());
}

}  // namespace
}  // namespace zintara
