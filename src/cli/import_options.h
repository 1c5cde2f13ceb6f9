#pragma once

#include <CLI/CLI.hpp>

#include "cli/options.h"

namespace zintara::cli {

// --import and what it takes: --polarity, --fit, --fill, and on the analyzer itself
// (withOut) --import-out; each of these needs --import.
void AddImportOptions(CLI::App& app, Options& options, bool withOut);

}  // namespace zintara::cli
