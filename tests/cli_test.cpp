/*
 * Runs the analyzer as a shell command and compares its exit status, standard output and standard
 * error with what the same library calls give inside the test. Expected lines come mostly from
 * analysing the file here and formatting the result with the program's own line functions, so they
 * follow the library and not a stored copy. Status 0 stands for success, 1 for files or outputs
 * that were refused and 2 for wrong usage, and the tests rely on that split to tell at which stage
 * a command stopped. Sets, pictures and folders made by one command are often the input of the
 * next, so the order of the commands within a test matters. The last parts test the progress pace
 * and the text escapes directly, without a process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

#include "analyzer_run.h"
#include "base/printable_text.h"
#include "refusal_check.h"
#include "bmp_fixture.h"
#include "picture_builder.h"
#include "cli/progress.h"
#include "cli/report.h"
#include "cli/truth_name.h"
#include "filter/frequency_filter.h"
#include "image/bmp_reader.h"
#include "image/bmp_writer.h"
#include "image/import_picture.h"
#include "image/open_image.h"
#include "recognition/analysis.h"
#include "recognition/class_views.h"
#include "recognition/template_set_file.h"

namespace zintara {
namespace {

using testing::BmpLayout;
using testing::BuildBmp;

using Outcome = testing::AnalyzerRun;

// The fixture for running the program: a temporary folder for files and for the caught standard
// error, and an analysis made in the test itself to compare with.
class Analyzer : public testing::TempDir {
protected:
    // The arguments go through the shell, so names with spaces or odd bytes need quotes from the
    // caller. An empty input leaves standard input alone, which a prefix that pipes into the
    // program needs. Each run overwrites stderr.txt in the test's folder.
    Outcome Execute(const std::string& arguments, const std::string& input = "/dev/null",
                    const std::string& prefix = "") {
        return testing::RunAnalyzer(arguments, PathOf("stderr.txt"), prefix, ZINTARA_ANALYZE, input);
    }

    std::string Sample(const std::string& name) const {
        return std::string(ZINTARA_SOURCE_DIR) + "/samples/" + name + ".bmp";
    }

    // Gives the expected analysis, always against the built-in set. The path has to name a picture
    // that LoadBmp accepts, for the pixels are used whatever the first expectation says. The
    // expectations are not ASSERTs because the function returns a value.
    static Analysis AnalyzePath(const std::string& path) {
        std::unique_ptr<DibHeader> header;
        std::unique_ptr<uint8_t[]> pixels;
        EXPECT_EQ(LoadBmp(path.c_str(), header, pixels), Reason::kNone);
        Analysis a;
        EXPECT_TRUE(AnalyzeImage(pixels.get(), BuiltInTemplateSet(), a));
        return a;
    }
};

// A file named twice gets two lines, one in each of its places. The pattern also fixes the layout:
// two spaces after the shape, and a full score printed as 100 without decimals.
TEST_F(Analyzer, PlainLineForEachFileInInputOrder) {
    const std::string circle = Sample("circle-large"), cross = Sample("cross-large");
    const Outcome run = Execute(circle + " " + cross + " " + circle);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const Analysis a = AnalyzePath(circle), b = AnalyzePath(cross);
    EXPECT_EQ(run.out, cli::PlainLine(circle, a) + cli::PlainLine(cross, b) + cli::PlainLine(circle, a));
    EXPECT_TRUE(std::regex_match(cli::PlainLine(circle, a),
                                 std::regex(".*: circle  circle=100 triangle=[0-9.]+ cross=[0-9.]+ "
                                            "square=[0-9.]+\n")));
}

TEST_F(Analyzer, JsonCarriesEverythingAndReadsBack) {
    const std::string path = Sample("triangle-large");
    const Outcome run = Execute("--json " + path);
    ASSERT_EQ(run.status, 0);
    const Analysis a = AnalyzePath(path);
    EXPECT_EQ(run.out, cli::JsonLine(path, a));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex("\"scores\": \\[([^,]+), ([^,]+), ([^,]+), ([^\\]]+)\\]")));
    // Compared without a tolerance: the text has enough digits to give back the very same float.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(std::stof(m[k + 1].str()), a.match.score[k]);
    EXPECT_NE(run.out.find("\"shape\": \"triangle\""), std::string::npos);
    // A list of n values has n - 1 commas, so a list of four gives 3 and one of 256 gives 255.
    // With the 4 between the members of the object that makes 265.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), ','), 4 + 3 + 3 + 255);
}

// File names that are not UTF-8 stay apart in --json: each byte its own escape.
TEST_F(Analyzer, JsonNamesEveryFileByItsOwnBytes) {
    // Both files hold the same drawing, so the lines can be told apart by their names alone.
    const auto bytes = ReadFile(Sample("circle-small"));
    const std::string a = WriteFile("a\xff.bmp", bytes), b = WriteFile("a\xfe.bmp", bytes);
    const Outcome run = Execute("--json '" + a + "' '" + b + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind from position 0 compares with 0 to ask whether the text starts this way. The byte 0xFF
    // becomes the escape of 0xDC00 + 0xFF = 0xDCFF, and 0xFE that of 0xDCFE, so the two names stay
    // different.
    EXPECT_EQ(run.out.rfind("{\"file\": \"" + PathOf("a\\udcff.bmp\""), 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\n{\"file\": \"" + PathOf("a\\udcfe.bmp\"")), std::string::npos) << run.out;
}

TEST_F(Analyzer, RefusedFilesAreReportedAndTheRestAnalysed) {
    BmpLayout small;
    small.width = small.height = 64;
    BmpLayout deep;
    deep.bitCount = 24;
    deep.paletteEntries = 0;
    const std::string a = WriteFile("small.bmp", BuildBmp(small));
    const std::string b = WriteFile("deep.bmp", BuildBmp(deep));
    const std::string good = Sample("square-large");
    const std::string missing = PathOf("missing.bmp");

    // The option stands after the files and still counts. The refusals come out in the order of
    // the files although three threads share the work.
    const Outcome plain = Execute(a + " " + good + " " + b + " " + missing + " -j 3");
    // One refused file is enough for status 1, even though the others were analysed.
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.out, cli::PlainLine(good, AnalyzePath(good)));
    EXPECT_EQ(plain.err, "zintara-analyze: " + a + ": 画像サイズが 128 x 128 でありません (not 128 x 128)\n" +
                             "zintara-analyze: " + b + ": カラーデプスが８ビットではありません (not 8-bit)\n" +
                             "zintara-analyze: " + missing + ": 画像の読み込みに失敗しました。 (no such file)\n");

    // With --json a refusal is an object on standard output in the file's own place, and not a
    // line on standard error, so a reader gets one object for each file.
    const Outcome json = Execute("--json " + a + " " + good);
    EXPECT_EQ(json.status, 1);
    // Just the first line is compared, its newline included. The second belongs to the accepted
    // drawing.
    EXPECT_EQ(json.out.substr(0, json.out.find('\n') + 1),
              "{\"file\": \"" + a + "\", \"error\": \"画像サイズが 128 x 128 でありません\", \"reason\": \"not 128 x 128\"}\n");
}

// Files that are not BMP files at all, or not regular files, each say why, and none
// is waited on.
TEST_F(Analyzer, EachRefusalSaysWhy) {
    BmpLayout cut;
    // 600 bytes end inside the palette, which runs from byte 54 to byte 1078.
    cut.cutTo = 600;
    const std::string fifo = PathOf("fifo.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string file, reason;
    } cases[] = {
        {PathOf("missing.bmp"), "no such file"},
        {dir_.string(), "is a directory (give its files, or -r)"},
        {WriteFile("cut.bmp", BuildBmp(cut)), "truncated"},
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
    };
    for (const auto& c : cases) {
        // Reading the FIFO would block and reading /dev/zero would not end. The timeout turns
        // either into status 124, which fails the check for 1.
        const Outcome run = Execute("--json " + c.file, "/dev/null", "timeout 10 ");
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_NE(run.out.find("\"reason\": \"" + c.reason + "\""), std::string::npos) << run.out;
    }
}

TEST_F(Analyzer, PicturesToStandardOutputLinksAndLongNames) {
    const std::string path = Sample("circle-offset");
    const Analysis a = AnalyzePath(path);
    // - is standard output, which then holds the picture alone.
    const Outcome piped = Execute("--spectrum-out - " + path);
    ASSERT_EQ(piped.status, 0) << piped.err;
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    // The captured output is parsed as a BMP from memory, as no file is written for it.
    ASSERT_EQ(LoadBmpMemory(reinterpret_cast<const uint8_t*>(piped.out.data()), piped.out.size(), header, pixels),
              Reason::kNone);
    EXPECT_EQ(std::memcmp(pixels.get(), a.spectrum, kImageBytes), 0);
    // The dash must not have been taken as the name of a file in the current folder.
    EXPECT_FALSE(std::filesystem::exists("-"));

    // Through a link to the file it names; a 255-byte name.
    const std::string target = WriteFile("target.bmp", {1, 2, 3});
    ASSERT_EQ(::symlink(target.c_str(), PathOf("link.bmp").c_str()), 0);
    const std::string longest = PathOf(std::string(251, 'x') + ".bmp");
    // Both pictures are written by one run, one through the link and one to a name of 251 + 4 =
    // 255 bytes, the longest a folder usually takes.
    ASSERT_EQ(Execute("--spectrum-out " + PathOf("link.bmp") + " --view-out " + longest + " " + path).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.bmp")));
    // The three bytes of the target have become a whole picture, while the link is still a link.
    EXPECT_EQ(ReadFile(target).size(), kBmpFileBytes);
    EXPECT_EQ(ReadFile(longest).size(), kBmpFileBytes);

    // A folder as the target is a failed write and not wrong usage, hence status 1 with the reason
    // in brackets.
    const Outcome failed = Execute("--spectrum-out " + dir_.string() + " " + path);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("ファイルの書き出しに失敗しました。 (is a directory)"), std::string::npos) << failed.err;
}

TEST_F(Analyzer, ManyThreadsKeepTheOrder) {
    std::string arguments = "-j 8";
    std::string expected;
    const char* names[] = {"circle-small", "cross-offset", "square-small", "triangle-small"};
    // Forty files in a cycle of four drawings. Neighbours have different names and results, so two
    // lines that changed places would show in the comparison of the whole output.
    for (int i = 0; i < 40; ++i) {
        const std::string path = Sample(names[i % 4]);
        arguments += " " + path;
        expected += cli::PlainLine(path, AnalyzePath(path));
    }
    EXPECT_EQ(Execute(arguments).out, expected);
}

// Short of memory for threads and work areas, every file still gets its line and the
// analyzer ends normally.
TEST_F(Analyzer, LowMemoryLimitsNeverAbort) {
    // Builds that reserve much address space of their own cannot run under ulimit -v, so the test
    // is skipped with the reason.
    if (const char* why = testing::WhyNoAddressSpaceLimit()) GTEST_SKIP() << why;
    const std::string files = testing::SampleFileList(200);
    // ulimit -v counts in KiB, so these are about 195 and 88 MiB. The limit is set in the shell
    // that popen starts and does not touch the test itself.
    for (const char* limit : {"200000", "90000"}) {
        const std::string prefix = "ulimit -v " + std::string(limit) + "; ";
        const Outcome run = Execute("-j 15" + files, "/dev/null", prefix);
        // Some files may be refused for lack of memory, which is status 1. A run ended by a signal
        // gives another status and fails here.
        EXPECT_TRUE(run.status == 0 || run.status == 1) << limit << ": " << run.status;
        const auto lines = std::count(run.out.begin(), run.out.end(), '\n');
        // Each refusal is one line on standard error. The notice about having started fewer
        // threads is a line too but speaks of no file, so it is taken off the count.
        const auto refusals = std::count(run.err.begin(), run.err.end(), '\n') -
                              (run.err.find("could start only") != std::string::npos ? 1 : 0);
        // Lines and refusals together have to make up the 200 files: none dropped, none reported
        // twice.
        EXPECT_EQ(lines + refusals, 200) << limit << ": " << run.err.substr(0, 300);
    }
}

// Set files within the size limit that would cost hundreds of megabytes as documents
// are refused with their reason under a tight address-space limit, by the analysis
// and by train alike.
TEST_F(Analyzer, SetFilesThatWouldExhaustMemoryAreRefused) {
    if (const char* why = testing::WhyNoAddressSpaceLimit()) GTEST_SKIP() << why;
    // The texts are made about as large as a set file may be, so that the refusal comes from the
    // content and not from the size of the file.
    const size_t limit = kMaxTemplateSetFileBytes;
    // A flat list of empty strings, three bytes for each with its comma. It is short as text but
    // would be a very large number of values once parsed.
    std::string strings = "[";
    while (strings.size() < limit - 4) strings += "\"\",";
    strings += "\"\"]";
    // The first text opens lists without closing them, the second closes each one, and both are
    // refused for their depth. The number is limit - 20 digits long, which with the 13 characters
    // around it makes a file 7 bytes under the limit.
    const struct {
        std::string text, reason;
    } files[] = {
        {std::string(limit, '['), "not a template set (nested too deeply)"},
        {std::string(limit / 2, '[') + std::string(limit / 2, ']'), "not a template set (nested too deeply)"},
        {strings, "not a template set (a list too long)"},
        {"{\"version\": " + std::string(limit - 20, '9') + "}", "not a template set (a number too long)"},
    };
    const std::string drawing = Sample("circle-small"), out = PathOf("out.json");
    for (const auto& f : files) {
        const std::string set = WriteFile("set.json", std::vector<uint8_t>(f.text.begin(), f.text.end()));
        for (const std::string& arguments : {"--templates " + set + " " + drawing,
                                             "train --out " + out + " --base " + set + " --class dot " + drawing}) {
            // 100000 KiB are just under 98 MiB for the whole process. Building the document first
            // and judging it afterwards would run into that limit.
            const Outcome run = Execute(arguments, "/dev/null", "ulimit -v 100000; ");
            EXPECT_EQ(run.status, 1) << arguments;
            // The whole of standard error is compared, so the reason has to be the one line there,
            // the same for both commands.
            EXPECT_EQ(run.err, "zintara-analyze: " + set + ": " + f.reason + "\n");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

// Output targets that are not regular files are refused at once, never waited on.
TEST_F(Analyzer, OutputsThatAreNotRegularFilesAreRefused) {
    // Opening a FIFO for writing waits for a reader, and none comes, so a program that just opened
    // its target would be stopped by the timeout.
    const std::string fifo = PathOf("fifo.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string drawing = Sample("square-small"), tooLong = PathOf(std::string(256, 'n'));
    // The targets are given through the three options that write a file, and the reason has to be
    // the same whichever option names it.
    const struct {
        std::string arguments, target, reason;
    } cases[] = {
        {"--spectrum-out " + fifo + " " + drawing, fifo, "not a regular file"},
        {"--view-out " + fifo + " " + drawing, fifo, "not a regular file"},
        {"train --out " + fifo + " --class dot " + drawing, fifo, "not a regular file"},
        {"--view-out /dev/null " + drawing, "/dev/null", "not a regular file"},
        {"--spectrum-out " + tooLong + " " + drawing, tooLong, "name too long"},
        {"train --out " + tooLong + " --class dot " + drawing, tooLong, "name too long"},
    };
    for (const auto& c : cases) {
        const Outcome run = Execute(c.arguments, "/dev/null", "timeout 10 ");
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.err.find("zintara-analyze: " + c.target + ": ファイルの書き出しに失敗しました。 (" + c.reason + ")\n"),
                  std::string::npos)
            << run.err;
    }
}

TEST_F(Analyzer, StandardInput) {
    const std::string path = Sample("cross-small");
    const Outcome run = Execute("-", path);
    EXPECT_EQ(run.status, 0);
    // The line carries the name as it was given, here the dash.
    EXPECT_EQ(run.out, cli::PlainLine("-", AnalyzePath(path)));
    // /dev/stdin reads like -, also from a pipe.
    const Outcome piped = Execute("/dev/stdin", "", "cat " + path + " | ");
    // Input is the empty string here, because a redirection from /dev/null would take the place of
    // the pipe from cat.
    EXPECT_EQ(piped.out, cli::PlainLine("/dev/stdin", AnalyzePath(path))) << piped.err;
    // Standard input is /dev/null by default, which reads as an empty file and is refused like
    // one.
    const Outcome empty = Execute("-");
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("画像の読み込みに失敗しました。"), std::string::npos);
}

TEST_F(Analyzer, SpectrumAndViewPictures) {
    const std::string path = Sample("circle-offset");
    const std::string spectrumOut = PathOf("spectrum.bmp"), viewOut = PathOf("view.bmp");
    const Outcome run =
        Execute("--spectrum-out " + spectrumOut + " --view zoom4 --view-out " + viewOut + " " + path);
    ASSERT_EQ(run.status, 0) << run.err;
    const Analysis a = AnalyzePath(path);

    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_EQ(LoadBmp(spectrumOut.c_str(), header, pixels), Reason::kNone);
    EXPECT_EQ(std::memcmp(pixels.get(), a.spectrum, kImageBytes), 0);
    // The spectrum is written with a grey palette, so entry 200 has red 200.
    EXPECT_EQ(header->palette[200].rgbRed, 200);
    ASSERT_EQ(LoadBmp(viewOut.c_str(), header, pixels), Reason::kNone);
    // Zooming by 4 shows the middle 128 / 4 = 32 cells of each side, from 48 to 79. The first
    // pixel is therefore cell 48 and the last one cell 48 + 127 / 4 = 79, in both directions.
    EXPECT_EQ(pixels[0], a.spectrum[48 * 128 + 48]);
    EXPECT_EQ(pixels[127 * 128 + 127], a.spectrum[79 * 128 + 79]);

    // The folder does not exist and is not created for the picture, so the write fails with status
    // 1.
    const Outcome failed = Execute("--spectrum-out " + PathOf("none/x.bmp") + " " + path);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("ファイルの書き出しに失敗しました。"), std::string::npos);
}

// File names alone are read without building the option parser; they must come out
// as the parser gives them after "--", whatever they hold.
TEST_F(Analyzer, FileNamesAloneAreReadAsTheParserReadsThem) {
    const std::string circle = Sample("circle-large"), cross = Sample("cross-large");
    // Names with a space, an equals sign, a comma, an at sign, letters outside ASCII and the name
    // of a subcommand, each of which an option parser might read as something else.
    for (const char* name : {"a b.bmp", "x=y.bmp", "p,q.bmp", "@list.bmp", "円.bmp", "train.bmp"})
        std::filesystem::copy_file(circle, PathOf(name));
    // The cases also hold a file named twice, one that does not exist and, last, a folder, so that
    // refusals are compared on both ways as well.
    const std::string cases[] = {
        circle,
        circle + " " + cross + " " + circle,
        "'" + PathOf("a b.bmp") + "' " + PathOf("x=y.bmp") + " " + PathOf("p,q.bmp"),
        PathOf("@list.bmp") + " " + PathOf("円.bmp") + " " + PathOf("train.bmp"),
        PathOf("missing.bmp") + " " + cross,
        "'" + PathOf("") + "'",
    };
    for (const std::string& files : cases) {
        // The two dashes end the options and send the same names through the parser, so the second
        // run is the measure for the first.
        const Outcome alone = Execute(files), parsed = Execute("-- " + files);
        EXPECT_EQ(alone.status, parsed.status) << files;
        EXPECT_EQ(alone.out, parsed.out) << files;
        EXPECT_EQ(alone.err, parsed.err) << files;
        // Two runs that both said nothing would also be equal, so something has to have been
        // printed.
        EXPECT_NE(alone.out + alone.err, "") << files;
    }
}

// Every wrong use is one short line naming the program, pointing to the help that
// applies; nothing is analysed or written.
TEST_F(Analyzer, UsageErrorsHelpAndVersion) {
    const std::string path = Sample("circle-large");
    const std::string set = PathOf("set.json"), out = PathOf("out.json");
    // A real set, so that the rows naming it fail for their options and not for a file that cannot
    // be read.
    ASSERT_EQ(Execute("train --out " + set + " --class dot " + path).status, 0);
    // A train command that is correct by itself. The rows below put an option or a file of the
    // plain analysis before it, which makes it wrong usage that belongs to train.
    const std::string train = "train --out " + out + " --class dot " + path;
    // The second column says whose help the line has to name. It is empty for the plain analysis
    // and otherwise the subcommand, even where the wrong option stands before it.
    const struct {
        std::string arguments, command;  // the help the line points to
    } cases[] = {
        {"", ""},
        {"--bogus " + path, ""},
        {"-j 0 " + path, ""},
        {"--view sideways --view-out x.bmp " + path, ""},
        {"--view zoom2 " + path, ""},
        {"--spectrum-out x.bmp " + path + " " + path, ""},
        {"--templates '' " + path, ""},
        {"--view-out '' " + path, ""},
        {"--templates " + set + " --unsure-above nan " + path, ""},
        {"--templates " + set + " --unsure-above 0 " + path, ""},
        {"--templates " + set + " --unsure-above -1 " + path, ""},
        {"--templates " + set + " --unsure-above inf " + path, ""},
        {"--unsure-above 3 " + path, ""},
        {"--templates " + path + " " + train, "train"},
        {"--view-out v.bmp " + train, "train"},
        {"--json " + train, "train"},
        {path + " " + train, "train"},
        {"train --out '' --class dot " + path, "train"},
        {"train --out " + out + " --base '' --class dot " + path, "train"},
        {"train --out " + out, "train"},
        {"train --out " + out + " --class 'two words' " + path, "train"},
        {"train --bogus", "train"},
        {"--import " + train, "train"},
        {"--templates " + set + " evaluate " + path, "evaluate"},
        {"--json evaluate " + path, "evaluate"},
        {"--view-out v.bmp evaluate " + path, "evaluate"},
        {"--filter lowpass:3 evaluate " + path, "evaluate"},
        {"--unsure-above 3 evaluate " + path, "evaluate"},
        {path + " evaluate " + path, "evaluate"},
    };
    // Five digits or more in a row would be an internal bound printed for the user, such as
    // 2147483647. The 1024 of -j has four digits and passes.
    const std::regex longNumber("[0-9]{5,}");
    for (const auto& c : cases) {
        const Outcome run = Execute(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err.rfind("zintara-analyze: ", 0), 0u) << run.err;
        // Exactly one newline, so the error is one line and the help text is not printed along
        // with it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(std::regex_search(run.err, longNumber)) << run.err;
        // The messages for -j and --view already say what the option takes, so they are not held
        // to the pointer to the help.
        if (run.err.find("-j takes") == std::string::npos && run.err.find("--view takes") == std::string::npos) {
            const std::string in = c.command.empty() ? "" : " " + c.command;
            EXPECT_NE(run.err.find("(see zintara-analyze" + in + " --help)\n"), std::string::npos)
                << run.err;
        }
    }
    // None of the wrong commands got as far as writing its set or, below, a view picture in the
    // current folder.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_FALSE(std::filesystem::exists("v.bmp"));
    // The counterpart to the rows above: with a set and a positive, finite number the option is
    // accepted.
    EXPECT_EQ(Execute("--templates " + set + " --unsure-above 0.5 " + path).status, 0);
    // -j says in one line what it takes.
    for (const char* jobs : {"0", "-1", "abc", "1025", "2x"}) {
        // Zero, a negative, a word, one above the largest and digits with a letter after them all
        // get the same line, which repeats the value as typed.
        const Outcome run = Execute(std::string("-j ") + jobs + " " + path);
        EXPECT_EQ(run.status, 2) << jobs;
        EXPECT_EQ(run.err, std::string("zintara-analyze: -j takes a whole number from 1 to 1024, not '") + jobs + "'\n");
    }
    // The largest number allowed is accepted even with a single file to work on.
    EXPECT_EQ(Execute("-j 1024 " + path).status, 0);
    // Two pictures cannot share standard output, so a dash for both is wrong usage.
    EXPECT_EQ(Execute("--spectrum-out - --view-out - " + path).status, 2);
    EXPECT_EQ(Execute("--version").out, "zintara-analyze 1.0.0.1\n");
    const Outcome help = Execute("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--json"), std::string::npos);
}

TEST_F(Analyzer, TrainAndMatchAgainstTheTaughtSet) {
    const std::string set = PathOf("set.json");
    const std::string circle = Sample("circle-large"), line = Sample("cross-small");
    // Sets made with block matching start from the four built-in shapes: square gets examples here
    // and star is added as the fifth class. The drawings for star are a cross and a circle, which
    // is fine because the test looks at the classes and not at how well they are told apart.
    const Outcome trained = Execute("train --matching blocks --out " + set + " --class square " + Sample("square-large") + " " +
                                    Sample("square-small") + " --class star " + line + " " + circle);
    ASSERT_EQ(trained.status, 0) << trained.err;

    const Outcome plain = Execute("--templates " + set + " " + circle);
    ASSERT_EQ(plain.status, 0) << plain.err;
    // Five scores in the order of the classes, the four shapes first and the taught one last.
    const std::regex line5(R"(^(\S+): (\S+)  circle=(\S+) triangle=\S+ cross=\S+ square=\S+ star=\S+\n$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(plain.out, m, line5)) << plain.out;
    EXPECT_EQ(m[1].str(), circle);

    const Outcome json = Execute("--json --templates " + set + " " + circle);
    EXPECT_NE(json.out.find("\"classes\": [\"circle\", \"triangle\", \"cross\", \"square\", \"star\"]"),
              std::string::npos) << json.out;
    // Five classes turn each list of three commas into one of four and add a list of names, with
    // one more comma for that member: 4 + 4 + 4 + 4 + 255 + 1 = 272, against 265 for the four
    // shapes.
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), ','), 4 + 4 + 4 + 4 + 255 + 1);

    // The built-in set written out gives the built-in results, line for line.
    const std::string builtIn = PathOf("builtin.json");
    ASSERT_EQ(Execute("train --matching blocks --out " + builtIn + " --class circle").status, 2);  // no drawings
    // The base is a set made for block matching and the command names no matching, so a set can be
    // extended without repeating how it was made.
    ASSERT_EQ(Execute("train --out " + builtIn + " --base " + set + " --class extra " + circle).status, 0);
    // The means view is accepted for a set read from a file as well. The file is written anew
    // below with the four shapes alone.
    EXPECT_EQ(Execute("--templates " + builtIn + " --view means --view-out " + PathOf("m.bmp") + " " + circle).status, 0);
    // The four shapes as a file: the same lines, and JSON that also names the classes.
    ASSERT_EQ(WriteTemplateSetFile(builtIn.c_str(), BuiltInTemplateSet()), Reason::kNone);
    const std::string files = circle + " " + line + " " + Sample("square-offset");
    EXPECT_EQ(Execute("--templates " + builtIn + " " + files).out, Execute(files).out);
    std::string named = Execute("--json " + files).out;
    // Builds the expected JSON by putting the list of names before each scores member. The
    // inserted text is 54 characters long, so moving on by 60 lands inside the member just handled
    // and the search goes on to the next line instead of finding it again.
    for (size_t at = 0; (at = named.find("\"scores\"", at)) != std::string::npos; at += 60)
        named.insert(at, "\"classes\": [\"circle\", \"triangle\", \"cross\", \"square\"], ");
    EXPECT_EQ(Execute("--json --templates " + builtIn + " " + files).out, named);
}

// The same drawing twice, as a copy or as one the base set holds is taught once, with
// a warning naming what it repeats.
TEST_F(Analyzer, TrainTeachesADrawingOnce) {
    const std::string circle = Sample("circle-small"), cross = Sample("cross-large");
    // The copy has another name but the same bytes, so the repetition has to be found in the
    // drawing and not in the path.
    const std::string copy = WriteFile("copy.bmp", ReadFile(circle));
    const std::string first = PathOf("first.json"), second = PathOf("second.json");
    const Outcome run = Execute("train --out " + first + " --class star " + circle + " " + circle + " " + copy +
                                " " + cross);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string twin = ": the same drawing for class star as " + circle + "; taught once\n";
    // Two warnings, for the second mention of the circle and for its copy. Both name the first
    // mention, and the cross, which comes once, is not warned about.
    EXPECT_EQ(run.err, "zintara-analyze: " + circle + twin + "zintara-analyze: " + copy + twin);
    // The cross is already an example of star in the base set, so it is left out there, yet it is
    // still taught to dot. Repetition is judged within one class.
    const Outcome again = Execute("train --out " + second + " --base " + first + " --class star " + cross + " " +
                                  Sample("square-large") + " --class dot " + cross);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "zintara-analyze: " + cross + ": the same drawing for class star as one the set already "
                                                        "holds; taught once\n");
    TemplateSet set;
    std::string error;
    ASSERT_TRUE(Accepted(ReadTemplateSetFile(second.c_str(), set), error)) << error;
    ASSERT_EQ(set.classes.size(), 2u);
    // The circle and the cross from the first set plus the new square make three examples of star,
    // and dot has the cross alone.
    EXPECT_EQ(set.classes[0].ExampleCount(), 3u);
    EXPECT_EQ(set.classes[1].ExampleCount(), 1u);
    EXPECT_NE(Execute("train --help").out.find("is taught once"), std::string::npos);
}

TEST_F(Analyzer, TrainRefusesWhatItCannotUse) {
    const std::string out = PathOf("set.json"), circle = Sample("circle-large");
    BmpLayout small;
    small.width = small.height = 64;
    const std::string refused = WriteFile("small.bmp", BuildBmp(small));
    // Thirteen new classes on top of the four shapes that block matching starts from would make a
    // set of 17, which is refused as wrong usage.
    std::string nine = "train --matching blocks --out " + out;
    for (int k = 0; k < 13; ++k) nine += " --class c" + std::to_string(k) + " " + circle;
    // More drawings than a class holds, counted before any is read (these do not exist).
    std::string crowded = "train --out " + out + " --class star";
    // The loop includes its upper bound, so it names one drawing more than a class may hold. Had
    // one of the files been opened first, the refusal would be status 1 and not 2.
    for (size_t k = 0; k <= kMaxExamplesPerClass; ++k) crowded.append(" ").append(PathOf("none.bmp"));
    // Status 2 is for commands that are wrong as typed, status 1 for the two rows whose files turn
    // out not to be usable.
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {"train --out " + out + " --class 'two words' " + circle, 2},
        {"train --out " + out + " --class a=b " + circle, 2},
        {"train --out " + out + " --class star " + circle + " --class star " + circle, 2},
        {"train --out " + out + " --class star", 2},
        {"train --class star " + circle, 2},
        {nine, 2},
        {crowded, 2},
        {"train --out " + out + " --class star " + circle + " " + refused, 1},
        {"train --out " + out + " --base " + circle + " --class star " + circle, 1},
    };
    for (const auto& c : cases) {
        const Outcome run = Execute(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.err;
        EXPECT_NE(run.err, "") << c.arguments;
        if (c.status == 2) {
            EXPECT_TRUE(run.err.ends_with("(see zintara-analyze train --help)\n")) << run.err;
        }
        // No set is left behind, not even when the first drawing was good and the second refused.
        // That also keeps the rows independent of each other.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.arguments;
    }
    // A set that cannot be read: its name and what is wrong.
    const Outcome bad = Execute("--templates " + circle + " " + circle);
    EXPECT_EQ(bad.status, 1);
    // A picture given as a set is refused under the set's name, before the drawing is looked at.
    EXPECT_EQ(bad.err, "zintara-analyze: " + circle + ": not valid JSON (damaged or cut short)\n");
}

// train makes polar sets unless told otherwise; :drawn comes with the program; a file
// whose name begins with ':' is given with its folder.
TEST_F(Analyzer, PolarSetsAndTheDrawnSet) {
    const std::string set = PathOf("polar.json");
    const std::string files = Sample("circle-large") + " " + Sample("square-small") + " " + Sample("cross-offset");
    ASSERT_EQ(Execute("train --out " + set + " --class circle " + Sample("circle-small") + " " + Sample("circle-offset") +
                      " --class square " + Sample("square-large") + " " + Sample("square-offset"))
                  .status,
              0);
    TemplateSet taught;
    std::string error;
    ASSERT_TRUE(Accepted(ReadTemplateSetFile(set.c_str(), taught), error)) << error;
    // No matching was named in the command, so polar is the default.
    EXPECT_EQ(taught.matching, Matching::kPolar);
    // Unlike block matching, a polar set does not start from the four shapes: it has the two
    // classes that were taught, in the order given.
    ASSERT_EQ(taught.classes.size(), 2u);
    // One map is kept for each of the two examples of the class.
    EXPECT_EQ(taught.classes[0].maps.size(), 2u);
    const Outcome matched = Execute("--templates " + set + " " + files);
    ASSERT_EQ(matched.status, 0) << matched.err;
    EXPECT_EQ(std::count(matched.out.begin(), matched.out.end(), '\n'), 3);
    EXPECT_NE(matched.out.find("circle-large.bmp: circle  circle=100 square="), std::string::npos) << matched.out;
    // The class views of a polar set show its maps, laid out as the window shows them.
    const auto written = [&](const std::string& view) {
        // Writes one view of circle-large and gives back its pixels, or an empty list when the
        // picture cannot be read, so that a comparison fails instead of reading through a null
        // pointer.
        const Outcome run = Execute("--templates " + set + " --view " + view + " --view-out " + PathOf("v.bmp") + " " +
                                    Sample("circle-large"));
        EXPECT_EQ(run.status, 0) << run.err;
        std::unique_ptr<DibHeader> header;
        std::unique_ptr<uint8_t[]> pixels;
        EXPECT_EQ(LoadBmp(PathOf("v.bmp").c_str(), header, pixels), Reason::kNone) << view;
        return pixels ? std::vector<uint8_t>(pixels.get(), pixels.get() + kImageBytes) : std::vector<uint8_t>();
    };
    std::vector<uint8_t> expected(kImageBytes);
    // Class 1 is square, the second one taught. The expected picture is drawn from the map read
    // back from the set file.
    FillViewPolarMap(taught.classes[1].map, expected.data());
    EXPECT_EQ(written("template:square"), expected);
    const std::vector<uint8_t> againstCircle = written("difference:circle"), againstSquare = written("difference:square");
    EXPECT_EQ(written("difference"), againstCircle);  // the best match
    // If the class name were ignored, both pictures would show the best match and be equal, and
    // the check above would pass for the wrong reason.
    EXPECT_NE(againstCircle, againstSquare);

    const Outcome drawn = Execute("--templates :drawn " + files);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_NE(drawn.out.find("circle-large.bmp: circle  circle=100 triangle="), std::string::npos) << drawn.out;
    // Writes over the set taught above. From here on the file holds the four drawn shapes with
    // plus as the fifth.
    const Outcome based = Execute("train --out " + set + " --base :drawn --class plus " + Sample("cross-large"));
    ASSERT_EQ(based.status, 0) << based.err;
    ASSERT_TRUE(Accepted(ReadTemplateSetFile(set.c_str(), taught), error)) << error;
    ASSERT_EQ(taught.classes.size(), 5u);
    EXPECT_EQ(taught.classes[4].name, "plus");

    // ./:x is a file; :x is a set that comes with the program or none.
    ASSERT_EQ(Execute("train --out " + PathOf(":x") + " --class dot " + Sample("circle-large")).status, 0);
    // The program runs inside the folder, so that the relative names with a colon refer to the
    // file just made there.
    const std::string inDir = "cd " + PathOf("") + " && ";
    EXPECT_EQ(Execute("--templates ./:x " + Sample("circle-large"), "/dev/null", inDir).status, 0);
    const Outcome unknown = Execute("--templates :x " + Sample("circle-large"), "/dev/null", inDir);
    EXPECT_EQ(unknown.status, 1);
    // The file exists in the current folder, yet a leading colon is not looked up there. The
    // message shows how to name the file instead.
    EXPECT_NE(unknown.err.find("./:x"), std::string::npos) << unknown.err;

    // A polar base keeps its way; --window is for polar sets.
    for (const std::string& wrong : {"train --out " + PathOf("w.json") + " --base :drawn --matching blocks --class a " +
                                         Sample("circle-large"),
                                     "train --out " + PathOf("w.json") + " --matching blocks --window 3 --class a " +
                                         Sample("circle-large"),
                                     "train --out " + PathOf("w.json") + " --window 10 --class a " + Sample("circle-large")}) {
        // The three commands change the matching of a polar base, give a window to block matching
        // and ask for a window of 10.
        const Outcome run = Execute(wrong);
        EXPECT_EQ(run.status, 2) << wrong;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(PathOf("w.json")));
    }
    // A window of 9 is accepted and kept in the file, where 10 was refused above.
    ASSERT_EQ(Execute("train --out " + set + " --window 9 --class dot " + Sample("circle-large")).status, 0);
    ASSERT_TRUE(Accepted(ReadTemplateSetFile(set.c_str(), taught), error)) << error;
    EXPECT_EQ(taught.window, 9);
}

// evaluate counts each drawing under the class its name or folder says, and
// --leave-one-out each example of the set under its own class.
TEST_F(Analyzer, EvaluateSaysHowWellASetKnowsDrawings) {
    std::string files, folder;
    // The number recognised is not assumed but counted from the plain lines of the same files, so
    // the test checks the counting of evaluate and not the quality of the built-in set.
    int right = 0, total = 0;
    for (const char* shape : {"circle", "triangle", "cross", "square"})
        for (const char* kind : {"large", "small", "offset"}) {
            // Named as the class and a number, the way evaluate reads them.
            const std::string file =
                WriteFile(std::string(shape) + "_" + std::to_string(total) + ".bmp",
                          ReadFile(Sample(std::string(shape) + "-" + kind)));
            files += " " + file;
            // Each copy is analysed alone first. Its line has the found shape between a colon and
            // two spaces, and the comparison adds 1 when that is the shape in the file's name.
            const std::string line = Execute(file).out;
            right += line.find(std::string(": ") + shape + "  ") != std::string::npos;
            ++total;
        }
    const Outcome plain = Execute("evaluate" + files);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.rfind("recognised " + std::to_string(right) + " of " + std::to_string(total) + ": ", 0), 0u)
        << plain.out;
    EXPECT_NE(plain.out.find("\ncircle: "), std::string::npos);
    EXPECT_NE(plain.out.find("circle  triangle  cross  square\n"), std::string::npos) << plain.out;
    const Outcome json = Execute("evaluate --json" + files);
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"drawings\": " + std::to_string(total) + ", \"recognised\": " + std::to_string(right) +
                                 ", \"accuracy\": ",
                             0),
              0u)
        << json.out;
    EXPECT_NE(json.out.find("\"confusion\": [["), std::string::npos);
    // Three kinds of drawing, large, small and offset, for each of the four shapes.
    EXPECT_NE(json.out.find("\"truth drawings\": [3, 3, 3, 3]"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"truth recognised\": ["), std::string::npos) << json.out;
    // A class of the set with no drawings to judge says so.
    const Outcome some = Execute("evaluate " + files.substr(0, files.find(" ", 1)));
    EXPECT_NE(some.out.find("\ncross: \u2013\n"), std::string::npos) << some.out;
    // A class without drawings has no recall, which is null in JSON and a dash in the text. It is
    // not 0, which would mean that its drawings were all missed.
    EXPECT_NE(Execute("evaluate --json " + files.substr(0, files.find(" ", 1))).out.find("\"recall\": [1, null"),
              std::string::npos);

    // From the folder: a folder named after a class that is not one of the set's.
    const std::string dir = PathOf("star");
    std::filesystem::create_directory(dir);
    // The file is named after a circle but lies in the folder star, so the result shows which of
    // the two was taken as the truth.
    std::filesystem::copy_file(Sample("circle-large"), dir + "/circle-1.bmp");
    const Outcome byFolder = Execute("evaluate --truth folder " + dir + "/circle-1.bmp");
    EXPECT_EQ(byFolder.status, 0) << byFolder.err;
    // A drawing whose class the set does not have cannot be recognised, but it is judged and
    // counted, and the status stays 0.
    EXPECT_EQ(byFolder.out.rfind("recognised 0 of 1: 0.0 %\n", 0), 0u) << byFolder.out;
    EXPECT_NE(byFolder.out.find("star: 0 of 1 (not a class of the set)"), std::string::npos) << byFolder.out;

    const std::string set = PathOf("set.json");
    // Two circles, two squares and a single dot. Leaving out the dot's one example would leave its
    // class empty.
    ASSERT_EQ(Execute("train --out " + set + " --class circle " + Sample("circle-small") + " " + Sample("circle-large") +
                      " --class square " + Sample("square-large") + " " + Sample("square-small") + " --class dot " +
                      Sample("circle-offset"))
                  .status,
              0);
    const Outcome own = Execute("evaluate --leave-one-out " + set);
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out.rfind("recognised ", 0), 0u) << own.out;
    // The four examples of circle and square are tried, and the dot is reported on its own line.
    EXPECT_NE(own.out.find(" of 4: "), std::string::npos) << own.out;
    EXPECT_NE(own.out.find("not tried: 1 (the only example of its class)"), std::string::npos) << own.out;

    // Nothing to judge, drawings or another set next to --leave-one-out, an unknown source of the
    // truth and an empty set name.
    for (const std::string& wrong : {std::string("evaluate"), "evaluate --leave-one-out " + set + files,
                                     "evaluate --leave-one-out " + set + " --templates " + set,
                                     "evaluate --truth path" + files, "evaluate --templates ''" + files}) {
        const Outcome run = Execute(wrong);
        EXPECT_EQ(run.status, 2) << wrong;
        EXPECT_EQ(run.out, "") << wrong;
        EXPECT_NE(run.err.find("(see zintara-analyze evaluate --help)\n"), std::string::npos) << run.err;
    }
    // The set file is no picture, so nothing is left to judge. The report still comes out, as 0 of
    // 0 with a dash for the share, since dividing by 0 gives none.
    const Outcome refused = Execute("evaluate " + set);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("every file was refused"), std::string::npos) << refused.err;
    EXPECT_NE(refused.out.find("recognised 0 of 0: \u2013\n"), std::string::npos) << refused.out;
}

// A drawing's class is its file's name without the extension, trailing digits and one
// '_' or '-' before them; a name that leaves nothing is refused with that rule.
TEST_F(Analyzer, EvaluateTakesTheClassFromAnOrdinaryFileName) {
    EXPECT_EQ(cli::ClassOfFileName("circle.bmp"), "circle");
    const auto bytes = ReadFile(Sample("circle-large"));
    // The rule is applied once and not repeated: circle-3-4 loses the 4 and one dash and stays
    // circle-3, and circle__2 keeps one underscore. 12 and _7 leave nothing.
    const struct {
        const char* file;
        const char* truth;
    } cases[] = {
        {"circle.bmp", "circle"},     {"circle1.bmp", "circle"},      {"circle_03.png", "circle"},
        {"circle-3.jpg", "circle"},   {"Circle.BMP", "Circle"},       {"my_circle.bmp", "my_circle"},
        {"circle-3-4.bmp", "circle-3"}, {"circle__2.bmp", "circle_"}, {"circle", "circle"},
        {"12.bmp", ""},               {"_7.bmp", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::ClassOfFileName(c.file), c.truth) << c.file;
        // The same name goes through the whole program, with the same drawing as content each
        // time, so that the name alone decides.
        const Outcome run = Execute("evaluate --json " + WriteFile(c.file, bytes));
        if (*c.truth) {
            EXPECT_EQ(run.status, 0) << c.file << run.err;
            // The truths are the four classes of the set, followed by the file's class if it is
            // not one of them. Case counts, so Circle is added as a fifth.
            EXPECT_NE(run.out.find("\"truths\": [\"circle\", \"triangle\", \"cross\", \"square\"" +
                                   std::string(std::string(c.truth) == "circle" ? "]" : ", \"" + std::string(c.truth) + "\"]")),
                      std::string::npos)
                << c.file << run.out;
        } else {
            EXPECT_EQ(run.status, 1) << c.file;
            EXPECT_NE(run.err.find(std::string("its name gives no class (") + cli::kFileNameClassRule + ")"),
                      std::string::npos)
                << run.err;
        }
    }
}

// A class name from a file's name or folder follows the rule of every class name; the
// message shows what hides or reorders text as escapes.
TEST_F(Analyzer, EvaluateRefusesTrueClassesThatAreNotClassNames) {
    const auto bytes = ReadFile(Sample("circle-small"));
    const std::string good = WriteFile("circle_1.bmp", bytes);
    // A character that turns the direction of the text, a space that does not break and a byte
    // that is not UTF-8. Characters are shown by their code in braces and the single byte in
    // hexadecimal.
    const struct {
        std::string file, shown;
    } cases[] = {
        {"ci\u202erc_1.bmp", "ci\\u{202E}rc"},
        {"ci\u00a0rc_1.bmp", "ci\\u{00A0}rc"},
        {"ci\xffrc_1.bmp", "ci\\xFFrc"},
    };
    for (const auto& c : cases) {
        const std::string bad = WriteFile(c.file, bytes);
        const Outcome run = Execute("evaluate '" + bad + "' " + good);
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.err, "zintara-analyze: " + bad + ": its class '" + c.shown + "' (from its name) is not a class name (" +
                               kClassNameRule + ")\n");
        // The refused file is not counted as a miss: the one good drawing is judged alone and
        // makes 1 of 1.
        EXPECT_EQ(run.out.rfind("recognised 1 of 1: 100.0 %\n", 0), 0u) << run.out;
    }
    // On the command line the same rule gives status 2, since the name was typed as a class and
    // does not come from a file.
    const Outcome named = Execute("train --out " + PathOf("o.json") + " --class 'st\u2028ar' " + good);
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(named.err.rfind("zintara-analyze: 'st\\u{2028}ar' is not a class name", 0), 0u) << named.err;
}

// The difference and template views, cell for cell against the formula, for every
// class of the built-in set and of a taught one.
TEST_F(Analyzer, DifferenceAndTemplateViewsCellForCell) {
    const std::string drawing = Sample("triangle-offset");
    const Analysis a = AnalyzePath(drawing);
    const std::string set = PathOf("set.json");
    // Taught with block matching, the set holds the four built-in shapes and dot as its fifth
    // class.
    ASSERT_EQ(Execute("train --matching blocks --out " + set + " --class dot " + Sample("circle-small")).status, 0);
    TemplateSet taught;
    std::string error;
    ASSERT_TRUE(Accepted(ReadTemplateSetFile(set.c_str(), taught), error)) << error;
    const std::string out = PathOf("view.bmp");
    for (const std::string& templates : {std::string(), " --templates " + set}) {
        const TemplateSet classes = templates.empty() ? BuiltInTemplateSet() : taught;
        // The loop goes one step beyond the last class. That extra step asks for the view without
        // a name.
        for (size_t k = 0; k <= classes.classes.size(); ++k) {
            const bool best = k == classes.classes.size();  // no NAME: the best match
            // The index comes from the analysis against the built-in set and is used for the
            // taught one too. This works because the four shapes stand first in both sets and the
            // drawing still matches one of them best.
            const size_t index = best ? static_cast<size_t>(a.match.best) : k;
            const std::string name = best ? "" : ":" + classes.classes[k].name;
            for (const char* kind : {"difference", "template"}) {
                const Outcome run = Execute(std::string("--view ") + kind + name + " --view-out " + out + templates + " " + drawing);
                ASSERT_EQ(run.status, 0) << kind << name << run.err;
                std::unique_ptr<DibHeader> header;
                std::unique_ptr<uint8_t[]> pixels;
                ASSERT_EQ(LoadBmp(out.c_str(), header, pixels), Reason::kNone);
                const bool difference = kind[0] == 'd';
                for (int cell = 0; cell < kFeatureCells; ++cell) {
                    const int32_t t = classes.classes[index].grid[cell];
                    // The difference is moved and halved to fit a byte: equal cells give 255 / 2 =
                    // 127, a drawing cell of 0 against 255 gives 0 and one of 255 against 0 gives
                    // 255.
                    const int expected = difference ? (a.feature[cell] - t + 255) / 2 : t;
                    // The 256 cells form a grid of 16 by 16, and each is drawn as a block of 8 by
                    // 8 pixels. Two opposite corners of the block are checked: for cell 17 these
                    // are the pixels 8, 8 and 15, 15.
                    const int r = cell / 16, c = cell % 16;
                    for (int dy : {0, 7})
                        ASSERT_EQ(pixels[(8 * r + dy) * 128 + 8 * c + dy], expected) << kind << name << " cell " << cell;
                }
                // Written in the colours the window shows: white for equal, blue less, red more.
                if (difference) {
                    EXPECT_TRUE(header->palette[127].rgbRed == 255 && header->palette[127].rgbBlue == 255);
                    EXPECT_TRUE(header->palette[0].rgbRed == 0 && header->palette[0].rgbBlue == 255);
                    EXPECT_TRUE(header->palette[255].rgbRed == 255 && header->palette[255].rgbBlue == 0);
                } else {
                    // The template view keeps the grey ramp, as it shows values and not signed
                    // differences.
                    EXPECT_EQ(header->palette[99].rgbGreen, 99);
                }
            }
        }
    }
    // Star is not a class of the built-in set. An unknown class in the view's name is wrong usage,
    // like an unknown view.
    EXPECT_EQ(Execute("--view difference:star --view-out " + out + " " + drawing).status, 2);  // no such class
    EXPECT_EQ(Execute("--view sideways:x --view-out " + out + " " + drawing).status, 2);
}

// --filter: the filtered image is written and analysed, the mask written as used.
TEST_F(Analyzer, FilterWritesAndAnalysesTheFilteredImage) {
    // Gives the pixels of a BMP file, or an empty list when it cannot be loaded.
    auto read = [](const std::string& path) {
        std::unique_ptr<DibHeader> header;
        std::unique_ptr<uint8_t[]> pixels;
        EXPECT_EQ(LoadBmp(path.c_str(), header, pixels), Reason::kNone) << path;
        return pixels ? std::vector<uint8_t>(pixels.get(), pixels.get() + kImageBytes) : std::vector<uint8_t>();
    };
    const std::string path = Sample("triangle-offset");
    const std::vector<uint8_t> image = read(path);
    // A mask file painted on one side only, with a soft patch: used made symmetric.
    FilterMask painted;
    // Starts from a mask that passes everything, so that the patch painted next is the one place
    // where it weakens.
    FillMask(painted, kPassWeight);
    for (int row = 66; row < 80; ++row)
        for (int column = 40; column < 70; ++column) painted.weights[row * kImageSide + column] = 30;
    const std::string maskFile = PathOf("painted.bmp");
    ASSERT_EQ(WriteGreyBmp(maskFile.c_str(), painted.weights), Reason::kNone);
    FilterMask symmetric = painted;
    // The program is given the painted file but is expected to use and write this symmetric mask.
    SymmetriseMask(symmetric);
    FilterMask smoothBand;
    MakePresetMask({FilterKind::kBand, 2, 20, true}, smoothBand);
    FilterMask highPass;
    MakePresetMask({FilterKind::kHighPass, 5}, highPass);

    // The masks are held by reference and live until the test ends. Each row pairs the option text
    // with the mask the library makes for the same settings.
    struct Case {
        std::string filter;
        const FilterMask& mask;
    } const cases[] = {{"mask:" + maskFile, symmetric}, {"band:2:20 --smooth", smoothBand}, {"highpass:5", highPass}};
    for (const Case& c : cases) {
        const std::string filteredOut = PathOf("filtered.bmp"), maskOut = PathOf("mask.bmp");
        const Outcome run = Execute("--json --filter " + c.filter + " --filtered-out " + filteredOut + " --mask-out " +
                                    maskOut + " " + path);
        ASSERT_EQ(run.status, 0) << c.filter << run.err;
        std::vector<uint8_t> expected(kImageBytes);
        ASSERT_TRUE(FilterImage(image.data(), c.mask, expected.data()));
        // A filter that left this drawing as it was would make the comparisons below pass without
        // showing anything.
        ASSERT_NE(expected, image);
        EXPECT_EQ(read(filteredOut), expected) << c.filter;
        EXPECT_EQ(read(maskOut), std::vector<uint8_t>(c.mask.weights, c.mask.weights + kImageBytes)) << c.filter;
        // The line names the original path, but its numbers are those of the filtered picture just
        // written.
        EXPECT_EQ(run.out, cli::JsonLine(path, AnalyzePath(filteredOut))) << c.filter;
    }
    // Passing everything changes nothing.
    FilterMask all;
    FillMask(all, kPassWeight);
    ASSERT_EQ(WriteGreyBmp(maskFile.c_str(), all.weights), Reason::kNone);
    EXPECT_EQ(Execute("--filter mask:" + maskFile + " " + path).out, Execute(path).out);
    ASSERT_EQ(Execute("--filter mask:" + maskFile + " --filtered-out " + PathOf("same.bmp") + " " + path).status, 0);
    // Going to the spectrum and back through a mask that passes everything returns the very same
    // bytes, so rounding must not move any pixel.
    EXPECT_EQ(read(PathOf("same.bmp")), image);
}

TEST_F(Analyzer, FilterUsageErrorsAndRefusedMasks) {
    const std::string path = Sample("circle-large");
    // Reversed or equal band edges, radii left out, negative or not finite, text after the number,
    // a second --filter, and spellings a lenient number parser would take, such as a plus sign,
    // hexadecimal or a leading space. Quotes are there where the shell would split the value.
    for (const char* filter :
         {"band:5:3", "band:4:4", "band:4", "lowpass:-1", "lowpass:x", "lowpass:", "lowpass:nan", "lowpass:inf",
          "highpass", "mask:", "notch:3", "lowpass:3 --smooth --filter mask:x.bmp", "lowpass:1e999", "band:-1:3",
          "band:3:nan", "band:2:1e999", "lowpass:8:9", "lowpass:+8", "lowpass:0x10", "'lowpass: 8'", "LOWPASS:8"}) {
        const Outcome run = Execute(std::string("--filter ") + filter + " " + path);
        EXPECT_EQ(run.status, 2) << filter;
        EXPECT_NE(run.err.find("--filter"), std::string::npos) << filter << run.err;
    }
    // Options that depend on another one: smoothing needs a preset filter, and the filtered
    // picture and the mask need a filter. One output file cannot serve two drawings, two pictures
    // cannot share standard output, and train takes no filter.
    for (const std::string& arguments :
         {"--smooth " + path, "--filtered-out f.bmp " + path, "--mask-out m.bmp " + path,
          "--filter mask:m.bmp --smooth " + path, "--filter lowpass:4 --filtered-out f.bmp " + path + " " + path,
          "--filter lowpass:4 --filtered-out - --mask-out - " + path,
          "--filter lowpass:4 train --out s.json --class star " + path}) {
        const Outcome run = Execute(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_NE(run.err, "") << arguments;
    }
    // A mask that cannot be read or is not 128 x 128 stops before any analysis.
    const std::string small = WriteFile("small.bmp", BuildBmp(BmpLayout{.width = 64, .height = 64}));
    const std::string cut = WriteFile("cut.bmp", BuildBmp(BmpLayout{.cutTo = 600}));
    // A mask that does not exist, one of the wrong size, one cut short and a folder. The line
    // begins with the name of the mask and not of the drawing.
    for (const std::string& mask : {PathOf("none.bmp"), small, cut, PathOf("")}) {
        const Outcome run = Execute("--filter mask:" + mask + " " + path);
        EXPECT_EQ(run.status, 1) << mask;
        EXPECT_EQ(run.out, "") << mask;
        EXPECT_EQ(run.err.rfind("zintara-analyze: " + mask + ": ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Radii beyond the spectrum are allowed: a low-pass that passes everything.
    EXPECT_EQ(Execute("--filter lowpass:1e300 " + path).out, Execute(path).out);
    // 1e300 is finite and so a valid radius, whereas 1e999 above does not fit a double and is
    // refused. Smoothing has no edge to soften at that distance.
    EXPECT_EQ(Execute("--filter lowpass:1e300 --smooth " + path).out, Execute(path).out);
}

// A dark square frame on white paper, as a scanned or painted drawing would be.
testing::Rgba SquareOnPaper(int width, int height) {
    // Draws the frame from four bars that overlap in the corners, off the centre of the paper.
    testing::Rgba p(width, height, testing::kOpaqueWhite);
    // For 300 by 200 the side is 100, the corner lies at 100, 50 and the pen is 100 / 12 = 8 wide.
    // The lower bound of 2 keeps the lines visible on small paper: 60 by 40 gives a side of 20,
    // for which the division alone would give 1.
    const int side = std::min(width, height) / 2, x = width / 3, y = height / 4, pen = std::max(2, side / 12);
    p.Fill(x, y, x + side, y + pen, testing::kOpaqueBlack);
    p.Fill(x, y + side - pen, x + side, y + side, testing::kOpaqueBlack);
    p.Fill(x, y, x + pen, y + side, testing::kOpaqueBlack);
    p.Fill(x + side - pen, y, x + side, y + side, testing::kOpaqueBlack);
    return p;
}

TEST_F(Analyzer, ImportAnalysesAnyPictureAsItsFittedImage) {
    const std::string png = WriteFile("scan.png", testing::EncodePng(SquareOnPaper(300, 200), SPNG_COLOR_TYPE_GRAYSCALE));
    const std::string jpeg = WriteFile("photo.jpg", testing::EncodeJpeg(SquareOnPaper(640, 480)));
    const std::string bmp = Sample("circle-large");
    std::vector<uint8_t> cutBytes = testing::EncodePng(SquareOnPaper(50, 50), SPNG_COLOR_TYPE_GRAYSCALE);
    // Twenty bytes take away the 12-byte end chunk and the last 8 bytes before it, so the image
    // data itself is damaged.
    cutBytes.resize(cutBytes.size() - 20);
    const std::string cut = WriteFile("cut.png", cutBytes);

    // What the analyzer writes and analyses is the import step's image.
    const std::string fitted = PathOf("fitted.bmp");
    const Outcome one = Execute("--import --json --import-out " + fitted + " " + png);
    ASSERT_EQ(one.status, 0) << one.err;
    uint8_t expected[kImageBytes];
    ImportedFrom from;
    // The same import with default settings, made in the test, is the measure for what the program
    // writes.
    ASSERT_EQ(ImportPictureFile(png.c_str(), {}, expected, from).reason, Reason::kNone);
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_EQ(LoadBmp(fitted.c_str(), header, pixels), Reason::kNone);
    EXPECT_EQ(std::memcmp(pixels.get(), expected, kImageBytes), 0);
    const std::string line = cli::JsonLine(png, AnalyzePath(fitted));
    // The line for an import is the usual line with one more member before its end. The last two
    // characters, the brace and the newline, are therefore cut off and written again after it.
    // Dark lines on white paper are reported as inverted.
    EXPECT_EQ(one.out, line.substr(0, line.size() - 2) +
                           ", \"imported\": {\"format\": \"png\", \"width\": 300, \"height\": 200, \"inverted\": true}}\n");

    // A folder of mixed files: one kind of result, refusals with their reasons.
    const Outcome mixed = Execute("--import --json -j 2 " + png + " " + jpeg + " " + bmp + " " + cut);
    EXPECT_EQ(mixed.status, 1);
    std::vector<std::string> lines;
    // Splits the output at its newlines, so that each result can be checked in the place of its
    // file.
    for (size_t at = 0, end; (end = mixed.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(mixed.out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 4u) << mixed.out;
    EXPECT_NE(lines[0].find("\"shape\": \"square\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"shape\": \"square\", "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"format\": \"jpeg\", \"width\": 640, \"height\": 480, \"inverted\": true"),
              std::string::npos);
    EXPECT_NE(lines[2].find("\"shape\": \"circle\""), std::string::npos) << lines[2];
    // A BMP goes through the import as well and is reported with its format. Its drawing already
    // has the expected polarity, so it is not inverted.
    EXPECT_NE(lines[2].find("\"format\": \"bmp\", \"width\": 128, \"height\": 128, \"inverted\": false"),
              std::string::npos);
    EXPECT_EQ(lines[3].rfind("{\"file\": \"" + cut + "\", \"error\": \"画像の読み込みに失敗しました。\", "
                             "\"reason\": \"damaged PNG: ", 0), 0u) << lines[3];

    // Standard input, and the plain line.
    const Outcome piped = Execute("--import -", png);
    // A picture from standard input has no name to go by, so its format has to come from the
    // bytes.
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out.rfind("-: square  circle=", 0), 0u) << piped.out;

    // Paper without a drawing is refused with its reason, never analysed as a blank canvas.
    const std::string paper =
        WriteFile("paper.png", testing::EncodePng(testing::Rgba(200, 150, testing::kOpaqueWhite), SPNG_COLOR_TYPE_GRAYSCALE));
    // Blank paper gives status 1 and nothing on standard output, so it cannot be mistaken for a
    // result.
    const Outcome blank = Execute("--import " + paper);
    EXPECT_EQ(blank.status, 1);
    EXPECT_EQ(blank.out, "");
    EXPECT_EQ(blank.err, "zintara-analyze: " + paper + ": 絵が見つかりません (no drawing found)\n");

    // Without --import, the reader and its refusals stand; the import's options need it.
    const Outcome refused = Execute(png);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("zintara-analyze: " + png + ": 画像の読み込みに失敗しました。 (", 0), 0u);
    // The options of the import are wrong usage without --import. With it, one output file for two
    // pictures, the fill 5 and the unknown fit are refused in the same way.
    EXPECT_EQ(Execute("--import-out " + fitted + " " + png).status, 2);
    EXPECT_EQ(Execute("--polarity keep " + png).status, 2);
    EXPECT_EQ(Execute("--import --import-out " + fitted + " " + png + " " + jpeg).status, 2);
    EXPECT_EQ(Execute("--import --fill 5 " + png).status, 2);
    EXPECT_EQ(Execute("--import --fit corner " + png).status, 2);
}

TEST_F(Analyzer, TrainTeachesFromImportedPictures) {
    const std::string set = PathOf("set.json");
    std::string frames;
    // Three papers of different shape and size. The width goes into the name, which makes
    // frame_200.png and leaves frame as the class that evaluate reads from it.
    for (const auto& [w, h] : {std::pair{200, 150}, std::pair{90, 120}, std::pair{400, 400}}) {
        std::string name = "frame_";
        name += std::to_string(w);
        name += ".png";
        frames.append(" ").append(WriteFile(name, testing::EncodePng(SquareOnPaper(w, h), SPNG_COLOR_TYPE_TRUECOLOR)));
    }
    // Status 1 and not 2: the command is right, but the files are not BMP pictures.
    EXPECT_EQ(Execute("train --out " + set + " --class frame" + frames).status, 1);  // PNGs need --import
    const Outcome trained = Execute("train --import --polarity auto --out " + set + " --class frame" + frames);
    ASSERT_EQ(trained.status, 0) << trained.err;
    const Outcome matched = Execute("--templates " + set + " --import" + frames);
    EXPECT_EQ(matched.status, 0);
    EXPECT_EQ(std::count(matched.out.begin(), matched.out.end(), '\n'), 3);
    // evaluate takes them the same way, their class from their names.
    EXPECT_EQ(Execute("evaluate --templates " + set + frames).status, 1);
    const Outcome judged = Execute("evaluate --json --import --templates " + set + frames);
    EXPECT_EQ(judged.status, 0) << judged.err;
    // All three drawings have to be recognised, which is the number of examples the class was
    // taught with.
    EXPECT_NE(judged.out.find("\"recognised\": 3"), std::string::npos) << judged.out;
}

// The progress count is drawn at first, then at most every 100 ms, and at the end.
TEST(Progress, DrawnAtMostTenTimesASecondAndAtTheEnd) {
    using namespace std::chrono_literals;
    // The pause counts from the last count drawn and not from the last call: 100 ms is drawn, 150
    // ms is 50 after it and is not, 350 ms is 250 after it and is. Step 8 comes 2 ms later and is
    // drawn because it is the last of the eight.
    const struct {
        size_t done;
        std::chrono::milliseconds at;
        bool drawn;
    } steps[] = {
        {1, 0ms, true}, {2, 1ms, false}, {3, 99ms, false}, {4, 100ms, true},
        {5, 150ms, false}, {6, 350ms, true}, {7, 351ms, false}, {8, 352ms, true},
    };
    cli::ProgressPace pace(8);
    const auto start = cli::ProgressPace::Clock::now();
    // The times are passed in and not read from the clock, so the result does not depend on how
    // fast the test runs.
    for (const auto& step : steps) EXPECT_EQ(pace.Due(step.done, start + step.at), step.drawn) << step.done;
    // 3,000 files in a second: about ten counts, the last among them.
    cli::ProgressPace fast(3000);
    int drawn = 0;
    // The 3000 steps of 333 microseconds take 999 ms. One count at the start, about one for each
    // further 100 ms and the last one stay within the bound of 12.
    for (size_t i = 1; i <= 3000; ++i) drawn += fast.Due(i, start + std::chrono::microseconds(333 * i));
    EXPECT_LE(drawn, 12);
    EXPECT_TRUE(cli::ProgressPace(3000).Due(3000, start));
}

TEST(Report, PrintableTextEscapesWhatHidesOrReorders) {
    // Text in other scripts stays readable. Control characters, unusual spaces, characters without
    // width and those that turn the direction are shown by their code, and bytes that are not
    // UTF-8 one by one. The last byte, 0xC3, would begin a character but nothing follows it.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"plain name", "plain name"},
        {"画像", "画像"},
        {"a\tb\n", "a\\u{0009}b\\u{000A}"},
        {"a\u00a0b\u200bc", "a\\u{00A0}b\\u{200B}c"},
        {"\u202eevil", "\\u{202E}evil"},
        {"x\xff\xc3", "x\\xFF\\xC3"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.text;
}

TEST(Report, JsonStringEscapes) {
    // A newline is written as a code escape and not in the short form, which JSON reads the same.
    EXPECT_EQ(cli::JsonString("a\"b\\c\n"), "\"a\\\"b\\\\c\\u000a\"");
    EXPECT_EQ(cli::JsonString("画像"), "\"画像\"");
    // Bytes that are not UTF-8 as lone surrogates, one each, never the same for two.
    EXPECT_EQ(cli::JsonString("\xff" "x"), "\"\\udcffx\"");
    EXPECT_EQ(cli::JsonString("a\xfe\xc3"), "\"a\\udcfe\\udcc3\"");
    // These three bytes would spell a surrogate, which UTF-8 does not allow, so each of them is
    // escaped on its own as 0xDC00 plus the byte.
    EXPECT_EQ(cli::JsonString("\xed\xa0\x80"), "\"\\udced\\udca0\\udc80\"");
    EXPECT_EQ(cli::FloatText(100.0f), "100");
    // The sum is not a round decimal number, so the text needs all its digits to read back as the
    // same float.
    EXPECT_EQ(std::stof(cli::FloatText(0.1f + 0.2f)), 0.1f + 0.2f);
}

// -r: a folder stands for the pictures under it, told by content, in byte order of
// their paths, hidden ones and links out of the tree left out; the lines are those
// of naming the same files.
TEST_F(Analyzer, RecursiveFoldersGiveTheLinesOfTheirFiles) {
    namespace fs = std::filesystem;
    const std::string tree = PathOf("tree");
    // The names are chosen for the order: by bytes B comes before a and b, and a-b comes before a/
    // because the dash is 0x2D and the slash 0x2F.
    for (const char* folder : {"tree/a", "tree/a-b", "tree/.git", "empty"}) fs::create_directories(PathOf(folder));
    const auto copy = [&](const std::string& sample, const std::string& name) {
        return WriteFile(name, ReadFile(Sample(sample)));
    };
    const std::string b = copy("circle-large", "tree/b.bmp"), upper = copy("square-large", "tree/B.bmp");
    const std::string ab = copy("cross-large", "tree/a-b/x.bmp"), ax = copy("triangle-large", "tree/a/x.bmp");
    // From here on come things the walk has to leave out: a hidden file, a file in a hidden
    // folder, a file beside the tree and a text that is just named like a picture.
    copy("cross-small", "tree/.hidden.bmp");
    copy("cross-small", "tree/.git/y.bmp");
    copy("cross-small", "outside.bmp");
    WriteFile("tree/a/notes.bmp", {'h', 'e', 'l', 'l', 'o'});
    const std::string png =
        WriteFile("tree/a/scan.png", testing::EncodePng(SquareOnPaper(60, 40), SPNG_COLOR_TYPE_GRAYSCALE));
    // This link leads to tree/b.bmp, inside the tree, and is kept, so that drawing appears twice
    // in the results. The next one leads out of the tree and is left out.
    ASSERT_EQ(::symlink("../b.bmp", PathOf("tree/a/link-in.bmp").c_str()), 0);
    ASSERT_EQ(::symlink(PathOf("outside.bmp").c_str(), PathOf("tree/a/link-out.bmp").c_str()), 0);
    // A link to a folder is not followed. Otherwise x.bmp would be found once under a-b and once
    // more under the link.
    ASSERT_EQ(::symlink(PathOf("tree/a-b").c_str(), PathOf("tree/a/folder-link").c_str()), 0);
    ASSERT_EQ(::mkfifo(PathOf("tree/a/fifo.bmp").c_str(), 0600), 0);
    const std::string linkIn = PathOf("tree/a/link-in.bmp");

    // The lists are in byte order of the paths. The PNG is found with --import alone, since
    // without it just BMP files count as pictures.
    const struct {
        std::string options;
        std::vector<std::string> files;
    } cases[] = {
        {"", {upper, ab, linkIn, ax, b}},
        {"--json --import", {upper, ab, linkIn, png, ax, b}},
    };
    for (const auto& c : cases) {
        std::string named;
        for (const std::string& file : c.files) named += " " + file;
        const Outcome byHand = Execute(c.options + named);
        ASSERT_EQ(byHand.status, 0) << byHand.err;
        // A slash at the end of the folder must not show up doubled in the paths of the lines.
        for (const std::string& folder : {tree, tree + "/"}) {
            // The timeout catches a walk that opens the FIFO and waits for a writer.
            const Outcome run = Execute("-r " + c.options + " " + folder, "/dev/null", "timeout 10 ");
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, byHand.out) << c.options;
            EXPECT_EQ(run.err, "");
        }
    }
    // One-file pictures of a folder of many files are wrong usage; of one file, written.
    const Outcome many = Execute("-r --spectrum-out " + PathOf("s.bmp") + " " + tree);
    EXPECT_EQ(many.status, 2);
    EXPECT_EQ(many.err, "zintara-analyze: --spectrum-out and --view-out take exactly one FILE (see zintara-analyze --help)\n");
    // The folder a-b holds a single picture, so the same option is accepted for it.
    EXPECT_EQ(Execute("-r --spectrum-out " + PathOf("s.bmp") + " " + PathOf("tree/a-b")).status, 0);
    EXPECT_EQ(ReadFile(PathOf("s.bmp")).size(), kBmpFileBytes);
    // Folders and files together, each in its place.
    EXPECT_EQ(Execute(b + " -r " + PathOf("tree/a-b") + " " + ax).out, Execute(b + " " + ab + " " + ax).out);

    // Without -r the refusal says what to do; a folder with no picture is said too.
    const Outcome plain = Execute(tree + " " + b);
    // The folder is refused, but the file named after it is analysed and printed as if it stood
    // alone.
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.err, "zintara-analyze: " + tree + ": 画像の読み込みに失敗しました。 (is a directory (give its files, or -r))\n");
    EXPECT_EQ(plain.out, Execute(b).out);
    // An empty folder gives status 1, so a mistyped path does not pass for a successful run, while
    // the other file still gets its line.
    const Outcome empty = Execute("-r " + PathOf("empty") + " " + b);
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "zintara-analyze: " + PathOf("empty") + ": holds no BMP file\n");
    EXPECT_EQ(empty.out, Execute(b).out);

    // train and evaluate take folders the same way: the same set, the same report.
    const Outcome taught = Execute("train -r --matching blocks --out " + PathOf("walked.json") + " --class thing " + tree);
    ASSERT_EQ(taught.status, 0) << taught.err;
    const Outcome named = Execute("train --matching blocks --out " + PathOf("named.json") + " --class thing " + upper +
                                  " " + ab + " " + linkIn + " " + ax + " " + b);
    ASSERT_EQ(named.status, 0) << named.err;
    // The warnings have to match too. There is one to compare, because the link and b.bmp are the
    // same drawing and it is taught once.
    EXPECT_EQ(taught.err, named.err);
    // Both sets are compared byte by byte, so the examples have to be in the same order as well.
    EXPECT_EQ(ReadFile(PathOf("walked.json")), ReadFile(PathOf("named.json")));
    const Outcome judged = Execute("evaluate -r --truth folder " + tree);
    EXPECT_EQ(judged.out, Execute("evaluate --truth folder " + upper + " " + ab + " " + linkIn + " " + ax + " " + b).out);
    EXPECT_NE(judged.out.find("recognised "), std::string::npos) << judged.out;
    EXPECT_EQ(Execute("evaluate " + tree).err.rfind(
                  "zintara-analyze: " + tree + ": 画像の読み込みに失敗しました。 (is a directory (give its files, or -r))\n", 0),
              0u);
}

// -r: a folder that cannot be opened for another reason than permission (too many
// folders open at once, a path too long) is named with the system's reason, and
// quoted: a newline or a byte that is not UTF-8 in its name neither breaks the line
// nor reaches the terminal.
TEST_F(Analyzer, RecursiveFoldersTooDeepToOpenAreNamed) {
#if defined(ZINTARA_UNDER_EMULATOR)
    GTEST_SKIP() << "the emulator holds descriptors of its own";
#endif
    std::string deep = "nest";
    // Thirty folders inside each other, each named with a newline and a byte that is not UTF-8.
    for (int level = 0; level < 30; ++level) deep += "/d\n\xff";
    std::filesystem::create_directories(PathOf(deep));
    const std::string picture = WriteFile(deep + "/x.bmp", ReadFile(Sample("circle-large")));
    // Twenty descriptors are fewer than the thirty levels, so a walk that keeps the folders above
    // it open runs out on the way down.
    const Outcome run = Execute("-r " + PathOf("nest"), "/dev/null", "ulimit -n 20; ");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(": cannot read the folder (too many open files)\n"), std::string::npos) << run.err;
    // The first newline is the last character, so the message is one line although the folder
    // names in it contain newlines.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.find('\xff'), std::string::npos) << run.err;
}

// The hints of two usage errors: --filter's lines point to the help, and a set named
// "drawn" that is no file was meant as :drawn.
TEST_F(Analyzer, UsageHints) {
    // The files named here do not exist. Status 2 shows that the options are judged before any
    // file is opened.
    for (const char* arguments : {"--filter notch:3 x.bmp", "--smooth --filter mask:m.bmp x.bmp"}) {
        const Outcome run = Execute(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("(see zintara-analyze --help)\n"), std::string::npos) << run.err;
    }
    // Runs inside the temporary folder, which has no file called drawn, so the name cannot be
    // found by chance.
    const Outcome drawn = Execute("--templates drawn " + Sample("circle-large"), "/dev/null", "cd " + dir_.string() + " && ");
    EXPECT_EQ(drawn.status, 1);
    EXPECT_EQ(drawn.err, "zintara-analyze: drawn: no such file (the set that comes with the program is :drawn)\n");
}

}  // namespace
}  // namespace zintara
