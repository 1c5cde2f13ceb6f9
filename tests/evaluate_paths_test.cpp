// evaluate --truth folder: the class from the folder the path names once its . and ..
// steps are taken, and a working folder that is gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analyzer_run.h"
#include "bmp_fixture.h"

namespace zintara {
namespace {

class EvaluatePaths : public testing::TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        for (const char* folder : {"circle/x", "square", "gone"}) std::filesystem::create_directories(PathOf(folder));
        const std::string sample = std::string(ZINTARA_SOURCE_DIR) + "/samples/circle-large.bmp";
        std::filesystem::copy_file(sample, PathOf("circle/c1.bmp"));
    }
    testing::AnalyzerRun Evaluate(const std::string& from, const std::string& files) {
        return testing::RunAnalyzer("evaluate --truth folder " + files, PathOf("stderr.txt"),
                                    "cd '" + PathOf(from) + "' && ");
    }
};

TEST_F(EvaluatePaths, TheClassIsTheFolderOfTheNormalisedPath) {
    const struct {
        std::string from, file;
    } cases[] = {
        {"", "circle/x/../c1.bmp"},
        {"", "circle/./c1.bmp"},
        {"", "./circle//c1.bmp"},
        {"", "square/../circle/c1.bmp"},
        {"circle", "c1.bmp"},
        {"circle", "./c1.bmp"},
        {"circle/x", "../c1.bmp"},
        {"circle/x", "../x/../../circle/c1.bmp"},
        {"square", "../circle/c1.bmp"},
    };
    for (const auto& c : cases) {
        const testing::AnalyzerRun run = Evaluate(c.from, c.file);
        EXPECT_EQ(run.status, 0) << c.from << " " << c.file << ": " << run.err;
        EXPECT_EQ(run.out.rfind("recognised 1 of 1: 100.0 %\ncircle: 1 of 1 (100.0 %)\n", 0), 0u)
            << c.from << " " << c.file << ": " << run.out;
    }
}

// Without a working folder a file named from it cannot be given a class: one line
// names it, the others still count.
TEST_F(EvaluatePaths, AGoneWorkingFolderRefusesTheFilesThatNeedIt) {
    const std::string gone = PathOf("gone");
    const testing::AnalyzerRun run = testing::RunAnalyzer(
        "evaluate --truth folder c1.bmp " + PathOf("circle/c1.bmp"), PathOf("stderr.txt"),
        "cd '" + gone + "' && rmdir '" + gone + "' && ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zintara-analyze: c1.bmp: its class cannot be told from its folder (the working folder is gone)\n");
    EXPECT_EQ(run.out.rfind("recognised 1 of 1: 100.0 %\n", 0), 0u) << run.out;
}

}  // namespace
}  // namespace zintara
