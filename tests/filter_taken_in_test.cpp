// A picture taken in while the filter mode is on (opened, dropped, imported) is shown
// through the mask on the spectrum, as a drawing is.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/recognizer_dialog.h"
#include "bmp_fixture.h"
#include "dialog_session.h"
#include "filter/frequency_filter.h"
#include "image/import_picture.h"
#include "image/open_image.h"
#include "picture_builder.h"
#include "platform/headless_host.h"

namespace zintara {
namespace {

using Image = std::vector<uint8_t>;

// Joins files written for the test with a running dialog, so one test can take pictures in from
// disk and read the resulting image back.
class FilterTakenIn : public testing::TempDir, public testing::DialogSession {
protected:
    // Returns a copy, so bytes saved before a step still hold the old image after the dialog has
    // changed its own.
    Image ImageBytes() const { return Image(dialog->Bench().Image(), dialog->Bench().Image() + kImageBytes); }
};

TEST_F(FilterTakenIn, APictureTakenInIsFilteredThroughTheMaskShown) {
    testing::Rgba ring(300, 200, testing::kOpaqueWhite);
    ring.Fill(60, 40, 240, 52, testing::kOpaqueBlack);
    ring.Fill(60, 40, 72, 160, testing::kOpaqueBlack);
    const std::string png = WriteFile("ring.png", testing::EncodePng(ring, SPNG_COLOR_TYPE_GRAYSCALE));
    const std::string bmp = std::string(ZINTARA_SOURCE_DIR) + "/samples/triangle-large.bmp";
    // Each way in is a function over the fixture, so the loop below checks them all by the same
    // steps.
    const struct {
        const char* how;
        std::string path;
        std::function<void(FilterTakenIn&, const std::string&)> takeIn;
    } cases[] = {
        {"a BMP dropped", bmp, [](FilterTakenIn& t, const std::string& p) { t.host->Send(Message::DropFile(p)); }},
        {"a PNG dropped", png, [](FilterTakenIn& t, const std::string& p) { t.host->Send(Message::DropFile(p)); }},
        {"a PNG imported",
         png,
         [](FilterTakenIn& t, const std::string& p) {
             // The choice has to be queued before the command runs, since the command is what asks
             // for a file.
             t.host->fileChoices.push_back(p);
             t.Menu(CRecognizerDialog::kCmdImportPicture);
         }},
    };
    for (const auto& c : cases) {
        Start();
        DrawSquare();
        Menu(WindowMenu::kFilterMode);
        Menu(WindowMenu::kFilterLowPass);
        ASSERT_TRUE(dialog->Bench().Filter().Active()) << c.how;
        // The drawing and the mask are both copied before the picture comes in: the first is what
        // undo must restore, the second is what the expected image is computed with.
        const Image drawing = ImageBytes();
        const FilterMask mask = dialog->Bench().Filter().Mask();

        c.takeIn(*this, c.path);
        // What Open takes, or else the import step's image.
        Image picture(kImageBytes);
        std::unique_ptr<DibHeader> header;
        std::unique_ptr<uint8_t[]> opened;
        ImportedFrom from;
        // The BMP loads directly; a PNG is refused there and goes through the import step with
        // default settings.
        if (LoadBmp(c.path.c_str(), header, opened) == Reason::kNone)
            picture.assign(opened.get(), opened.get() + kImageBytes);
        else
            ASSERT_EQ(ImportPictureFile(c.path.c_str(), ImportSettings(), picture.data(), from).reason,
                      Reason::kNone);
        Image filtered(kImageBytes);
        ASSERT_TRUE(FilterImage(picture.data(), mask, filtered.data()));
        // If the mask left the picture as it was, the comparison below would pass without any
        // filtering.
        ASSERT_NE(filtered, picture);
        EXPECT_TRUE(dialog->Bench().Filter().Active()) << c.how;
        EXPECT_EQ(ImageBytes(), filtered) << c.how;

        // One undo step gives back the filtered drawing before.
        Send(Message::Command(kIdUndo));
        EXPECT_EQ(ImageBytes(), drawing) << c.how;
    }
}

}  // namespace
}  // namespace zintara
