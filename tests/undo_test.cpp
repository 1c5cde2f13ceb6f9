// Undo and redo of strokes, Clear and Open, on the headless host.

#include <gtest/gtest.h>

#include <memory>

#include "app/recognizer_dialog.h"
#include "bmp_fixture.h"
#include "dialog_session.h"
#include "display/layout.h"
#include "platform/headless_host.h"
#include "res/resources.h"

namespace zintara {
namespace {

class Undo : public testing::TempDir, public testing::DialogSession {
protected:
    // A straight stroke from a to b.
    void Line(Point a, Point b) { Stroke({a, {(a.x + b.x) / 2, (a.y + b.y) / 2}, b}); }
};

TEST_F(Undo, StepsBackAndForthThroughStrokesClearAndOpen) {
    std::vector<std::vector<uint32_t>> seen{Canvas()};
    Line({40, 40}, {100, 100});
    seen.push_back(Canvas());
    Line({100, 40}, {40, 100});
    seen.push_back(Canvas());
    Click(kIdClear);
    seen.push_back(Canvas());
    testing::BmpLayout layout;
    layout.pixelSeed = 3;
    host->fileChoices.push_back(WriteFile("a.bmp", testing::BuildBmp(layout)));
    Click(kIdOpen);
    seen.push_back(Canvas());
    testing::BmpLayout refused;
    refused.width = 64;
    host->fileChoices.push_back(WriteFile("small.bmp", testing::BuildBmp(refused)));
    Click(kIdOpen);  // refused: adds nothing to undo
    ASSERT_EQ(host->messages.size(), 1u);
    Line({60, 30}, {60, 120});
    seen.push_back(Canvas());

    for (int step = static_cast<int>(seen.size()) - 2; step >= 0; --step) {
        Click(kIdUndo);
        EXPECT_EQ(Canvas(), seen[step]) << "undo to " << step;
    }
    Click(kIdUndo);  // at the start: nothing more
    EXPECT_EQ(Canvas(), seen[0]);
    for (size_t step = 1; step < seen.size(); ++step) {
        Click(kIdRedo);
        EXPECT_EQ(Canvas(), seen[step]) << "redo to " << step;
    }
    // A stroke brought back by redo is what FFT then analyses.
    Click(kIdUndo);
    Click(kIdRedo);
    EXPECT_TRUE(dialog->Bench().Dirty());
    Click(kIdAnalyze);
    EXPECT_EQ(dialog->Bench().Image()[PixelOffset(60, 70)], 255);
    // A new change forgets what could be redone.
    Click(kIdUndo);
    Line({30, 30}, {30, 60});
    const auto now = Canvas();
    Click(kIdRedo);
    EXPECT_EQ(Canvas(), now);
}

TEST_F(Undo, KeepsAtLeast32StepsAndNoMoreThanItsBound) {
    std::vector<uint32_t> first;
    for (int k = 0; k < 70; ++k) {
        if (k == 70 - 33) first = Canvas();
        Line({25 + k, 30}, {25 + k, 140});
    }
    for (int k = 0; k < 33; ++k) Click(kIdUndo);
    EXPECT_EQ(Canvas(), first);  // 33 steps back
    for (int k = 0; k < 100; ++k) Click(kIdUndo);
    EXPECT_NE(Canvas(), std::vector<uint32_t>(first.size(), 0));  // the oldest strokes were let go
}

}  // namespace
}  // namespace zintara
