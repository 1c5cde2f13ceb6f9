// The window's import on a thread of its own: the canvas changes on a timer tick once
// the picture is decoded, Esc or the menu gives the import up, the window goes on.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/recognizer_dialog.h"
#include "bmp_fixture.h"
#include "dialog_session.h"
#include "display/layout.h"
#include "image/import_picture.h"
#include "picture_builder.h"
#include "platform/headless_host.h"
#include "res/window_texts.h"

namespace zintara {
namespace {

using D = CRecognizerDialog;
using Image = std::vector<uint8_t>;

class BackgroundImporting : public testing::TempDir, public testing::DialogSession {
protected:
    void SetUp() override {
        TempDir::SetUp();
        auto threaded = std::make_unique<HeadlessHost>();
        threaded->backgroundWork = true;
        Start(std::move(threaded));
        testing::Rgba picture(900, 600, testing::kOpaqueWhite);
        picture.Fill(200, 100, 700, 140, testing::kOpaqueBlack);
        picture.Fill(200, 100, 240, 500, testing::kOpaqueBlack);
        png = WriteFile("picture.png", testing::EncodePng(picture, SPNG_COLOR_TYPE_TRUECOLOR));
    }
    Image ImageBytes() const { return Image(dialog->Bench().Image(), dialog->Bench().Image() + kImageBytes); }
    std::string ImportLine() const {
        const auto it = host->texts.find({kImportLine.left, kImportLine.top});
        return it == host->texts.end() ? std::string() : it->second;
    }
    // Timer ticks until the import is over (a few seconds at most).
    void TickUntilImported() {
        for (int i = 0; i < 5000 && dialog->Importing(); ++i) {
            host->ServeTick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(dialog->Importing());
    }
    std::string png;
};

TEST_F(BackgroundImporting, TheCanvasChangesOnATickOnceThePictureIsDecoded) {
    DrawSquare();
    Click(kIdAnalyze);
    const Image drawing = ImageBytes();
    host->fileChoices.push_back(png);
    Menu(D::kCmdImportPicture);
    // Under way: said below the pictures and in the menu, the canvas as it was.
    EXPECT_TRUE(dialog->Importing());
    EXPECT_EQ(ImportLine(), kImportingText);
    EXPECT_EQ(ImageBytes(), drawing);
    Send(Message::Plain(kMsgInitMenu));
    ASSERT_NE(host->MenuEntryOf(D::kCmdCancelImport), nullptr);

    TickUntilImported();
    Image imported(kImageBytes);
    ImportedFrom from;
    ASSERT_EQ(ImportPictureFile(png.c_str(), ImportSettings(), imported.data(), from).reason, Reason::kNone);
    EXPECT_EQ(ImageBytes(), imported);
    EXPECT_EQ(ImportLine(), "");
    Send(Message::Plain(kMsgInitMenu));
    EXPECT_EQ(host->MenuEntryOf(D::kCmdCancelImport), nullptr);
    Send(Message::Command(kIdUndo));
    EXPECT_EQ(ImageBytes(), drawing);  // one step, as before
}

TEST_F(BackgroundImporting, EscOrTheMenuGivesTheImportUpAndTheWindowGoesOn) {
    DrawSquare();
    Click(kIdAnalyze);
    const Image drawing = ImageBytes();
    for (const bool byMenu : {false, true}) {
        host->Send(Message::DropFile(png));
        ASSERT_TRUE(dialog->Importing());
        if (byMenu)
            Menu(D::kCmdCancelImport);
        else
            Send(Message::Command(kIdCancel));
        EXPECT_FALSE(dialog->Importing()) << byMenu;
        EXPECT_FALSE(host->EndResult().has_value()) << byMenu;  // Esc ended nothing else
        EXPECT_EQ(ImportLine(), "") << byMenu;
        // The decoded picture, when it comes, is dropped.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        host->ServeTick();
        EXPECT_EQ(ImageBytes(), drawing) << byMenu;
    }
    // With nothing under way, Esc closes the window as before.
    Send(Message::Command(kIdCancel));
    EXPECT_TRUE(host->EndResult().has_value());
}

TEST_F(BackgroundImporting, ARefusalIsSaidOnceTheImportEnds) {
    const std::string damaged = WriteFile("damaged.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    host->fileChoices.push_back(damaged);
    Menu(D::kCmdImportPicture);
    EXPECT_TRUE(host->messages.empty());
    TickUntilImported();
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0].details.rfind(damaged + ": ", 0), 0u) << host->messages[0].details;
}

}  // namespace
}  // namespace zintara
