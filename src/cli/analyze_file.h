#pragma once

#include <string>

#include "cli/batch.h"
#include "cli/options.h"

namespace zintara::cli {

inline constexpr const char kProgram[] = "zintara-analyze";

// Everything the analyzer does for one file (- is standard input): its line of
// output or its refusal, and the pictures the options ask for.
// Never throws: a file that memory runs short for is refused like any other.
ItemOutput AnalyzeFile(const std::string& file, const Options& options);

// Whether an input name means standard input: - and /dev/stdin.
bool NamesStandardStream(const std::string& file);

}  // namespace zintara::cli
