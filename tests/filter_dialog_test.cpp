// The window's filter mode on the headless host: the brush on the spectrum view, the
// filtered canvas, undo, presets, and the analyzer's output for the same mask.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/recognizer_dialog.h"
#include "bmp_fixture.h"
#include "cli/report.h"
#include "dialog_session.h"
#include "display/filter_overlay.h"
#include "display/layout.h"
#include "filter/frequency_filter.h"
#include "image/bmp_writer.h"
#include "image/open_image.h"
#include "recognition/features.h"
#include "res/resources.h"
#include "spectrum/spectrum.h"

namespace zintara {
namespace {

using Image = std::vector<uint8_t>;

class FilterMode : public testing::TempDir, public testing::DialogSession {
protected:
    Image ImageBytes() const { return Image(dialog->Bench().Image(), dialog->Bench().Image() + kImageBytes); }
    const FilterMask& Mask() const { return dialog->Bench().Filter().Mask(); }
    static Image Filtered(const Image& image, const FilterMask& mask) {
        Image out(kImageBytes);
        EXPECT_TRUE(FilterImage(image.data(), mask, out.data()));
        return out;
    }
    static Point InView(int x, int y) { return {kViewOrigin.x + x, kViewOrigin.y + y}; }
    uint32_t Screen(Point p) const { return DialogSession::Screen(p.x, p.y); }
    int StoppedCells() const {
        int n = 0;
        for (uint8_t w : Mask().weights) n += w == kStopWeight;
        return n;
    }
    Image ReadPixels(const std::string& path) const {
        std::unique_ptr<DibHeader> header;
        std::unique_ptr<uint8_t[]> pixels;
        EXPECT_EQ(LoadBmp(path.c_str(), header, pixels), Reason::kNone) << path;
        return pixels ? Image(pixels.get(), pixels.get() + kImageBytes) : Image();
    }
    // The analyzer's standard output, or "status N" when it fails.
    static std::string RunAnalyzer(const std::string& arguments, const std::string& outFile) {
        const int status = std::system((std::string(ZINTARA_ANALYZE) + " " + arguments + " >" + outFile).c_str());
        if (status != 0) return "status " + std::to_string(status);
        std::ostringstream out;
        out << std::ifstream(outFile).rdbuf();
        return out.str();
    }
    bool MenuHas(uint32_t command) const {
        for (const auto& entry : host->menu)
            if (!entry.separator && entry.commandId == command) return true;
        return false;
    }
};

TEST_F(FilterMode, PaintingStopFiltersTheCanvasUndoesInOneStepAndFftAnalysesIt) {
    DrawSquare();
    EXPECT_FALSE(MenuHas(WindowMenu::kFilterLowPass));
    Menu(WindowMenu::kFilterMode);
    ASSERT_TRUE(dialog->Bench().Filter().Active());
    EXPECT_TRUE(MenuHas(WindowMenu::kFilterLowPass) && MenuHas(WindowMenu::kFilterClear));
    const Image drawing = ImageBytes();
    ASSERT_EQ(*std::max_element(drawing.begin(), drawing.end()), 255);
    // Entering shows the drawing's spectrum to paint on.
    Image spectrum(kImageBytes);
    ASSERT_EQ(ComputeSpectrum(kImageSide, drawing.data(), spectrum.data()), kSpectrumOk);
    EXPECT_EQ(Image(dialog->Bench().Spectrum(), dialog->Bench().Spectrum() + kImageBytes), spectrum);

    // A stop band over part of the spectrum: nothing changes before the frame's tick,
    // then the canvas shows the drawing through the mask.
    Press(InView(70, 40));
    Move(InView(80, 40));
    Move(InView(90, 44));
    EXPECT_EQ(ImageBytes(), drawing);
    ASSERT_TRUE(host->tickPending);
    host->ServeTick();
    const Image afterTick = ImageBytes();
    EXPECT_EQ(afterTick, Filtered(drawing, Mask()));
    EXPECT_NE(afterTick, drawing);
    Move(InView(100, 50));
    host->ServeTick();
    Release(InView(100, 50));
    EXPECT_FALSE(host->captured);
    const Image filtered = ImageBytes();
    const FilterMask mask = Mask();
    EXPECT_TRUE(IsSymmetric(mask));
    EXPECT_EQ(filtered, Filtered(drawing, mask));
    EXPECT_NE(filtered, afterTick);  // the stroke went on filtering as it grew
    // The painted cells and their mirrors stop; the zero frequency still passes.
    const int painted = SpectrumCellAt(CellsShownBy(ViewMode::kWhole), 80, 40);
    EXPECT_EQ(mask.weights[painted], kStopWeight);
    EXPECT_EQ(mask.weights[MirrorCell(painted)], kStopWeight);
    EXPECT_EQ(mask.weights[64 * kImageSide + 64], kPassWeight);
    // The canvas shows the filtered bytes in the image's grey palette.
    for (int i = 0; i < kImageBytes; i += 97) {
        const int x = i % kImageSide, y = kImageSide - 1 - i / kImageSide;
        ASSERT_EQ(Screen({kCanvasRect.left + x, kCanvasRect.top + y}), MakeArgb(filtered[i], filtered[i], filtered[i]) & 0xFFFFFF);
    }

    // One stroke over two frames, one step: undo gives back the unfiltered drawing
    // and the mask before.
    Send(Message::Command(kIdUndo));
    host->ServeTick();
    EXPECT_EQ(ImageBytes(), drawing);
    EXPECT_EQ(StoppedCells(), 0);
    Send(Message::Command(kIdRedo));
    EXPECT_EQ(ImageBytes(), filtered);
    EXPECT_EQ(StoppedCells(), [&] { int n = 0; for (uint8_t w : mask.weights) n += w == kStopWeight; return n; }());

    // FFT analyses the filtered picture.
    Send(Message::Command(kIdAnalyze));
    ASSERT_EQ(ComputeSpectrum(kImageSide, filtered.data(), spectrum.data()), kSpectrumOk);
    EXPECT_EQ(Image(dialog->Bench().Spectrum(), dialog->Bench().Spectrum() + kImageBytes), spectrum);

    // The analyzer, given the same mask as a file, writes the same filtered picture.
    const std::string maskFile = PathOf("mask.bmp"), out = PathOf("out.bmp");
    ASSERT_EQ(WriteGreyBmp(maskFile.c_str(), mask.weights), Reason::kNone);
    const std::string drawingFile = PathOf("drawing.bmp");
    ASSERT_EQ(WriteBmp(drawingFile.c_str(), *dialog->Bench().Header(), drawing.data()), Reason::kNone);
    const std::string command = std::string(ZINTARA_ANALYZE) + " --filter mask:" + maskFile + " --filtered-out " + out +
                                " " + drawingFile + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_EQ(LoadBmp(out.c_str(), header, pixels), Reason::kNone);
    EXPECT_EQ(Image(pixels.get(), pixels.get() + kImageBytes), filtered);
}

// The brush lands on the cells the view shows, in every view; the right button and
// Shift paint "pass" back; the mask shows as dimmed cells.
TEST_F(FilterMode, TheBrushFollowsTheViewAndTheMaskShowsOverIt) {
    DrawSquare();
    Menu(WindowMenu::kFilterMode);
    struct Case {
        uint32_t view;
        int radio;
        ViewMode mode;
        int minCells, maxCells;  // stopped by one dab, mirrors included
    } const cases[] = {{kIdViewWhole, 0, ViewMode::kWhole, 150, 250},
                       {kIdViewZoom2, 1, ViewMode::kZoom2, 30, 80},
                       {kIdViewZoom4, 2, ViewMode::kZoom4, 6, 32},
                       {kIdViewBlockMeans, 3, ViewMode::kBlockMeans, 30, 80}};
    for (const Case& c : cases) {
        host->radio = c.radio;  // the user clicked this radio button
        Send(Message::Command(c.view));
        const Point dab = InView(30, 90);
        Stroke({dab});
        host->ServeTick();
        const int cell = SpectrumCellAt(CellsShownBy(c.mode), 30, 90);
        EXPECT_EQ(Mask().weights[cell], kStopWeight) << c.radio;
        EXPECT_EQ(Mask().weights[MirrorCell(cell)], kStopWeight) << c.radio;
        EXPECT_GE(StoppedCells(), c.minCells) << c.radio;
        EXPECT_LE(StoppedCells(), c.maxCells) << c.radio;
        // Dimmed where it stops, as it was elsewhere.
        const uint8_t v = dialog->Bench().View()[SpectrumCellAt({0, 1}, 30, 90)];
        EXPECT_EQ(Screen(dab), DimmedByMask(MakeArgb(v, v, v), kStopWeight) & 0xFFFFFF) << c.radio;
        const uint8_t far = dialog->Bench().View()[SpectrumCellAt({0, 1}, 120, 5)];
        EXPECT_EQ(Screen(InView(120, 5)), MakeArgb(far, far, far) & 0xFFFFFF) << c.radio;
        // The right button, then Shift with the left, paint it back.
        Stroke({dab}, c.radio % 2 ? kMsgRButtonDown : kMsgLButtonDown, c.radio % 2 ? 0 : kMouseShift);
        host->ServeTick();
        EXPECT_EQ(StoppedCells(), 0) << c.radio;
    }
    // Outside the mode the right button is not taken (the window menu opens there).
    Menu(WindowMenu::kFilterMode);
    EXPECT_EQ(Press(InView(30, 90), kMsgRButtonDown), 0);
}

TEST_F(FilterMode, PresetsClearingAndLeaving) {
    DrawSquare();
    Menu(WindowMenu::kFilterMode);
    const Image drawing = ImageBytes();
    auto preset = [](FilterKind kind, double r, double outer, bool smooth) {
        FilterMask mask;
        MakePresetMask({kind, r, outer, smooth}, mask);
        return mask;
    };
    Menu(WindowMenu::kFilterLowPass);  // at once, without a tick
    EXPECT_EQ(ImageBytes(), Filtered(drawing, preset(FilterKind::kLowPass, 8, 0, false)));
    Menu(WindowMenu::kFilterSmooth);
    Menu(WindowMenu::kFilterBand);
    EXPECT_EQ(ImageBytes(), Filtered(drawing, preset(FilterKind::kBand, 4, 16, true)));
    Menu(WindowMenu::kFilterHighPass);
    const Image highPass = ImageBytes();
    EXPECT_EQ(highPass, Filtered(drawing, preset(FilterKind::kHighPass, 8, 0, true)));
    Menu(WindowMenu::kFilterClear);
    EXPECT_EQ(ImageBytes(), drawing);  // passing everything gives the drawing back byte for byte
    // Each was a step of its own.
    Send(Message::Command(kIdUndo));
    EXPECT_EQ(ImageBytes(), highPass);
    Send(Message::Command(kIdUndo));
    Send(Message::Command(kIdUndo));
    EXPECT_EQ(ImageBytes(), Filtered(drawing, preset(FilterKind::kLowPass, 8, 0, false)));

    // Leaving keeps the filtered canvas, still undoable; the view shows no mask, the
    // brush and the presets are gone.
    const Image kept = ImageBytes();
    Menu(WindowMenu::kFilterMode);
    EXPECT_FALSE(dialog->Bench().Filter().Active());
    EXPECT_FALSE(MenuHas(WindowMenu::kFilterLowPass));
    EXPECT_EQ(ImageBytes(), kept);
    const uint8_t v = dialog->Bench().View()[SpectrumCellAt({0, 1}, 126, 126)];
    EXPECT_EQ(Screen(InView(126, 126)), MakeArgb(v, v, v) & 0xFFFFFF);
    Stroke({InView(30, 90)});
    EXPECT_EQ(ImageBytes(), kept);
    Send(Message::Command(kIdUndo));
    EXPECT_EQ(ImageBytes(), drawing);
}

// With live analysis the bars follow the filtered canvas; a drawing changed in the
// mode is what the next stroke filters.
TEST_F(FilterMode, LiveAnalysisFollowsAndNewStrokesAreFiltered) {
    Menu(WindowMenu::kLiveAnalysis);
    DrawSquare();
    host->ServeTick();
    Menu(WindowMenu::kFilterMode);
    const Bitmap barsBefore = host->ClientSurface().Copy(kLegendRect);
    Stroke({InView(64, 60), InView(64, 50)});
    host->ServeTick();
    Image spectrum(kImageBytes);
    ASSERT_EQ(ComputeSpectrum(kImageSide, dialog->Bench().Image(), spectrum.data()), kSpectrumOk);
    int32_t feature[kFeatureCells];
    ExtractFeatures(spectrum.data(), feature);
    EXPECT_TRUE(std::equal(feature, feature + kFeatureCells, dialog->Bench().Feature()));
    // The bars moved, to where FFT on the filtered drawing puts them.
    const Bitmap barsLive = host->ClientSurface().Copy(kLegendRect);
    EXPECT_NE(barsLive.pixels, barsBefore.pixels);
    Send(Message::Command(kIdAnalyze));
    EXPECT_EQ(host->ClientSurface().Copy(kLegendRect).pixels, barsLive.pixels);

    Stroke({{30, 130}, {130, 30}});  // on the canvas
    dialog->CaptureCanvas();
    const Image changed = ImageBytes();
    Stroke({InView(10, 10)});
    host->ServeTick();
    EXPECT_EQ(Mask().weights[SpectrumCellAt({0, 1}, 10, 10)], kStopWeight);
    EXPECT_EQ(ImageBytes(), Filtered(changed, Mask()));
}

// The mask shows over each view as that view shows the cells, partial weights too:
// every pixel of the view is its plain colour dimmed by the weight of the cell under it.
TEST_F(FilterMode, TheMaskShowsOverEveryViewAsThatViewShowsItsCells) {
    DrawSquare();
    Send(Message::Command(kIdAnalyze));
    Menu(WindowMenu::kFilterMode);
    Menu(WindowMenu::kFilterSmooth);
    auto choose = [&](int radio) {
        return [this, radio] {
            host->radio = radio;
            Send(Message::Command(kIdViewWhole + radio));
        };
    };
    struct Case {
        const char* name;
        std::function<void()> show;
        ViewMode cells;
    } const cases[] = {
        {"whole", choose(0), ViewMode::kWhole},
        {"x2", choose(1), ViewMode::kZoom2},
        {"x4", choose(2), ViewMode::kZoom4},
        {"block means", choose(3), ViewMode::kBlockMeans},
        {"difference", [&] {
             choose(0)();
             const Rect band = LegendBand(kCross);
             Stroke({{band.left + 100, band.top + 5}});
             ASSERT_EQ(dialog->Bench().SelectedClass(), kCross);
         }, ViewMode::kBlockMeans},
    };
    Bitmap plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        Menu(WindowMenu::kFilterClear);
        plain = host->ClientSurface().Copy(kViewRect);
        Menu(WindowMenu::kFilterBand);  // smooth: weights between 0 and 255
        Stroke({InView(100, 20)});      // and a hard stop
        host->ServeTick();
        const ViewCells cells = CellsShownBy(c.cells);
        int partial = 0, wrong = 0;
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x) {
                const uint8_t weight = Mask().weights[SpectrumCellAt(cells, x, y)];
                partial += weight != kPassWeight && weight != kStopWeight;
                const Argb was = plain.At(x, y);
                const Argb expected = weight == kPassWeight ? was : DimmedByMask(was, weight);
                wrong += Screen(InView(x, y)) != (expected & 0xFFFFFF);
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(partial, 0);
        EXPECT_EQ(Screen(InView(100, 20)), DimmedByMask(plain.At(100, 20), kStopWeight) & 0xFFFFFF);
    }
    // Leaving the mode shows the same view plain again.
    Menu(WindowMenu::kFilterMode);
    const Bitmap left = host->ClientSurface().Copy(kViewRect);
    int unlike = 0;
    for (size_t i = 0; i < left.pixels.size(); ++i) unlike += ((left.pixels[i] ^ plain.pixels[i]) & 0xFFFFFF) != 0;
    EXPECT_EQ(unlike, 0);
}

// The analyzer given the window's filter, a preset by its name or the painted mask as
// a file, writes the window's filtered picture, mask and spectrum and gives the scores
// FFT gives in the window.
TEST_F(FilterMode, TheAnalyzerGivesWhatTheWindowGivesForTheSameFilter) {
    DrawSquare();
    Stroke({{40, 100}, {120, 60}});
    dialog->CaptureCanvas();
    const Image drawing = ImageBytes();
    const std::string drawingFile = PathOf("drawing.bmp");
    ASSERT_EQ(WriteBmp(drawingFile.c_str(), *dialog->Bench().Header(), drawing.data()), Reason::kNone);
    Menu(WindowMenu::kFilterMode);
    const std::string maskFile = PathOf("painted.bmp");
    struct Case {
        const char* name;
        std::vector<uint32_t> menu;  // after the mask is cleared, smooth edges off
        std::string filter;
        bool paint;
    } const cases[] = {
        {"low-pass", {WindowMenu::kFilterLowPass}, "lowpass:8", false},
        {"high-pass", {WindowMenu::kFilterHighPass}, "highpass:8", false},
        {"band", {WindowMenu::kFilterBand}, "band:4:16", false},
        {"smooth low-pass", {WindowMenu::kFilterSmooth, WindowMenu::kFilterLowPass}, "lowpass:8 --smooth", false},
        {"smooth high-pass", {WindowMenu::kFilterSmooth, WindowMenu::kFilterHighPass}, "highpass:8 --smooth", false},
        {"smooth band", {WindowMenu::kFilterSmooth, WindowMenu::kFilterBand}, "band:4:16 --smooth", false},
        {"painted", {}, "mask:" + maskFile, true},
        {"painted over a preset", {WindowMenu::kFilterLowPass}, "mask:" + maskFile, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu(WindowMenu::kFilterClear);
        ASSERT_EQ(ImageBytes(), drawing);
        for (uint32_t command : c.menu) Menu(command);
        if (c.paint) {
            Stroke({InView(70, 40), InView(90, 44), InView(100, 60)});
            Stroke({InView(64, 40), InView(64, 30)}, kMsgRButtonDown);  // some passed back
            host->ServeTick();
            ASSERT_EQ(WriteGreyBmp(maskFile.c_str(), Mask().weights), Reason::kNone);
        }
        if (dialog->Menu().FilterSmooth()) Menu(WindowMenu::kFilterSmooth);
        const Image filtered = ImageBytes();
        ASSERT_NE(filtered, drawing);
        Send(Message::Command(kIdAnalyze));
        Analysis shown;
        std::copy(dialog->Bench().Spectrum(), dialog->Bench().Spectrum() + kImageBytes, shown.spectrum);
        std::copy(dialog->Bench().Feature(), dialog->Bench().Feature() + kFeatureCells, shown.feature);
        shown.match = dialog->Bench().Match();

        const std::string filteredOut = PathOf("filtered.bmp"), maskOut = PathOf("mask.bmp"),
                          spectrumOut = PathOf("spectrum.bmp");
        const std::string out = RunAnalyzer("--filter " + c.filter + " --filtered-out " + filteredOut +
                                                " --mask-out " + maskOut + " --spectrum-out " + spectrumOut + " " +
                                                drawingFile,
                                            PathOf("out.txt"));
        EXPECT_EQ(out, cli::PlainLine(drawingFile, shown));
        EXPECT_EQ(ReadPixels(filteredOut), filtered);
        EXPECT_EQ(ReadPixels(maskOut), Image(Mask().weights, Mask().weights + kImageBytes));
        EXPECT_EQ(ReadPixels(spectrumOut), Image(shown.spectrum, shown.spectrum + kImageBytes));
        EXPECT_EQ(RunAnalyzer("--json --filter " + c.filter + " " + drawingFile, PathOf("out.json")),
                  cli::JsonLine(drawingFile, shown));
    }
}

// The presets' radii are the user's: a box sets them while the view shows their
// circles, the presets' entries name them and use them, and the next run has them.
TEST_F(FilterMode, ThePresetsRadiiAreChosenWithTheirCirclesShown) {
    DrawSquare();
    Menu(WindowMenu::kFilterMode);
    // The view pixel of the cell r cells right of the zero frequency.
    const auto right = [](int r) { return Point{kViewOrigin.x + 64 + r, kViewOrigin.y + 63}; };
    const uint32_t yellow = kRadiusRingColour & 0xFFFFFF, green = kBandRingColour & 0xFFFFFF;
    const uint32_t plain = Screen(right(12));
    bool looked = false;
    host->whileAskingNumbers = [&] {
        host->ServeRepaints();
        EXPECT_EQ(Screen(right(12)), yellow);
        EXPECT_EQ(Screen(right(3)), green);
        EXPECT_EQ(Screen(right(20)), green);
        EXPECT_NE(Screen(right(16)), green);
        looked = true;
    };
    host->numberAnswers.push_back(std::vector<int>{12, 3, 20});
    Menu(WindowMenu::kFilterRadii);
    EXPECT_TRUE(looked);
    ASSERT_EQ(host->numberFieldsAsked.size(), 3u);
    EXPECT_EQ(host->numberFieldsAsked[0].value, 8);  // the defaults offered first
    EXPECT_EQ(host->numberFieldsAsked[2].value, 16);
    EXPECT_EQ(Screen(right(12)), plain);  // the circles go with the box
    EXPECT_EQ(host->settings["filter/radii"], "12 3 20");
    EXPECT_EQ(host->MenuEntryOf(WindowMenu::kFilterLowPass)->text, "フィルタ: 低域通過 (半径 12)");
    EXPECT_EQ(host->MenuEntryOf(WindowMenu::kFilterBand)->text, "フィルタ: 帯域通過 (半径 3〜20)");
    Menu(WindowMenu::kFilterBand);
    FilterMask band;
    MakePresetMask({FilterKind::kBand, 3, 20, false}, band);
    EXPECT_EQ(std::vector<uint8_t>(Mask().weights, Mask().weights + kImageBytes),
              std::vector<uint8_t>(band.weights, band.weights + kImageBytes));

    // A band whose inner radius is not below its outer is refused; a cancelled box
    // changes nothing.
    host->whileAskingNumbers = nullptr;
    host->numberAnswers.push_back(std::vector<int>{5, 9, 9});
    Menu(WindowMenu::kFilterRadii);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].text, kFilterBandOrderMessage);
    Menu(WindowMenu::kFilterRadii);
    EXPECT_EQ(host->settings["filter/radii"], "12 3 20");
    EXPECT_EQ(Screen(right(12)), plain);

    Start();  // the next run
    Menu(WindowMenu::kFilterMode);
    EXPECT_EQ(host->MenuEntryOf(WindowMenu::kFilterHighPass)->text, "フィルタ: 高域通過 (半径 12)");
}

// A stroke drawn on the canvas before the next frame filters a mask stroke stays on
// the canvas over the filtered drawing, and FFT takes it in.
TEST_F(FilterMode, AStrokeDrawnBeforeTheFrameFiltersStays) {
    DrawSquare();
    Menu(WindowMenu::kFilterMode);
    Stroke({InView(72, 64), InView(100, 64), InView(127, 64)});  // "stop", filtered at the next tick
    const Image drawing = ImageBytes();
    Stroke({{30, 130}, {130, 130}});
    host->ServeTick();
    EXPECT_EQ(ImageBytes(), Filtered(drawing, Mask()));
    EXPECT_EQ(Screen({80, 130}), 0xFFFFFFu);
    EXPECT_TRUE(dialog->Bench().Dirty());
    Click(kIdAnalyze);
    EXPECT_EQ(ImageBytes()[PixelOffset(60, 110)], 255);  // canvas row 110 = client row 130
}

}  // namespace
}  // namespace zintara
