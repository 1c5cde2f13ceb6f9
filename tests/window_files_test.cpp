// The window's pictures and files: the drawing, the spectrum and the view saved as the
// analyzer writes them, copied as shown, PNG files, and the recent files.

#include <gtest/gtest.h>
#include <spng.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/recent_files.h"
#include "app/recognizer_dialog.h"
#include "app/text_fill.h"
#include "app/window_menu.h"
#include "bmp_fixture.h"
#include "dialog_session.h"
#include "display/layout.h"
#include "image/bmp_writer.h"
#include "image/messages.h"
#include "display/difference_palette.h"
#include "image/picture_writer.h"
#include "platform/headless_host.h"
#include "res/resources.h"

namespace zintara {
namespace {

using Dialog = CRecognizerDialog;

class WindowFiles : public testing::TempDir, public testing::DialogSession {
protected:
    // Saves through the window menu (or a key's command) into the file named.
    std::vector<uint8_t> Saved(const Message& command, const std::string& name) {
        host->fileChoices.push_back(PathOf(name));
        Send(command);
        return ReadFile(PathOf(name));
    }
    // What the analyzer prints for the arguments.
    static std::string AnalyzerOutput(const std::string& arguments) {
        FILE* pipe = ::popen((std::string(ZINTARA_ANALYZE) + " " + arguments).c_str(), "r");
        std::string out;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        ::pclose(pipe);
        return out;
    }
    std::vector<uint8_t> Analyzer(const std::string& arguments, const std::string& out) {
        const std::string command = std::string(ZINTARA_ANALYZE) + " " + arguments + " >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadFile(PathOf(out));
    }
};

// What the window saves is, byte for byte, what the analyzer writes for the saved drawing.
TEST_F(WindowFiles, SavedSpectrumAndViewsAreTheAnalyzersBytes) {
    DrawSquare();  // strokes not yet taken in: the drawing saved is what FFT will take
    const std::vector<uint8_t> drawing = Saved(Message::Command(kIdFileSave), "drawing.bmp");
    ASSERT_EQ(drawing.size(), kBmpFileBytes);
    EXPECT_TRUE(dialog->Bench().Dirty());  // saving took nothing in
    Send(Message::Command(kIdAnalyze));
    const std::string file = PathOf("drawing.bmp");
    EXPECT_EQ(Saved(Message::SysCommand(Dialog::kCmdSaveSpectrum), "spectrum.bmp"),
              Analyzer("--spectrum-out " + PathOf("a-spectrum.bmp") + " " + file, "a-spectrum.bmp"));
    struct Case {
        int radio;      // -1: the difference view against the circle
        const char* view;
    };
    for (const Case c : {Case{kIdViewWhole, "whole"}, Case{kIdViewZoom2, "zoom2"}, Case{kIdViewZoom4, "zoom4"},
                         Case{kIdViewBlockMeans, "means"}, Case{-1, "difference:circle"}}) {
        SCOPED_TRACE(c.view);
        if (c.radio >= 0) {
            Send(Message::Command(static_cast<uint32_t>(c.radio)));
        } else {
            const Rect band = LegendBand(kCircle);
            Stroke({{band.left + 100, band.top + 8}});
            ASSERT_EQ(dialog->Bench().SelectedClass(), kCircle);
        }
        EXPECT_EQ(Saved(Message::SysCommand(Dialog::kCmdSaveView), "view.bmp"),
                  Analyzer(std::string("--view ") + c.view + " --view-out " + PathOf("a-view.bmp") + " " + file,
                           "a-view.bmp"));
        // Ctrl+C puts the view on the clipboard as the window shows it.
        Send(Message::Command(kIdEditCopy));
        ASSERT_EQ(host->clipboard.width, kImageSide);
        for (int y = 0; y < kImageSide; y += 9)
            for (int x = 0; x < kImageSide; x += 7)
                ASSERT_EQ(host->clipboard.At(x, y), host->ClientSurface().GetPixel(168 + x, 20 + y) | 0xFF000000u);
    }
}

// Every save refuses a target that is not a regular file at once, saying why; nothing
// waits for a reader and the drawing stays.
TEST_F(WindowFiles, SavesRefuseTargetsThatAreNotRegularFiles) {
    const std::string fifo = PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    DrawSquare();
    Send(Message::Command(kIdAnalyze));
    const std::vector<uint32_t> drawn = Canvas();
    for (const Message& save : {Message::Command(kIdFileSave), Message::SysCommand(Dialog::kCmdSaveSpectrum),
                                Message::SysCommand(Dialog::kCmdSaveView), Message::SysCommand(WindowMenu::kSaveSet)}) {
        for (const std::string& target : {fifo, std::string("/dev/null")}) {
            host->messages.clear();
            host->fileChoices.push_back(target);
            Send(save);
            ASSERT_EQ(host->messages.size(), 1u) << target;
            EXPECT_EQ(host->messages[0].text, kWriteFailedMessage);
            EXPECT_EQ(host->messages[0].details, target + ": not a regular file");
            EXPECT_EQ(Canvas(), drawn);
        }
    }
}

TEST_F(WindowFiles, NothingAnalysedNothingToSaveOrCopy) {
    Menu(Dialog::kCmdSaveSpectrum);
    Menu(Dialog::kCmdSaveView);
    Send(Message::Command(kIdEditCopy));
    EXPECT_TRUE(host->fileRequests.empty());
    EXPECT_TRUE(host->clipboard.Empty());
    Send(Message::Plain(kMsgInitMenu));
    EXPECT_FALSE(host->MenuEntryOf(Dialog::kCmdSaveView)->enabled);
    EXPECT_TRUE(host->MenuEntryOf(kIdFileSave)->enabled);
}

// The drawing is copied as the canvas shows it, the spectrum as grey levels, top row first.
TEST_F(WindowFiles, CopiedDrawingAndSpectrumAreOpaquePictures) {
    Stroke({{40, 40}, {120, 60}, {60, 110}});  // no mirror symmetry, so a flip would show
    Menu(Dialog::kCmdCopyDrawing);
    ASSERT_EQ(host->clipboard.width, kImageSide);
    ASSERT_EQ(host->clipboard.height, kImageSide);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            ASSERT_EQ(host->clipboard.At(x, y), Screen(kCanvasRect.left + x, kCanvasRect.top + y) | 0xFF000000u);
    Send(Message::Command(kIdAnalyze));
    Menu(Dialog::kCmdCopySpectrum);
    ASSERT_EQ(host->clipboard.width, kImageSide);
    ASSERT_EQ(host->clipboard.height, kImageSide);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) {
            const uint8_t v = dialog->Bench().Spectrum()[PixelOffset(x, y)];
            ASSERT_EQ(host->clipboard.At(x, y), MakeArgb(v, v, v)) << x << "," << y;
        }
}

// Undo and redo from the window menu, enabled only when there is a step to take.
TEST_F(WindowFiles, UndoAndRedoFromTheMenu) {
    DrawSquare();
    Send(Message::Plain(kMsgInitMenu));
    EXPECT_TRUE(host->MenuEntryOf(kIdUndo)->enabled);
    EXPECT_FALSE(host->MenuEntryOf(kIdRedo)->enabled);
    Menu(kIdUndo);
    EXPECT_EQ(host->ClientSurface().GetPixel(80, 50), 0u);  // the stroke is gone
    Send(Message::Plain(kMsgInitMenu));
    EXPECT_FALSE(host->MenuEntryOf(kIdUndo)->enabled);
    EXPECT_TRUE(host->MenuEntryOf(kIdRedo)->enabled);
    Menu(kIdRedo);
    EXPECT_EQ(host->ClientSurface().GetPixel(80, 50), 0xFFFFFFu);
}

TEST_F(WindowFiles, PngHoldsThePixelsAndPalette) {
    const DibHeader header = DifferenceHeader();
    std::vector<uint8_t> pixels(kImageBytes);
    for (int i = 0; i < kImageBytes; ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 128);
    ASSERT_EQ(WritePictureFile(PathOf("v.PNG"), header, pixels.data()), Reason::kNone);
    const std::vector<uint8_t> png = ReadFile(PathOf("v.PNG"));
    spng_ctx* ctx = spng_ctx_new(0);
    ASSERT_EQ(spng_set_png_buffer(ctx, png.data(), png.size()), 0);
    spng_ihdr ihdr;
    spng_plte plte;
    ASSERT_EQ(spng_get_ihdr(ctx, &ihdr), 0);
    ASSERT_EQ(spng_get_plte(ctx, &plte), 0);
    EXPECT_EQ(ihdr.color_type, SPNG_COLOR_TYPE_INDEXED);
    EXPECT_EQ(ihdr.width, 128u);
    std::vector<uint8_t> rows(kImageBytes);
    ASSERT_EQ(spng_decode_image(ctx, rows.data(), rows.size(), SPNG_FMT_RAW, 0), 0);
    spng_ctx_free(ctx);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) ASSERT_EQ(rows[y * kImageSide + x], pixels[PixelOffset(x, y)]);
    ASSERT_EQ(plte.n_entries, 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(plte.entries[i].red, header.palette[i].rgbRed);
        EXPECT_EQ(plte.entries[i].blue, header.palette[i].rgbBlue);
    }
    // Any other name gets the BMP.
    ASSERT_EQ(WritePictureFile(PathOf("v.png.bmp"), header, pixels.data()), Reason::kNone);
    uint8_t bmp[kBmpFileBytes];
    EncodeBmp(header, pixels.data(), bmp);
    EXPECT_EQ(ReadFile(PathOf("v.png.bmp")), std::vector<uint8_t>(bmp, bmp + sizeof bmp));
}

TEST(RecentFilesList, NewestFirstOnceEachAndAtMostEight) {
    using K = RecentFiles::Kind;
    RecentFiles recent;
    for (int i = 0; i < 10; ++i) recent.Add(K::kDrawing, "/d/" + std::to_string(i) + ".bmp");
    recent.Add(K::kTemplateSet, "/d/5.bmp");  // the same path as a set is another entry
    recent.Add(K::kDrawing, "/d/7.bmp");      // again: to the front, not twice
    recent.Add(K::kDrawing, "bad\nname");     // would not read back
    recent.Add(K::kDrawing, "");
    const std::vector<RecentFiles::Entry> expected = {
        {K::kDrawing, "/d/7.bmp"}, {K::kTemplateSet, "/d/5.bmp"}, {K::kDrawing, "/d/9.bmp"},
        {K::kDrawing, "/d/8.bmp"}, {K::kDrawing, "/d/6.bmp"},     {K::kDrawing, "/d/5.bmp"},
        {K::kDrawing, "/d/4.bmp"}, {K::kDrawing, "/d/3.bmp"}};
    EXPECT_EQ(recent.Entries(), expected);
    EXPECT_EQ(RecentFiles::Decode(recent.Encode()).Entries(), expected);
    // A damaged setting keeps what reads.
    EXPECT_EQ(RecentFiles::Decode("junk\nset:/s.json\ndrawing:\n\ndrawing:/a b.bmp\nset:/s.json").Entries(),
              (std::vector<RecentFiles::Entry>{{K::kTemplateSet, "/s.json"}, {K::kDrawing, "/a b.bmp"}}));
}

// Files opened and saved are offered again, also in the next run, and open from there.
TEST_F(WindowFiles, RecentFilesAreRememberedAndOpen) {
    testing::BmpLayout layout;
    layout.pixelSeed = 3;
    const std::string first = WriteFile("first.bmp", testing::BuildBmp(layout));
    layout.pixelSeed = 11;
    const std::string second = WriteFile("a&b.bmp", testing::BuildBmp(layout));
    for (const std::string& path : {first, second}) {
        host->fileChoices.push_back(path);
        Send(Message::Command(kIdOpen));
    }
    Start();  // the next run
    Send(Message::Plain(kMsgInitMenu));
    const HeadlessHost::MenuEntry* newest = host->MenuEntryOf(Dialog::kCmdRecentFirst);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->text, "&1 " + PathOf("a&&b.bmp"));
    EXPECT_EQ(host->MenuEntryOf(Dialog::kCmdRecentFirst + 1)->text, "&2 " + first);
    Menu(Dialog::kCmdRecentFirst + 1);
    EXPECT_EQ(dialog->Bench().Image()[0], 3);  // pixel i is 7i + seed
    Send(Message::Plain(kMsgInitMenu));
    EXPECT_EQ(host->MenuEntryOf(Dialog::kCmdRecentFirst)->text, "&1 " + first);
}

// With a set other than the built-in one the window names what it found beside the
// legend and copies it as the analyzer's line; the built-in set shows nothing more.
TEST_F(WindowFiles, TheResultReadsAndCopiesAsText) {
    const auto resultShown = [this] { return host->texts.count({kResultBlock.left, kResultBlock.top}) > 0; };
    DrawSquare();
    const std::string drawing = PathOf("drawing.bmp");
    Saved(Message::Command(kIdFileSave), "drawing.bmp");
    Send(Message::Command(kIdAnalyze));
    EXPECT_FALSE(resultShown());
    Menu(Dialog::kCmdCopyResult);  // the built-in set's result copies all the same
    EXPECT_EQ(drawing + ": " + host->clipboardText, AnalyzerOutput(drawing));

    Menu(WindowMenu::kUseDrawn);
    ASSERT_TRUE(resultShown());  // matched again at once
    const std::string shown = host->texts[{kResultBlock.left, kResultBlock.top}];
    const TemplateMatch& match = dialog->Bench().Match();
    EXPECT_EQ(shown.rfind("結果: " + ClassTitle(match.set->classes[match.best], [](const char* t, int) {
                              return std::string(t);
                          }),
                          0),
              0u)
        << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), match.count + (match.unsure ? 1 : 0)) << shown;
    Menu(Dialog::kCmdCopyResult);
    EXPECT_EQ(drawing + ": " + host->clipboardText, AnalyzerOutput("--templates :drawn " + drawing));

    Send(Message::Command(kIdClear));
    EXPECT_FALSE(resultShown());
    Menu(WindowMenu::kUseBuiltIn);
    Send(Message::Command(kIdAnalyze));
    EXPECT_FALSE(resultShown());
}

// A file named from the current folder is kept by its absolute path, so that a run
// started elsewhere finds it; a file that is gone leaves the menu when it opens.
TEST_F(WindowFiles, RecentFilesByAbsolutePathAndGoneOnesTakenOut) {
    const std::string kept = WriteFile("kept.bmp", testing::BuildBmp({}));
    const std::string goes = WriteFile("goes.bmp", testing::BuildBmp({}));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    for (const char* relative : {"./kept.bmp", "goes.bmp"}) {
        host->fileChoices.push_back(relative);
        Send(Message::Command(kIdOpen));
    }
    std::filesystem::current_path("/");
    Send(Message::Plain(kMsgInitMenu));
    EXPECT_EQ(host->MenuEntryOf(Dialog::kCmdRecentFirst)->text, "&1 " + goes);
    EXPECT_EQ(host->MenuEntryOf(Dialog::kCmdRecentFirst + 1)->text, "&2 " + kept);

    std::filesystem::remove(goes);
    Send(Message::Plain(kMsgInitMenu));
    EXPECT_EQ(host->MenuEntryOf(Dialog::kCmdRecentFirst)->text, "&1 " + kept);
    EXPECT_EQ(host->MenuEntryOf(Dialog::kCmdRecentFirst + 1), nullptr);
    EXPECT_EQ(host->settings["files/recent"], "drawing:" + kept);
    std::filesystem::current_path(before);
}

}  // namespace
}  // namespace zintara
