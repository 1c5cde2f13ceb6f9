// Usage errors the option library would word in its own terms, in the analyzer's.

#include <gtest/gtest.h>

#include <string>

#include "analyzer_run.h"
#include "bmp_fixture.h"

namespace zintara {
namespace {

// Each case hands the analyzer one command line with an empty argument, then compares exit status,
// standard output and the whole error text, so a change of wording fails here too.
class UsageWords : public testing::TempDir {};

TEST_F(UsageWords, EmptyArgumentsAreNamed) {
    const std::string drawing = std::string(ZINTARA_SOURCE_DIR) + "/samples/circle-small.bmp";
    const std::string out = PathOf("o.json");
    // Shared by the three train cases: an empty name, an empty drawing, and an empty name in a
    // second --class after a complete first one.
    const std::string classEmpty =
        "zintara-analyze: train: --class takes a class name and its drawings, none of them empty "
        "(see zintara-analyze train --help)\n";
    const struct {
        std::string arguments, err;
    } cases[] = {
        {"train --out " + out + " --class '' " + drawing, classEmpty},
        {"train --out " + out + " --class dot ''", classEmpty},
        {"train --out " + out + " --class dot " + drawing + " --class '' " + drawing, classEmpty},
        {"-j '' " + drawing, "zintara-analyze: -j takes a whole number from 1 to 1024, not ''\n"},
        {"evaluate -j '' " + drawing, "zintara-analyze: -j takes a whole number from 1 to 1024, not ''\n"},
    };
    for (const auto& c : cases) {
        const testing::AnalyzerRun run = testing::RunAnalyzer(c.arguments, PathOf("stderr.txt"));
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
    // The train cases all name this one path, so a single check after the loop shows that none of
    // them left a set behind.
    EXPECT_FALSE(std::filesystem::exists(PathOf("o.json")));
}

}  // namespace
}  // namespace zintara
