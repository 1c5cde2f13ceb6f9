// A set matched by polar maps in the window, on the headless host: the :drawn entry,
// the line that names the matcher, how well the set knows its own examples after
// teaching, teaching, taking back, saving and opening, and the difference view of
// polar maps.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/recognizer_dialog.h"
#include "refusal_check.h"
#include "bmp_fixture.h"
#include "dialog_session.h"
#include "display/difference_palette.h"
#include "display/layout.h"
#include "recognition/class_views.h"
#include "image/dib_header.h"
#include "platform/headless_host.h"
#include "recognition/evaluation.h"
#include "recognition/named_sets.h"
#include "recognition/polar_match.h"
#include "recognition/proportions.h"
#include "recognition/template_set_file.h"
#include "res/resources.h"

namespace zintara {
namespace {

class PolarWindow : public testing::TempDir, public testing::DialogSession {
protected:
    void DrawStar() { Stroke({{80, 30}, {100, 120}, {35, 60}, {125, 60}, {60, 120}, {80, 30}}); }
    void TeachNew(const char* name) {
        host->textAnswers.push_back(std::string(name));
        Menu(WindowMenu::kTeachNew);
    }
    void ClickBand(int k, int classes = kLegendFullBands) {
        const Rect band = LegendBand(k, classes);
        Press(band.left + 100, band.top + 5);
        Release(band.left + 100, band.top + 5);
    }
    // The line shown at that place, or empty.
    std::string Line(const Rect& where) const {
        const auto it = host->texts.find({where.left, where.top});
        return it == host->texts.end() ? std::string() : it->second;
    }
    // What the window says after teaching the set as it is now.
    static std::string SelfCheckOf(const TemplateSet& set) {
        int skipped = 0;
        const Confusion check = LeaveOneOut(set, skipped);
        if (check.Total() == 0) return "一つずつ抜いて確かめるには、図形ごとに例が 2 件以上いります";
        char percent[32];
        std::snprintf(percent, sizeof percent, "%.1f", 100.0 * check.Correct() / check.Total());
        const std::string space = "\u00a0";  // the figures stay on one line
        return "一つ抜きで自分の例を認識: " + std::to_string(check.Correct()) + space + "/" + space +
               std::to_string(check.Total()) + space + "(" + percent + space + "%)";
    }
    static TemplateSet Drawn() {
        TemplateSet drawn;
        std::string error;
        EXPECT_TRUE(Accepted(DecodeTemplateSet(kDrawnSetText, drawn), error)) << error;
        return drawn;
    }
    // The analysed drawing's polar map (right after the analysis), as a polar set is matched with.
    PolarMap AnalysedMap() const {
        PolarMap map;
        ExtractSetMap(dialog->Bench().Session().Set(), dialog->Bench().Spectrum(), dialog->Bench().Image(), map);
        return map;
    }
};

// The entry beside the built-in one puts :drawn in use: polar, its matcher named below
// the legend, kept by name between runs; the built-in set takes the line away again.
TEST_F(PolarWindow, TheDrawnEntryUsesTheDrawnSetAndNamesItsMatcher) {
    const auto builtIn = host->MenuEntryOf(WindowMenu::kUseBuiltIn);
    ASSERT_NE(builtIn, nullptr);
    ASSERT_EQ(builtIn[1].commandId, WindowMenu::kUseDrawn);  // right after it
    EXPECT_EQ(builtIn[1].text, "描いた図形のテンプレート (:drawn) を使う");
    EXPECT_TRUE(host->texts.empty());

    DrawSquare();
    Analyze();
    Menu(WindowMenu::kUseDrawn);
    EXPECT_EQ(EncodeTemplateSet(dialog->Bench().Session().Set()), EncodeTemplateSet(Drawn()));
    EXPECT_EQ(host->settings["templates/set"], ":drawn");
    EXPECT_EQ(Line(kMatchingLine), "照合: 極座標マップ (回転 ±" + std::to_string(Drawn().window) + " ビン)");
    EXPECT_EQ(Line(kSelfCheckLine), "");  // nothing taught yet
    // The last analysis scored again against the polar maps.
    TemplateMatch expected;
    MatchPolarMap(dialog->Bench().Session().Set(), AnalysedMap(), kDefaultUnsureAbove, expected);
    ASSERT_EQ(dialog->Bench().Match().count, 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(dialog->Bench().Match().score[k], expected.score[k]) << k;
    EXPECT_EQ(dialog->Bench().Match().best, kSquare);

    Start();  // the next run
    EXPECT_EQ(dialog->Bench().Session().Set().matching, Matching::kPolar);
    EXPECT_EQ(Line(kMatchingLine).substr(0, 6), "照合");
    EXPECT_TRUE(host->messages.empty());

    Menu(WindowMenu::kUseBuiltIn);
    EXPECT_TRUE(host->saveQuestions.empty());  // :drawn as it came: nothing to save
    EXPECT_TRUE(dialog->Bench().Session().Set().IsBuiltIn());
    EXPECT_TRUE(host->texts.empty());
    // Nothing of the lines is left below the legend.
    for (int y = kMatchingLine.top; y < kSelfCheckLine.bottom; y += 3)
        for (int x = kMatchingLine.left; x < kMatchingLine.right; x += 5)
            ASSERT_EQ(Screen(x, y), kDialogFace & 0xFFFFFF) << x << ", " << y;
}

// On a host that works in the background the check runs off the window's thread: the
// line is empty until a timer tick finds it done, then says what the check on the
// window's thread says; teaching again while one runs checks again once it ends, and
// a set put in use meanwhile shows no line of the old one.
TEST_F(PolarWindow, TheSelfCheckRunsOffTheWindowsThread) {
    auto threaded = std::make_unique<HeadlessHost>();
    threaded->backgroundWork = true;
    Start(std::move(threaded));
    const auto tickUntilChecked = [&] {
        for (int i = 0; i < 5000 && dialog->SelfChecking(); ++i) {
            host->ServeTick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(dialog->SelfChecking());
    };
    Menu(WindowMenu::kUseDrawn);
    DrawSquare();
    Menu(WindowMenu::kTeachFirst + kSquare);
    EXPECT_EQ(Line(kSelfCheckLine), "");  // no tick yet
    tickUntilChecked();
    EXPECT_EQ(Line(kSelfCheckLine), SelfCheckOf(dialog->Bench().Session().Set()));
    EXPECT_NE(Line(kSelfCheckLine).find("\u00a0/\u00a0513\u00a0("), std::string::npos) << Line(kSelfCheckLine);
    DrawStar();
    Menu(WindowMenu::kTeachFirst + kSquare);
    Menu(WindowMenu::kTeachFirst + kCircle);
    tickUntilChecked();
    EXPECT_EQ(Line(kSelfCheckLine), SelfCheckOf(dialog->Bench().Session().Set()));
    EXPECT_NE(Line(kSelfCheckLine).find("\u00a0/\u00a0515\u00a0("), std::string::npos) << Line(kSelfCheckLine);
    Menu(WindowMenu::kTeachFirst + kCircle);
    host->saveAnswers = {SaveChoice::kDiscard};
    Menu(WindowMenu::kUseBuiltIn);
    tickUntilChecked();
    EXPECT_EQ(Line(kSelfCheckLine), "");
}

// After each example taught into a polar set, and each taken back, the line below the
// matcher's says how many of the set's own examples it recognises with each left out
// of its class; a set matched by blocks shows no lines.
TEST_F(PolarWindow, TeachingSaysHowWellThePolarSetKnowsItsOwnExamples) {
    DrawSquare();
    Menu(WindowMenu::kTeachFirst + kSquare);  // blocks: no lines
    EXPECT_TRUE(host->texts.empty());
    // The taught example is not let go without a question: cancelled, the set stays.
    Menu(WindowMenu::kUseDrawn);
    ASSERT_EQ(host->saveQuestions.size(), 1u);
    EXPECT_EQ(dialog->Bench().Session().Set().matching, Matching::kBlocks);
    EXPECT_EQ(dialog->Bench().Session().Set().classes[kSquare].blockExamples.size(), 1u);
    host->saveAnswers = {SaveChoice::kDiscard};
    Menu(WindowMenu::kUseDrawn);
    EXPECT_EQ(host->saveQuestions.size(), 2u);
    DrawSquare();
    Menu(WindowMenu::kTeachFirst + kSquare);
    const TemplateSet& set = dialog->Bench().Session().Set();
    ASSERT_EQ(set.matching, Matching::kPolar);
    EXPECT_EQ(set.classes[kSquare].maps.size(), Drawn().classes[kSquare].maps.size() + 1);
    EXPECT_TRUE(set.classes[kSquare].blockExamples.empty());
    EXPECT_EQ(Line(kSelfCheckLine), SelfCheckOf(set));
    EXPECT_NE(Line(kSelfCheckLine).find("\u00a0/\u00a0513\u00a0("), std::string::npos) << Line(kSelfCheckLine);
    DrawStar();
    TeachNew("star");
    EXPECT_EQ(Line(kSelfCheckLine), SelfCheckOf(dialog->Bench().Session().Set()));  // the star's one example not tried
    EXPECT_NE(Line(kSelfCheckLine).find("\u00a0/\u00a0513\u00a0("), std::string::npos) << Line(kSelfCheckLine);
    Menu(WindowMenu::kTakeBack);
    Menu(WindowMenu::kTakeBack);
    EXPECT_EQ(Line(kSelfCheckLine), SelfCheckOf(Drawn()));
    EXPECT_EQ(host->settings["templates/set"], ":drawn");  // all taken back: :drawn as it came

    // A set of single examples cannot be checked on them: the line says what it needs.
    TemplateSet one = NewPolarSet();
    one.classes.push_back(NewTemplateClass("blob"));
    std::vector<uint8_t> spectrum(kImageBytes), drawing(kImageBytes, 0);
    for (size_t i = 0; i < spectrum.size(); ++i) spectrum[i] = static_cast<uint8_t>(i * 7 % 251);
    Teach(one, 0, drawing.data(), spectrum.data(), dialog->Bench().Feature());
    const std::string path = PathOf("one.json");
    ASSERT_EQ(WriteTemplateSetFile(path.c_str(), one), Reason::kNone);
    host->fileChoices.push_back(path);
    Menu(WindowMenu::kOpenSet);
    EXPECT_EQ(Line(kSelfCheckLine), "");  // opened, not taught
    DrawStar();
    TeachNew("star");
    EXPECT_EQ(Line(kSelfCheckLine), "一つずつ抜いて確かめるには、図形ごとに例が 2 件以上いります");
    Stroke({{20, 20}, {40, 40}});  // another star: the same one again would be taught once
    Menu(WindowMenu::kTeachFirst + 1);
    EXPECT_EQ(Line(kSelfCheckLine), SelfCheckOf(dialog->Bench().Session().Set()));
    EXPECT_NE(Line(kSelfCheckLine).find("\u00a0/\u00a02\u00a0("), std::string::npos) << Line(kSelfCheckLine);
}

// Teaching a polar set in the window keeps it polar through taking back, saving,
// a restart and opening the file again; the scores are those of its maps.
TEST_F(PolarWindow, APolarSetIsTaughtTakenBackSavedAndOpened) {
    Menu(WindowMenu::kUseDrawn);
    DrawStar();
    TeachNew("star");
    ASSERT_EQ(dialog->Bench().Session().Set().classes.size(), 5u);
    EXPECT_EQ(dialog->Bench().Session().Set().classes[4].maps.size(), 1u);
    EXPECT_EQ(host->messages.back().text, "「star」に例を加えました（例 1 件）。");
    Analyze();
    EXPECT_EQ(dialog->Bench().Match().best, 4);
    // Its own map, smoothed across the bands as every class map is.
    EXPECT_EQ(dialog->Bench().Session().Set().classes[4].map, SmoothAcrossBands(dialog->Bench().Session().Set().classes[4].maps[0]));
    const std::vector<float> scores(dialog->Bench().Match().score, dialog->Bench().Match().score + 5);
    const std::string path = PathOf("polar.json");
    host->fileChoices.push_back(path);
    Menu(WindowMenu::kSaveSet);
    TemplateSet saved;
    std::string error;
    ASSERT_TRUE(Accepted(ReadTemplateSetFile(path.c_str(), saved), error)) << error;
    EXPECT_EQ(saved.matching, Matching::kPolar);
    EXPECT_EQ(EncodeTemplateSet(saved), EncodeTemplateSet(dialog->Bench().Session().Set()));

    Start();  // the taught set comes back whole
    EXPECT_EQ(EncodeTemplateSet(dialog->Bench().Session().Set()), EncodeTemplateSet(saved));
    Menu(WindowMenu::kUseBuiltIn);
    host->fileChoices.push_back(path);
    Menu(WindowMenu::kOpenSet);
    EXPECT_EQ(dialog->Bench().Session().Set().matching, Matching::kPolar);
    EXPECT_NE(Line(kMatchingLine), "");
    DrawStar();
    Analyze();
    EXPECT_EQ(std::vector<float>(dialog->Bench().Match().score, dialog->Bench().Match().score + 5), scores);
    Menu(WindowMenu::kTakeBack);  // nothing taught since it was opened
    EXPECT_EQ(host->messages.back().text, "取り消せる例がありません。");
    DrawSquare();
    Menu(WindowMenu::kTeachFirst + 4);
    Menu(WindowMenu::kTakeBack);
    EXPECT_EQ(EncodeTemplateSet(dialog->Bench().Session().Set()), EncodeTemplateSet(saved));
}

// A band's click shows the drawing's polar map, at the turn that best meets the class,
// against the class's map; it follows the last analysis, not a drawing taught since.
TEST_F(PolarWindow, TheDifferenceViewShowsTheMapsAgainstEachOther) {
    Menu(WindowMenu::kUseDrawn);
    DrawSquare();
    Analyze();
    const PolarMap analysed = AnalysedMap();
    for (int k : {kCross, kSquare}) {
        SCOPED_TRACE(k);
        ClickBand(k);
        ASSERT_EQ(dialog->Bench().SelectedClass(), k);
        const TemplateClass& c = dialog->Bench().Session().Set().classes[k];
        PaddedPolarMap padded;
        PadPolarMap(analysed, padded);
        int shift = 0;
        // The class's distance: its map's, or (a version 3 set) its nearest example's.
        const int window = dialog->Bench().Session().Set().window;
        int32_t nearest = PolarDistance(padded, c.map, window, &shift);
        for (const PolarMap& example : c.maps) nearest = std::min(nearest, PolarDistance(padded, example, window));
        EXPECT_EQ(nearest, dialog->Bench().Match().distance[k]);
        std::vector<uint8_t> expected(kImageBytes);
        FillViewPolarDifference(analysed, c.map, shift, expected.data());
        ASSERT_EQ(std::vector<uint8_t>(dialog->Bench().View(), dialog->Bench().View() + kImageBytes), expected);
        for (int y = 0; y < kImageSide; y += 7)
            for (int x = 0; x < kImageSide; x += 5)
                ASSERT_EQ(Screen(kViewOrigin.x + x, kViewOrigin.y + y),
                          DifferenceColour(expected[PixelOffset(x, y)]) & 0xFFFFFF);
        EXPECT_NE(Line(kDifferenceKeyText).find("青は少ない"), std::string::npos);
        ClickBand(k);  // back to the spectrum
        EXPECT_EQ(dialog->Bench().SelectedClass(), -1);
    }
    // Hovering a band shows the class's map as the view lays it out.
    const Rect band = LegendBand(kCircle);
    Move(band.left + 150, band.top + 12);
    ASSERT_FALSE(host->tooltip.Empty());
    std::vector<uint8_t> map(kImageBytes);
    FillViewPolarMap(dialog->Bench().Session().Set().classes[kCircle].map, map.data());
    for (int y = 0; y < kImageSide; y += 9)
        for (int x = 0; x < kImageSide; x += 3) {
            const uint8_t v = map[PixelOffset(x, y)];
            ASSERT_EQ(host->tooltip.At(x, y), MakeArgb(v, v, v));
        }
    // A drawing taught after the analysis changes the set, not the analysed map.
    ClickBand(kCross);
    DrawStar();
    Menu(WindowMenu::kTeachFirst + kCross);
    ASSERT_EQ(dialog->Bench().SelectedClass(), kCross);
    TemplateMatch expected;
    MatchPolarMap(dialog->Bench().Session().Set(), analysed, kDefaultUnsureAbove, expected);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(dialog->Bench().Match().score[k], expected.score[k]) << k;
    std::vector<uint8_t> difference(kImageBytes);
    PaddedPolarMap padded;
    PadPolarMap(analysed, padded);
    int shift = 0;
    PolarDistance(padded, dialog->Bench().Session().Set().classes[kCross].map, dialog->Bench().Session().Set().window, &shift);
    FillViewPolarDifference(analysed, dialog->Bench().Session().Set().classes[kCross].map, shift, difference.data());
    EXPECT_EQ(std::vector<uint8_t>(dialog->Bench().View(), dialog->Bench().View() + kImageBytes), difference);
}

}  // namespace
}  // namespace zintara
