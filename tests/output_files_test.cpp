// Outputs that would replace an input, or each other, are refused before anything is
// read or written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "analyzer_run.h"
#include "bmp_fixture.h"

namespace zintara {
namespace {

// Runs the analyzer in a temporary directory where one drawing is reachable under several names,
// and checks which output names it refuses. SetUp lays out the drawing, a mask, a subdirectory, a
// symbolic and a hard link, and a trained set, which the commands then name by relative path.
// Refused commands must leave these files byte for byte as they were, while the last test runs
// commands that reuse a name legitimately and must succeed.
class OutputFiles : public testing::TempDir {
protected:
    // The base class goes first, since PathOf needs the directory. The links need drawing.bmp in
    // place, and so does the training run, which leaves the set.json that later commands read.
    void SetUp() override {
        TempDir::SetUp();
        const std::string samples = std::string(ZINTARA_SOURCE_DIR) + "/samples/";
        std::filesystem::copy_file(samples + "circle-large.bmp", PathOf("drawing.bmp"));
        std::filesystem::copy_file(samples + "square-small.bmp", PathOf("mask.bmp"));
        std::filesystem::create_directory(PathOf("sub"));
        ASSERT_EQ(::symlink(PathOf("drawing.bmp").c_str(), PathOf("link.bmp").c_str()), 0);
        ASSERT_EQ(::link(PathOf("drawing.bmp").c_str(), PathOf("hard.bmp").c_str()), 0);
        ASSERT_EQ(Execute("train --out set.json --class dot drawing.bmp").status, 0);
    }
    testing::AnalyzerRun Execute(const std::string& arguments) {
        // The change of directory lets the cases use relative spellings such as ./new.bmp and
        // sub/../mask.bmp.
        return testing::RunAnalyzer(arguments, PathOf("stderr.txt"), "cd '" + dir_.string() + "' && ");
    }
};

// Names are varied by link, by ./ and by sub/.., so comparing the text of the arguments is not
// enough. In the last two cases new.bmp does not exist yet, so the clash must be found from the
// paths alone.
TEST_F(OutputFiles, AnOutputThatIsAnInputOrAnotherOutputIsRefused) {
    const struct {
        std::string arguments, error;
    } cases[] = {
        {"--import --import-out drawing.bmp drawing.bmp",
         "--import-out 'drawing.bmp' is the same file as the input 'drawing.bmp' (see zintara-analyze --help)"},
        {"train --out drawing.bmp --class dot mask.bmp drawing.bmp",
         "--out 'drawing.bmp' is the same file as the input 'drawing.bmp' (see zintara-analyze train --help)"},
        {"--spectrum-out link.bmp drawing.bmp", "--spectrum-out 'link.bmp' is the same file as the input 'drawing.bmp'"},
        {"--view-out hard.bmp ./drawing.bmp", "--view-out 'hard.bmp' is the same file as the input './drawing.bmp'"},
        {"--filter mask:mask.bmp --mask-out sub/../mask.bmp drawing.bmp",
         "--mask-out 'sub/../mask.bmp' is the same file as the input 'mask.bmp'"},
        {"--templates set.json --view-out set.json drawing.bmp",
         "--view-out 'set.json' is the same file as the input 'set.json'"},
        {"--filter lowpass:9 --filtered-out new.bmp --mask-out ./new.bmp drawing.bmp",
         "--filtered-out 'new.bmp' and --mask-out './new.bmp' are the same file"},
        {"--spectrum-out sub/../new.bmp --view-out new.bmp drawing.bmp",
         "--spectrum-out 'sub/../new.bmp' and --view-out 'new.bmp' are the same file"},
    };
    const auto drawing = ReadFile(PathOf("drawing.bmp")), mask = ReadFile(PathOf("mask.bmp"));
    const auto set = ReadFile(PathOf("set.json"));
    for (const auto& c : cases) {
        const testing::AnalyzerRun run = Execute(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        // A search from position 0 matches only at the start, so most cases can leave out the help
        // hint that ends the message.
        EXPECT_EQ(run.err.rfind("zintara-analyze: " + c.error, 0), 0u) << c.arguments << ": " << run.err;
        EXPECT_EQ(ReadFile(PathOf("drawing.bmp")), drawing) << c.arguments;
        EXPECT_EQ(ReadFile(PathOf("mask.bmp")), mask) << c.arguments;
        EXPECT_EQ(ReadFile(PathOf("set.json")), set) << c.arguments;
        // No case may create new.bmp, or this check would also fail for the cases after it.
        EXPECT_FALSE(std::filesystem::exists(PathOf("new.bmp"))) << c.arguments;
    }
}

// A set taught further in place, pictures to standard output beside one to a file.
TEST_F(OutputFiles, WhatNamesNoOtherFileStillWorks) {
    // The commands run in this order in one directory: the first replaces set.json, and the third
    // writes over the new.bmp left by the second.
    for (const std::string& arguments :
         {std::string("train --out set.json --base set.json --class ring mask.bmp"),
          std::string("--filter lowpass:9 --filtered-out - --mask-out new.bmp drawing.bmp"),
          std::string("--templates :drawn --view-out new.bmp drawing.bmp")}) {
        const testing::AnalyzerRun run = Execute(arguments);
        EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
    }
}

}  // namespace
}  // namespace zintara
