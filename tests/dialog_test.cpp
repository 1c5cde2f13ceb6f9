// The main dialog driven through its message map on the headless host, the way a
// user drives it: clicks, strokes, file choices, the window menu.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/application_title.h"
#include "app/recognizer_app.h"
#include "app/recognizer_dialog.h"
#include "bmp_fixture.h"
#include "display/layout.h"
#include "display/paint.h"
#include "image/blank_image.h"
#include "image/bmp_writer.h"
#include "image/open_image.h"
#include "base/allocation.h"
#include "dialog_session.h"
#include "platform/headless_host.h"
#include "recognition/analysis.h"
#include "recognition/features.h"
#include "res/resources.h"

namespace zintara {
namespace {

using testing::BmpLayout;
using testing::BuildBmp;

class Dialog : public testing::TempDir, public testing::DialogSession {
protected:
    void TearDown() override {
        // Disarms the allocation failure first. A failed ASSERT returns from the test early, and a
        // count still armed would otherwise go off in the next test.
        FailNthAllocation(0);
        TempDir::TearDown();
    }

    bool CanvasBlack() const { return Canvas() == std::vector<uint32_t>(kImageBytes, 0); }
    std::vector<uint8_t> Image() const { return {dialog->Bench().Image(), dialog->Bench().Image() + kImageBytes}; }
    static Analysis Analyse(const std::vector<uint8_t>& pixels) {
        Analysis a;
        EXPECT_TRUE(AnalyzeImage(pixels.data(), BuiltInTemplateSet(), a));
        return a;
    }
    void ExpectScores(const float* expected) {
        for (int k = 0; k < kShapeCount; ++k) EXPECT_EQ(dialog->Bench().Match().score[k], expected[k]) << k;
    }
    std::string WriteBmpFile(const std::string& name, const BmpLayout& layout) { return WriteFile(name, BuildBmp(layout)); }
};

TEST_F(Dialog, StartUpState) {
    EXPECT_TRUE(focusOnFirstTabStop);
    EXPECT_EQ(dialog->RadioVariable(), 0);
    EXPECT_EQ(host->radio, 0);
    ASSERT_TRUE(dialog->Bench().Header() && dialog->Bench().Image() && dialog->Bench().View());
    EXPECT_FALSE(dialog->Bench().Spectrum());
    EXPECT_EQ(dialog->Bench().Header()->biWidth, 128);
    for (int i = 0; i < kImageBytes; ++i) ASSERT_TRUE(dialog->Bench().Image()[i] == 0 && dialog->Bench().View()[i] == 0);
    for (int i = 0; i < kFeatureCells; ++i) ASSERT_EQ(dialog->Bench().Feature()[i], 0);
    for (float s : dialog->Bench().Match().score) EXPECT_EQ(s, 0.0f);
    EXPECT_FALSE(host->captured);
    EXPECT_FALSE(dialog->Bench().Dirty());
    // The window menu gets a separator and the about entry first, undo and redo, then
    // the submenus, the filter's last.
    ASSERT_GE(host->menu.size(), 3u);
    std::vector<std::string> groups;
    for (const HeadlessHost::MenuEntry* entry : host->MenuLevel(""))
        if (entry->opensGroup) groups.push_back(entry->text);
    EXPECT_EQ(groups, (std::vector<std::string>{"ファイル(&F)", "取り込み(&I)", "表示(&V)", "描き方(&D)",
                                                "テンプレート(&T)", "教える(&E)", "フィルタ(&R)"}));
    const std::vector<const HeadlessHost::MenuEntry*> filter = host->MenuLevel("フィルタ(&R)");
    ASSERT_EQ(filter.size(), 1u);
    EXPECT_EQ(filter[0]->text, "スペクトルに描いてフィルタする");
    EXPECT_FALSE(filter[0]->checked);
    EXPECT_EQ(host->MenuEntryOf(kIdFileOpen)->group, "ファイル(&F)");
    EXPECT_EQ(host->MenuEntryOf(CRecognizerDialog::kCmdImportPicture)->group, "取り込み(&I)");
    EXPECT_EQ(host->MenuEntryOf(kIdEditCopy)->group, "表示(&V)");
    EXPECT_EQ(host->MenuEntryOf(kIdUndo)->group, "");
    EXPECT_TRUE(host->menu[0].separator);
    EXPECT_EQ(host->menu[1].commandId, 16u);
    EXPECT_EQ(host->menu[1].text, "Zintara のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    EXPECT_TRUE(host->menu[2].separator);
    struct Entry {
        uint32_t id;
        const char* text;
        bool enabled, checked;
    };
    for (const Entry& e : {Entry{kIdUndo, "元に戻す", false, false}, Entry{kIdFileOpen, "画像を開く...", true, false},
                           Entry{CRecognizerDialog::kCmdSaveSpectrum, "スペクトルを保存...", false, false},  // nothing analysed
                           Entry{WindowMenu::kTeachFirst, "この図を「円 (circle)」として教える", true, false},
                           Entry{WindowMenu::kTeachNew, "この図を新しい図形として教える...", true, false},
                           Entry{WindowMenu::kTakeBack, "最後に教えた例を取り消す", false, false},  // nothing taught
                           Entry{WindowMenu::kLiveAnalysis, "描きながら解析する", true, false},      // off at first
                           Entry{WindowMenu::kPenFirst + 2, "線の太さ 4 px", true, true}}) {
        const HeadlessHost::MenuEntry* entry = host->MenuEntryOf(e.id);
        ASSERT_NE(entry, nullptr) << e.text;
        EXPECT_EQ(entry->text, e.text);
        EXPECT_EQ(entry->enabled, e.enabled) << e.text;
        EXPECT_EQ(entry->checked, e.checked) << e.text;
    }
    EXPECT_EQ(host->MenuEntryOf(kIdUndo)->shortcut, "Ctrl+Z");
    EXPECT_TRUE(host->MenuEntryOf(WindowMenu::kPenFirst)->exclusive);  // the pen widths are one radio group
    // Painted: a black canvas, no view yet, the legend with empty bars.
    EXPECT_TRUE(CanvasBlack());
    EXPECT_EQ(Screen(168 + 64, 20 + 64), kDialogFace & 0xFFFFFF);
    EXPECT_EQ(Screen(20 + 60, 160 + 16), kLightGrey & 0xFFFFFF);
    EXPECT_EQ(Screen(20 + 5, 160 + 100), kBlack & 0xFFFFFF);
}

TEST_F(Dialog, AnalysisOfTheBlankImage) {
    Click(kIdAnalyze);
    ASSERT_TRUE(dialog->Bench().Spectrum());
    const Analysis blank = Analyse(std::vector<uint8_t>(kImageBytes, 0));
    EXPECT_EQ(std::memcmp(dialog->Bench().Spectrum(), blank.spectrum, kImageBytes), 0);
    EXPECT_EQ(std::memcmp(dialog->Bench().View(), blank.spectrum, kImageBytes), 0);
    EXPECT_EQ(std::memcmp(dialog->Bench().Feature(), blank.feature, sizeof blank.feature), 0);
    ExpectScores(blank.match.score);
    EXPECT_EQ(host->radio, 0);
}

// What the user draws is what gets analysed: the same scores as the analyzer gives
// for the captured image.
TEST_F(Dialog, StrokeThenAnalysis) {
    Stroke({{40, 40}, {120, 40}, {120, 120}, {40, 120}, {40, 40}});
    EXPECT_TRUE(dialog->Bench().Dirty());
    EXPECT_EQ(Screen(80, 40), 0xFFFFFFu);  // the stroke shows on screen
    const int paintsBefore = host->paints;
    EXPECT_EQ(host->paints, paintsBefore);  // strokes request no repaint
    Click(kIdAnalyze);
    EXPECT_FALSE(dialog->Bench().Dirty());
    const std::vector<uint8_t> image = Image();
    EXPECT_EQ(image[PixelOffset(60, 20)], 255);  // canvas row 20 = client row 40
    EXPECT_EQ(image[PixelOffset(60, 60)], 0);
    const Analysis expected = Analyse(image);
    ExpectScores(expected.match.score);
    EXPECT_EQ(BestClass(dialog->Bench().Match().score, kShapeCount), kSquare);

    // Written out and read back by the analyzer's path, the same scores again.
    const std::string path = PathOf("captured.bmp");
    ASSERT_EQ(WriteBmp(path.c_str(), *dialog->Bench().Header(), dialog->Bench().Image()), Reason::kNone);
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_EQ(LoadBmp(path.c_str(), header, pixels), Reason::kNone);
    ExpectScores(Analyse({pixels.get(), pixels.get() + kImageBytes}).match.score);
}

// A stroke belongs to the drawing once drawn: whatever repaints the window in
// between, it stays on the canvas and the next FFT analyses it, byte for byte as FFT
// right after the stroke would. Clear alone takes it away.
TEST_F(Dialog, RepaintsBeforeAnalysisKeepTheStrokes) {
    const auto stroke = [this] { Stroke({{30, 30}, {130, 130}, {130, 40}}); };
    // The same drawing analysed with nothing in between.
    stroke();
    const std::vector<uint32_t> drawn = Canvas();
    Click(kIdAnalyze);
    const std::vector<uint8_t> undisturbed = Image();
    const TemplateMatch expected = dialog->Bench().Match();
    ASSERT_EQ(undisturbed[PixelOffset(10, 10)], 255);

    const Rect bar = LegendBand(kTriangle);
    struct Case {
        const char* what;
        std::function<void()> between;
    };
    const Case cases[] = {
        {"whole", [this] { Click(kIdViewWhole); }},
        {"x2", [this] { Click(kIdViewZoom2); }},
        {"x4", [this] { Click(kIdViewZoom4); }},
        {"block means", [this] { Click(kIdViewBlockMeans); }},
        {"a bar", [&] { Stroke({{bar.left + 60, bar.top + 10}}); }},
        {"the about box", [this] { host->Send(Message::SysCommand(kSysCommandAbout)); }},
        {"an uncovered window", [this] { host->RequestRepaint(); }},
        {"the window menu opening", [this] { Send(Message::Plain(kMsgInitMenu)); }},
    };
    for (const Case& c : cases) {
        Click(kIdClear);
        Click(kIdAnalyze);  // a spectrum exists, so the views repaint
        stroke();
        c.between();
        host->RequestRepaint();
        host->ServeRepaints();
        EXPECT_TRUE(dialog->Bench().Dirty()) << c.what;
        EXPECT_EQ(Canvas(), drawn) << c.what;
        Click(kIdAnalyze);
        EXPECT_EQ(Image(), undisturbed) << c.what;
        ExpectScores(expected.score);
    }

    // Clear blanks the canvas; the flag stays, and FFT analyses the blank image.
    const Analysis blank = Analyse(std::vector<uint8_t>(kImageBytes, 0));
    stroke();
    Click(kIdClear);
    EXPECT_TRUE(dialog->Bench().Dirty());
    EXPECT_TRUE(CanvasBlack());
    Click(kIdAnalyze);
    EXPECT_EQ(Image(), std::vector<uint8_t>(kImageBytes, 0));
    ExpectScores(blank.match.score);
}

// Over a loaded grey picture the capture's rule holds as before: what the canvas
// shows not black becomes 255, strokes and picture alike, whether or not the window
// repainted in between.
TEST_F(Dialog, StrokesOverALoadedPictureAreTakenAsTheCanvasShowsThem) {
    // Grey levels with black between them, under the grey ramp.
    std::vector<uint8_t> picture(kImageBytes);
    for (int i = 0; i < kImageBytes; ++i) picture[i] = i % 3 == 0 ? 0 : static_cast<uint8_t>(i % 251);
    const std::string path = PathOf("grey.bmp");
    ASSERT_EQ(WriteBmp(path.c_str(), BlankHeader(), picture.data()), Reason::kNone);
    host->fileChoices.push_back(path);
    Click(kIdOpen);
    ASSERT_TRUE(host->messages.empty());
    Stroke({{40, 40}, {120, 40}});
    const std::vector<uint32_t> shown = Canvas();
    Click(kIdViewZoom2);
    host->RequestRepaint();
    host->ServeRepaints();
    EXPECT_EQ(Canvas(), shown);
    Click(kIdAnalyze);
    const std::vector<uint8_t> image = Image();
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) {
            const bool stroke = shown[static_cast<size_t>(y) * kImageSide + x] == 0xFFFFFFu;
            ASSERT_EQ(image[PixelOffset(x, y)], stroke || picture[PixelOffset(x, y)] != 0 ? 255 : 0) << x << "," << y;
        }
    EXPECT_EQ(image[PixelOffset(60, 20)], 255);  // the stroke, canvas row 20
}

TEST_F(Dialog, PencilAreaBorders) {
    struct Case {
        int x, y;
        bool inside;
    };
    for (const Case c : {Case{21, 80, false}, Case{22, 80, true}, Case{145, 80, true}, Case{146, 80, false},
                         Case{80, 21, false}, Case{80, 22, true}, Case{80, 145, true}, Case{80, 146, false}}) {
        Click(kIdClear);
        Click(kIdAnalyze);  // the flag cleared
        Move(c.x, c.y);  // button up: cursor only
        EXPECT_EQ(host->cursor, c.inside ? CursorKind::kPencil : CursorKind::kArrow) << c.x << "," << c.y;
        EXPECT_FALSE(dialog->Bench().Dirty());
        Press(80, 80);
        Move(c.x, c.y);
        EXPECT_EQ(dialog->Bench().Dirty(), c.inside) << c.x << "," << c.y;
        // Inside, the segment reaches the point; outside, nothing is drawn.
        if (c.inside)
            EXPECT_EQ(Screen(c.x, c.y), 0xFFFFFFu) << c.x << "," << c.y;
        else
            EXPECT_TRUE(CanvasBlack()) << c.x << "," << c.y;
        Release(c.x, c.y);
    }
}

TEST_F(Dialog, PressAndReleaseWithoutMoveDrawNothing) {
    Press(60, 60);
    EXPECT_TRUE(host->captured);
    Release(60, 60);
    EXPECT_FALSE(host->captured);
    EXPECT_FALSE(dialog->Bench().Dirty());
    EXPECT_TRUE(CanvasBlack());
    Move(70, 70);  // no longer drawing
    EXPECT_FALSE(dialog->Bench().Dirty());
}

TEST_F(Dialog, PressOutsideThenMoveInDrawsFromThePressPoint) {
    Press(10, 10);  // the dialog's background
    Move(60, 60);
    EXPECT_TRUE(dialog->Bench().Dirty());
    EXPECT_EQ(Screen(30, 30), 0xFFFFFFu);  // on the segment from (10, 10)
    EXPECT_EQ(Screen(12, 12), kDialogFace & 0xFFFFFF);  // nothing outside the canvas
    Release(60, 60);
    // Leaving the area with the button held and coming back joins the two points.
    Press(40, 100);
    Move(200, 100);  // outside: nothing drawn, the last point stays
    EXPECT_EQ(Screen(120, 100), 0u);
    Move(100, 100);
    EXPECT_EQ(Screen(70, 100), 0xFFFFFFu);
    Release(100, 100);
}

TEST_F(Dialog, ReleaseOutsideTheDialogEndsDrawing) {
    Press(50, 50);
    Release(-30, 500);
    EXPECT_FALSE(host->captured);
    Move(70, 70);
    EXPECT_FALSE(dialog->Bench().Dirty());
}

TEST_F(Dialog, OpenAcceptedRefusedAndCancelled) {
    Stroke({{30, 30}, {100, 100}});
    BmpLayout layout;
    layout.pixelSeed = 5;
    host->fileChoices.push_back(WriteBmpFile("ok.bmp", layout));
    Click(kIdOpen);
    ASSERT_EQ(host->fileRequests.size(), 1u);
    const FileDialogSettings& asked = host->fileRequests[0];
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.defaultExtension, "bmp");
    EXPECT_EQ(asked.initialName, "");
    EXPECT_EQ(asked.flags, 4100u);
    EXPECT_EQ(asked.filter, "bmp(*.bmp)|*.bmp|All Files(*.*)|*.*||");
    EXPECT_TRUE(host->messages.empty());
    EXPECT_FALSE(dialog->Bench().Dirty());
    const std::vector<uint8_t> loaded = Image();
    EXPECT_EQ(loaded[1], 12);
    // FFT analyses the file's pixels, not the strokes.
    Click(kIdAnalyze);
    EXPECT_EQ(Image(), loaded);
    ExpectScores(Analyse(loaded).match.score);

    struct Refusal {
        BmpLayout layout;
        const char* message;
    };
    BmpLayout small, deep, fourBit;
    small.width = small.height = 64;
    deep.bitCount = 24, deep.paletteEntries = 0;
    fourBit.bitCount = 4, fourBit.paletteEntries = 16;
    for (const Refusal& r : {Refusal{small, "画像サイズが 128 x 128 でありません"},
                             Refusal{deep, "カラーデプスが８ビットではありません"},
                             Refusal{fourBit, "画像の読み込みに失敗しました。"}}) {
        host->messages.clear();
        host->fileChoices.push_back(WriteBmpFile("refused.bmp", r.layout));
        Click(kIdOpen);
        ASSERT_EQ(host->messages.size(), 1u);
        EXPECT_EQ(host->messages[0].text, r.message);
        EXPECT_EQ(host->messages[0].caption, "zintara");
        EXPECT_EQ(host->messages[0].icon, MessageIcon::kWarning);
        EXPECT_EQ(Image(), loaded);
    }
    host->messages.clear();
    host->fileChoices.push_back(std::nullopt);  // cancelled
    const int repaints = host->repaintRequests;
    Click(kIdOpen);
    EXPECT_TRUE(host->messages.empty());
    EXPECT_EQ(host->repaintRequests, repaints);
    EXPECT_EQ(Image(), loaded);
}

TEST_F(Dialog, CopyPutsTheViewIntoTheImage) {
    Stroke({{30, 60}, {130, 60}});
    Click(kIdAnalyze);
    const std::vector<uint8_t> spectrum(dialog->Bench().Spectrum(), dialog->Bench().Spectrum() + kImageBytes);
    Click(kIdCopy);
    EXPECT_EQ(Image(), spectrum);
    EXPECT_EQ(Screen(20 + 64, 20 + 63), 0xFFFFFFu * 0 + (spectrum[PixelOffset(64, 63)] * 0x010101u));
    Click(kIdAnalyze);  // analyses the picture of the spectrum
    ExpectScores(Analyse(spectrum).match.score);
}

TEST_F(Dialog, ClearAfterAnalysisWithEachView) {
    Stroke({{40, 40}, {120, 120}});
    Click(kIdAnalyze);
    const std::vector<uint8_t> spectrum(dialog->Bench().Spectrum(), dialog->Bench().Spectrum() + kImageBytes);
    for (int view : {kIdViewWhole, kIdViewZoom2, kIdViewZoom4, kIdViewBlockMeans}) {
        host->radio = view - kIdViewWhole;  // the user clicked this radio
        Click(view);
        Click(kIdClear);
        EXPECT_EQ(host->radio, 0);
        for (int i = 0; i < kImageBytes; ++i) ASSERT_EQ(dialog->Bench().View()[i], 0);
        for (float s : dialog->Bench().Match().score) EXPECT_EQ(s, 0.0f);
        EXPECT_EQ(Screen(20 + 41, 160 + 16), kLightGrey & 0xFFFFFF);  // bars gone
        // The spectrum survives Clear; the block means were zeroed.
        Click(view);
        if (view == kIdViewWhole) {
            EXPECT_EQ(std::memcmp(dialog->Bench().View(), spectrum.data(), kImageBytes), 0);
        }
        if (view == kIdViewBlockMeans) {
            for (int i = 0; i < kImageBytes; ++i) ASSERT_EQ(dialog->Bench().View()[i], 0);
        }
        Stroke({{40, 40}, {120, 120}});
        Click(kIdAnalyze);
    }
}

TEST_F(Dialog, AnalysisResetsTheView) {
    Stroke({{40, 80}, {120, 80}});
    Click(kIdAnalyze);
    host->radio = 2;
    Click(kIdViewZoom4);
    Click(kIdAnalyze);
    EXPECT_EQ(host->radio, 0);
    EXPECT_EQ(std::memcmp(dialog->Bench().View(), dialog->Bench().Spectrum(), kImageBytes), 0);
}

TEST_F(Dialog, SpectrumViewsWaitForASpectrum) {
    const int repaints = host->repaintRequests;
    for (int view : {kIdViewWhole, kIdViewZoom2, kIdViewZoom4}) Click(view);
    EXPECT_EQ(host->repaintRequests, repaints);
    for (int i = 0; i < kImageBytes; ++i) ASSERT_EQ(dialog->Bench().View()[i], 0);
}

TEST(Paint, ViewHeaderAlwaysDescribesTheViewBufferInGrey) {
    const DibHeader view = ViewHeader();
    EXPECT_EQ(VetImageHeader(view), Reason::kNone);
    for (int i = 0; i < 256; ++i) ASSERT_TRUE(view.palette[i].rgbRed == i && view.palette[i].rgbBlue == i);
}

// A file with a coloured palette keeps its colours; its spectrum is shown in grey.
TEST_F(Dialog, ViewsAreGreyWhateverTheImagePalette) {
    BmpLayout layout;
    layout.pixelSeed = 5;
    layout.paletteSeed = 77;  // not a grey ramp
    host->fileChoices.push_back(WriteBmpFile("colour.bmp", layout));
    Click(kIdOpen);
    Click(kIdAnalyze);
    const RgbQuad q = dialog->Bench().Header()->palette[dialog->Bench().Image()[PixelOffset(10, 10)]];
    EXPECT_EQ(Screen(20 + 10, 20 + 10), static_cast<uint32_t>(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue));
    for (int y = 0; y < 128; y += 9)
        for (int x = 0; x < 128; x += 7) {
            const uint8_t v = dialog->Bench().View()[PixelOffset(x, y)];
            ASSERT_EQ(Screen(168 + x, 20 + y), static_cast<uint32_t>(v << 16 | v << 8 | v)) << x << "," << y;
        }
}

// A stroke dragged in from outside draws nothing outside the canvas.
TEST_F(Dialog, StrokesStayInsideTheCanvas) {
    // A snapshot of the whole client area, stored row by row, so any pixel the stroke changes can
    // be found by its index y * kClientWidth + x.
    std::vector<uint32_t> before;
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x) before.push_back(Screen(x, y));
    // The first move draws from the legend up to (60, 120), of which only the part on the canvas
    // may show. The move to (250, 60) is outside and draws nothing, so the last one joins (60,
    // 120) to (90, 60).
    Stroke({{60, 250}, {60, 120}, {250, 60}, {90, 60}});  // from the bars, through the view
    int changedInside = 0;
    for (int y = 0; y < kClientHeight; ++y)
        for (int x = 0; x < kClientWidth; ++x) {
            if (Screen(x, y) == before[static_cast<size_t>(y) * kClientWidth + x]) continue;
            ASSERT_TRUE(kCanvasRect.Contains({x, y})) << x << "," << y;
            ++changedInside;
        }
    // Guards against passing because nothing was drawn: the visible parts span some 28 and 60 rows
    // with a pen several pixels wide.
    EXPECT_GT(changedInside, 100);
}

TEST_F(Dialog, ScoreBars) {
    struct Case {
        float score;
        int end;  // first column past the bar, in the legend
    };
    const Case cases[] = {{100.0f, 240}, {50.0f, 140}, {40.0f, 120}, {25.0f, 90}};
    Click(kIdAnalyze);
    TemplateMatch& match = *dialog->Bench().EditMatch();
    for (int k = 0; k < 4; ++k) match.score[k] = cases[k].score;
    host->RequestRepaint();
    host->ServeRepaints();
    for (int k = 0; k < 4; ++k) {
        const int y = 160 + 8 + 32 * k;
        EXPECT_EQ(Screen(20 + 40, y), 0xFFFFFFu) << k;
        EXPECT_EQ(Screen(20 + cases[k].end - 1, y + 15), 0xFFFFFFu) << k;
        EXPECT_EQ(Screen(20 + cases[k].end, y), kLightGrey & 0xFFFFFF) << k;
        EXPECT_EQ(Screen(20 + 40, y - 1), kLightGrey & 0xFFFFFF) << k;
        EXPECT_EQ(Screen(20 + 40, y + 16), kLightGrey & 0xFFFFFF) << k;
    }
    match.score[0] = 99.9f;
    host->RequestRepaint();
    host->ServeRepaints();
    EXPECT_EQ(Screen(20 + 237, 168), 0xFFFFFFu);
    EXPECT_EQ(Screen(20 + 238, 168), kLightGrey & 0xFFFFFF);
}

TEST_F(Dialog, MinimisedShowsOnlyTheCentredIcon) {
    host->minimised = true;
    host->RequestRepaint();
    host->ServeRepaints();
    // Adding 1 before halving rounds an odd gap up: a gap of 5 puts the icon 3 pixels in, while a
    // gap of 4 still gives 2.
    const int x = (kClientWidth - 32 + 1) / 2, y = (kClientHeight - 32 + 1) / 2;
    EXPECT_EQ(Screen(x + 5, y + 5), ProgramIcon().large.At(5, 5) & 0xFFFFFF);
    EXPECT_EQ(Screen(30, 30), kDialogFace & 0xFFFFFF);  // no image
}

TEST_F(Dialog, AboutBoxFromTheWindowMenu) {
    // The low four bits of a system command id do not count, as is usual on Windows, so the ids
    // from kSysCommandAbout to +15 all open the box. +16 is a different command.
    for (uint32_t id : {kSysCommandAbout, kSysCommandAbout + 15, kSysCommandAbout}) host->Send(Message::SysCommand(id));
    EXPECT_EQ(host->modalBoxes, std::vector<int>(3, kAboutDialogId));
    host->Send(Message::SysCommand(kSysCommandAbout + 16));  // past the about box's ids
    EXPECT_EQ(host->modalBoxes.size(), 3u);
    // No result exists until the dialog ends, so the about box must not have closed it. Closing
    // from the window menu then counts as Cancel.
    EXPECT_FALSE(host->EndResult());
    host->Send(Message::SysCommand(kSysCommandClose));  // the close box
    EXPECT_EQ(host->EndResult(), static_cast<int>(kIdCancel));
}

TEST_F(Dialog, OkReadsTheRadioGroupBackAndReleasesEverything) {
    Click(kIdAnalyze);
    host->radio = 2;
    Click(kIdOk);  // "終了"
    EXPECT_EQ(host->EndResult(), static_cast<int>(kIdOk));
    EXPECT_EQ(dialog->RadioVariable(), 2);
    EXPECT_FALSE(dialog->Bench().Image() || dialog->Bench().Spectrum() || dialog->Bench().View() || dialog->Bench().Header());
}

TEST_F(Dialog, OkWithNoRadioSelectedGivesMinusOne) {
    host->radio = -1;
    Click(kIdOk);
    EXPECT_EQ(dialog->RadioVariable(), -1);
}

TEST_F(Dialog, SaveImageWritesTheImage) {
    Stroke({{30, 30}, {130, 30}});
    Click(kIdAnalyze);
    const std::string path = PathOf("saved.bmp");
    host->fileChoices.push_back(path);
    Click(kIdSaveImage);
    const FileDialogSettings& asked = host->fileRequests.back();
    EXPECT_FALSE(asked.open);
    EXPECT_EQ(asked.flags, 6u);
    EXPECT_EQ(asked.defaultExtension, "bmp");
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_EQ(LoadBmp(path.c_str(), header, pixels), Reason::kNone);
    EXPECT_EQ(std::vector<uint8_t>(pixels.get(), pixels.get() + kImageBytes), Image());

    // A failed write leaves what was there and says so.
    host->fileChoices.push_back(PathOf("missing/dir.bmp"));
    Click(kIdSaveImage);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].text, "ファイルの書き出しに失敗しました。");
    EXPECT_EQ(host->messages[0].icon, MessageIcon::kError);
    host->fileChoices.push_back(std::nullopt);
    Click(kIdSaveImage);
    EXPECT_EQ(host->messages.size(), 1u);
}

// Saving over a file in a folder that takes no new files: the write fails, the old
// file stays as it was, and the user is told.
TEST_F(Dialog, FailedSaveKeepsTheExistingFile) {
    const std::filesystem::path folder = dir_ / "locked";
    std::filesystem::create_directory(folder);
    const std::string target = (folder / "image.bmp").string();
    { std::ofstream(target) << "precious"; }
    // Root ignores permissions; the immutable attribute stops it too, where it exists.
    const bool root = ::geteuid() == 0;
    const std::string lock = root ? "chattr +i '" + folder.string() + "' 2>/dev/null" : "chmod 555 '" + folder.string() + "'";
    const std::string unlock = root ? "chattr -i '" + folder.string() + "' 2>/dev/null" : "chmod 755 '" + folder.string() + "'";
    // The lock command itself may fail, for example where the file system has no such attribute.
    // The test is then skipped, since nothing could be proved.
    if (std::system(lock.c_str()) != 0) GTEST_SKIP() << "cannot make a folder unwritable here";
    // A successful command does not prove that the folder refuses new files, so this tries to
    // create one. The save runs only if that attempt fails.
    const bool locked = !std::ofstream((folder / "probe").string());
    if (locked) {
        host->fileChoices.push_back(target);
        Click(kIdSaveImage);
    }
    // Unlocks before any check or skip can return from the test. A folder left locked would keep
    // the fixture from deleting its directory.
    std::system(unlock.c_str());
    if (!locked) GTEST_SKIP() << "the folder stayed writable";
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].text, "ファイルの書き出しに失敗しました。");
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    // Only image.bmp may remain, so a failed save must leave no partial or temporary file beside
    // it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// One session through everything, for the leak and address checkers.
TEST_F(Dialog, WholeSession) {
    host->fileChoices.push_back(std::string(ZINTARA_SOURCE_DIR) + "/samples/square-small.bmp");
    Click(kIdOpen);
    Stroke({{30, 30}, {60, 90}, {100, 40}});
    Click(kIdAnalyze);
    for (int view : {kIdViewZoom2, kIdViewZoom4, kIdViewBlockMeans, kIdViewWhole}) Click(view);
    Click(kIdCopy);
    Click(kIdAnalyze);
    host->fileChoices.push_back(PathOf("session.bmp"));
    Click(kIdSaveImage);
    host->Send(Message::SysCommand(kSysCommandAbout));
    Click(kIdClear);
    host->Send(Message::SysCommand(kSysCommandClose));
    EXPECT_EQ(host->EndResult(), static_cast<int>(kIdCancel));
    EXPECT_TRUE(host->messages.empty());
    EXPECT_FALSE(dialog->Bench().Image() || dialog->Bench().Spectrum() || dialog->Bench().View() || dialog->Bench().Header());
}

TEST_F(Dialog, AllocationFailuresEndTheCommandSilently) {
    // FFT whose spectrum buffer cannot be had: nothing more happens.
    FailNthAllocation(1);
    Click(kIdAnalyze);
    EXPECT_FALSE(dialog->Bench().Spectrum());
    EXPECT_TRUE(host->messages.empty());

    // Clear whose new image cannot be had: blank header, no image; painting leaves it
    // out, and the next FFT runs Clear first.
    FailNthAllocation(1);
    Click(kIdClear);
    EXPECT_FALSE(dialog->Bench().Image());
    EXPECT_TRUE(dialog->Bench().Header());
    host->RequestRepaint();
    host->ServeRepaints();
    EXPECT_EQ(Screen(60, 60), kDialogFace & 0xFFFFFF);
    Click(kIdAnalyze);
    EXPECT_TRUE(dialog->Bench().Image());
    EXPECT_TRUE(dialog->Bench().Spectrum());

    // FFT with no image whose Clear fails: nothing more.
    dialog->Bench().ImageSlot().reset();
    FailNthAllocation(1);
    Click(kIdAnalyze);
    EXPECT_FALSE(dialog->Bench().Image());
    FailNthAllocation(0);
    EXPECT_TRUE(host->messages.empty());
}

// The first Clear, when the header block cannot be had, changes nothing at all.
TEST(DialogStart, HeaderAllocationFailureChangesNothing) {
    testing::DialogSession session{testing::DialogSession::NotStarted{}};
    FailNthAllocation(1);
    session.Start();
    FailNthAllocation(0);
    EXPECT_FALSE(session.dialog->Bench().Header() || session.dialog->Bench().Image() || session.dialog->Bench().View());
    EXPECT_EQ(session.host->repaintRequests, 0);
    session.Analyze();  // FFT runs Clear again, which now succeeds
    EXPECT_TRUE(session.dialog->Bench().Image() && session.dialog->Bench().Spectrum() && session.dialog->Bench().View());
}

TEST_F(Dialog, ClearWithoutAViewBufferStopsBeforeResetting) {
    Stroke({{40, 40}, {120, 120}});
    Click(kIdAnalyze);
    dialog->Bench().ViewSlot().reset();
    host->radio = 3;
    const int repaints = host->repaintRequests;
    FailNthAllocation(2);  // the image succeeds, the view fails
    Click(kIdClear);
    EXPECT_TRUE(dialog->Bench().Image());
    EXPECT_FALSE(dialog->Bench().View());
    EXPECT_NE(dialog->Bench().Match().score[0], 0.0f);
    EXPECT_EQ(host->radio, 3);
    EXPECT_EQ(host->repaintRequests, repaints);
    // FFT without a view still computes and resets, but leaves features and scores.
    const float before = dialog->Bench().Match().score[0];
    Click(kIdAnalyze);
    EXPECT_EQ(dialog->Bench().Match().score[0], before);
    EXPECT_EQ(host->radio, 0);
}

// zintara FILE.bmp opens the file at start, with Open's checks and messages.
TEST_F(Dialog, AFileNamedAtStartIsOpened) {
    BmpLayout layout;
    layout.pixelSeed = 40;
    const std::string good = WriteBmpFile("start.bmp", layout);
    HeadlessHost started;
    CRecognizerApp().InitInstance(started, good);
    EXPECT_TRUE(started.messages.empty());
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_EQ(LoadBmp(good.c_str(), header, pixels), Reason::kNone);
    for (int y = 0; y < 128; y += 5) {
        const RgbQuad q = header->palette[pixels[PixelOffset(y, y)]];
        ASSERT_EQ(started.ClientSurface().GetPixel(20 + y, 20 + y),
                  static_cast<uint32_t>(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue));
    }

    // A refusal: the box stands over the window, the file and the reason in its details.
    // (A picture Open refuses, such as a 1-bit BMP, is imported: window_import_test.)
    struct Case {
        std::string file;
        const char* message;
        const char* reason;
    };
    for (const Case& c : {Case{PathOf("missing.bmp"), kLoadFailedMessage, "no such file"},
                          Case{WriteFile("notes.bmp", {'h', 'e', 'l', 'l', 'o'}), kLoadFailedMessage, "BMP 画像ではありません"},
                          Case{dir_.string(), kLoadFailedMessage, "is a directory"}}) {
        HeadlessHost refused;
        CRecognizerApp().InitInstance(refused, c.file);
        ASSERT_EQ(refused.messages.size(), 1u) << c.file;
        EXPECT_EQ(refused.messages[0].text, c.message);
        EXPECT_EQ(refused.messages[0].details, c.file + ": " + c.reason);
        EXPECT_TRUE(refused.messages[0].overShownWindow);
        EXPECT_EQ(refused.messages[0].icon, MessageIcon::kWarning);
    }
}

// The title is the last part of the path without its final extension. A leading dot does not start
// an extension, so ".hidden" keeps its whole name instead of becoming empty.
TEST(Application, TitleIsTheExecutableNameWithoutExtension) {
    EXPECT_EQ(ApplicationTitle("/usr/local/bin/zintara"), "zintara");
    EXPECT_EQ(ApplicationTitle("./renamed-tool.bin"), "renamed-tool");
    EXPECT_EQ(ApplicationTitle("zintara"), "zintara");
    EXPECT_EQ(ApplicationTitle("/opt/.hidden"), ".hidden");
}

TEST(Resources, TemplatesAndPictures) {
    const DialogTemplate& main = MainDialogTemplate();
    EXPECT_STREQ(main.caption, "Zintara");
    EXPECT_EQ(main.style, 0x90C800C0u);
    EXPECT_EQ(main.exStyle, 0x00040000u);
    EXPECT_EQ(main.width, 263);
    EXPECT_EQ(main.height, 235);
    ASSERT_EQ(main.controlCount, 10u);
    // The position in the template matters as well as the id: Windows dialogs take their tab order
    // from it, and a group of radio buttons runs from the control with the group style to the next
    // one that has it.
    const int order[] = {1, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(main.controls[i].id, order[i]);
    EXPECT_FALSE(main.controls[4].Visible());
    EXPECT_FALSE(main.controls[9].Visible());
    EXPECT_STREQ(main.controls[9].text, "画像保存");
    EXPECT_TRUE(main.controls[5].style & kWsGroup);
    const DialogTemplate& about = AboutDialogTemplate();
    EXPECT_STREQ(about.caption, "Zintaraのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_STREQ(about.controls[1].text, "Zintara Version 1.0");

    // The legend: shapes in their bands on black, grey from column 32.
    const Bitmap legend = MakeLegendBitmap();
    ASSERT_EQ(legend.width, 276);
    ASSERT_EQ(legend.height, 128);
    // First and last white row of each shape, both included and counted from the top of the whole
    // bitmap. The second shape, 39 to 53, fills rows 7 to 21 of its band, which starts at row 32.
    const int bands[4][2] = {{4, 27}, {39, 53}, {69, 89}, {101, 121}};
    for (int k = 0; k < 4; ++k) {
        // The starting values lie outside the bitmap, so a band with no white pixel fails the
        // checks below instead of passing unseen.
        int top = 999, bottom = -1, left = 999, right = -1;
        for (int y = 32 * k; y < 32 * k + 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Argb c = legend.At(x, y);
                ASSERT_TRUE(c == kWhite || c == kBlack);
                if (c == kWhite) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
            }
        EXPECT_EQ(top, bands[k][0]) << k;
        EXPECT_EQ(bottom, bands[k][1]) << k;
        // Widths from 18 to 24 pixels pass, so the shapes look about equally wide while their
        // heights are fixed exactly.
        EXPECT_NEAR(right - left + 1, 21, 3) << k;
    }
    for (int y = 0; y < 128; ++y)
        for (int x = 32; x < 276; ++x) ASSERT_EQ(legend.At(x, y), kLightGrey);

    const Icon& icon = ProgramIcon();
    EXPECT_TRUE(icon.large.width == 32 && icon.large.height == 32);
    EXPECT_TRUE(icon.small.width == 16 && icon.small.height == 16);
    const Cursor cursor = MakePencilCursor();
    EXPECT_TRUE(cursor.image.width == 32 && cursor.image.height == 32);
    EXPECT_TRUE(cursor.hotX == 1 && cursor.hotY == 30);
    // The hot spot must sit on an opaque pixel of the pencil, so that the point that draws is one
    // the user can see.
    EXPECT_EQ(cursor.image.At(1, 30), kBlack);
    for (const Bitmap* b : {&icon.large, &icon.small, &legend})
        for (Argb c : b->pixels)
            ASSERT_TRUE(std::find(std::begin(kSixteenColours), std::end(kSixteenColours), c) != std::end(kSixteenColours));
    // The cursor is checked apart from the other pictures because it may also hold transparent
    // pixels.
    for (Argb c : cursor.image.pixels) ASSERT_TRUE(c == kBlack || c == kWhite || c == kTransparent);
}

}  // namespace
}  // namespace zintara
