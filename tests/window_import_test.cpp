// Pictures imported into the window: the menu entry and its polarity choice, dropped
// and named files that Open's reader refuses, undo, and refused pictures.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/recognizer_app.h"
#include "refusal_check.h"
#include "app/recognizer_dialog.h"
#include "bmp_fixture.h"
#include "dialog_session.h"
#include "image/blank_image.h"
#include "image/import_picture.h"
#include "image/messages.h"
#include "image/open_image.h"
#include "picture_builder.h"
#include "platform/headless_host.h"
#include "recognition/analysis.h"
#include "recognition/named_sets.h"
#include "recognition/template_set_file.h"
#include "res/window_texts.h"

namespace zintara {
namespace {

using D = CRecognizerDialog;
using testing::BmpEncoding;
using testing::EncodeBmp;
using testing::EncodeJpeg;
using testing::EncodePng;
using testing::kOpaqueBlack;
using testing::kOpaqueWhite;
using testing::Rgba;

// Dark strokes on white paper: a frame with a bar across.
Rgba Scan() {
    // The points sampled in the tests rely on these rows: canvas row 28 falls in the top stroke
    // (rows 30 to 36 here), and canvas row 45 in the gap between it and the middle bar, which
    // starts at row 72.
    Rgba p(200, 150, kOpaqueWhite);
    p.Fill(40, 30, 160, 36, kOpaqueBlack);
    p.Fill(40, 114, 160, 120, kOpaqueBlack);
    p.Fill(40, 30, 46, 120, kOpaqueBlack);
    p.Fill(154, 30, 160, 120, kOpaqueBlack);
    p.Fill(40, 72, 160, 78, kOpaqueBlack);
    return p;
}

class WindowImport : public testing::TempDir, public testing::DialogSession {
protected:
    std::vector<uint8_t> Image() const { return {dialog->Bench().Image(), dialog->Bench().Image() + kImageBytes}; }
    // The import step's image of the file, as the analyzer's --import takes it.
    static std::vector<uint8_t> Imported(const std::string& path, const ImportSettings& settings = {}) {
        std::vector<uint8_t> pixels(kImageBytes);
        ImportedFrom from;
        EXPECT_EQ(ImportPictureFile(path.c_str(), settings, pixels.data(), from).reason, Reason::kNone)
            << path;
        return pixels;
    }
    void ImportFromMenu(const std::string& path) {
        host->fileChoices.push_back(path);
        Menu(D::kCmdImportPicture);
    }
    bool HeaderIsBlank() const {
        const DibHeader blank = BlankHeader();
        return std::memcmp(dialog->Bench().Header(), &blank, sizeof blank) == 0;
    }
};

TEST_F(WindowImport, TheMenuImportsAPictureAsOneUndoStep) {
    DrawSquare();
    const std::vector<uint32_t> drawn = Canvas();
    const std::string path = WriteFile("scan.png", EncodePng(Scan(), SPNG_COLOR_TYPE_GRAYSCALE));
    ImportFromMenu(path);
    ASSERT_EQ(host->fileRequests.size(), 1u);
    EXPECT_TRUE(host->fileRequests[0].open);
    EXPECT_EQ(host->fileRequests[0].filter, kImportFilter);
    EXPECT_TRUE(host->messages.empty());
    const std::vector<uint8_t> imported = Imported(path);
    EXPECT_EQ(Image(), imported);
    EXPECT_TRUE(HeaderIsBlank());
    EXPECT_FALSE(dialog->Bench().Dirty());
    EXPECT_EQ(Screen(20 + 64, 20 + 45), 0u);         // the paper turned black
    EXPECT_EQ(Screen(20 + 64, 20 + 28), 0xFFFFFFu);  // the frame's top white
    const std::vector<uint32_t> shown = Canvas();

    // FFT analyses the fitted picture.
    Analyze();
    EXPECT_EQ(Image(), imported);
    Analysis expected;
    ASSERT_TRUE(AnalyzeImage(imported.data(), BuiltInTemplateSet(), expected));
    for (int k = 0; k < kShapeCount; ++k) EXPECT_EQ(dialog->Bench().Match().score[k], expected.match.score[k]) << k;

    Click(kIdUndo);
    EXPECT_EQ(Canvas(), drawn);
    Click(kIdRedo);
    EXPECT_EQ(Canvas(), shown);
    // Remembered with the drawings, and imported again from there.
    host->Send(Message::Plain(kMsgInitMenu));
    ASSERT_NE(host->MenuEntryOf(D::kCmdRecentFirst), nullptr);
    EXPECT_EQ(host->MenuEntryOf(D::kCmdRecentFirst)->text, "&1 " + path);
    Click(kIdClear);
    Menu(D::kCmdRecentFirst);
    EXPECT_EQ(Image(), imported);
}

TEST_F(WindowImport, PolarityIsChosenInTheMenu) {
    host->Send(Message::Plain(kMsgInitMenu));
    const ImportPolarity polarities[] = {ImportPolarity::kAuto, ImportPolarity::kKeep, ImportPolarity::kInvert};
    for (ImportPolarity p : polarities) {
        const HeadlessHost::MenuEntry* entry = host->MenuEntryOf(D::kCmdImportPolarityFirst + static_cast<uint32_t>(p));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->exclusive);
        EXPECT_EQ(entry->checked, p == ImportPolarity::kAuto);
    }
    const std::string scan = WriteFile("scan.jpg", EncodeJpeg(Scan()));
    Rgba dark = Scan();
    // Negates the colours and leaves every fourth byte, the alpha, as it is: an opaque white pixel
    // 255, 255, 255, 255 becomes 0, 0, 0, 255.
    for (size_t i = 0; i < dark.px.size(); ++i)
        if (i % 4 != 3) dark.px[i] = static_cast<uint8_t>(255 - dark.px[i]);
    const std::string chalk = WriteFile("chalk.png", EncodePng(dark, SPNG_COLOR_TYPE_TRUECOLOR));
    for (ImportPolarity p : polarities) {
        SCOPED_TRACE(static_cast<int>(p));
        Menu(D::kCmdImportPolarityFirst + static_cast<uint32_t>(p));
        host->Send(Message::Plain(kMsgInitMenu));
        for (ImportPolarity q : polarities)
            EXPECT_EQ(host->MenuEntryOf(D::kCmdImportPolarityFirst + static_cast<uint32_t>(q))->checked, p == q);
        for (const std::string& path : {scan, chalk}) {
            ImportFromMenu(path);
            EXPECT_EQ(Image(), Imported(path, ImportSettings{p}));
        }
    }
    // Dark paper kept or inverted by auto looks the same; keeping the white paper does not.
    EXPECT_EQ(Imported(chalk), Imported(chalk, ImportSettings{ImportPolarity::kKeep}));
    // Shows that the setting has an effect; if the importer ignored it, the comparisons in the
    // loop would hold for every polarity.
    EXPECT_NE(Imported(scan), Imported(scan, ImportSettings{ImportPolarity::kKeep}));
    EXPECT_EQ(Imported(scan), Imported(scan, ImportSettings{ImportPolarity::kInvert}));
    EXPECT_TRUE(host->messages.empty());

    // The choice is kept for the next run; a setting that does not read leaves auto.
    Menu(D::kCmdImportPolarityFirst + static_cast<uint32_t>(ImportPolarity::kKeep));
    // The new run starts from the settings the host holds, so the keep choice can only come from
    // what the last run stored.
    Start();
    host->Send(Message::Plain(kMsgInitMenu));
    EXPECT_TRUE(host->MenuEntryOf(D::kCmdImportPolarityFirst + static_cast<uint32_t>(ImportPolarity::kKeep))->checked);
    ImportFromMenu(scan);
    EXPECT_EQ(Image(), Imported(scan, ImportSettings{ImportPolarity::kKeep}));
    // Damages the stored choice by its value, so the test need not know the key. If nothing were
    // replaced, keep would come back and the last check would fail.
    for (auto& [key, value] : host->settings)
        if (value == "keep") value = "upside down";
    Start();
    host->Send(Message::Plain(kMsgInitMenu));
    EXPECT_TRUE(host->MenuEntryOf(D::kCmdImportPolarityFirst + static_cast<uint32_t>(ImportPolarity::kAuto))->checked);
}

// Open's reader first: what it takes opens as Open opens it, the rest is imported.
TEST_F(WindowImport, DroppedAndNamedFilesThatOpenRefusesAreImported) {
    testing::BmpLayout layout;
    layout.pixelSeed = 9;
    layout.paletteSeed = 4;
    const std::string canvasBmp = WriteFile("canvas.bmp", testing::BuildBmp(layout));
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_EQ(LoadBmp(canvasBmp.c_str(), header, pixels), Reason::kNone);
    host->Send(Message::DropFile(canvasBmp));
    EXPECT_EQ(Image(), std::vector<uint8_t>(pixels.get(), pixels.get() + kImageBytes));
    EXPECT_EQ(std::memcmp(dialog->Bench().Header(), header.get(), sizeof(DibHeader)), 0);
    EXPECT_TRUE(host->messages.empty());

    const struct {
        const char* name;
        std::vector<uint8_t> file;
    } pictures[] = {
        {"scan.png", EncodePng(Scan(), SPNG_COLOR_TYPE_TRUECOLOR)},
        {"scan.jpg", EncodeJpeg(Scan(), TJSAMP_444)},
        {"one-bit.bmp", EncodeBmp(Scan(), BmpEncoding{1})},
        {"rle8.bmp", EncodeBmp(Scan(), BmpEncoding{8, 1})},
        {"24-bit.bmp", EncodeBmp(Scan(), BmpEncoding{24})},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const std::string path = WriteFile(p.name, p.file);
        const std::vector<uint8_t> before = Image();
        host->Send(Message::DropFile(path));
        EXPECT_EQ(Image(), Imported(path));
        EXPECT_TRUE(HeaderIsBlank());
        EXPECT_TRUE(host->messages.empty());
        Click(kIdUndo);
        EXPECT_EQ(Image(), before);
        Click(kIdRedo);
        // Named when the program starts: imported once the window shows.
        HeadlessHost started;
        CRecognizerApp().InitInstance(started, path);
        EXPECT_TRUE(started.messages.empty());
        EXPECT_LE(started.ClientSurface().GetPixel(20 + 64, 20 + 45) & 0xFF, 16u);
        EXPECT_GE(started.ClientSurface().GetPixel(20 + 64, 20 + 28) & 0xFF, 224u);
    }
}

// A refusal leaves the image and the steps to undo, and says why: the import's words
// for a picture, Open's for any other file.
// A dropped template set opens as the set in use (its unsaved examples asked for
// first), a broken one says why and leaves the drawing; of several files dropped the
// first is opened and the box says so.
TEST_F(WindowImport, DroppedSetFilesOpenAsSetsAndSeveralFilesAreSaid) {
    TemplateSet drawn;
    std::string error;
    ASSERT_TRUE(Accepted(OpenTemplateSet(kDrawnSetName, drawn), error)) << error;
    const std::string set = WriteFile("mine.json", {});
    ASSERT_EQ(WriteTemplateSetFile(set.c_str(), drawn), Reason::kNone);
    const std::vector<uint8_t> before = Image();
    host->Send(Message::DropFile(set));
    EXPECT_EQ(dialog->Bench().Session().Set().matching, Matching::kPolar);
    EXPECT_EQ(dialog->Bench().Session().File(), set);
    EXPECT_EQ(Image(), before);
    EXPECT_TRUE(host->messages.empty());

    const std::string broken = WriteFile("broken.json", {' ', '\n', '{', '"', 'x'});
    host->Send(Message::DropFile(broken));
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].text.rfind(kSetOpenFailedMessage, 0), 0u) << host->messages[0].text;
    EXPECT_EQ(dialog->Bench().Session().File(), set);
    EXPECT_EQ(Image(), before);
    host->messages.clear();

    // Several at once: the first opens, as one would, and the box says so.
    testing::BmpLayout layout;
    layout.pixelSeed = 5;
    const std::string first = WriteFile("first.bmp", testing::BuildBmp(layout));
    host->Send(Message::DropFile(first, 3));
    EXPECT_EQ(Image()[0], 5);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].icon, MessageIcon::kInformation);
    EXPECT_NE(host->messages[0].text.find(first), std::string::npos) << host->messages[0].text;
    EXPECT_EQ(host->messages[0].text.rfind("3 個のファイル", 0), 0u) << host->messages[0].text;
}

TEST_F(WindowImport, RefusedPicturesLeaveTheImageAndSayWhy) {
    const std::vector<uint8_t> png = EncodePng(Scan(), SPNG_COLOR_TYPE_GRAYSCALE);
    const std::string cutPng = WriteFile("cut.png", std::vector<uint8_t>(png.begin(), png.end() - 30));
    std::vector<uint8_t> bmp = EncodeBmp(Scan(), BmpEncoding{4});
    const std::string cutBmp = WriteFile("cut.bmp", std::vector<uint8_t>(bmp.begin(), bmp.end() - 40));
    const std::string text = WriteFile("notes.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    const std::string jpeg = WriteFile("ok.jpg", EncodeJpeg(Scan()));
    const struct {
        bool dropped;  // else through the menu
        std::string path;
        const char* reason;
    } cases[] = {
        {false, cutPng, "damaged PNG: "},
        {true, cutPng, "damaged PNG: "},
        {true, cutBmp, "truncated"},
        {false, text, "not a PNG, JPEG or BMP picture"},
        {true, text, "BMP 画像ではありません"},  // as Open says, in the window's words
        {false, PathOf("missing.png"), "no such file"},
        {true, PathOf("missing.png"), "no such file"},
        {false, dir_.string(), "is a directory"},
        {true, dir_.string(), "is a directory"},
    };
    DrawSquare();
    const std::vector<uint32_t> drawn = Canvas();
    ImportFromMenu(jpeg);
    const std::vector<uint8_t> imported = Image();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.dropped ? " dropped" : " from the menu"));
        host->messages.clear();
        if (c.dropped)
            host->Send(Message::DropFile(c.path));
        else
            ImportFromMenu(c.path);
        ASSERT_EQ(host->messages.size(), 1u);
        EXPECT_EQ(host->messages[0].text, kLoadFailedMessage);
        EXPECT_EQ(host->messages[0].icon, MessageIcon::kWarning);
        const std::string details = host->messages[0].details;
        EXPECT_EQ(details.substr(0, c.path.size() + 2 + std::strlen(c.reason)), c.path + ": " + c.reason) << details;
        EXPECT_EQ(Image(), imported);
        EXPECT_TRUE(HeaderIsBlank());
    }
    Click(kIdUndo);  // the import was the last step
    EXPECT_EQ(Canvas(), drawn);
}

}  // namespace
}  // namespace zintara

namespace zintara {
namespace {

// "Open" stays as it was for pictures it cannot read, but its details say what a PNG
// or JPEG is and where it comes in; the import refuses paper without a drawing in the
// window's words.
TEST_F(WindowImport, OpenSaysWhereAPictureComesInAndBarePaperIsRefused) {
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        const char* kind;
    } files[] = {
        {"scan.png", EncodePng(Scan(), SPNG_COLOR_TYPE_TRUECOLOR), "PNG"},
        {"scan.jpg", EncodeJpeg(Scan(), TJSAMP_444), "JPEG"},
        {"notes.txt", {'h', 'i', '\n'}, nullptr},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = WriteFile(f.name, f.file);
        const std::vector<uint8_t> before = Image();
        host->messages.clear();
        host->fileChoices.push_back(path);
        Click(kIdOpen);
        EXPECT_EQ(Image(), before);
        ASSERT_EQ(host->messages.size(), 1u);
        EXPECT_EQ(host->messages[0].text, kLoadFailedMessage);
        const std::string& details = host->messages[0].details;
        EXPECT_EQ(details.rfind(path + ": ", 0), 0u) << details;
        const std::string said = f.kind ? std::string(f.kind) + " の画像です。「画像を取り込む...」で取り込めます。" : "";
        EXPECT_EQ(f.kind != nullptr, details.find(said) != std::string::npos && !said.empty()) << details;
    }

    const std::string paper = WriteFile("paper.png", EncodePng(Rgba(300, 200, kOpaqueWhite), SPNG_COLOR_TYPE_GRAYSCALE));
    const std::vector<uint8_t> before = Image();
    host->messages.clear();
    ImportFromMenu(paper);
    EXPECT_EQ(Image(), before);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].text, kNoDrawingMessage);
    EXPECT_EQ(host->messages[0].details, paper + ": no drawing found");
}

}  // namespace
}  // namespace zintara

namespace zintara {
namespace {

// The fit, the share, the strokes and the paper's evening are chosen in the menu,
// imports follow them, and they are kept for the next run.
TEST_F(WindowImport, FitFillStrokesAndPaperAreChosenInTheMenuAndKept) {
    const std::string scan = WriteFile("scan.png", EncodePng(Scan(), SPNG_COLOR_TYPE_TRUECOLOR));
    host->Send(Message::Plain(kMsgInitMenu));
    EXPECT_TRUE(host->MenuEntryOf(D::kCmdImportFitFirst)->checked);
    EXPECT_TRUE(host->MenuEntryOf(D::kCmdImportFillFirst + 1)->checked);  // 80 %
    EXPECT_TRUE(host->MenuEntryOf(D::kCmdImportStrokesFirst)->checked);
    EXPECT_TRUE(host->MenuEntryOf(D::kCmdImportEvenPaper)->checked);

    ImportSettings chosen;
    Menu(D::kCmdImportFillFirst + 2);
    chosen.fillPercent = 100;
    ImportFromMenu(scan);
    EXPECT_EQ(Image(), Imported(scan, chosen));
    Menu(D::kCmdImportStrokesFirst + 1);
    chosen.strokes = ImportStrokes::kGrey;
    Menu(D::kCmdImportEvenPaper);
    chosen.evenPaper = false;
    Menu(D::kCmdImportFitFirst + 1);
    chosen.fit = ImportFit::kWhole;
    EXPECT_EQ(Image(), Imported(scan, chosen));  // shown again at each choice
    const std::vector<uint8_t> beforeSecond = Image();
    ImportFromMenu(scan);
    EXPECT_EQ(Image(), Imported(scan, chosen));
    EXPECT_NE(Imported(scan, chosen), Imported(scan));
    host->Send(Message::Plain(kMsgInitMenu));
    EXPECT_TRUE(host->MenuEntryOf(D::kCmdImportFillFirst + 2)->exclusive);
    EXPECT_FALSE(host->MenuEntryOf(D::kCmdImportEvenPaper)->exclusive);

    // While the canvas shows the picture imported last, a changed option shows it
    // again as the option makes it, still one undo step from the canvas before.
    Menu(D::kCmdImportFitFirst);
    chosen.fit = ImportFit::kContent;
    EXPECT_EQ(Image(), Imported(scan, chosen));
    Menu(D::kCmdImportFillFirst + 1);
    chosen.fillPercent = 80;
    EXPECT_EQ(Image(), Imported(scan, chosen));
    Click(kIdUndo);
    EXPECT_EQ(Image(), beforeSecond);
    Menu(D::kCmdImportFillFirst + 2);  // the canvas no longer shows the last import: left alone
    EXPECT_EQ(Image(), beforeSecond);
    EXPECT_TRUE(host->messages.empty());
    Menu(D::kCmdImportFitFirst + 1);
    chosen.fit = ImportFit::kWhole;
    chosen.fillPercent = 100;

    Start();
    host->Send(Message::Plain(kMsgInitMenu));
    EXPECT_TRUE(host->MenuEntryOf(D::kCmdImportFitFirst + 1)->checked);
    EXPECT_TRUE(host->MenuEntryOf(D::kCmdImportFillFirst + 2)->checked);
    EXPECT_TRUE(host->MenuEntryOf(D::kCmdImportStrokesFirst + 1)->checked);
    EXPECT_FALSE(host->MenuEntryOf(D::kCmdImportEvenPaper)->checked);
    ImportFromMenu(scan);
    EXPECT_EQ(Image(), Imported(scan, chosen));
    EXPECT_TRUE(host->messages.empty());
}

}  // namespace
}  // namespace zintara
