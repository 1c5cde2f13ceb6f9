// zintara-analyze: the recognition of the desktop program on the command line: analyse
// pictures (the 128 x 128 8-bit BMPs, or any PNG, JPEG or BMP with --import), train and
// evaluate template sets.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <thread>

#include "base/atomic_write.h"
#include "base/processors.h"
#include "cli/analyze_file.h"
#include "cli/batch.h"
#include "cli/evaluate.h"
#include "cli/filter_option.h"
#include "cli/folder_files.h"
#include "cli/options.h"
#include "cli/output_files.h"
#include "cli/progress.h"
#include "cli/report.h"
#include "cli/train.h"
#include "image/messages.h"
#include "recognition/named_sets.h"

namespace zintara::cli {
namespace {

// Analyses the files on the given number of jobs and writes each result as it is handed over with
// its index. Gives kExitRefused if a folder or a file was refused or standard output failed,
// though the remaining files are still analysed.
int Run(const AnalyzeOptions& options, const TemplateSet& set, const FilterMask* mask) {
    const size_t count = options.files.size();
    // One file needs no workers, nor the count of processors, which is read from a file.
    const unsigned jobs = count <= 1     ? 1u
                          : options.jobs ? options.jobs
                                         : std::clamp(UsableProcessors(), 1u, kMaxJobs);
    // The count is drawn only for several files and only on a terminal, so a redirected standard
    // error holds no control codes.
    const bool showProgress = count > 1 && ::isatty(STDERR_FILENO);
    bool anyRefused = options.input.folderRefused;
    // The count on the terminal: taken away before any line is written, drawn again
    // when the pace says so; the last count stays.
    ProgressPace pace(count);
    bool countShown = false;
    auto takeCountAway = [&] {
        // Goes back to the line's start and erases to its end, so a shorter text leaves no remains
        // of the count behind.
        if (countShown) std::fputs("\r\033[K", stderr);
        countShown = false;
    };

    RunInOrder(
        count, jobs, [&](size_t i) { return AnalyzeFile(options.files[i], options, set, mask); },
        [&](size_t i, ItemOutput& item) {
            // A refused item that carries no text of its own would otherwise pass without a word;
            // WriteBareRefusal gets its file name instead.
            const bool bare = item.refused && item.out.empty() && item.err.empty();
            if (!item.out.empty() || !item.err.empty() || bare) {
                takeCountAway();
                std::fwrite(item.out.data(), 1, item.out.size(), stdout);
                std::fwrite(item.err.data(), 1, item.err.size(), stderr);
                if (bare) WriteBareRefusal(options.files[i]);
            }
            anyRefused = anyRefused || item.refused;
            // i counts from 0, so the third of 40 files shows "3/40 analysed". The last count ends
            // in a newline and leaves countShown false, which is why takeCountAway does not erase
            // it.
            if (showProgress && pace.Due(i + 1, ProgressPace::Clock::now())) {
                takeCountAway();
                std::fprintf(stderr, "%zu/%zu analysed%s", i + 1, count, i + 1 == count ? "\n" : "");
                countShown = i + 1 < count;
            }
        },
        [&](unsigned started) {
            takeCountAway();
            WriteFewerThreads(started, jobs, count);
        });
    takeCountAway();

    // Output is buffered, so a full disk may show only at the flush; ferror also catches a write
    // that failed earlier in the loop.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write the results to standard output\n", kProgram);
        return kExitRefused;
    }
    return anyRefused ? kExitRefused : kExitOk;
}

}  // namespace
}  // namespace zintara::cli

namespace {

// Runs the steps in a fixed order: parse, expand folders, check the output files, then do the
// work. Each early step gives an exit code only when the program should stop. The folders come
// before the output check so that it sees the final file lists.
int Main(int argc, char** argv) {
    using namespace zintara::cli;
    CommandLine command;
    if (auto code = ParseOptions(argc, argv, command)) return *code;
    if (auto code = ExpandCommandFolders(command)) return *code;
    if (auto code = CheckOutputFiles(command)) return *code;
    KeepThreadsSmall();
    // Train and evaluate leave here, before a template set is loaded for the analysis.
    // ParseOptions stores one of three option types, so the std::get below finds AnalyzeOptions.
    if (const auto* train = std::get_if<TrainOptions>(&command)) return RunTrain(*train);
    if (const auto* evaluate = std::get_if<EvaluateOptions>(&command)) return RunEvaluate(*evaluate);
    const AnalyzeOptions& options = std::get<AnalyzeOptions>(command);
    zintara::TemplateSet set = zintara::BuiltInTemplateSet();
    if (!options.templatesPath.empty()) {
        if (const zintara::Refusal refusal = zintara::OpenTemplateSet(options.templatesPath, set);
            refusal.reason != zintara::Reason::kNone) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, options.templatesPath.c_str(),
                         zintara::RefusalText(refusal).c_str());
            return kExitRefused;
        }
    }
    // Has to wait for the set to be loaded: the parser checks only the name's form, and a class
    // that exists in one set may be absent from another.
    if (!options.viewClass.empty() && set.Find(options.viewClass) < 0) {
        std::fprintf(stderr, "%s: --view: the set has no class '%s'\n", kProgram, options.viewClass.c_str());
        return kExitUsage;
    }
    zintara::FilterMask mask;
    if (options.filter.Filters()) {
        if (const zintara::Refusal refusal = MakeFilterMask(options.filter, mask);
            refusal.reason != zintara::Reason::kNone) {
            std::fprintf(stderr, "%s: %s: %s (%s)\n", kProgram, options.filter.maskFile.c_str(),
                         zintara::RefusalMessage(refusal.reason), zintara::RefusalText(refusal).c_str());
            return kExitRefused;
        }
    }
    // Run gets a pointer to the local mask, which lives until Run returns; null means the images
    // are not filtered.
    return Run(options, set, options.filter.Filters() ? &mask : nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    zintara::KeepFileSizeLimitFromEndingProcess();
    try {
        return Main(argc, argv);
    } catch (const std::bad_alloc&) {
        // Reading a set, teaching or writing found no memory: a refusal like any other.
        std::fprintf(stderr, "%s: out of memory\n", zintara::cli::kProgram);
        return zintara::cli::kExitRefused;
    }
}
