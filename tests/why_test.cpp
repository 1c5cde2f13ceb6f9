// The difference view, the class tooltips, live analysis and the pen's width, on the
// headless host.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "app/recognizer_dialog.h"
#include "refusal_check.h"
#include "bmp_fixture.h"
#include "dialog_session.h"
#include "display/difference_palette.h"
#include "display/layout.h"
#include "recognition/class_views.h"
#include "display/views.h"
#include "image/dib_header.h"
#include "platform/headless_host.h"
#include "recognition/features.h"
#include "recognition/named_sets.h"
#include "recognition/polar_map.h"
#include "recognition/polar_match.h"
#include "recognition/proportions.h"
#include "recognition/template_set_file.h"
#include "res/resources.h"

namespace zintara {
namespace {

class Why : public testing::TempDir, public testing::DialogSession {
protected:
    // What a click on a radio button does: the button is checked, then its command.
    void ChooseView(int index) {
        host->radio = index;
        Click(kIdViewWhole + index);
    }
    void ClickBand(int k, int classes = kLegendFullBands) {
        const Rect band = LegendBand(k, classes);
        Press(band.left + 100, band.top + 5);
        Release(band.left + 100, band.top + 5);
    }
    // The view as the screen shows it, one grey level a pixel (bottom row first).
    std::vector<uint8_t> ShownView() const {
        std::vector<uint8_t> view(kImageBytes);
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x) {
                const uint32_t p = Screen(kViewOrigin.x + x, kViewOrigin.y + y);
                EXPECT_TRUE(p == (p & 0xFF) * 0x010101u) << "not grey at " << x << ", " << y;
                view[PixelOffset(x, y)] = static_cast<uint8_t>(p);
            }
        return view;
    }
    std::vector<uint8_t> ViewOf(int index) const {
        std::vector<uint8_t> view(kImageBytes);
        FillView(static_cast<ViewMode>(index), dialog->Bench().Spectrum(), dialog->Bench().Feature(), view.data());
        return view;
    }
    std::vector<uint32_t> Legend() const {
        std::vector<uint32_t> pixels = host->ClientSurface().Copy(kLegendRect).pixels;
        for (uint32_t& p : pixels) p &= 0xFFFFFF;
        return pixels;
    }
    // The difference view's key is written beside the view.
    bool KeyShown() const { return host->texts.count({kDifferenceKeyText.left, kDifferenceKeyText.top}) > 0; }
    void TeachNew(const char* name) {
        host->textAnswers.push_back(std::string(name));
        Menu(WindowMenu::kTeachNew);
    }
};

// However the difference view is left, the radio group names the view shown, and the
// view is that picture of the spectrum (zeros after Clear).
TEST_F(Why, LeavingTheDifferenceViewShowsTheViewTheRadioNames) {
    enum class Leave { kSameBand, kSameRadio, kOtherRadio, kAnalyze, kClear, kTakeBackItsClass, kUseBuiltIn, kSetWithoutItsClass };
    struct Way {
        Leave leave;
        const char* name;
    };
    const Way ways[] = {{Leave::kSameBand, "the band again"},     {Leave::kSameRadio, "its radio again"},
                        {Leave::kOtherRadio, "another radio"},   {Leave::kAnalyze, "FFT"},
                        {Leave::kClear, "Clear"},                {Leave::kTakeBackItsClass, "its class taken back"},
                        {Leave::kUseBuiltIn, "the built-in set"},  {Leave::kSetWithoutItsClass, "a set without its class"}};
    TemplateSet circleAlone;  // a polar set of the circle alone
    std::string error;
    ASSERT_TRUE(Accepted(OpenTemplateSet(kDrawnSetName, circleAlone), error)) << error;
    circleAlone.classes.resize(1);
    const std::string circleFile = PathOf("circle.json");
    ASSERT_EQ(WriteTemplateSetFile(circleFile.c_str(), circleAlone), Reason::kNone);
    for (int start = 0; start < 4; ++start)
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string("view ") + std::to_string(start) + ", left by " + way.name);
            host->settings.clear();
            Start();
            DrawSquare();
            const bool ownClass = way.leave == Leave::kTakeBackItsClass || way.leave == Leave::kUseBuiltIn;
            if (ownClass) TeachNew("blob");
            const int classes = ownClass ? 5 : 4;
            const int k = ownClass ? 4 : kCross;
            Analyze();
            ChooseView(start);
            ClickBand(k, classes);
            ASSERT_EQ(dialog->Bench().SelectedClass(), k);
            int expected = start;
            switch (way.leave) {
                case Leave::kSameBand: ClickBand(k, classes); break;
                case Leave::kSameRadio: ChooseView(start); break;
                case Leave::kOtherRadio: ChooseView(expected = (start + 1) % 4); break;
                case Leave::kAnalyze: Analyze(), expected = 0; break;
                case Leave::kClear: Click(kIdClear), expected = 0; break;
                case Leave::kTakeBackItsClass: Menu(WindowMenu::kTakeBack); break;
                case Leave::kUseBuiltIn:
                    host->saveAnswers = {SaveChoice::kDiscard};  // the taught class let go
                    Menu(WindowMenu::kUseBuiltIn);
                    break;
                case Leave::kSetWithoutItsClass:
                    host->fileChoices.push_back(circleFile);
                    Menu(WindowMenu::kOpenSet);
                    ASSERT_EQ(dialog->Bench().Session().Set().classes.size(), 1u);
                    break;
            }
            EXPECT_EQ(dialog->Bench().SelectedClass(), -1);
            EXPECT_EQ(host->radio, expected);
            EXPECT_FALSE(KeyShown());
            if (way.leave == Leave::kClear)
                EXPECT_EQ(ShownView(), std::vector<uint8_t>(kImageBytes, 0));
            else
                EXPECT_EQ(ShownView(), ViewOf(expected));
        }
}

// A change of set scores the last analysis again against the new set: the bars stay,
// and the difference view follows its class while the class is there.
TEST_F(Why, AChangedSetScoresTheLastSpectrumAgain) {
    DrawSquare();
    Analyze();
    ClickBand(kCross);
    const std::vector<int32_t> feature(dialog->Bench().Feature(), dialog->Bench().Feature() + kFeatureCells);
    DrawSquare();
    Menu(WindowMenu::kTeachFirst + kCross);  // teaching takes the canvas, not the analysis
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        TemplateMatch expected;
        MatchTemplateSet(dialog->Bench().Session().Set(), dialog->Bench().Image(), dialog->Bench().Spectrum(), feature.data(), kDefaultUnsureAbove,
                         expected);
        ASSERT_EQ(dialog->Bench().Match().count, 4);
        for (int c = 0; c < kShapeCount; ++c) EXPECT_EQ(dialog->Bench().Match().score[c], expected.score[c]) << c;
        EXPECT_EQ(Screen(kBarLeft, LegendBand(expected.best).top + 10), 0xFFFFFFu);  // the best bar drawn
        // Still against the cross, and against its grid as it is now.
        ASSERT_EQ(dialog->Bench().SelectedClass(), kCross);
        std::vector<uint8_t> difference(kImageBytes);
        FillViewDifference(feature.data(), dialog->Bench().Session().Set().classes[kCross].grid.data(), difference.data());
        EXPECT_EQ(std::vector<uint8_t>(dialog->Bench().View(), dialog->Bench().View() + kImageBytes), difference);
        const uint8_t corner = difference[PixelOffset(0, 0)];
        EXPECT_EQ(Screen(kViewOrigin.x, kViewOrigin.y), DifferenceColour(corner) & 0xFFFFFF);
        // The key, and the result beside the legend while the set is not the built-in one.
        EXPECT_EQ(host->texts.size(), dialog->Bench().Session().Set().IsBuiltIn() ? 1u : 2u);
        EXPECT_EQ(host->texts.count({kResultBlock.left, kResultBlock.top}), round == 0 ? 1u : 0u);
        if (round == 0) Menu(WindowMenu::kTakeBack);
        if (round == 1) Menu(WindowMenu::kUseBuiltIn);
    }
}

// A polar set reads the drawing's pixels as well as its spectrum: scored again after
// a change of set, it is the drawing last analysed, not the canvas drawn or opened
// since.
TEST_F(Why, AChangedPolarSetScoresTheDrawingLastAnalysed) {
    TemplateSet polar;
    std::string error;
    ASSERT_TRUE(Accepted(OpenTemplateSet(kDrawnSetName, polar), error)) << error;
    const std::string file = PathOf("polar.json");
    ASSERT_EQ(WriteTemplateSetFile(file.c_str(), polar), Reason::kNone);
    host->fileChoices.push_back(file);
    Menu(WindowMenu::kOpenSet);
    DrawSquare();
    Analyze();
    const std::vector<uint8_t> drawing(dialog->Bench().Image(), dialog->Bench().Image() + kImageBytes);
    const std::vector<uint8_t> spectrum(dialog->Bench().Spectrum(), dialog->Bench().Spectrum() + kImageBytes);
    const std::vector<int32_t> feature(dialog->Bench().Feature(), dialog->Bench().Feature() + kFeatureCells);
    Stroke({{25, 140}, {140, 25}});  // the canvas changes; teaching takes it in
    Menu(WindowMenu::kTeachFirst + 0);
    ASSERT_NE(std::vector<uint8_t>(dialog->Bench().Image(), dialog->Bench().Image() + kImageBytes), drawing);
    TemplateMatch expected;
    MatchTemplateSet(dialog->Bench().Session().Set(), drawing.data(), spectrum.data(), feature.data(), kDefaultUnsureAbove,
                     expected);
    ASSERT_EQ(dialog->Bench().Match().count, expected.count);
    for (int k = 0; k < expected.count; ++k) EXPECT_EQ(dialog->Bench().Match().score[k], expected.score[k]) << k;
}

// Any sequence of the window's commands keeps what it shows true: the radio names the
// view unless a class's difference is shown, the view is that picture of the last
// analysis, the key is there only with the difference, only the selected band is
// framed, and the bars are the last analysis scored against the set in use.
TEST_F(Why, AnySequenceOfCommandsKeepsTheWindowTrue) {
    TemplateSet polar;
    std::string error;
    ASSERT_TRUE(Accepted(OpenTemplateSet(kDrawnSetName, polar), error)) << error;
    const std::string polarFile = PathOf("polar.json");
    ASSERT_EQ(WriteTemplateSetFile(polarFile.c_str(), polar), Reason::kNone);
    enum Command { kStroke, kAnalyze, kClear, kBand, kRadio, kTeach, kTeachNew, kTakeBack, kBuiltIn, kPolar, kUndo, kCount };
    const char* const names[] = {"stroke", "FFT", "Clear", "band", "radio", "teach", "teach new", "take back",
                                 "built-in", "polar set", "undo"};
    uint32_t seed = 2026;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    DrawSquare();
    Analyze();
    int radio = 0, selected = -1, made = 0;
    bool analysed = true, zeros = false;
    std::string selectedName;
    std::vector<uint8_t> drawing(dialog->Bench().Image(), dialog->Bench().Image() + kImageBytes);
    for (int step = 0; step < 400 && !HasFailure(); ++step) {
        const int classes = static_cast<int>(dialog->Bench().Session().Set().classes.size());
        const auto command = static_cast<Command>(next(kCount));
        const int k = static_cast<int>(next(static_cast<uint32_t>(classes)));
        SCOPED_TRACE(::testing::Message() << "step " << step << ": " << names[command] << " " << k);
        host->saveAnswers = {SaveChoice::kDiscard};
        bool setChanged = true;
        switch (command) {
            case kStroke: {
                const int x = 22 + static_cast<int>(next(120)), y = 22 + static_cast<int>(next(120));
                Stroke({{x, y}, {x + static_cast<int>(next(20)), y + 5}});
                setChanged = false;
                break;
            }
            case kAnalyze:
                Analyze();
                drawing.assign(dialog->Bench().Image(), dialog->Bench().Image() + kImageBytes);
                analysed = true, zeros = false, radio = 0, selected = -1, setChanged = false;
                break;
            case kClear:
                Click(kIdClear);
                analysed = false, zeros = true, radio = 0, selected = -1, setChanged = false;
                break;
            case kBand:
                ClickBand(k, classes);
                if (analysed) selected = selected == k ? -1 : k;
                if (selected >= 0) selectedName = dialog->Bench().Session().Set().classes[selected].name;
                setChanged = false;
                break;
            case kRadio:
                ChooseView(radio = k % 4);
                selected = -1, zeros = false, setChanged = false;
                break;
            case kTeach: Menu(WindowMenu::kTeachFirst + static_cast<uint32_t>(k)); break;
            case kTeachNew: TeachNew(std::string(1, 'n').append(std::to_string(++made)).c_str()); break;
            case kTakeBack: Menu(WindowMenu::kTakeBack); break;
            case kBuiltIn: Menu(WindowMenu::kUseBuiltIn); break;
            case kPolar:
                host->fileChoices = {polarFile};
                Menu(WindowMenu::kOpenSet);
                break;
            case kUndo:
                Click(kIdUndo);
                setChanged = false;
                break;
            case kCount: break;
        }
        const TemplateSet& set = dialog->Bench().Session().Set();
        const int now = static_cast<int>(set.classes.size());
        if (setChanged) selected = selected >= 0 && analysed ? set.Find(selectedName) : -1;
        ASSERT_EQ(dialog->Bench().SelectedClass(), selected);
        EXPECT_EQ(host->radio, radio);
        EXPECT_EQ(KeyShown(), selected >= 0);
        if (selected >= 0) {
            std::vector<uint8_t> difference(kImageBytes);
            if (set.matching == Matching::kPolar) {  // the drawing's map at its best turn against the class's
                PolarMap map;
                ExtractSetMap(set, dialog->Bench().Spectrum(), drawing.data(), map);
                PaddedPolarMap padded;
                PadPolarMap(map, padded);
                int shift = 0;
                PolarDistance(padded, set.classes[selected].map, set.window, &shift);
                FillViewPolarDifference(map, set.classes[selected].map, shift, difference.data());
            } else {
                FillViewDifference(dialog->Bench().Feature(), set.classes[selected].grid.data(), difference.data());
            }
            for (int y = 0; y < kImageSide; ++y)
                for (int x = 0; x < kImageSide; ++x)
                    ASSERT_EQ(Screen(kViewOrigin.x + x, kViewOrigin.y + y),
                              DifferenceColour(difference[PixelOffset(x, y)]) & 0xFFFFFF) << x << ", " << y;
        } else {
            EXPECT_EQ(ShownView(), zeros ? std::vector<uint8_t>(kImageBytes, 0) : ViewOf(radio));
        }
        for (int c = 0; c < now; ++c) {
            const Rect band = LegendBand(c, now);
            EXPECT_EQ(Screen(kBarLeft - 3, (band.top + band.bottom) / 2), c == selected ? 0u : kLightGrey & 0xFFFFFF) << c;
        }
        if (!analysed) {
            EXPECT_EQ(dialog->Bench().Match().count, 0);
            for (int c = 0; c < now; ++c) EXPECT_EQ(Screen(kBarLeft, BarRect(c, 0, now).top), kLightGrey & 0xFFFFFF) << c;
            continue;
        }
        TemplateMatch expected;
        MatchTemplateSet(set, drawing.data(), dialog->Bench().Spectrum(), dialog->Bench().Feature(), kDefaultUnsureAbove,
                         expected);
        ASSERT_EQ(dialog->Bench().Match().count, now);
        for (int c = 0; c < now; ++c) {
            EXPECT_EQ(dialog->Bench().Match().score[c], expected.score[c]) << c;
            const Rect bar = BarRect(c, static_cast<int>(expected.score[c]), now);
            if (bar.right > bar.left) {
                const bool dim = expected.unsure && c == expected.best;  // an unsure best match is grey
                EXPECT_EQ(Screen(bar.right - 1, bar.top), dim ? 0x808080u : 0xFFFFFFu) << c;
            }
            EXPECT_EQ(Screen(bar.right, bar.top), kLightGrey & 0xFFFFFF) << c;
        }
    }
}

// Visiting bands leaves no frame behind, through Clear and FFT; without scores a band
// click does nothing.
TEST_F(Why, TheDifferenceViewLeavesNothingBehind) {
    const std::vector<uint32_t> empty = Legend();
    ClickBand(kCircle);  // nothing analysed
    EXPECT_EQ(dialog->Bench().SelectedClass(), -1);
    DrawSquare();
    Analyze();
    const std::vector<uint32_t> scored = Legend();
    for (int k = 0; k < kShapeCount; ++k) ClickBand(k);
    ClickBand(kShapeCount - 1);
    EXPECT_EQ(Legend(), scored);
    ClickBand(kTriangle);
    Click(kIdClear);
    EXPECT_EQ(Legend(), empty);
    ClickBand(kTriangle);  // after Clear: no scores, nothing to explain
    EXPECT_EQ(dialog->Bench().SelectedClass(), -1);
    EXPECT_TRUE(host->texts.empty());
    EXPECT_EQ(Legend(), empty);
    EXPECT_EQ(std::vector<uint8_t>(dialog->Bench().View(), dialog->Bench().View() + kImageBytes),
              std::vector<uint8_t>(kImageBytes, 0));
    DrawSquare();
    Analyze();
    EXPECT_EQ(Legend(), scored);
}

TEST_F(Why, ClickingABarShowsTheDifferenceAgainstItsClass) {
    DrawSquare();
    Click(kIdAnalyze);
    for (int k : {kCross, kCircle}) {
        const Rect band = LegendBand(k);
        Press(band.left + 100, band.top + 10);
        Release(band.left + 100, band.top + 10);
        ASSERT_EQ(dialog->Bench().SelectedClass(), k);
        for (int cell = 0; cell < kFeatureCells; cell += 17) {
            const int r = cell / kFeatureSide, c = cell % kFeatureSide;
            const uint8_t v = dialog->Bench().View()[(8 * r + 3) * kImageSide + 8 * c + 5];
            ASSERT_EQ(v, (dialog->Bench().Feature()[cell] - kShapeTemplates[k][cell] + 255) / 2) << cell;
            // Shown in the diverging colours, bottom row first as every view.
            ASSERT_EQ(Screen(168 + 8 * c + 5, 20 + 127 - (8 * r + 3)), DifferenceColour(v) & 0xFFFFFF);
        }
        EXPECT_EQ(Screen(kDifferenceKeyStrip.left, kDifferenceKeyStrip.top), DifferenceColour(0) & 0xFFFFFF);
        ASSERT_EQ(host->texts.size(), 1u);
        EXPECT_NE(host->texts.begin()->second.find("青は少ない"), std::string::npos);
        // The selected band is framed.
        EXPECT_EQ(Screen(kBarLeft - 3, band.top + 10), 0u);
    }
    // Clicking it again, or a radio button, brings the normal views back.
    const Rect circle = LegendBand(kCircle);
    Press(circle.left + 5, circle.top + 5);
    Release(circle.left + 5, circle.top + 5);
    EXPECT_EQ(dialog->Bench().SelectedClass(), -1);
    EXPECT_EQ(std::memcmp(dialog->Bench().View(), dialog->Bench().Spectrum(), kImageBytes), 0);
    EXPECT_TRUE(host->texts.empty());
    Press(circle.left + 5, circle.top + 5);
    Click(kIdViewZoom2);
    EXPECT_EQ(dialog->Bench().SelectedClass(), -1);
}

TEST_F(Why, HoveringABandShowsTheClassGrid) {
    const Rect band = LegendBand(kTriangle);
    Move(band.left + 150, band.top + 12);
    ASSERT_FALSE(host->tooltip.Empty());
    uint8_t grid[kImageBytes];
    FillViewGrid(kShapeTemplates[kTriangle], grid);
    for (int y = 0; y < 128; y += 13)
        for (int x = 0; x < 128; x += 11) {
            const uint8_t v = grid[PixelOffset(x, y)];
            ASSERT_EQ(host->tooltip.At(x, y), MakeArgb(v, v, v));
        }
    EXPECT_EQ(host->tooltipText, "三角形 (triangle)");  // no scores yet
    Move(300, 300);
    EXPECT_TRUE(host->tooltip.Empty());
    // The pointer leaving the window from the band takes the tooltip; back on the band
    // it is shown again.
    Move(band.left + 150, band.top + 12);
    host->Send(Message::Plain(kMsgMouseLeave));
    EXPECT_TRUE(host->tooltip.Empty());
    Move(band.left + 150, band.top + 12);
    EXPECT_EQ(host->tooltipText, "三角形 (triangle)");

    // After an analysis: its score and distance; the unsure flag on the best.
    DrawSquare();
    Analyze();
    Move(band.left + 150, band.top + 12);
    char score[16];
    std::snprintf(score, sizeof score, "%.1f", dialog->Bench().Match().score[kTriangle]);
    EXPECT_EQ(host->tooltipText, "三角形 (triangle)\nスコア " + std::string(score) + "\n距離 " +
                                     std::to_string(dialog->Bench().Match().distance[kTriangle]));
    dialog->Bench().EditMatch()->unsure = true;
    const Rect best = LegendBand(dialog->Bench().Match().best);
    Move(best.left + 150, best.top + 12);
    EXPECT_EQ(host->tooltipText.substr(host->tooltipText.rfind('\n') + 1), "一番近いが、確かではない");
}

// Over the spectrum view, once there is a spectrum, the tooltip reads out the cell
// under the pointer as the chosen view shows it; off the view it goes.
TEST_F(Why, HoveringTheViewReadsOutTheCell) {
    Move(kViewOrigin.x + 64, kViewOrigin.y + 63);
    EXPECT_EQ(host->tooltipText, "");  // nothing analysed yet
    DrawSquare();
    Analyze();
    const uint8_t* spectrum = dialog->Bench().Spectrum();
    const struct {
        int radio, x, y;
        const char* where;
        int cell;
    } cases[] = {
        {kIdViewWhole, 64, 63, "(0, 0)\n中心からの半径: 0.00\n角度: 0.0\u00b0", 64 * 128 + 64},
        {kIdViewWhole, 67, 59, "(3, 4)\n中心からの半径: 5.00\n角度: 53.1\u00b0", 68 * 128 + 67},
        {kIdViewWhole, 60, 63, "(-4, 0)\n中心からの半径: 4.00\n角度: 180.0\u00b0", 64 * 128 + 60},
        {kIdViewZoom4, 67, 59, "(0, 1)\n中心からの半径: 1.00\n角度: 90.0\u00b0", 65 * 128 + 64},
        {kIdViewZoom2, 70, 70, "(3, -4)\n中心からの半径: 5.00\n角度: 306.9\u00b0", 60 * 128 + 67},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Click(c.radio);
        Move(kViewOrigin.x + c.x, kViewOrigin.y + c.y);
        EXPECT_EQ(host->tooltipText, std::string("周波数 (u, v): ") + c.where + "\nレベル: " +
                                         std::to_string(spectrum[c.cell]));
        EXPECT_TRUE(host->tooltip.Empty());  // words alone
    }
    Move(300, 300);
    EXPECT_EQ(host->tooltipText, "");
    Move(kViewOrigin.x + 10, kViewOrigin.y + 10);
    host->Send(Message::Plain(kMsgMouseLeave));
    EXPECT_EQ(host->tooltipText, "");
}

TEST_F(Why, LiveAnalysisFollowsTheStrokeOncePerTick) {
    Menu(WindowMenu::kLiveAnalysis);
    EXPECT_EQ(host->settings["window/live"], "1");
    EXPECT_TRUE(dialog->Bench().Spectrum());  // switched on: the canvas is analysed at once
    host->ServeTick();
    const int ticksBefore = host->ticks;
    Press(40, 40);
    for (int x = 41; x < 120; ++x) Move(x, 60);  // many moves, one tick asked for
    EXPECT_TRUE(host->tickPending);
    host->ServeTick();
    EXPECT_EQ(host->ticks, ticksBefore + 1);
    float best = 0;
    for (float s : dialog->Bench().Match().score) best = std::max(best, s);
    EXPECT_EQ(best, 100.0f);
    EXPECT_EQ(dialog->Bench().Image()[PixelOffset(80 - 20, 60 - 20)], 255);  // the stroke so far was analysed
    // What is drawn after an analysis is kept for the next one.
    for (int y = 61; y < 120; ++y) Move(119, y);
    host->ServeTick();
    EXPECT_EQ(dialog->Bench().Image()[PixelOffset(80 - 20, 60 - 20)], 255);
    EXPECT_EQ(dialog->Bench().Image()[PixelOffset(119 - 20, 100 - 20)], 255);
    Release(120, 60);
    // Clear is analysed too; FFT still works as before.
    Click(kIdClear);
    host->ServeTick();
    EXPECT_EQ(host->ticks, ticksBefore + 3);
    Click(kIdAnalyze);
    // Remembered; switched off again with the same entry.
    Start();
    EXPECT_TRUE(dialog->Menu().LiveAnalysis());
    Menu(WindowMenu::kLiveAnalysis);
    EXPECT_FALSE(dialog->Menu().LiveAnalysis());
    host->ServeTick();  // the one the start asked for
    Press(40, 40);
    Move(80, 80);
    EXPECT_FALSE(host->tickPending);
}

TEST_F(Why, ThePenWidthChangesWhatIsDrawnAndIsRemembered) {
    for (size_t i = 0; i < std::size(kPenWidths); ++i) {
        Click(kIdClear);
        Menu(WindowMenu::kPenFirst + static_cast<uint32_t>(i));
        Press(40, 80);
        Move(100, 80);
        Release(100, 80);
        int rows = 0;
        for (int y = 60; y < 100; ++y) rows += Screen(70, y) == 0xFFFFFFu;
        EXPECT_EQ(rows, kPenWidths[i]) << kPenWidths[i];
    }
    EXPECT_EQ(host->settings["window/pen"], "8");
    Start();
    EXPECT_EQ(dialog->Menu().PenWidth(), 8);
}

}  // namespace
}  // namespace zintara
