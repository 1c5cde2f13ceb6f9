// The analyzer's command line: the input split at NUL bytes into arguments, through
// the option parser. It must accept or refuse every list of arguments, never crash.

#include <cstdint>
#include <string>
#include <vector>

#include "cli/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The program's name takes the first place, as in a real argv, which leaves room for at most
    // 63 arguments: a push that reaches 64 also empties the word, so nothing is added after the
    // loop.
    std::vector<std::string> words{"zintara-analyze"};
    std::string word;
    for (size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == 0) {
            // Two NULs in a row give an empty argument: "a", NUL, NUL, "b" becomes "a", "" and
            // "b".
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    // These pointers lead into the strings' own buffers, so the list of words must not change from
    // here on. The closing null is not counted in the size passed.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    zintara::cli::CommandLine command;
    const auto code = zintara::cli::ParseOptions(static_cast<int>(words.size()), argv.data(), command);
    // No exit code means the command line was accepted and the variant holds the options of one
    // command.
    if (!code) {
        if (const auto* evaluate = std::get_if<zintara::cli::EvaluateOptions>(&command)) {
            if (evaluate->jobs > zintara::cli::kMaxJobs) __builtin_trap();
            // Traps when both are empty or both are given: exactly one source of examples is
            // allowed.
            if (evaluate->files.empty() == evaluate->leaveOneOut.empty()) __builtin_trap();
            return 0;
        }
        if (const auto* train = std::get_if<zintara::cli::TrainOptions>(&command)) {
            if (train->out.empty() || train->classes.empty()) __builtin_trap();
            return 0;
        }
        const auto& options = std::get<zintara::cli::AnalyzeOptions>(command);
        // Accepted: what the program then relies on.
        if (options.files.empty()) __builtin_trap();
        if (options.jobs > zintara::cli::kMaxJobs) __builtin_trap();
        if ((!options.spectrumOut.empty() || !options.viewOut.empty()) && options.files.size() != 1) __builtin_trap();
        if ((!options.filter.filteredOut.empty() || !options.filter.maskOut.empty()) && (options.files.size() != 1 || !options.filter.Filters()))
            __builtin_trap();
        if (options.filter.smooth && !options.filter.preset) __builtin_trap();
        if (const auto& preset = options.filter.preset) {
            // Written as a negated range so that NaN traps as well; the upper bound shuts out
            // infinity.
            if (!(preset->radius >= 0 && preset->radius <= 1e308)) __builtin_trap();
            // A band needs a strictly wider outer radius: 3 and 20 pass, 20 and 20 trap.
            if (preset->kind == zintara::FilterKind::kBand && !(preset->radius < preset->outerRadius && preset->outerRadius <= 1e308))
                __builtin_trap();
        }
    } else if (*code != 0 && *code != 2) {
        __builtin_trap();
    }
    return 0;
}
