#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "cli/options.h"

namespace zintara::cli {

// --import and what it takes: --polarity, --fit, --fill, and on the analyzer itself
// (importOut given) --import-out; each of these needs --import. Also -r, which walks
// the folders named.
void AddImportOptions(CLI::App& app, PictureInput& input, std::string* importOut);

}  // namespace zintara::cli
