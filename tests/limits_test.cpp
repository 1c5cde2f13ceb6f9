// The programs under the process's limits: file size, address space, open files.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "analyzer_run.h"
#include "base/allocation.h"
#include "base/atomic_write.h"
#include "bmp_fixture.h"
#include "image/import_picture.h"
#include "picture_builder.h"

namespace zintara {
namespace {

class Limits : public testing::TempDir {
protected:
    testing::AnalyzerRun Execute(const std::string& arguments, const std::string& prefix = "") {
        return testing::RunAnalyzer(arguments, PathOf("stderr.txt"), prefix);
    }
    static std::string Sample(const std::string& name) {
        return std::string(ZINTARA_SOURCE_DIR) + "/samples/" + name + ".bmp";
    }
};

// Past the file-size limit a write fails as a full disk does: the old file stays, the
// program goes on and says why, instead of dying of SIGXFSZ.
TEST_F(Limits, FileSizeLimitIsAFailedWrite) {
    const std::string drawing = Sample("circle-small");
    const std::string out = PathOf("out");
    const struct {
        std::string arguments;
    } cases[] = {
        {"--import --import-out " + out + " " + drawing},
        {"--filter lowpass:20 --filtered-out " + out + " " + drawing},
        {"--spectrum-out " + out + " " + drawing},
        {"train --out " + out + " --class dot " + drawing},
    };
    const std::vector<uint8_t> before = {'o', 'l', 'd'};
    for (const auto& c : cases) {
        WriteFile("out", before);
        const testing::AnalyzerRun run = Execute(c.arguments, "ulimit -f 1; ");
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.err.find(out + ": ファイルの書き出しに失敗しました。 (file too large)\n"), std::string::npos)
            << c.arguments << ": " << run.err;
        EXPECT_EQ(ReadFile(out), before) << c.arguments;
    }
}

// The same in the window's process, whose saves write through the same call.
TEST_F(Limits, FileSizeLimitInTheProcessItself) {
    const std::string path = PathOf("big.bin");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const struct rlimit limit = {1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        KeepFileSizeLimitFromEndingProcess();
        const std::vector<uint8_t> bytes(20000, 7);
        _exit(WriteFileAtomically(path.c_str(), bytes.data(), bytes.size()) == Reason::kFileTooLarge ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Short of address space, evaluate counts every drawing or names it with its reason,
// and its workers stay few-arena'd and small as the analysis's do.
TEST_F(Limits, EvaluateUnderAnAddressSpaceLimitAccountsForEveryFile) {
    if (const char* why = testing::WhyNoAddressSpaceLimit()) GTEST_SKIP() << why;
    const int count = 300;
    const std::string files = testing::SampleFileList(count);
    for (const char* setting : {"ulimit -v 100000; ", "ulimit -v 150000; "}) {
        for (const char* jobs : {"-j 15", "-j 64"}) {
            const testing::AnalyzerRun run =
                Execute("evaluate --import " + std::string(jobs) + files, std::string(setting) + "timeout 20 ");
            ASSERT_TRUE(run.status == 0 || run.status == 1) << setting << jobs << ": " << run.status;
            std::smatch m;
            ASSERT_TRUE(std::regex_search(run.out, m, std::regex("^recognised [0-9]+ of ([0-9]+)"))) << run.out;
            const int named = static_cast<int>(std::count(run.err.begin(), run.err.end(), '\n')) -
                              (run.err.find("could start only") != std::string::npos ? 1 : 0) -
                              (run.err.find("every file was refused") != std::string::npos ? 1 : 0);
            EXPECT_EQ(std::stoi(m[1].str()) + named, count) << setting << jobs << ": " << run.err.substr(0, 300);
        }
    }
}

// Out of descriptors, the workers wait for each other's files and every file is
// analysed.
TEST_F(Limits, FewDescriptorsManyWorkersEveryFileAnalysed) {
#if defined(ZINTARA_UNDER_EMULATOR)
    GTEST_SKIP() << "the emulator needs descriptors of its own";
#endif
    const int count = 120;
    const std::string files = testing::SampleFileList(count);
    // The limit set after the shell's own redirections.
    const std::string fewDescriptors = "sh -c 'ulimit -n 10 && exec \"$@\"' sh ";
    for (const std::string& command : {std::string("-j 15"), std::string("--import -j 15")}) {
        const testing::AnalyzerRun run = Execute(command + files, fewDescriptors);
        EXPECT_EQ(run.status, 0) << command << ": " << run.err.substr(0, 300);
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), count) << command;
    }
    const testing::AnalyzerRun evaluated = Execute("evaluate -j 15" + files, fewDescriptors);
    EXPECT_EQ(evaluated.status, 0) << evaluated.err.substr(0, 300);
    EXPECT_EQ(evaluated.out.rfind("recognised ", 0), 0u);
    EXPECT_NE(evaluated.out.find(" of 120: "), std::string::npos) << evaluated.out;
}

// A decoder that runs out of memory says so, in the words of every other allocation
// that fails, rather than calling the file damaged: a PNG with each of its
// allocations failed in turn, and a large progressive JPEG under an address-space
// limit (TurboJPEG's allocations are its own).
TEST_F(Limits, DecodersOutOfMemorySaySo) {
    testing::Rgba picture(40, 30, testing::kOpaqueWhite);
    picture.Fill(10, 10, 30, 20, testing::kOpaqueBlack);
    for (const auto& png : {testing::EncodePng(picture, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA),
                            testing::EncodePng(picture, SPNG_COLOR_TYPE_GRAYSCALE, 8, true)}) {
        bool decoded = false;
        for (long n = 1; !decoded && n < 200; ++n) {
            uint8_t pixels[kImageBytes];
            ImportedFrom from;
            FailNthAllocation(n);
            const Refusal failure = ImportPictureMemory(png.data(), png.size(), ImportSettings(), pixels, from);
            FailNthAllocation(0);
            decoded = failure.reason == Reason::kNone;
            if (!decoded) {
                EXPECT_EQ(RefusalText(failure), "out of memory") << "allocation " << n;
            }
        }
        EXPECT_TRUE(decoded);
    }
}

TEST_F(Limits, LargeProgressiveJpegOutOfMemorySaysSo) {
    if (const char* why = testing::WhyNoAddressSpaceLimit()) GTEST_SKIP() << why;
    const int side = 4000;
    std::vector<uint8_t> grey(size_t{side} * side, 255);
    for (size_t y = 1000; y < 3000; ++y) grey[y * side + 2000] = 0;
    tjhandle handle = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    ASSERT_EQ(tjCompress2(handle, grey.data(), side, 0, side, TJPF_GRAY, &buffer, &length, TJSAMP_GRAY, 90,
                          TJFLAG_PROGRESSIVE),
              0);
    const std::string jpeg = WriteFile("large.jpg", std::vector<uint8_t>(buffer, buffer + length));
    tjFree(buffer);
    tjDestroy(handle);
    // Its coefficients alone take 32 MB (the grey output, decoded at a quarter, 1 MB).
    const testing::AnalyzerRun run = Execute("--import " + jpeg, "ulimit -v 30000; ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zintara-analyze: " + jpeg + ": 画像の読み込みに失敗しました。 (out of memory)\n");
}

}  // namespace
}  // namespace zintara
