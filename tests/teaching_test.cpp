// Teaching the window's template set through its window menu, on the headless host.

#include <gtest/gtest.h>

#include <memory>

#include "app/recognizer_dialog.h"
#include "bmp_fixture.h"
#include "dialog_session.h"
#include "display/layout.h"
#include "platform/headless_host.h"
#include "recognition/analysis.h"
#include "recognition/features.h"
#include "recognition/template_set_file.h"

namespace zintara {
namespace {

using D = CRecognizerDialog;

class Teaching : public testing::TempDir, public testing::DialogSession {
protected:
    void Menu(uint32_t id) { host->Send(Message::SysCommand(id)); }
    void Draw(std::initializer_list<Point> points) {
        auto it = points.begin();
        host->Send(Message::Mouse(kMsgLButtonDown, it->x, it->y));
        for (++it; it != points.end(); ++it) host->Send(Message::Mouse(kMsgMouseMove, it->x, it->y));
        host->Send(Message::Mouse(kMsgLButtonUp, 0, 0));
    }
    void DrawSquare() { Draw({{50, 50}, {110, 50}, {110, 110}, {50, 110}, {50, 50}}); }
    void DrawStar() { Draw({{80, 30}, {100, 120}, {35, 60}, {125, 60}, {60, 120}, {80, 30}}); }
    void Fft() { host->Send(Message::Command(1000)); }
    uint32_t Screen(int x, int y) { return host->ClientSurface().GetPixel(x, y); }

};

TEST_F(Teaching, ATaughtDrawingChangesTheNextScores) {
    DrawSquare();
    Fft();
    const std::vector<float> before(dialog->m_fScore, dialog->m_fScore + kShapeCount);
    Menu(D::kCmdTeachFirst + kSquare);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].text, "「四角形 (square)」に例を加えました（例 1 件）。");
    EXPECT_FALSE(dialog->set_.IsBuiltIn());
    EXPECT_EQ(dialog->set_.classes[kSquare].examples.size(), 1u);

    Fft();
    TemplateMatch expected;
    MatchTemplateSet(dialog->set_, dialog->m_pSpectrum.get(), dialog->m_nFeature, kDefaultUnsureAbove, expected);
    for (int k = 0; k < kShapeCount; ++k) EXPECT_EQ(dialog->m_fScore[k], expected.score[k]) << k;
    EXPECT_NE(std::vector<float>(dialog->m_fScore, dialog->m_fScore + kShapeCount), before);
    // The bars show the set's scores, in the same places as before.
    const int square = static_cast<int>(expected.score[kSquare]);
    EXPECT_EQ(Screen(kBarLeft + 2 * square - 1, 160 + 96 + 12), 0xFFFFFFu);
    EXPECT_EQ(Screen(kBarLeft + 2 * square, 160 + 96 + 12), kLightGrey & 0xFFFFFF);

    // Taking it back gives the built-in set again.
    Menu(D::kCmdRemoveLast);
    EXPECT_TRUE(dialog->set_.IsBuiltIn());
    Menu(D::kCmdRemoveLast);
    EXPECT_EQ(host->messages.back().text, "取り消せる例がありません。");
}

// Teaching takes the canvas as FFT would, but the spectrum, features and view stay
// those of the last analysis; the example is the drawing's own features.
TEST_F(Teaching, TakesTheCanvasAndLeavesTheLastAnalysis) {
    DrawStar();
    Fft();
    const std::vector<uint8_t> spectrum(dialog->m_pSpectrum.get(), dialog->m_pSpectrum.get() + kImageBytes);
    const std::vector<int32_t> feature(dialog->m_nFeature, dialog->m_nFeature + kFeatureCells);
    DrawSquare();
    ASSERT_EQ(dialog->m_bCanvasDirty, 1);
    Menu(D::kCmdTeachFirst + kSquare);
    EXPECT_EQ(dialog->m_bCanvasDirty, 0);
    EXPECT_EQ(std::vector<uint8_t>(dialog->m_pSpectrum.get(), dialog->m_pSpectrum.get() + kImageBytes), spectrum);
    EXPECT_EQ(std::vector<int32_t>(dialog->m_nFeature, dialog->m_nFeature + kFeatureCells), feature);
    EXPECT_EQ(std::vector<uint8_t>(dialog->m_pView.get(), dialog->m_pView.get() + kImageBytes), spectrum);
    Analysis drawing;
    ASSERT_TRUE(AnalyzeSpectrum(dialog->m_pImage.get(), drawing));
    const FeatureGrid& example = dialog->set_.classes[kSquare].examples.at(0);
    EXPECT_TRUE(std::equal(example.begin(), example.end(), drawing.feature));
    Fft();  // the image already holds the strokes: the same features again
    EXPECT_TRUE(std::equal(example.begin(), example.end(), dialog->m_nFeature));
}

TEST_F(Teaching, ANewShapeGetsItsOwnBarAndIcon) {
    DrawStar();
    host->textAnswers = {std::string("two words"), std::nullopt, std::string("star")};
    Menu(D::kCmdTeachNew);
    EXPECT_EQ(host->messages.back().icon, MessageIcon::kWarning);  // the name was refused
    Menu(D::kCmdTeachNew);  // cancelled
    EXPECT_EQ(dialog->set_.classes.size(), 4u);
    Menu(D::kCmdTeachNew);
    ASSERT_EQ(dialog->set_.classes.size(), 5u);
    EXPECT_EQ(dialog->set_.classes[4].name, "star");
    EXPECT_NE(dialog->set_.classes[4].icon, ClassIcon{});
    // Its entry joins the menu.
    bool listed = false;
    for (const auto& entry : host->menu) listed = listed || entry.text == "この図を「star」として教える";
    EXPECT_TRUE(listed);

    Fft();
    EXPECT_EQ(dialog->match_.count, 5);
    EXPECT_EQ(dialog->match_.best, 4);
    EXPECT_EQ(dialog->match_.score[4], 100.0f);
    // Five classes: bands of 16 rows, bars 8 rows high; the star's bar is full length.
    const Rect bar = BarRect(4, 100, 5);
    EXPECT_EQ(bar.top, 160 + 64 + 4);
    EXPECT_EQ(Screen(bar.left + 199, bar.top), 0xFFFFFFu);
    EXPECT_EQ(Screen(bar.left + 199, bar.bottom), kLightGrey & 0xFFFFFF);
    EXPECT_EQ(Screen(bar.left + 200, bar.top), kLightGrey & 0xFFFFFF);
    // Its icon is drawn in its band.
    bool iconDrawn = false;
    for (int y = 160 + 64; y < 160 + 80; ++y)
        for (int x = 20; x < 36; ++x) iconDrawn = iconDrawn || Screen(x, y) == 0xFFFFFFu;
    EXPECT_TRUE(iconDrawn);

    // Taking the only example back takes the class too.
    Menu(D::kCmdRemoveLast);
    EXPECT_TRUE(dialog->set_.IsBuiltIn());
}

TEST_F(Teaching, TheSetIsRememberedSavedAndOpenedAgain) {
    DrawSquare();
    Menu(D::kCmdTeachFirst + kCross);
    const std::string path = PathOf("mine.json");
    host->fileChoices.push_back(path);
    Menu(D::kCmdSaveSet);
    Fft();
    const std::vector<float> taught(dialog->m_fScore, dialog->m_fScore + kShapeCount);

    Start();  // a restart: the set in use comes back
    EXPECT_EQ(dialog->set_.classes[kCross].examples.size(), 1u);
    EXPECT_EQ(dialog->setFile_, path);
    DrawSquare();
    Fft();
    EXPECT_EQ(std::vector<float>(dialog->m_fScore, dialog->m_fScore + kShapeCount), taught);

    Menu(D::kCmdUseBuiltIn);
    EXPECT_TRUE(dialog->set_.IsBuiltIn());
    // A refused file leaves the set in use as it was.
    const std::string bad = WriteFile("bad.json", {'{', '}'});
    host->fileChoices.push_back(bad);
    Menu(D::kCmdOpenSet);
    EXPECT_EQ(host->messages.back().text, "テンプレートを読み込めませんでした。\n" + bad +
                                              ": not a template set (no \"format\": \"zintara-templates\")");
    EXPECT_TRUE(dialog->set_.IsBuiltIn());
    // The saved file gives the same scores.
    host->fileChoices.push_back(path);
    Menu(D::kCmdOpenSet);
    DrawSquare();
    Fft();
    EXPECT_EQ(std::vector<float>(dialog->m_fScore, dialog->m_fScore + kShapeCount), taught);
}

}  // namespace
}  // namespace zintara
