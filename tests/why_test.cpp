// The difference view, the class tooltips, live analysis and the pen's width, on the
// headless host.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "app/recognizer_dialog.h"
#include "dialog_session.h"
#include "display/difference_palette.h"
#include "display/layout.h"
#include "display/views.h"
#include "image/dib_header.h"
#include "platform/headless_host.h"
#include "recognition/features.h"
#include "res/resources.h"

namespace zintara {
namespace {

class Why : public ::testing::Test, public testing::DialogSession {};

TEST_F(Why, ClickingABarShowsTheDifferenceAgainstItsClass) {
    DrawSquare();
    Click(kIdAnalyze);
    for (int k : {kCross, kCircle}) {
        const Rect band = LegendBand(k);
        Press(band.left + 100, band.top + 10);
        Release(band.left + 100, band.top + 10);
        ASSERT_EQ(dialog->selectedClass_, k);
        for (int cell = 0; cell < kFeatureCells; cell += 17) {
            const int r = cell / kFeatureSide, c = cell % kFeatureSide;
            const uint8_t v = dialog->m_pView[(8 * r + 3) * kImageSide + 8 * c + 5];
            ASSERT_EQ(v, (dialog->m_nFeature[cell] - kShapeTemplates[k][cell] + 255) / 2) << cell;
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
    EXPECT_EQ(dialog->selectedClass_, -1);
    EXPECT_EQ(std::memcmp(dialog->m_pView.get(), dialog->m_pSpectrum.get(), kImageBytes), 0);
    EXPECT_TRUE(host->texts.empty());
    Press(circle.left + 5, circle.top + 5);
    Click(kIdViewZoom2);
    EXPECT_EQ(dialog->selectedClass_, -1);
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
    Move(300, 300);
    EXPECT_TRUE(host->tooltip.Empty());
}

TEST_F(Why, LiveAnalysisFollowsTheStrokeOncePerTick) {
    Menu(WindowMenu::kLiveAnalysis);
    EXPECT_EQ(host->settings["window/live"], "1");
    EXPECT_TRUE(dialog->m_pSpectrum);  // switched on: the canvas is analysed at once
    host->ServeTick();
    const int ticksBefore = host->ticks;
    Press(40, 40);
    for (int x = 41; x < 120; ++x) Move(x, 60);  // many moves, one tick asked for
    EXPECT_TRUE(host->tickPending);
    host->ServeTick();
    EXPECT_EQ(host->ticks, ticksBefore + 1);
    float best = 0;
    for (float s : dialog->m_fScore) best = std::max(best, s);
    EXPECT_EQ(best, 100.0f);
    EXPECT_EQ(dialog->m_pImage[PixelOffset(80 - 20, 60 - 20)], 255);  // the stroke so far was analysed
    // What is drawn after an analysis is kept for the next one.
    for (int y = 61; y < 120; ++y) Move(119, y);
    host->ServeTick();
    EXPECT_EQ(dialog->m_pImage[PixelOffset(80 - 20, 60 - 20)], 255);
    EXPECT_EQ(dialog->m_pImage[PixelOffset(119 - 20, 100 - 20)], 255);
    Release(120, 60);
    // Clear is analysed too; FFT still works as before.
    Click(kIdClear);
    host->ServeTick();
    EXPECT_EQ(host->ticks, ticksBefore + 3);
    Click(kIdAnalyze);
    // Remembered; switched off again with the same entry.
    Start();
    EXPECT_TRUE(dialog->menu_.LiveAnalysis());
    Menu(WindowMenu::kLiveAnalysis);
    EXPECT_FALSE(dialog->menu_.LiveAnalysis());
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
    EXPECT_EQ(dialog->menu_.PenWidth(), 8);
}

}  // namespace
}  // namespace zintara
