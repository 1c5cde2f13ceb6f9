// Teaching the window's template set through its window menu, on the headless host.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/recognizer_dialog.h"
#include "refusal_check.h"
#include "base/allocation.h"
#include "bmp_fixture.h"
#include "dialog_session.h"
#include "display/layout.h"
#include "platform/headless_host.h"
#include "recognition/analysis.h"
#include "recognition/features.h"
#include "recognition/named_sets.h"
#include "recognition/template_set_file.h"
#include "res/resources.h"

namespace zintara {
namespace {


class Teaching : public testing::TempDir, public testing::DialogSession {
protected:
    void DrawStar() { Stroke({{80, 30}, {100, 120}, {35, 60}, {125, 60}, {60, 120}, {80, 30}}); }
    void TeachNew(const char* name) {
        host->textAnswers.push_back(std::string(name));
        Menu(WindowMenu::kTeachNew);
    }
};

TEST_F(Teaching, ATaughtDrawingChangesTheNextScores) {
    DrawSquare();
    Analyze();
    const std::vector<float> before(dialog->Bench().Match().score, dialog->Bench().Match().score + kShapeCount);
    Menu(WindowMenu::kTeachFirst + kSquare);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].text, "「四角形 (square)」に例を加えました（例 1 件）。");
    EXPECT_FALSE(dialog->Bench().Session().Set().IsBuiltIn());
    EXPECT_EQ(dialog->Bench().Session().Set().classes[kSquare].blockExamples.size(), 1u);

    Analyze();
    TemplateMatch expected;
    MatchTemplateSet(dialog->Bench().Session().Set(), dialog->Bench().Image(), dialog->Bench().Spectrum(), dialog->Bench().Feature(), kDefaultUnsureAbove, expected);
    for (int k = 0; k < kShapeCount; ++k) EXPECT_EQ(dialog->Bench().Match().score[k], expected.score[k]) << k;
    EXPECT_NE(std::vector<float>(dialog->Bench().Match().score, dialog->Bench().Match().score + kShapeCount), before);
    // The bars show the set's scores, in the same places as before.
    const int square = static_cast<int>(expected.score[kSquare]);
    EXPECT_EQ(Screen(kBarLeft + 2 * square - 1, 160 + 96 + 12), 0xFFFFFFu);
    EXPECT_EQ(Screen(kBarLeft + 2 * square, 160 + 96 + 12), kLightGrey & 0xFFFFFF);

    // Taking it back gives the built-in set again.
    Menu(WindowMenu::kTakeBack);
    EXPECT_TRUE(dialog->Bench().Session().Set().IsBuiltIn());
    Menu(WindowMenu::kTakeBack);
    EXPECT_EQ(host->messages.back().text, "取り消せる例がありません。");
}

// The same drawing taught twice is kept once, with a warning, as train keeps it; the
// set is as it was, and taking back takes the one example back.
TEST_F(Teaching, TheSameDrawingTwiceIsTaughtOnce) {
    for (const bool polar : {false, true}) {
        if (polar) Menu(WindowMenu::kUseDrawn);
        const std::string saved = EncodeTemplateSet(dialog->Bench().Session().Set());
        DrawStar();
        TeachNew("star");
        const TemplateSet once = dialog->Bench().Session().Set();
        const size_t messages = host->messages.size();
        Menu(WindowMenu::kTeachFirst + static_cast<int>(once.classes.size()) - 1);
        ASSERT_EQ(host->messages.size(), messages + 1);
        EXPECT_EQ(host->messages.back().text, "この図は「star」がすでに持つ例と同じです。同じ例は一度だけ教えます。");
        EXPECT_EQ(EncodeTemplateSet(dialog->Bench().Session().Set()), EncodeTemplateSet(once)) << polar;
        Menu(WindowMenu::kTakeBack);
        EXPECT_EQ(EncodeTemplateSet(dialog->Bench().Session().Set()), saved) << polar;
    }
}

// Teaching takes the canvas as FFT would, but the spectrum, features and view stay
// those of the last analysis; the example is the drawing's own features.
TEST_F(Teaching, TakesTheCanvasAndLeavesTheLastAnalysis) {
    DrawStar();
    Analyze();
    const std::vector<uint8_t> spectrum(dialog->Bench().Spectrum(), dialog->Bench().Spectrum() + kImageBytes);
    const std::vector<int32_t> feature(dialog->Bench().Feature(), dialog->Bench().Feature() + kFeatureCells);
    DrawSquare();
    ASSERT_TRUE(dialog->Bench().Dirty());
    Menu(WindowMenu::kTeachFirst + kSquare);
    EXPECT_FALSE(dialog->Bench().Dirty());
    EXPECT_EQ(std::vector<uint8_t>(dialog->Bench().Spectrum(), dialog->Bench().Spectrum() + kImageBytes), spectrum);
    EXPECT_EQ(std::vector<int32_t>(dialog->Bench().Feature(), dialog->Bench().Feature() + kFeatureCells), feature);
    EXPECT_EQ(std::vector<uint8_t>(dialog->Bench().View(), dialog->Bench().View() + kImageBytes), spectrum);
    Analysis drawing;
    ASSERT_TRUE(AnalyzeSpectrum(dialog->Bench().Image(), drawing));
    const FeatureGrid& example = dialog->Bench().Session().Set().classes[kSquare].blockExamples.at(0);
    EXPECT_TRUE(std::equal(example.begin(), example.end(), drawing.feature));
    Analyze();  // the image already holds the strokes: the same features again
    EXPECT_TRUE(std::equal(example.begin(), example.end(), dialog->Bench().Feature()));
}

TEST_F(Teaching, ANewShapeGetsItsOwnBarAndIcon) {
    DrawStar();
    host->textAnswers = {std::string("two words"), std::nullopt, std::nullopt, std::string("star")};
    Menu(WindowMenu::kTeachNew);
    EXPECT_EQ(host->messages.back().icon, MessageIcon::kWarning);  // the name was refused
    // The box opened again holding the refused name, and was cancelled.
    EXPECT_EQ(host->textTyped, (std::vector<std::string>{"", "two words"}));
    Menu(WindowMenu::kTeachNew);  // cancelled
    EXPECT_EQ(dialog->Bench().Session().Set().classes.size(), 4u);
    Menu(WindowMenu::kTeachNew);
    ASSERT_EQ(dialog->Bench().Session().Set().classes.size(), 5u);
    EXPECT_EQ(dialog->Bench().Session().Set().classes[4].name, "star");
    EXPECT_NE(dialog->Bench().Session().Set().classes[4].icon, ClassIcon{});
    // Its entry joins the menu.
    bool listed = false;
    for (const auto& entry : host->menu) listed = listed || entry.text == "この図を「star」として教える";
    EXPECT_TRUE(listed);

    Analyze();
    EXPECT_EQ(dialog->Bench().Match().count, 5);
    EXPECT_EQ(dialog->Bench().Match().best, 4);
    EXPECT_EQ(dialog->Bench().Match().score[4], 100.0f);
    // Five classes: bands of 16 rows, bars 8 rows high; the star's bar is full length.
    const Rect bar = BarRect(4, 100, 5);
    EXPECT_EQ(bar.top, 160 + 64 + 4);
    EXPECT_EQ(Screen(bar.left + 199, bar.top), 0xFFFFFFu);
    EXPECT_EQ(Screen(bar.left + 199, bar.bottom), kLightGrey & 0xFFFFFF);
    EXPECT_EQ(Screen(bar.left + 200, bar.top), kLightGrey & 0xFFFFFF);
    // Its icon is drawn in its band, framed and in its own colour: no pixel of it is
    // white as the built-in shapes are.
    int inked = 0;
    for (int y = 160 + 64; y < 160 + 80; ++y)
        for (int x = 20; x < 36; ++x) {
            EXPECT_NE(Screen(x, y), 0xFFFFFFu);
            inked += Screen(x, y) == (kTaughtIconInk & 0xFFFFFF);
        }
    EXPECT_GT(inked, 4 * 15);  // more than the frame
    EXPECT_EQ(Screen(20, 160 + 64), kTaughtIconInk & 0xFFFFFF);
    EXPECT_EQ(Screen(35, 160 + 79), kTaughtIconInk & 0xFFFFFF);

    // Taking the only example back takes the class too.
    Menu(WindowMenu::kTakeBack);
    EXPECT_TRUE(dialog->Bench().Session().Set().IsBuiltIn());
}

TEST_F(Teaching, TheSetIsRememberedSavedAndOpenedAgain) {
    DrawSquare();
    Menu(WindowMenu::kTeachFirst + kCross);
    const std::string path = PathOf("mine.json");
    host->fileChoices.push_back(path);
    Menu(WindowMenu::kSaveSet);
    Analyze();
    const std::vector<float> taught(dialog->Bench().Match().score, dialog->Bench().Match().score + kShapeCount);

    Start();  // a restart: the set in use comes back
    EXPECT_EQ(dialog->Bench().Session().Set().classes[kCross].blockExamples.size(), 1u);
    EXPECT_EQ(dialog->Bench().Session().File(), path);
    DrawSquare();
    Analyze();
    EXPECT_EQ(std::vector<float>(dialog->Bench().Match().score, dialog->Bench().Match().score + kShapeCount), taught);

    Menu(WindowMenu::kUseBuiltIn);
    EXPECT_TRUE(dialog->Bench().Session().Set().IsBuiltIn());
    // A refused file leaves the set in use as it was.
    const std::string bad = WriteFile("bad.json", {'{', '}'});
    host->fileChoices.push_back(bad);
    Menu(WindowMenu::kOpenSet);
    EXPECT_EQ(host->messages.back().text, "テンプレートを読み込めませんでした。\n" + bad +
                                              ": not a template set (no \"format\": \"zintara-templates\")");
    EXPECT_TRUE(dialog->Bench().Session().Set().IsBuiltIn());
    // The saved file gives the same scores.
    host->fileChoices.push_back(path);
    Menu(WindowMenu::kOpenSet);
    DrawSquare();
    Analyze();
    EXPECT_EQ(std::vector<float>(dialog->Bench().Match().score, dialog->Bench().Match().score + kShapeCount), taught);
}

// Taught examples never saved are not dropped without a question, whichever command
// would drop them: saved first, let go, or the command given up.
TEST_F(Teaching, UnsavedExamplesAreSavedLetGoOrKeptAsTheUserSays) {
    enum class Way { kUseBuiltIn, kUseDrawn, kOpenSet, kOpenRecentSet, kCloseBox, kOk };
    const struct {
        Way way;
        const char* name;
    } ways[] = {{Way::kUseBuiltIn, "the built-in set"}, {Way::kUseDrawn, "the drawn set"}, {Way::kOpenSet, "opening a set"},
                {Way::kOpenRecentSet, "a recent set"},  {Way::kCloseBox, "the close box"},
                {Way::kOk, "OK"}};
    TemplateSet drawn;
    std::string error;
    ASSERT_TRUE(Accepted(OpenTemplateSet(kDrawnSetName, drawn), error)) << error;
    const std::string other = PathOf("other.json");
    ASSERT_EQ(WriteTemplateSetFile(other.c_str(), drawn), Reason::kNone);
    const std::string builtIn = EncodeTemplateSet(BuiltInTemplateSet());
    for (const auto& w : ways)
        for (SaveChoice answer : {SaveChoice::kSave, SaveChoice::kDiscard, SaveChoice::kCancel}) {
            SCOPED_TRACE(std::string(w.name) + ", answer " + std::to_string(static_cast<int>(answer)));
            const std::string saved = PathOf("saved.json");
            std::remove(saved.c_str());
            host->settings = {{"files/recent", "set:" + other}};
            Start();
            DrawSquare();
            Menu(WindowMenu::kTeachFirst + kCross);
            const std::string taught = EncodeTemplateSet(dialog->Bench().Session().Set());
            host->saveAnswers = {answer};
            if (answer == SaveChoice::kSave) host->fileChoices.push_back(saved);
            switch (w.way) {
                case Way::kUseBuiltIn: Menu(WindowMenu::kUseBuiltIn); break;
                case Way::kUseDrawn: Menu(WindowMenu::kUseDrawn); break;
                case Way::kOpenSet:
                    host->fileChoices.push_back(other);
                    Menu(WindowMenu::kOpenSet);
                    break;
                case Way::kOpenRecentSet: Menu(CRecognizerDialog::kCmdRecentFirst); break;
                case Way::kCloseBox: Menu(kSysCommandClose); break;
                case Way::kOk: Click(kIdOk); break;
            }
            EXPECT_EQ(host->saveQuestions, std::vector<std::string>{"教えた図形が保存されていません。保存しますか？"});
            const bool closing = w.way == Way::kCloseBox || w.way == Way::kOk;
            if (answer == SaveChoice::kCancel) {
                EXPECT_EQ(EncodeTemplateSet(dialog->Bench().Session().Set()), taught);
                EXPECT_FALSE(host->EndResult().has_value());
                continue;
            }
            if (answer == SaveChoice::kSave) {
                TemplateSet written;
                ASSERT_TRUE(Accepted(ReadTemplateSetFile(saved.c_str(), written), error)) << error;
                EXPECT_EQ(EncodeTemplateSet(written), taught);
            }
            if (closing) {
                EXPECT_TRUE(host->EndResult().has_value());
                Start();  // the next run starts with the set as saved, or as before teaching
                EXPECT_EQ(EncodeTemplateSet(dialog->Bench().Session().Set()), answer == SaveChoice::kSave ? taught : builtIn);
            } else {
                const std::string expected = w.way == Way::kUseBuiltIn ? builtIn : EncodeTemplateSet(drawn);
                EXPECT_EQ(EncodeTemplateSet(dialog->Bench().Session().Set()), expected);
            }
            // Nothing unsaved now: nothing asked.
            host->saveQuestions.clear();
            Menu(WindowMenu::kUseBuiltIn);
            EXPECT_TRUE(host->saveQuestions.empty());
        }
    // An example taken back leaves nothing to save.
    host->settings.clear();
    Start();
    DrawSquare();
    Menu(WindowMenu::kTeachFirst + kCross);
    Menu(WindowMenu::kTakeBack);
    Click(kIdOk);
    EXPECT_TRUE(host->saveQuestions.empty());
    EXPECT_TRUE(host->EndResult().has_value());
}

// A remembered set that does not read as a set file would is refused as one: the
// built-in set is used, and that is said once.
TEST_F(Teaching, ARefusedRememberedSetGivesTheBuiltInSetAndSaysSoOnce) {
    const std::string good = EncodeTemplateSet(BuiltInTemplateSet());
    std::string badName = good;
    badName.replace(badName.find("\"name\":\"circle\""), 15, "\"name\":\"a\u00a0b\"");
    const struct {
        std::string value, reason;
    } cases[] = {
        {std::string(kMaxTemplateSetFileBytes + 1, ' '), "larger than 8 MiB: not a template set"},
        {std::string(1 << 20, '['), "not a template set (nested too deeply)"},
        {good + std::string(1, '\0') + "x", "not a template set (more than white space after its end)"},
        {badName, "class 1: the name is not a class name"},
    };
    for (const auto& c : cases) {
        host->settings["templates/set"] = c.value;
        host->settings["templates/file"] = "kept.json";
        Start();
        ASSERT_EQ(host->messages.size(), 1u) << c.reason;
        EXPECT_EQ(host->messages[0].text, "前回のテンプレートを読み込めなかったため、組み込みのテンプレートを使います。");
        EXPECT_EQ(host->messages[0].details.substr(0, c.reason.size()), c.reason);
        EXPECT_TRUE(dialog->Bench().Session().Set().IsBuiltIn());
        Start();  // said once
        EXPECT_TRUE(host->messages.empty()) << c.reason;
        EXPECT_EQ(host->settings["templates/set"], "");
    }
}

// A command that runs out of memory stops with a box; the drawing and the set stay.
TEST_F(Teaching, RunningOutOfMemoryStopsTheCommandAndKeepsTheDrawing) {
    struct ShortOfMemory : HeadlessHost {
        std::optional<std::string> ChooseFile(const FileDialogSettings&) override { throw std::bad_alloc(); }
    };
    Start(std::make_unique<ShortOfMemory>());
    Stroke({{50, 50}, {110, 90}});
    const std::vector<uint32_t> drawn = Canvas();
    for (uint32_t command : {WindowMenu::kOpenSet, WindowMenu::kSaveSet}) {
        Menu(command);
        ASSERT_FALSE(host->messages.empty());
        EXPECT_EQ(host->messages.back().text, "メモリが足りないため、操作を中止しました。");
        EXPECT_EQ(Canvas(), drawn);
    }
    EXPECT_TRUE(dialog->Bench().Session().Set().IsBuiltIn());
    Analyze();  // and the window goes on
    EXPECT_GT(dialog->Bench().Match().score[0], 0.0f);
}

// Teaching and recalling the set when memory runs short end with the same box as
// every other command: nothing is taught, and the settings keep the set for the next
// run.
TEST_F(Teaching, ShortOfMemoryTeachingAndRecallingSayItWithTheSameBox) {
    const std::string box = "メモリが足りないため、操作を中止しました。";
    DrawSquare();
    const std::vector<uint32_t> drawn = Canvas();
    FailNthAllocation(1);  // the drawing's analysis
    Menu(WindowMenu::kTeachFirst + kSquare);
    FailNthAllocation(0);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].text, box);
    EXPECT_TRUE(dialog->Bench().Session().Set().IsBuiltIn());
    EXPECT_TRUE(dialog->Bench().Dirty());
    EXPECT_EQ(Canvas(), drawn);

    struct ShortOfMemory : HeadlessHost {
        std::string ReadSetting(const std::string& key) override {
            if (key == "templates/set") throw std::bad_alloc();
            return HeadlessHost::ReadSetting(key);
        }
    };
    host->settings["templates/set"] = ":drawn";
    Start(std::make_unique<ShortOfMemory>());
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].text, box);
    EXPECT_EQ(host->settings["templates/set"], ":drawn");
}

}  // namespace
}  // namespace zintara
