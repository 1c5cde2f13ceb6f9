// zintara-analyze: the recognition of the desktop program, for BMP files.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "cli/analyze_file.h"
#include "cli/batch.h"
#include "cli/options.h"

namespace zintara::cli {
namespace {

int Run(const Options& options) {
    const size_t count = options.files.size();
    const unsigned jobs =
        options.jobs ? options.jobs : std::clamp(std::thread::hardware_concurrency(), 1u, kMaxJobs);
    const bool showProgress = count > 1 && ::isatty(STDERR_FILENO);
    bool anyRefused = false;

    RunInOrder(
        count, jobs, [&](size_t i) { return AnalyzeFile(options.files[i], options); },
        [&](size_t i, ItemOutput& item) {
            if (showProgress) std::fputs("\r\033[K", stderr);
            std::fwrite(item.out.data(), 1, item.out.size(), stdout);
            std::fwrite(item.err.data(), 1, item.err.size(), stderr);
            anyRefused = anyRefused || item.refused;
            if (showProgress) std::fprintf(stderr, "%zu/%zu analysed", i + 1, count);
        },
        [&](unsigned started) {
            if (showProgress) std::fputs("\r\033[K", stderr);
            std::fprintf(stderr, "%s: could start only %u of %u threads; going on with %u\n", kProgram, started,
                         std::min<unsigned>(jobs, static_cast<unsigned>(count)), std::max(started, 1u));
        });
    if (showProgress) std::fputs("\r\033[K", stderr);

    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write the results to standard output\n", kProgram);
        return kExitRefused;
    }
    return anyRefused ? kExitRefused : kExitOk;
}

}  // namespace
}  // namespace zintara::cli

int main(int argc, char** argv) {
    zintara::cli::Options options;
    if (auto code = zintara::cli::ParseOptions(argc, argv, options)) return *code;
    return zintara::cli::Run(options);
}
