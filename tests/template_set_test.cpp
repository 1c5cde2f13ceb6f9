/*
 * Checks how template sets are trained, matched and stored, both block sets, whose classes hold
 * grids, and polar sets, whose classes hold maps. Examples go into a class first and Retrain then
 * works out its grid or map and its spread, so the tests call it after each change of examples.
 * The file tests share a fixture with a temporary directory, a taught block set and a field by
 * field comparison; polar sets have their own builder and comparison. The refusal tests mostly
 * encode a good set, damage the text, decode it over a filled set, then check the reason given and
 * that the filled set is unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "bmp_fixture.h"
#include "refusal_check.h"
#include "image/dib_header.h"
#include "recognition/analysis.h"
#include "recognition/features.h"
#include "recognition/json_limits.h"
#include "recognition/template_set.h"
#include "recognition/template_match.h"
#include "recognition/template_set_file.h"
#include "uniform_grid.h"

namespace zintara {
namespace {

using testing::UniformGrid;

// The built-in set matches by the four reference grids, on every kind of grid.
TEST(TemplateSets, BuiltInSetMatchesTheFourShapes) {
    const TemplateSet& set = BuiltInTemplateSet();
    EXPECT_TRUE(set.IsBuiltIn());
    EXPECT_FALSE(set.namesClasses);
    for (int seed = 0; seed < 50; ++seed) {
        int32_t feature[kFeatureCells];
        // A repeatable spread of values from 0 to 255: cell 1 of seed 2 is (37 + 202) % 256 = 239.
        // The first seeds are then overwritten with the reference grids themselves, so exact hits
        // are covered too.
        for (int i = 0; i < kFeatureCells; ++i) feature[i] = (i * 37 + seed * 101) % 256;
        if (seed < kShapeCount)
            for (int i = 0; i < kFeatureCells; ++i) feature[i] = kShapeTemplates[seed][i];  // distance 0
        int32_t distance[kShapeCount] = {};
        // The expected distance is the plain sum of squared cell differences, with no scaling.
        // With 256 cells the largest sum is 256 * 255 * 255 = 16,646,400, which fits an int32_t.
        for (int k = 0; k < kShapeCount; ++k)
            for (int i = 0; i < kFeatureCells; ++i)
                distance[k] += (feature[i] - kShapeTemplates[k][i]) * (feature[i] - kShapeTemplates[k][i]);
        float score[kShapeCount];
        ScoresFromDistances(distance, score, kShapeCount);
        TemplateMatch match;
        MatchTemplateSet(set, nullptr, nullptr, feature, kDefaultUnsureAbove, match);
        ASSERT_EQ(match.count, kShapeCount);
        for (int k = 0; k < kShapeCount; ++k) {
            EXPECT_EQ(match.distance[k], distance[k]);
            // The floats are compared exactly, so the set matcher has to arrive at the very values
            // ScoresFromDistances gives, not just close ones.
            EXPECT_EQ(match.score[k], score[k]);
            EXPECT_EQ(match.Name(k), kShapeNames[k]);
        }
        EXPECT_EQ(match.best, BestClass(score, kShapeCount));
        // An untaught built-in set gives no unsure hint, however far the made-up grid lies from
        // all four shapes.
        EXPECT_FALSE(match.unsure);
    }
}

TEST(TemplateSets, TrainingBlendsBuiltInGridsAndAveragesNewOnes) {
    TemplateClass square = NewTemplateClass("square");
    ASSERT_EQ(square.builtIn, kSquare);
    // The name of a built-in shape ties the class to its reference grid, which counts in the mean
    // as one more example. With 0 and 255 added, each cell is the mean of three values.
    square.blockExamples = {UniformGrid(0), UniformGrid(255)};
    Retrain(square);
    for (int i = 0; i < kFeatureCells; ++i) {
        // Integer rounding of a third: a total of 256 gives 515 / 6 = 85, and a total of 257 gives
        // 517 / 6 = 86.
        const int total = kShapeTemplates[kSquare][i] + 255;
        ASSERT_EQ(square.grid[i], (2 * total + 3) / 6) << i;  // round(total / 3)
    }
    // Halves round up; the spread needs three examples.
    TemplateClass star = NewTemplateClass("star");
    // A name that is no built-in shape has the index -1, and its grid comes from its examples
    // alone.
    EXPECT_EQ(star.builtIn, -1);
    // The mean of 1 and 2 is 1.5 in every cell, so this pins the rounding of halves to 2.
    star.blockExamples = {UniformGrid(1), UniformGrid(2)};
    Retrain(star);
    EXPECT_EQ(star.grid, UniformGrid(2));
    EXPECT_EQ(star.spread, 0.0);
    star.blockExamples.push_back(UniformGrid(6));
    Retrain(star);
    EXPECT_EQ(star.grid, UniformGrid(3));
    // The mean of 1, 2 and 6 is 3, so the examples are 2, 1 and 3 away. Squared and summed over
    // 256 cells, that averages 256 * 14 / 3, about 1,194.7.
    EXPECT_EQ(star.spread, 256.0 * (4 + 1 + 9) / 3);
    // Removing the last example works the grid out again.
    star.blockExamples.pop_back();
    // Retrain has to start from the examples left and not adjust the old grid: with 6 gone the
    // result is 2 again, not something near 3.
    Retrain(star);
    EXPECT_EQ(star.grid, UniformGrid(2));
}

TEST(TemplateSets, UnsureBeyondTheSpreadAndTiesGoToTheFirst) {
    TemplateSet set;
    TemplateClass a = NewTemplateClass("a");
    a.blockExamples = {UniformGrid(10), UniformGrid(12), UniformGrid(14)};
    Retrain(a);  // grid 12, spread 256 * 8 / 3
    // Both classes hold the same grid and spread, so each drawing is equally far from both and
    // only their order can decide.
    set.classes = {a, a};
    set.classes[1].name = "b";
    TemplateMatch match;
    // Every cell is 2 away from the grid of 12, so the distance is 256 * 4 = 1,024. Both scores
    // are still 100, since equally near classes share the top score even at a distance above zero.
    MatchTemplateSet(set, nullptr, nullptr, UniformGrid(14).data(), 2.0, match);
    EXPECT_EQ(match.best, 0);  // a tie: the first
    EXPECT_EQ(match.score[0], 100.0f);
    EXPECT_EQ(match.score[1], 100.0f);
    EXPECT_FALSE(match.unsure);  // distance 1,024 <= 2 x 682.7
    MatchTemplateSet(set, nullptr, nullptr, UniformGrid(16).data(), 2.0, match);
    EXPECT_TRUE(match.unsure);  // 4,096 > 1,365.3
    // The same drawing at distance 4,096 is now within 8 * 682.7 = 5,461.3, so the factor passed
    // in moves the limit and the distance stays as it was.
    MatchTemplateSet(set, nullptr, nullptr, UniformGrid(16).data(), 8.0, match);
    EXPECT_FALSE(match.unsure);
}

TEST(TemplateSets, ClassNames) {
    // The good names cover one to four byte UTF-8 characters and the longest plain name, 48
    // letters. Among the bad ones, the literal with the no-break space is split in two because a
    // hex escape takes in all hex digits that follow, and the "b" of "break" is one.
    for (const std::string& good : {std::string("star"), std::string("line-2"), std::string("星"), std::string(48, 'x'),
                                    std::string("é★"), std::string("\xf0\x9f\x98\x80")})
        EXPECT_TRUE(ValidClassName(good)) << good;
    // Spaces of every kind, invisible and text-reordering characters: the plain lines
    // would mislead.
    for (const char* bad : {"", "two words", "a=b", "a:b", "tab\t", "\xff", "全\xe3\x80\x80角", "no\xc2\xa0" "break",
                            "zero\xe2\x80\x8bwidth", "\xe2\x80\xaeright-to-left", "line\xe2\x80\xa8sep",
                            "para\xe2\x80\xa9sep", "c1\xc2\x85", "bom\xef\xbb\xbf", "soft\xc2\xadhyphen",
                            "tag\xf3\xa0\x81\x81", "del\x7f"})
        EXPECT_FALSE(ValidClassName(bad)) << bad;
    // One letter more than the longest name accepted above.
    EXPECT_FALSE(ValidClassName(std::string(49, 'x')));
}

TEST(TemplateSets, IconIsTheDrawingReduced) {
    uint8_t pixels[kImageBytes] = {};
    pixels[PixelOffset(0, 0)] = 255;      // top left
    pixels[PixelOffset(127, 127)] = 1;    // bottom right, any non-black
    pixels[PixelOffset(65, 10)] = 255;    // block (16, 2)
    // The 128 by 128 drawing becomes 32 rows of 32 bits, one bit for each block of 4 by 4 pixels.
    // A single non-black pixel, even of value 1, is enough to set its block's bit.
    const ClassIcon icon = IconFromDrawing(pixels);
    EXPECT_EQ(icon[0], 0x80000000u);
    EXPECT_EQ(icon[31], 0x00000001u);
    // The highest bit is the leftmost column. Pixel (65, 10) falls in column 65 / 4 = 16 of row 10
    // / 4 = 2, hence the shift by 16.
    EXPECT_EQ(icon[2], 0x80000000u >> 16);
    for (int row : {1, 3, 30}) EXPECT_EQ(icon[row], 0u);
}

// Fixture for tests that encode, decode or store sets. It gives each test paths in a temporary
// directory, a sample block set and a comparison that names the differing field.
class SetFiles : public testing::TempDir {
protected:
    // A block set with something of each kind to lose on the way through a file: untouched
    // built-in classes, one built-in class with enough examples for a spread, and a new class with
    // a non-ASCII name and its own icon.
    static TemplateSet Taught() {
        TemplateSet set = BuiltInTemplateSet();
        set.classes[kCross].blockExamples = {UniformGrid(3), UniformGrid(200), UniformGrid(90)};
        Retrain(set.classes[kCross]);
        TemplateClass line = NewTemplateClass("線");
        line.blockExamples = {UniformGrid(7)};
        // A marked icon row that is easy to find in the encoded text. The damage test below looks
        // for these digits in lower case and expects the error to name row 5.
        line.icon[5] = 0xDEADBEEF;
        Retrain(line);
        set.classes.push_back(line);
        return set;
    }
    static void ExpectSame(const TemplateSet& a, const TemplateSet& b) {
        // Stops here when the counts differ, since the loop would otherwise index past the end of
        // the shorter list.
        ASSERT_EQ(a.classes.size(), b.classes.size());
        for (size_t k = 0; k < a.classes.size(); ++k) {
            const TemplateClass &x = a.classes[k], &y = b.classes[k];
            EXPECT_EQ(x.name, y.name);
            EXPECT_EQ(x.grid, y.grid);
            EXPECT_EQ(x.blockExamples, y.blockExamples);
            EXPECT_EQ(x.builtIn, y.builtIn);
            // Icons are compared for new classes only. A built-in class is written with its
            // shape's name in place of icon rows, so its icon field is not carried by the file.
            if (x.builtIn < 0) {
                EXPECT_EQ(x.icon, y.icon);
            }
            // Compared exactly, so a set that went through a file must come back with no loss of
            // precision in its spread.
            EXPECT_EQ(x.spread, y.spread);
        }
    }
    std::string WriteText(const std::string& name, const std::string& text) {
        return WriteFile(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

TEST_F(SetFiles, WrittenSetReadsBackTheSame) {
    const TemplateSet taught = Taught();
    const std::string path = PathOf("set.json");
    ASSERT_EQ(WriteTemplateSetFile(path.c_str(), taught), Reason::kNone);
    TemplateSet read;
    std::string error;
    ASSERT_TRUE(Accepted(ReadTemplateSetFile(path.c_str(), read), error)) << error;
    ExpectSame(read, taught);
    // And the built-in set stays the built-in set.
    ASSERT_TRUE(Accepted(DecodeTemplateSet(EncodeTemplateSet(BuiltInTemplateSet()), read), error)) << error;
    EXPECT_TRUE(read.IsBuiltIn());
}

TEST_F(SetFiles, DamagedAndForeignFilesAreRefusedAndChangeNothing) {
    const std::string good = EncodeTemplateSet(Taught());
    // Returns a copy of the good text with the first occurrence replaced, which for class fields
    // means the first class, circle. The check on the position catches a case whose text no longer
    // appears in the encoding and would therefore damage nothing.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // The first two cells of the circle's grid as they are written. It depends on the circle's
    // reference values, so changing those means changing this text too.
    const std::string grid0 = "\"grid\":[19,38";
    // Each text is paired with a part of the error it must give. Versions 0 and 4 fail on the
    // version itself, while 2 and 3 get past that check and fail because "matching" is absent.
    // Renaming circle to cross is caught through the icon, which still names the circle.
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "not valid JSON"},
        {good.substr(0, good.size() / 2), "not valid JSON"},
        {"{\"format\": \"something else\"}", "not a template set"},
        {"[1, 2, 3]", "not a template set"},
        {replaced("\"version\":1", "\"version\":4"), "version"},
        {replaced("\"version\":1", "\"version\":3"), "\"matching\" is not"},
        {replaced("\"version\":1", "\"version\":0"), "version"},
        {replaced("\"version\":1", "\"version\":2"), "\"matching\" is not"},
        {replaced("\"version\":1", "\"version\":2,\"matching\":\"grids\""), "\"matching\" is not"},
        {replaced("\"version\":1", "\"version\":\"1\""), "version"},
        {"{\"format\":\"zintara-templates\",\"version\":1,\"classes\":[]}", "1 to 16 classes"},
        {replaced("\"name\":\"circle\"", "\"name\":\"two words\""), "the name"},
        {replaced("\"name\":\"circle\"", "\"name\":\"cross\""), "the icon of a built-in shape"},
        {replaced(grid0, "\"grid\":[19"), "class 1 (circle): the grid"},
        {replaced(grid0, "\"grid\":[256,38"), "cell 0"},
        {replaced(grid0, "\"grid\":[-1,38"), "cell 0"},
        {replaced(grid0, "\"grid\":[19.5,38"), "cell 0"},
        {replaced("\"name\":\"circle\",", ""), "has no \"name\""},
        {replaced("\"examples\":[]", "\"examples\":{}"), "examples"},
        {replaced("\"icon\":\"circle\"", "\"icon\":[]"), "the icon of a built-in shape"},
        {replaced("deadbeef", "deadbeeg"), "icon row 5"},
    };
    const TemplateSet before = Taught();
    for (const auto& c : cases) {
        // Decoding starts from a filled set, so a decoder that stored classes as it went and
        // failed halfway would be found out by the comparison after it.
        TemplateSet set = before;
        std::string error;
        EXPECT_FALSE(Accepted(DecodeTemplateSet(c.text, set), error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        ExpectSame(set, before);
    }
    // Nine classes, a name twice.
    TemplateSet nine = Taught();  // one class too many
    while (nine.classes.size() < static_cast<size_t>(kMaxClasses) + 1) {
        // The size in the name keeps the names distinct, c5, c6 and so on, so that the count is
        // the only thing wrong with this set.
        nine.classes.push_back(NewTemplateClass("c" + std::to_string(nine.classes.size())));
    }
    TemplateSet twice = Taught();
    twice.classes.push_back(twice.classes[0]);
    for (const TemplateSet& wrong : {nine, twice}) {
        TemplateSet set = before;
        std::string error;
        // Encoding does not refuse such sets; the limit on classes and the ban on repeated names
        // are enforced when the text is decoded.
        EXPECT_FALSE(Accepted(DecodeTemplateSet(EncodeTemplateSet(wrong), set), error));
        ExpectSame(set, before);
    }
}

// A polar map whose cells follow `seed`.
PolarMap MapOf(int seed) {
    PolarMap map{};
    // The seed changes both the step and the start, so nearby seeds give clearly different maps:
    // seed 0 begins 0, 3, 6 and seed 1 begins 41, 45, 49.
    for (int i = 0; i < kPolarMapBytes; ++i) map[i] = static_cast<uint8_t>((i * (seed + 3) + seed * 41) % 256);
    return map;
}

// Builds a trained polar set with the given numbers of classes and of examples in each. The first
// class bears a built-in shape's name and the others are c1, c2 and so on. The result is the same
// on every call, so tests can build it again to compare.
TemplateSet PolarSet(int classes, int examples) {
    TemplateSet set = NewPolarSet();
    for (int k = 0; k < classes; ++k) {
        set.classes.push_back(NewTemplateClass(k == 0 ? "circle" : std::string("c").append(std::to_string(k))));
        for (int e = 0; e < examples; ++e) set.classes[k].maps.push_back(MapOf(k * 7 + e));
        // A polar class is trained through its set and index, unlike a block class, and only after
        // all its maps are in.
        Retrain(set, k);
    }
    return set;
}

// The polar counterpart of ExpectSame. Both sets must be polar, and neither may hold block
// examples. It does not compare inkProfile.
void ExpectSamePolar(const TemplateSet& a, const TemplateSet& b) {
    ASSERT_EQ(a.matching, Matching::kPolar);
    ASSERT_EQ(b.matching, Matching::kPolar);
    EXPECT_EQ(a.window, b.window);
    EXPECT_EQ(a.windowChosen, b.windowChosen);
    ASSERT_EQ(a.classes.size(), b.classes.size());
    for (size_t k = 0; k < a.classes.size(); ++k) {
        const TemplateClass &x = a.classes[k], &y = b.classes[k];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.map, y.map);
        EXPECT_EQ(x.maps, y.maps);
        EXPECT_EQ(x.widestTurn, y.widestTurn);
        EXPECT_EQ(x.spread, y.spread);
        EXPECT_TRUE(x.blockExamples.empty() && y.blockExamples.empty());
    }
}

// Polar sets keep their maps, turns and window; block sets stay in the first version,
// and the second version's "matching": "blocks" reads as the first.
TEST_F(SetFiles, PolarSetsAndBothVersionsReadBack) {
    for (const bool chosen : {false, true}) {
        TemplateSet set = PolarSet(3, 4);
        // 7 differs from the window of 4 that an untouched set is written with, so a reader that
        // fell back to the default would fail here.
        if (chosen) set.window = 7, set.windowChosen = true;
        TemplateSet read;
        std::string error;
        const std::string text = EncodeTemplateSet(set);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // beginning of the text. It pins the order of the first keys as well as their values.
        EXPECT_EQ(text.rfind("{\"format\":\"zintara-templates\",\"version\":2,\"matching\":\"polar\",", 0), 0u);
        ASSERT_TRUE(Accepted(DecodeTemplateSet(text, read), error)) << error;
        ExpectSamePolar(read, set);
        // Makes sure the spreads compared above were not merely zero on both sides.
        EXPECT_GT(read.classes[1].spread, 0.0);
    }
    const std::string first = EncodeTemplateSet(Taught());
    ASSERT_EQ(first.rfind("{\"format\":\"zintara-templates\",\"version\":1,\"classes\"", 0), 0u);
    std::string second = first;
    // 11 is the length of the replaced text "version":1 with its quotes.
    second.replace(second.find("\"version\":1"), 11, "\"version\":2,\"matching\":\"blocks\"");
    TemplateSet read;
    std::string error;
    ASSERT_TRUE(Accepted(DecodeTemplateSet(second, read), error)) << error;
    EXPECT_EQ(read.matching, Matching::kBlocks);
    ExpectSame(read, Taught());
}

TEST_F(SetFiles, DamagedPolarSetsAreRefusedAndChangeNothing) {
    const std::string good = EncodeTemplateSet(PolarSet(2, 3));
    const std::string map0 = good.substr(good.find("\"map\":\""), 11);  // the name and 4 digits
    std::string map0Bad = map0;
    // "g" is the first letter that is not a hexadecimal digit, so the length stays right and only
    // the content is wrong.
    map0Bad.back() = 'g';
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Most cases change one field and leave the JSON well formed. For "turn", the old value moves
    // to an extra key "was" so that the text still parses; for the short map, two digits are
    // dropped, leaving 798 of 800.
    const struct {
        std::string text, error;
    } cases[] = {
        {replaced("\"matching\":\"polar\"", "\"matching\":\"Polar\""), "\"matching\" is not"},
        {replaced("\"window\":4", "\"window\":10"), "\"window\" is not a whole number from 0 to 9"},
        {replaced("\"window\":4", "\"window\":-1"), "\"window\" is not"},
        {replaced("\"window\":4", "\"window\":4.5"), "\"window\" is not"},
        {replaced("\"window\":4", "\"window\":4,\"window chosen\":1"), "\"window chosen\" is not"},
        {replaced(map0, map0.substr(0, map0.size() - 2)), "the map is not 800 hexadecimal digits"},
        {replaced(map0, map0Bad), "the map is not 800"},
        {replaced("\"turn\":", "\"turn\":10,\"was\":"), "\"turn\" is not a whole number"},
        {replaced("\"map\":", "\"grid\":"), "has no \"map\""},
        {replaced("\"examples\":[\"", "\"examples\":[\"12\",\""), "example 1 is not 800"},
    };
    // Smaller than the set in the damaged texts, so even classes taken over from the undamaged
    // part of a text would show as a change.
    const TemplateSet before = PolarSet(1, 1);
    for (const auto& c : cases) {
        TemplateSet set = before;
        std::string error;
        EXPECT_FALSE(Accepted(DecodeTemplateSet(c.text, set), error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        ExpectSamePolar(set, before);
    }
}

// A set whose maps are the 768 digits of the cells alone (as sets were first written)
// matches without the ink profile and is written back as it was; a set of both
// kinds of map is refused.
TEST_F(SetFiles, PolarSetsWithoutInkProfilesMatchAndWriteAsBefore) {
    const std::string full = EncodeTemplateSet(PolarSet(3, 4));
    std::string cells = full, mixed = full;
    // Walks the text from quote to quote and cuts the ink profile off every map. A stretch of 800
    // characters between two quotes can only be a map; its last 32 digits are erased and the
    // search goes on from its closing quote, which has moved to the end of the 768 digits kept.
    for (size_t at = 0; (at = cells.find('"', cells.find_first_of("0123456789abcdef", at))) != std::string::npos;) {
        const size_t open = cells.rfind('"', at - 1) + 1;
        if (at - open == 2 * kPolarMapBytes) cells.erase(open + 2 * kPolarCells, 2 * kInkBins), at = open + 2 * kPolarCells;
        ++at;
    }
    // Three classes with one map and four examples each make 15 maps, each 32 digits shorter, so
    // 480 characters must be gone. A map the loop missed would show here.
    ASSERT_EQ(cells.size(), full.size() - 3 * 5 * 2 * kInkBins);
    // Takes everything before the first "examples" from the shortened text and the rest from the
    // full one, so only the first class's own map lacks its ink profile.
    mixed.replace(0, mixed.find("\"examples\""), cells.substr(0, cells.find("\"examples\"")));
    TemplateSet read;
    std::string error;
    ASSERT_TRUE(Accepted(DecodeTemplateSet(cells, read), error)) << error;
    EXPECT_FALSE(read.inkProfile);
    // Written back digit for digit: the writer must not pad the maps to 800 digits.
    EXPECT_EQ(EncodeTemplateSet(read), cells);
    PolarMap drawing = MapOf(99), cellsAlone = drawing;
    DropInkProfile(cellsAlone);
    PaddedPolarMap padded;
    PadPolarMap(cellsAlone, padded);
    TemplateMatch match;
    MatchPolarMap(read, drawing, kDefaultUnsureAbove, match);
    for (int k = 0; k < 3; ++k) {
        // The expected distance is the smallest over all turns from -window to window, using the
        // cells alone. The matcher is given the drawing with its ink profile and must leave that
        // profile out by itself.
        int32_t cellsOnly = ShiftedPolarDistance(padded, read.classes[k].map, 0);
        for (int s = -read.window; s <= read.window; ++s)
            cellsOnly = std::min(cellsOnly, ShiftedPolarDistance(padded, read.classes[k].map, s));
        EXPECT_EQ(match.distance[k], cellsOnly) << k;
    }
    ASSERT_TRUE(Accepted(DecodeTemplateSet(full, read), error)) << error;
    EXPECT_TRUE(read.inkProfile);
    TemplateSet before = read;
    EXPECT_FALSE(Accepted(DecodeTemplateSet(mixed, read), error));
    // The class's map has 768 digits, its examples 800: neither alone is blamed.
    EXPECT_NE(error.find(": example 1 has 800 hexadecimal digits, "), std::string::npos) << error;
    EXPECT_NE(error.find(": the map 768: a set's maps have 800 each or 768 each"), std::string::npos) << error;
    ExpectSamePolar(read, before);
}

// A polar class's examples lie nearer its map than a new drawing will, each being part
// of the mean: the unsure hint expects (n + 1) / (n - 1) times their spread, except in
// sets whose maps have no ink profile, which keep the spread itself.
TEST(PolarUnsure, ExpectsANewDrawingFartherThanTheExamples) {
    for (const bool ink : {true, false}) {
        TemplateSet set = PolarSet(2, 5);
        // Only the flag differs between the two rounds. It is set after training, so the spread is
        // the same in both.
        set.inkProfile = ink;
        const TemplateClass& c = set.classes[0];
        ASSERT_GT(c.spread, 0.0);
        // With n = 5 examples the factor is (5 + 1) / (5 - 1) = 1.5.
        EXPECT_EQ(PolarExpectedDistance(set, c), ink ? c.spread * 6 / 4 : c.spread);
        TemplateMatch match;
        MatchPolarMap(set, c.maps[0], kDefaultUnsureAbove, match);
        // The drawing is one of this class's own examples and has to match it, or the limit worked
        // out below from its spread would concern another class.
        ASSERT_EQ(match.best, 0);
        // Beyond the spread times `above`, within the expected distance times it.
        const double above = match.distance[0] / (c.spread * 1.25);
        // The factor puts the limit at distance / 1.25, or 0.8 of the distance, when the spread
        // itself is used, so the match is unsure. With the expected distance it is 1.5 / 1.25 =
        // 1.2 times the distance, so it is not.
        MatchPolarMap(set, c.maps[0], above, match);
        EXPECT_EQ(match.unsure, !ink);
    }
}

// Sixteen classes of 256 examples each: well under the file limit, and read back whole.
TEST_F(SetFiles, FullPolarSetFitsTheFile) {
    const TemplateSet full = PolarSet(kMaxClasses, static_cast<int>(kMaxExamplesPerClass));
    const std::string path = PathOf("full.json");
    ASSERT_EQ(WriteTemplateSetFile(path.c_str(), full), Reason::kNone);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // 16 classes with 256 examples and one map each are 4,112 maps of 800 digits, about 3.3
    // million characters, against a half limit of 4 MiB.
    EXPECT_LT(static_cast<size_t>(info.st_size), kMaxTemplateSetFileBytes / 2);
    TemplateSet read;
    std::string error;
    ASSERT_TRUE(Accepted(ReadTemplateSetFile(path.c_str(), read), error)) << error;
    ExpectSamePolar(read, full);
}

// Texts within the size limit whose document would cost hundreds of megabytes are
// refused before one is built; so is anything after the set but white space.
TEST_F(SetFiles, TextsThatCannotBeSetsAreRefusedBeforeADocumentIsBuilt) {
    const std::string good = EncodeTemplateSet(Taught());
    const size_t limit = kMaxTemplateSetFileBytes;
    // Some 2.8 million empty texts, and below some 4.2 million zeros, each in one flat list that
    // ends just within the size limit. The size check therefore lets them pass and the check on
    // list lengths has to refuse them.
    std::string strings = "[";
    while (strings.size() < limit - 4) strings += "\"\",";
    strings += "\"\"]";
    std::string flat = "[";
    while (flat.size() < limit - 4) flat += "0,";
    flat += "0]";
    const std::string deep5 = "[[[[[1]]]]]", deep6 = "[[[[[[1]]]]]]";
    // Lists of 256 items, `count` of them in a list: within the nesting and the lengths.
    auto lists = [](const std::string& item, int count) {
        std::string list = "[" + item;
        for (int i = 1; i < 256; ++i) list += "," + item;
        list += "]";
        // Repeats the finished inner list, so the total is 256 * count items at two levels of
        // nesting.
        std::string outer = "[" + list;
        for (int i = 1; i < count; ++i) outer += "," + list;
        return outer + "]";
    };
    std::string manyNumbers = "[" + lists("0", 256);  // more numbers than sixteen full classes hold
    // 17 blocks of 256 * 256 zeros are 1,114,112 numbers, more than the 1,048,576 cells of 16
    // classes with 256 grids each. No single list is longer than 256, so only the total can be
    // refused.
    for (int i = 1; i < kMaxClasses + 1; ++i) manyNumbers += "," + lists("0", 256);
    manyNumbers += "]";
    // The good text up to its first class, ending inside the still open list of classes. What is
    // appended to it is met only after a correct beginning.
    const std::string oneClass = good.substr(0, good.find("{\"name\""));
    // Here the expected text must be the beginning of the error. The nesting of five levels gets
    // as far as the missing "format", which shows that the limit lies between five and six. The
    // texts with a zero byte rely on std::string keeping its length, so what follows that byte
    // still counts.
    const struct {
        std::string text, error;
    } cases[] = {
        {std::string(limit, '['), "not a template set (nested too deeply)"},
        {std::string(limit / 2, '[') + std::string(limit / 2, ']'), "not a template set (nested too deeply)"},
        {deep6, "not a template set (nested too deeply)"},
        {deep5, "not a template set (no \"format\""},  // as deep as a set goes
        {strings, "not a template set (a list too long)"},
        {flat, "not a template set (a list too long)"},
        {manyNumbers, "not a template set (too many values)"},
        {lists("\"\"", 19), "not a template set (too many texts)"},  // more than sixteen polar classes hold
        {"{\"format\": \"" + std::string(900, 'z') + "\"}", "not a template set (a text too long)"},
        // Numbers and texts as long as the file are refused before the parser gathers them.
        {"{\"version\": " + std::string(limit - 20, '9') + "}", "not a template set (a number too long)"},
        {"[0." + std::string(limit - 10, '0') + "]", "not a template set (a number too long)"},
        {"{\"format\": \"" + std::string(limit - 20, 'z') + "\"}", "not a template set (a text too long)"},
        {"[\"" + std::string(10000, '\\') + "\"]", "not a template set (a text too long)"},
        {good + std::string(limit - good.size() - 1, ' ') + "!", "not valid JSON"},  // the spaces not held
        {oneClass + std::string(5000, '['), "not a template set (nested too deeply)"},
        {good + '\0', "not a template set (more than white space after its end)"},
        {good + std::string(1, '\0') + "{\"format\": 1}", "not a template set (more than white space after its end)"},
        {good + " x", "not valid JSON"},
        {std::string(limit + 1, ' '), "larger than 8 MiB: not a template set"},
    };
    const TemplateSet before = Taught();
    for (const auto& c : cases) {
        TemplateSet set = before;
        std::string error;
        EXPECT_FALSE(Accepted(DecodeTemplateSet(c.text, set), error)) << c.error;
        // Only the first 40 characters of the text are printed on failure, as some of these texts
        // are 8 MiB long.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text.substr(0, 40);
        ExpectSame(set, before);
    }
    TemplateSet set;
    std::string error;
    EXPECT_TRUE(Accepted(DecodeTemplateSet(good + " \n\t\r\n", set), error)) << error;
}

// What cannot be read says why in the words the picture reader uses.
// Runs of white space outside strings become one space; strings stay as written.
TEST(SetTexts, WhiteSpaceCollapsesOutsideStrings) {
    // White space at either end shrinks to one space and is not removed. In the third case an
    // escaped quote does not end its string, but the quote after an escaped backslash does, so the
    // spaces after that one collapse. A string left open is kept as it is to the end.
    const struct {
        const char* text;
        const char* collapsed;
    } cases[] = {
        {"[1 \n\t 2]", "[1 2]"},
        {"  {\"a b\" :\r\n [ ] }  ", " {\"a b\" : [ ] } "},
        {"[\"x\\\"  y\",  \"\\\\\"  ,1]", "[\"x\\\"  y\", \"\\\\\" ,1]"},
        {"[\"open   ", "[\"open   "},
    };
    for (const auto& c : cases) EXPECT_EQ(CollapseWhiteSpace(c.text), c.collapsed) << c.text;
}

TEST_F(SetFiles, FilesThatAreNotSetsAreRefusedUnread) {
    const std::string fifo = PathOf("fifo");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that did not look at the kind of file first would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = PathOf("big.json");
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete, one byte over the limit, before it is read.
    std::ofstream(big) << std::string(kMaxTemplateSetFileBytes + 1, ' ');
    const std::string loop = PathOf("loop");
    // A link to itself can never be resolved, so opening it fails with an error that has no
    // wording of its own and gets the general one.
    ASSERT_EQ(::symlink("loop", loop.c_str()), 0);
    const struct {
        std::string path, error;
    } cases[] = {
        {PathOf("missing.json"), "no such file"},
        {PathOf("missing/set.json"), "no such file"},
        {dir_.string(), "is a directory"},
        {fifo, "not a regular file"},  // never waited on
        {"/dev/null", "not a regular file"},
        {PathOf(std::string(300, 'n')), "name too long"},
        {loop, "cannot be read"},
        {big, "larger than 8 MiB: not a template set"},
    };
    for (const auto& c : cases) {
        TemplateSet set = BuiltInTemplateSet();
        std::string error;
        EXPECT_FALSE(Accepted(ReadTemplateSetFile(c.path.c_str(), set), error)) << c.path;
        // The whole message must match here, not just a part of it as in the decoding tests.
        EXPECT_EQ(error, c.error) << c.path;
        EXPECT_TRUE(set.IsBuiltIn());
    }
}

}  // namespace
}  // namespace zintara
