// The window's added jobs on their own, without a window: the template session, the
// window menu, the canvas history and the filter mode's session.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/canvas_history.h"
#include "refusal_check.h"
#include "app/filter_session.h"
#include "app/template_session.h"
#include "app/window_menu.h"
#include "bmp_fixture.h"
#include "display/filter_overlay.h"
#include "display/layout.h"
#include "filter/filter_mask.h"
#include "filter/frequency_filter.h"
#include "platform/messages.h"
#include "uniform_grid.h"
#include "recognition/named_sets.h"
#include "recognition/template_set_file.h"

namespace zintara {
namespace {

using testing::UniformGrid;

class Session : public testing::TempDir {
protected:
    // A drawing with one lit pixel and a uniform feature grid of `value`.
    int Teach(int classIndex, const std::string& newName, int32_t value) {
        std::vector<uint8_t> drawing(kImageBytes, 0);
        drawing[static_cast<size_t>(value) * 131 % kImageBytes] = 255;
        return session.Teach(classIndex, newName, drawing.data(), nullptr, UniformGrid(value).data());
    }
    TemplateSession session;
};

TEST_F(Session, TeachesAndTakesBackInOrder) {
    EXPECT_TRUE(session.Set().IsBuiltIn());
    EXPECT_EQ(session.LastTaughtClass(), -1);
    EXPECT_EQ(Teach(kSquare, "", 10), kSquare);
    EXPECT_EQ(Teach(-1, "star", 20), 4);
    EXPECT_EQ(Teach(4, "", 30), 4);
    EXPECT_EQ(Teach(-1, "blob", 40), 5);
    ASSERT_EQ(session.Set().classes.size(), 6u);
    EXPECT_FALSE(session.Set().IsBuiltIn());
    EXPECT_EQ(session.Set().classes[4].grid, UniformGrid(25));  // the mean of its two examples
    EXPECT_NE(session.Set().classes[5].icon, ClassIcon{});  // its first drawing
    // Back in the order taught: a class goes with its last example, a built-in one stays.
    for (int expected : {5, 4, 4, static_cast<int>(kSquare)}) {
        ASSERT_EQ(session.LastTaughtClass(), expected);
        session.TakeBack();
    }
    EXPECT_EQ(session.LastTaughtClass(), -1);
    EXPECT_TRUE(session.Set().IsBuiltIn());
    session.TakeBack();  // nothing left: nothing happens
    EXPECT_TRUE(session.Set().IsBuiltIn());
}

// A polar set is taught the drawing's polar map, and taking it back restores the class.
TEST_F(Session, TeachesPolarSetsTheirMaps) {
    TemplateSet polar = NewPolarSet();
    polar.classes.push_back(NewTemplateClass("blob"));
    std::vector<uint8_t> spectrum(kImageBytes);
    for (size_t i = 0; i < spectrum.size(); ++i) spectrum[i] = static_cast<uint8_t>(i * 7 % 251);
    const std::vector<uint8_t> drawing(kImageBytes, 0);
    zintara::Teach(polar, 0, drawing.data(), spectrum.data(), UniformGrid(0).data());
    const std::string path = PathOf("polar.json");
    ASSERT_EQ(WriteTemplateSetFile(path.c_str(), polar), Reason::kNone);
    std::string error;
    ASSERT_TRUE(Accepted(session.Open(path), error)) << error;
    const TemplateClass before = session.Set().classes[0];
    for (size_t i = 0; i < spectrum.size(); ++i) spectrum[i] = static_cast<uint8_t>(i * 13 % 241);
    EXPECT_EQ(session.Teach(0, "", drawing.data(), spectrum.data(), UniformGrid(9).data()), 0);
    EXPECT_EQ(session.Teach(-1, "ring", drawing.data(), spectrum.data(), UniformGrid(9).data()), 1);
    const TemplateClass& taught = session.Set().classes[0];
    EXPECT_EQ(taught.maps.size(), 2u);
    EXPECT_TRUE(taught.blockExamples.empty());
    EXPECT_NE(taught.map, before.map);
    session.TakeBack();
    ASSERT_EQ(session.Set().classes.size(), 1u);  // the class it alone made goes
    session.TakeBack();
    EXPECT_EQ(session.Set().classes[0].maps, before.maps);
    EXPECT_EQ(session.Set().classes[0].map, before.map);
}

TEST_F(Session, NamesAndLimits) {
    int k = 99;
    EXPECT_EQ(session.ClassForName("two words", k), ClassNameRefusal::kInvalidName);
    EXPECT_EQ(session.ClassForName("cross", k), ClassNameRefusal::kNone);
    EXPECT_EQ(k, kCross);
    EXPECT_EQ(session.ClassForName("new", k), ClassNameRefusal::kNone);
    EXPECT_EQ(k, -1);
    for (int c = kShapeCount; c < kMaxClasses; ++c) Teach(-1, std::string("c").append(std::to_string(c - kShapeCount)), 5);
    EXPECT_EQ(session.ClassForName("one-more", k), ClassNameRefusal::kTooManyClasses);
    EXPECT_EQ(session.ClassForName("c0", k), ClassNameRefusal::kNone);  // a known class still takes drawings
    EXPECT_EQ(k, kShapeCount);
    for (int32_t value = 0; !session.ClassIsFull(kCircle); ++value) Teach(kCircle, "", value);
    EXPECT_EQ(session.Set().classes[kCircle].blockExamples.size(), kMaxExamplesPerClass);
}

TEST_F(Session, OpensSavesAndIsRemembered) {
    Teach(-1, "star", 20);
    const std::string path = PathOf("set.json");
    EXPECT_EQ(session.Save(PathOf("no/such/dir.json")), Reason::kNoSuchDirectory);
    EXPECT_EQ(session.File(), "");
    ASSERT_EQ(session.Save(path), Reason::kNone);
    EXPECT_EQ(session.File(), path);

    // The settings keep the set and its file; the next run takes both back.
    TemplateSession next;
    EXPECT_EQ(next.RememberedSet(), "");  // the built-in set needs nothing kept
    std::string error;
    EXPECT_TRUE(Accepted(next.Recall(session.RememberedSet(), session.File()), error)) << error;
    EXPECT_EQ(next.Set().classes.size(), 5u);
    EXPECT_EQ(next.File(), path);
    EXPECT_EQ(next.LastTaughtClass(), -1);  // what was taught before is not taken back
    TemplateSession damaged;
    EXPECT_FALSE(Accepted(damaged.Recall("{\"format\": 1", "kept.json"), error));
    EXPECT_EQ(error, "not valid JSON (damaged or cut short)");
    EXPECT_TRUE(damaged.Set().IsBuiltIn());
    EXPECT_EQ(damaged.File(), "kept.json");

    // A refused file leaves the set and its file; an accepted one replaces both.
    session.UseBuiltIn();
    EXPECT_EQ(session.File(), "");
    EXPECT_FALSE(Accepted(session.Open(WriteFile("bad.json", {'{', '}'})), error));
    EXPECT_NE(error, "");
    EXPECT_TRUE(session.Set().IsBuiltIn());
    ASSERT_TRUE(Accepted(session.Open(path), error)) << error;
    EXPECT_EQ(session.Set().Find("star"), 4);
    EXPECT_EQ(session.File(), path);
    EXPECT_EQ(session.LastTaughtClass(), -1);
}

// The set that comes with the program is used by its name, and kept by its name while
// nothing is taught into it; a name that is no such set changes nothing.
TEST_F(Session, UsesTheDrawnSetByItsName) {
    std::string error;
    for (const char* name : {":nothing", "drawn", ""}) {
        EXPECT_FALSE(Accepted(session.UseNamed(name), error)) << name;
        EXPECT_NE(error, "") << name;
        EXPECT_TRUE(session.Set().IsBuiltIn()) << name;
        error.clear();
    }
    Teach(-1, "star", 20);
    ASSERT_TRUE(session.Save(PathOf("star.json")) == Reason::kNone);
    ASSERT_TRUE(Accepted(session.UseNamed(":drawn"), error)) << error;
    TemplateSet drawn;
    ASSERT_TRUE(Accepted(DecodeTemplateSet(kDrawnSetText, drawn), error)) << error;
    EXPECT_EQ(EncodeTemplateSet(session.Set()), EncodeTemplateSet(drawn));
    EXPECT_EQ(session.Set().matching, Matching::kPolar);
    EXPECT_EQ(session.File(), "");  // no file to save over
    EXPECT_EQ(session.LastTaughtClass(), -1);
    EXPECT_EQ(session.RememberedSet(), ":drawn");

    // Taught, it is kept whole; everything taken back, by its name again.
    std::vector<uint8_t> spectrum(kImageBytes);
    for (size_t i = 0; i < spectrum.size(); ++i) spectrum[i] = static_cast<uint8_t>(i * 7 % 251);
    const std::vector<uint8_t> drawing(kImageBytes, 0);
    session.Teach(kSquare, "", drawing.data(), spectrum.data(), UniformGrid(0).data());
    const std::string taught = session.RememberedSet();
    EXPECT_EQ(taught, EncodeTemplateSet(session.Set()));
    session.TakeBack();
    EXPECT_EQ(session.RememberedSet(), ":drawn");
    EXPECT_EQ(EncodeTemplateSet(session.Set()), EncodeTemplateSet(drawn));

    // The next run takes either back.
    for (const std::string& kept : {std::string(":drawn"), taught}) {
        TemplateSession next;
        ASSERT_TRUE(Accepted(next.Recall(kept, ""), error)) << error;
        EXPECT_EQ(next.Set().matching, Matching::kPolar);
        EXPECT_EQ(next.RememberedSet(), kept);
    }
    TemplateSession refused;
    EXPECT_FALSE(Accepted(refused.Recall(":gone", ""), error));
    EXPECT_NE(error.find("./:gone"), std::string::npos) << error;
    EXPECT_TRUE(refused.Set().IsBuiltIn());
    // Another set in use forgets the name.
    ASSERT_TRUE(Accepted(session.Open(PathOf("star.json")), error)) << error;
    EXPECT_NE(session.RememberedSet(), ":drawn");
    session.UseBuiltIn();
    EXPECT_EQ(session.RememberedSet(), "");
}

TEST(Menu, EntriesFollowTheSetAndTheOptions) {
    const Translate marked = [](const char* text, int count) {
        std::string out = std::string("~") + text;
        if (const size_t at = out.find("%n"); count >= 0 && at != std::string::npos) out.replace(at, 2, std::to_string(count));
        return out;
    };
    // Each command's entry and the submenus it is in, "/" between their titles.
    struct Placed {
        const WindowMenu::Entry* entry;
        std::string group;
    };
    const auto place = [](const std::vector<WindowMenu::Entry>& entries) {
        std::map<uint32_t, Placed> placed;
        std::vector<std::string> open;
        size_t widest = 0;
        std::map<std::string, size_t> rows;
        for (const WindowMenu::Entry& e : entries) {
            std::string path;
            for (const std::string& title : open) {
                if (!path.empty()) path += '/';
                path += title;
            }
            if (e.closesGroup) {
                EXPECT_FALSE(open.empty());
                if (!open.empty()) open.pop_back();
                continue;
            }
            widest = std::max(widest, ++rows[path]);
            if (e.opensGroup) {
                open.push_back(e.text);
                continue;
            }
            if (!e.separator) placed[e.id] = {&e, path};
        }
        EXPECT_TRUE(open.empty());
        EXPECT_LE(widest, 14u);  // every level fits a small screen
        return placed;
    };
    WindowMenu menu;
    std::vector<WindowMenu::Entry> entries = menu.Entries(BuiltInTemplateSet(), false, marked);
    std::map<uint32_t, Placed> placed = place(entries);
    EXPECT_EQ(placed.size(), 4u + 2 + 4 + 1 + 4);
    const std::string teach = "教える(&E)";
    EXPECT_EQ(placed[WindowMenu::kTeachFirst].group, teach);
    EXPECT_EQ(placed[WindowMenu::kTeachFirst].entry->text, "~この図を「~円 (circle)」として教える");  // filled in, so translated here
    EXPECT_EQ(placed[WindowMenu::kTeachNew].entry->text, "この図を新しい図形として教える...");  // handed on as it is
    EXPECT_FALSE(placed[WindowMenu::kTakeBack].entry->enabled);  // nothing to take back
    EXPECT_EQ(placed[WindowMenu::kUseBuiltIn].group, "テンプレート(&T)");
    EXPECT_EQ(placed[WindowMenu::kUseDrawn].entry->text, "描いた図形のテンプレート (:drawn) を使う");
    EXPECT_EQ(placed[WindowMenu::kLiveAnalysis].group, "描き方(&D)");
    EXPECT_TRUE(placed[WindowMenu::kLiveAnalysis].entry->checkable && !placed[WindowMenu::kLiveAnalysis].entry->checked);
    EXPECT_EQ(placed[WindowMenu::kPenFirst + 2].entry->text, "~線の太さ 4 px");
    EXPECT_TRUE(placed[WindowMenu::kPenFirst + 2].entry->checked && placed[WindowMenu::kPenFirst + 2].entry->exclusive);

    menu.ToggleLiveAnalysis();
    menu.SetPenWidth(8);
    TemplateSet full = BuiltInTemplateSet();
    while (full.classes.size() < static_cast<size_t>(kMaxClasses))
        full.classes.push_back(NewTemplateClass(std::string("c").append(std::to_string(full.classes.size()))));
    entries = menu.Entries(full, true, marked);
    placed = place(entries);
    EXPECT_EQ(placed.count(WindowMenu::kTeachNew), 0u);  // no entry for a new class
    EXPECT_EQ(placed[WindowMenu::kTeachFirst + 15].entry->text, "~この図を「c15」として教える");
    EXPECT_TRUE(placed[WindowMenu::kTakeBack].entry->enabled);
    EXPECT_TRUE(placed[WindowMenu::kLiveAnalysis].entry->checked);
    EXPECT_TRUE(placed[WindowMenu::kPenFirst + 3].entry->checked);
    EXPECT_FALSE(placed[WindowMenu::kPenFirst + 2].entry->checked);
    // So many classes are taught from submenus of eight, each titled by its first and last.
    EXPECT_EQ(placed[WindowMenu::kTeachFirst].group, teach + "/~円 (circle) \u301c c7");
    EXPECT_EQ(placed[WindowMenu::kTeachFirst + 8].group, teach + "/c8 \u301c c15");
    EXPECT_EQ(placed[WindowMenu::kTakeBack].group, teach);
    // Up to ten stay in the submenu itself.
    full.classes.resize(10);
    EXPECT_EQ(place(menu.Entries(full, true, marked))[WindowMenu::kTeachFirst + 9].group, teach);

    // The filter's submenu: the mode alone, then its presets while in it.
    EXPECT_EQ(place(menu.FilterEntries(false, marked)).size(), 1u);
    entries = menu.FilterEntries(true, marked);
    placed = place(entries);
    EXPECT_EQ(placed.size(), 7u);
    EXPECT_EQ(placed[WindowMenu::kFilterLowPass].entry->text, "~フィルタ: 低域通過 (半径 8)");
    EXPECT_EQ(placed[WindowMenu::kFilterBand].entry->text, "~フィルタ: 帯域通過 (半径 4〜16)");
    // The radii the user sets name the presets, and are remembered; wrong ones are not taken.
    EXPECT_TRUE(menu.SetRadii({12, 3, 20}));
    for (const WindowMenu::FilterRadii wrong : {WindowMenu::FilterRadii{-1, 3, 20}, WindowMenu::FilterRadii{5, 9, 9},
                                                 WindowMenu::FilterRadii{5, 3, 92}})
        EXPECT_FALSE(menu.SetRadii(wrong));
    entries = menu.FilterEntries(true, marked);
    placed = place(entries);
    EXPECT_EQ(placed[WindowMenu::kFilterHighPass].entry->text, "~フィルタ: 高域通過 (半径 12)");
    EXPECT_EQ(placed[WindowMenu::kFilterBand].entry->text, "~フィルタ: 帯域通過 (半径 3〜20)");
    WindowMenu recalled;
    recalled.RecallRadii(menu.RadiiSetting());
    EXPECT_EQ(recalled.Radii(), (WindowMenu::FilterRadii{12, 3, 20}));
    for (const char* junk : {"", "1 2", "1 9 3", "4 5 6 7", "a b c"}) {
        WindowMenu fresh;
        fresh.RecallRadii(junk);
        EXPECT_EQ(fresh.Radii(), WindowMenu::FilterRadii{}) << junk;
    }
    EXPECT_EQ(placed[WindowMenu::kFilterClear].group, "フィルタ(&R)");

    // Remembered as the settings keep them; a width not on the menu is passed over.
    WindowMenu next;
    next.Recall(menu.LiveSetting(), menu.PenSetting());
    EXPECT_TRUE(next.LiveAnalysis());
    EXPECT_EQ(next.PenWidth(), 8);
    next.Recall("", "5");
    EXPECT_FALSE(next.LiveAnalysis());
    EXPECT_EQ(next.PenWidth(), 8);
}

TEST(Menu, CommandsByTheirIds) {
    using C = WindowMenu::Command;
    const struct {
        uint32_t id;
        C command;
        int index;
    } cases[] = {
        {0x200, C::kTeach, 0},        {0x20f, C::kTeach, 15},    {0x2100, C::kNone, 0},
        {0x210, C::kTeachNew, 0},     {0x211, C::kTakeBack, 0},  {0x212, C::kUseBuiltIn, 0},
        {0x213, C::kOpenSet, 0},      {0x214, C::kSaveSet, 0},   {0x215, C::kUseDrawn, 0},
        {0x220, C::kLiveAnalysis, 0},
        {0x230, C::kPenWidth, 1},     {0x233, C::kPenWidth, 8},  {0x234, C::kNone, 0},
        {kSysCommandClose, C::kNone, 0},
    };
    for (const auto& c : cases) {
        const WindowMenu::Choice choice = WindowMenu::Decode(c.id);
        EXPECT_EQ(choice.command, c.command) << std::hex << c.id;
        EXPECT_EQ(choice.index, c.index) << std::hex << c.id;
    }
}

CanvasSnapshot Marked(uint8_t mark) {
    CanvasSnapshot snapshot;
    snapshot.pixels.assign(kImageBytes, mark);
    return snapshot;
}

TEST(History, StepsBackAndForthWithinItsBound) {
    CanvasHistory history;
    EXPECT_FALSE(history.Undo(Marked(0)));
    for (int k = 1; k <= 60; ++k) history.Record(Marked(static_cast<uint8_t>(k - 1)));
    EXPECT_EQ(history.UndoSteps(), CanvasHistory::kMaxSteps);
    // Now at 60: back to 59, 58, ...; the oldest ten were let go.
    for (int k = 59; k >= 10; --k) {
        const auto back = history.Undo(Marked(static_cast<uint8_t>(k + 1)));
        ASSERT_TRUE(back);
        ASSERT_EQ(back->pixels[0], k);
    }
    EXPECT_FALSE(history.Undo(Marked(10)));
    const auto forth = history.Redo(Marked(10));
    ASSERT_TRUE(forth);
    EXPECT_EQ(forth->pixels[0], 11);
    history.Record(Marked(11));  // a new change forgets what could be redone
    EXPECT_EQ(history.RedoSteps(), 0u);
}

int CellsOf(const FilterMask& mask, uint8_t weight) {
    int n = 0;
    for (uint8_t w : mask.weights) n += w == weight;
    return n;
}

// The filter mode's session: the drawing it filters, the brush's strokes on the mask
// (mirrors included), the filtered drawing once per change, and undo's restore.
TEST(Filter, StrokesFilterTheDrawingOncePerChange) {
    std::vector<uint8_t> drawing(kImageBytes, 0);
    for (int y = 40; y < 90; ++y)
        for (int x = 30; x < 100; ++x) drawing[PixelOffset(x, y)] = 255;
    FilterSession session;
    ASSERT_TRUE(session.Begin(drawing.data()));
    EXPECT_TRUE(session.Active());
    EXPECT_EQ(CellsOf(session.Mask(), kPassWeight), kImageBytes);
    EXPECT_TRUE(session.Shows(drawing.data()));
    EXPECT_FALSE(session.Pending());

    const ViewCells whole = CellsShownBy(ViewMode::kWhole);
    session.ContinueStroke(whole, {10, 10});  // no stroke yet: nothing painted
    EXPECT_EQ(CellsOf(session.Mask(), kPassWeight), kImageBytes);
    session.BeginStroke(whole, {30, 90}, kStopWeight);
    EXPECT_TRUE(session.Stroking());
    const int dab = CellsOf(session.Mask(), kStopWeight);
    EXPECT_GT(dab, 0);
    session.ContinueStroke(whole, {50, 90});
    EXPECT_GT(CellsOf(session.Mask(), kStopWeight), dab);
    EXPECT_EQ(session.Mask().weights[SpectrumCellAt(whole, 40, 90)], kStopWeight);
    EXPECT_TRUE(IsSymmetric(session.Mask()));
    EXPECT_TRUE(session.EndStroke());
    EXPECT_FALSE(session.EndStroke());
    const FilterMask painted = session.Mask();
    session.ContinueStroke(whole, {100, 20});  // after the button went up
    EXPECT_EQ(CellsOf(session.Mask(), kStopWeight), CellsOf(painted, kStopWeight));

    // The change is filtered once; the drawing shown is then the filter's.
    ASSERT_TRUE(session.Pending());
    std::vector<uint8_t> shown(kImageBytes), expected(kImageBytes);
    ASSERT_TRUE(session.TakeFiltered(shown.data()));
    ASSERT_TRUE(FilterImage(drawing.data(), painted, expected.data()));
    EXPECT_EQ(shown, expected);
    EXPECT_NE(shown, drawing);
    EXPECT_FALSE(session.TakeFiltered(shown.data()));
    EXPECT_TRUE(session.Shows(shown.data()));
    EXPECT_FALSE(session.Shows(drawing.data()));

    // A whole mask is made symmetric; undo puts source, mask and shown drawing back.
    FilterMask one;
    FillMask(one, kPassWeight);
    one.weights[PixelOffset(70, 60)] = kStopWeight;
    session.SetMask(one);
    EXPECT_TRUE(IsSymmetric(session.Mask()));
    EXPECT_EQ(CellsOf(session.Mask(), kStopWeight), 2);
    EXPECT_TRUE(session.Pending());
    ASSERT_TRUE(session.Restore(drawing.data(), painted, shown.data()));
    EXPECT_FALSE(session.Pending());
    EXPECT_TRUE(session.Shows(shown.data()));
    EXPECT_TRUE(std::equal(painted.weights, painted.weights + kImageBytes, session.Mask().weights));
    EXPECT_TRUE(std::equal(drawing.begin(), drawing.end(), session.Source()));

    session.BeginStroke(whole, {64, 64}, kPassWeight);
    session.End();
    EXPECT_FALSE(session.Active());
    EXPECT_FALSE(session.Stroking());
}

}  // namespace
}  // namespace zintara
